#pragma once
// The profile store kept in one small text file, rewritten through a temporary file and a rename on every
// write, so a crash leaves either the old or the new file. Lines it cannot read are skipped; the file as
// found is then kept beside it as "<name>.damaged" before it is first rewritten.
#include <filesystem>
#include <map>
#include <mutex>

#include "Platform/Shell/IProfileStore.h"

namespace Platform {

class ProfileStore final : public IProfileStore {
public:
    // Reads the file when it exists; a missing file is an empty store.
    explicit ProfileStore(std::filesystem::path file);

    // The file of a program: <local application data>/<company>/<product>/"Profile.ini". The names are used
    // as given except that a "/" becomes "_"; callers pass names already made valid as file names.
    static std::filesystem::path DefaultFile(std::u16string_view company, std::u16string_view product);

    std::optional<std::u16string> GetString(std::u16string_view section, std::u16string_view entry) const override;
    std::optional<std::vector<uint8_t>> GetBinary(std::u16string_view section,
                                                  std::u16string_view entry) const override;
    ORVORESULT WriteString(std::u16string_view section, std::u16string_view entry,
                           std::u16string_view value) override;
    ORVORESULT WriteBinary(std::u16string_view section, std::u16string_view entry,
                           std::span<const uint8_t> value) override;

    const std::filesystem::path& GetFile() const { return m_file; }

private:
    struct Value {
        std::string section;  // as first written, UTF-8
        std::string entry;
        bool binary = false;
        std::string bytes;
    };
    using Key = std::pair<std::string, std::string>;  // ASCII upper case

    static Key MakeKey(std::string_view section, std::string_view entry);
    const Value* Find(std::u16string_view section, std::u16string_view entry, bool binary) const;
    ORVORESULT Store(std::u16string_view section, std::u16string_view entry, bool binary, std::string bytes);
    void Load();
    bool ParseLine(std::string_view line);
    ORVORESULT Save();

    std::filesystem::path m_file;
    std::map<Key, Value> m_values;
    bool m_foundDamage = false;
    mutable std::mutex m_mutex;
};

}  // namespace Platform

/*
 * Keeps profile values in memory for tests, keyed by section and entry, and counts every write.
 * Each key holds either a string or a binary, never both: a write of one kind erases the other
 * kind under the same key.
 */
#pragma once
// A profile store in memory for tests: values by section and entry, matched as the real store matches them
// (ASCII case-insensitively), and a count of the writes.
#include <map>
#include <string>

#include "Platform/Shell/IProfileStore.h"

namespace Orvo::Testing {

class MemoryProfileStore : public Platform::IProfileStore {
public:
    std::optional<std::u16string> GetString(std::u16string_view section, std::u16string_view entry) const override {
        const auto found = m_strings.find(Key(section, entry));
        return found == m_strings.end() ? std::nullopt : std::optional<std::u16string>(found->second);
    }
    std::optional<std::vector<uint8_t>> GetBinary(std::u16string_view section,
                                                  std::u16string_view entry) const override {
        const auto found = m_binaries.find(Key(section, entry));
        return found == m_binaries.end() ? std::nullopt : std::optional<std::vector<uint8_t>>(found->second);
    }
    ORVORESULT WriteString(std::u16string_view section, std::u16string_view entry,
                           std::u16string_view value) override {
        // Counted before the write, so each call adds one to writes, including one that replaces
        // an equal value.
        ++writes;
        m_binaries.erase(Key(section, entry));
        m_strings[Key(section, entry)] = std::u16string(value);
        return S_OK;
    }
    ORVORESULT WriteBinary(std::u16string_view section, std::u16string_view entry,
                           std::span<const uint8_t> value) override {
        ++writes;
        m_strings.erase(Key(section, entry));
        m_binaries[Key(section, entry)] = std::vector<uint8_t>(value.begin(), value.end());
        return S_OK;
    }

    int writes = 0;

private:
    // The section and entry are joined with a newline, and only ASCII a to z are upper-cased. For
    // example, "Tessaly" and "wp" give "TESSALY\nWP", which matches "tessaly" and "WP" as well.
    static std::u16string Key(std::u16string_view section, std::u16string_view entry) {
        std::u16string key = std::u16string(section) + u'\n' + std::u16string(entry);
        for (char16_t& c : key) {
            if (c >= u'a' && c <= u'z') {
                c = static_cast<char16_t>(c - u'a' + u'A');
            }
        }
        return key;
    }
    std::map<std::u16string, std::u16string> m_strings;
    std::map<std::u16string, std::vector<uint8_t>> m_binaries;
};

}  // namespace Orvo::Testing

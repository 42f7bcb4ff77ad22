/*
 * Keeps the profile values in memory, keyed by upper-cased section and entry. It loads them once
 * from a tab-separated text file in the constructor and rewrites the whole file on every write.
 * Each line holds the kind S or B, the section, the entry and the value, with text %XX-escaped and
 * binaries in hex. A line that fails to parse marks the file damaged, and the next Save first
 * copies the file aside to ".damaged". Saves go to a temporary file that is synced and renamed
 * over the old one, and m_mutex guards reads and writes.
 */
#include "Platform/Shell/ProfileStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <system_error>

#include "Platform/Kernel/Utf.h"
#include "Platform/Shell/AsciiText.h"
#include "Platform/Shell/KnownFolders.h"

namespace Platform {

namespace {

// Lines starting with '#' are skipped on load, so the header reads back as nothing.
constexpr std::string_view Header = "# Orvo profile store: kind, section, entry, value; tab-separated\n";
constexpr char HexDigits[] = "0123456789ABCDEF";

// Field text with the separators (tab, line breaks), other control bytes and "%" written as %XX.
std::string Escape(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '%') {
            escaped += '%';
            escaped += HexDigits[byte >> 4];
            escaped += HexDigits[byte & 0xF];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A '%' with fewer than two characters after it, such as "%4" at the end, or a non-hex digit fails
// the whole field.
bool Unescape(std::string_view text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) {
            return false;
        }
        const int high = HexValue(text[i + 1]);
        const int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0) {
            return false;
        }
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

// Each byte becomes two upper-case digits, so bytes 0x01 0xAB give "01AB".
std::string ToHex(std::string_view bytes) {
    std::string hex;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        hex += HexDigits[byte >> 4];
        hex += HexDigits[byte & 0xF];
    }
    return hex;
}

// An odd length or a non-hex digit fails; an empty field gives an empty value.
bool FromHex(std::string_view hex, std::string& out) {
    out.clear();
    if (hex.size() % 2 != 0) {
        return false;
    }
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexValue(hex[i]);
        const int low = HexValue(hex[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        out += static_cast<char>(high * 16 + low);
    }
    return true;
}

// n tabs give n+1 fields; an empty line gives one empty field and "a\t" gives "a" and "".
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

std::string UpperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        c = ToAsciiUpper(c);
    }
    return upper;
}

// Retries after EINTR and loops over partial writes; a zero write or any other error fails.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace

// A missing or unreadable file leaves the store empty and undamaged.
ProfileStore::ProfileStore(std::filesystem::path file) : m_file(std::move(file)) { Load(); }

// '/' becomes '_' so a name cannot add folder levels: company "A/B" and product "P" give
// A_B/P/Profile.ini below the config folder.
std::filesystem::path ProfileStore::DefaultFile(std::u16string_view company, std::u16string_view product) {
    auto part = [](std::u16string_view name) {
        std::string text = Utf16ToUtf8(name);
        for (char& c : text) {
            if (c == '/') c = '_';
        }
        return text;
    };
    return GetLocalAppDataFolder() / part(company) / part(product) / "Profile.ini";
}

ProfileStore::Key ProfileStore::MakeKey(std::string_view section, std::string_view entry) {
    return {UpperAscii(section), UpperAscii(entry)};
}

// The caller holds the lock. An entry of the other kind also gives null, so GetString on a binary
// entry is nullopt.
const ProfileStore::Value* ProfileStore::Find(std::u16string_view section, std::u16string_view entry,
                                              bool binary) const {
    const auto found = m_values.find(MakeKey(Utf16ToUtf8(section), Utf16ToUtf8(entry)));
    if (found == m_values.end() || found->second.binary != binary) {
        return nullptr;
    }
    return &found->second;
}

std::optional<std::u16string> ProfileStore::GetString(std::u16string_view section, std::u16string_view entry) const {
    std::lock_guard lock(m_mutex);
    const Value* value = Find(section, entry, false);
    return value ? std::optional(Utf8ToUtf16(value->bytes)) : std::nullopt;
}

std::optional<std::vector<uint8_t>> ProfileStore::GetBinary(std::u16string_view section,
                                                            std::u16string_view entry) const {
    std::lock_guard lock(m_mutex);
    const Value* value = Find(section, entry, true);
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::vector<uint8_t>(value->bytes.begin(), value->bytes.end());
}

ORVORESULT ProfileStore::WriteString(std::u16string_view section, std::u16string_view entry,
                                     std::u16string_view value) {
    return Store(section, entry, false, Utf16ToUtf8(value));
}

ORVORESULT ProfileStore::WriteBinary(std::u16string_view section, std::u16string_view entry,
                                     std::span<const uint8_t> value) {
    return Store(section, entry, true, std::string(value.begin(), value.end()));
}

// Empty names are refused before anything changes; ParseLine would reject such a line, so it never
// reaches the file.
ORVORESULT ProfileStore::Store(std::u16string_view section, std::u16string_view entry, bool binary,
                               std::string bytes) {
    if (section.empty() || entry.empty()) {
        return E_INVALIDARG;
    }
    std::lock_guard lock(m_mutex);
    const std::string sectionText = Utf16ToUtf8(section);
    const std::string entryText = Utf16ToUtf8(entry);
    // operator[] creates a missing value with an empty section, so only a new entry takes this
    // spelling; later writes in another letter case keep the first.
    Value& value = m_values[MakeKey(sectionText, entryText)];
    if (value.section.empty()) {
        value.section = sectionText;
        value.entry = entryText;
    }
    value.binary = binary;
    value.bytes = std::move(bytes);
    // The value stays in memory even when Save fails, so the next successful write saves it.
    return Save();
}

void ProfileStore::Load() {
    std::ifstream file(m_file, std::ios::binary);
    if (!file) {
        return;
    }
    std::string line;
    // Escape encodes '\n' and '\r', so a stored field never splits a line.
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // A bad line is left out of memory but flags the file, so Save backs it up before
        // overwriting.
        if (!ParseLine(line)) {
            m_foundDamage = true;
        }
    }
}

bool ProfileStore::ParseLine(std::string_view line) {
    const std::vector<std::string_view> fields = SplitTabs(line);
    // Exactly four fields: an unescaped extra tab makes five and fails.
    if (fields.size() != 4 || (fields[0] != "S" && fields[0] != "B")) {
        return false;
    }
    Value value;
    value.binary = fields[0] == "B";
    const bool valueRead = value.binary ? FromHex(fields[3], value.bytes) : Unescape(fields[3], value.bytes);
    if (!valueRead || !Unescape(fields[1], value.section) || !Unescape(fields[2], value.entry) ||
        value.section.empty() || value.entry.empty()) {
        return false;
    }
    // A later line with the same key in any letter case replaces the earlier one.
    m_values[MakeKey(value.section, value.entry)] = std::move(value);
    return true;
}

ORVORESULT ProfileStore::Save() {
    std::error_code error;
    // Errors are ignored here; a still-missing folder makes mkstemp fail below.
    std::filesystem::create_directories(m_file.parent_path(), error);
    if (m_foundDamage) {
        std::filesystem::path kept = m_file;
        kept += ".damaged";
        // On a failed copy the flag stays set, so the next Save tries the copy again.
        if (!std::filesystem::copy_file(m_file, kept, std::filesystem::copy_options::overwrite_existing, error)) {
            return E_FAIL;  // rather keep the damaged file untouched than lose what it may still hold
        }
        // Cleared only after a successful copy, so a load's damage is backed up once.
        m_foundDamage = false;
    }
    std::string content(Header);
    for (const auto& [key, value] : m_values) {
        content += value.binary ? "B\t" : "S\t";
        content += Escape(value.section) + '\t' + Escape(value.entry) + '\t';
        content += value.binary ? ToHex(value.bytes) : Escape(value.bytes);
        content += '\n';
    }
    // The temporary file sits in the same folder, so rename replaces the old file in one step.
    std::string temporary = m_file.string() + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        return E_FAIL;
    }
    // fsync before rename puts the new content on disk before it replaces the old.
    const bool written = WriteAll(fd, content) && fsync(fd) == 0;
    // The descriptor is closed even after a failed write, and a failed close fails the save too.
    const bool closed = close(fd) == 0;
    // On any failure the temporary file is removed and the old file stays as it was.
    if (!written || !closed || rename(temporary.c_str(), m_file.c_str()) != 0) {
        unlink(temporary.c_str());
        return E_FAIL;
    }
    return S_OK;
}

}  // namespace Platform

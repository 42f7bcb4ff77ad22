#include "Renderer/FontRenderer/FontFileNames.h"

#include <string>

#include "ObjectBase/Exception.h"

namespace Orvo {

namespace {

constexpr uint32_t kCollectionTag = 0x74746366;  // "ttcf"
constexpr uint32_t kCollectionVersion2 = 0x00020000;
constexpr int64_t kCollectionHeaderSize = 12;
constexpr int64_t kOffsetTableSize = 12;
constexpr int64_t kTableRecordSize = 16;
constexpr int64_t kNamingHeaderSize = 6;
constexpr int64_t kNameRecordSize = 12;

constexpr uint16_t kPlatformMacintosh = 1;
constexpr uint16_t kPlatformWindows = 3;
constexpr uint16_t kLanguageMacEnglish = 0;
constexpr uint16_t kLanguageWindowsEnglishUS = 0x0409;
constexpr uint16_t kNameFamily = 1;
constexpr uint16_t kNameSubfamily = 2;

uint16_t BigEndian16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]); }
uint32_t BigEndian32(const uint8_t* bytes) {
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

// Reads whole blocks of the file, refusing any that does not lie inside it.
class BlockReader {
public:
    explicit BlockReader(File& file) : m_file(file), m_length(file.GetLength()) {}

    // Throws when the block does not lie inside the file.
    void CheckBlock(int64_t offset, int64_t size) const {
        if (offset < 0 || size < 0 || offset + size > m_length) {
            ORVO_THROW_RUNTIME_ERROR("font data past the end of " + Narrow());
        }
    }

    std::vector<uint8_t> Read(int64_t offset, int64_t size) const {
        CheckBlock(offset, size);
        std::vector<uint8_t> block(static_cast<size_t>(size));
        if (size > 0 && m_file.Read(block.data(), static_cast<int32_t>(size), static_cast<int32_t>(offset)) != size) {
            ORVO_THROW_RUNTIME_ERROR("short read of " + Narrow());
        }
        return block;
    }

private:
    std::string Narrow() const { return std::string(NString(m_file.GetFullPath()).View()); }

    File& m_file;
    int64_t m_length;
};

// The offsets of the fonts the file holds: those of a collection's header, else the one font at 0.
std::vector<int64_t> ReadFontOffsets(const BlockReader& reader) {
    const std::vector<uint8_t> header = reader.Read(0, kCollectionHeaderSize);
    if (BigEndian32(header.data()) != kCollectionTag) {
        return {0};
    }
    const int64_t count = BigEndian32(&header[8]);
    const std::vector<uint8_t> offsets = reader.Read(kCollectionHeaderSize, 4 * count);
    if (BigEndian32(&header[4]) == kCollectionVersion2) {
        reader.Read(kCollectionHeaderSize + 4 * count, 12);  // the signature fields, not used
    }
    std::vector<int64_t> result;
    for (int64_t i = 0; i < count; ++i) {
        result.push_back(BigEndian32(&offsets[static_cast<size_t>(4 * i)]));
    }
    return result;
}

// The offset of the font's naming table, or -1 when it has none or its table list ends at an empty tag.
// Every table the font lists must lie inside the file, or the file is damaged.
int64_t FindNamingTable(const BlockReader& reader, int64_t fontOffset) {
    const std::vector<uint8_t> offsetTable = reader.Read(fontOffset, kOffsetTableSize);
    const int64_t tableCount = BigEndian16(&offsetTable[4]);
    const std::vector<uint8_t> records = reader.Read(fontOffset + kOffsetTableSize, kTableRecordSize * tableCount);
    for (int64_t i = 0; i < tableCount; ++i) {
        const uint8_t* record = &records[static_cast<size_t>(kTableRecordSize * i)];
        reader.CheckBlock(BigEndian32(&record[8]), BigEndian32(&record[12]));
    }
    for (int64_t i = 0; i < tableCount; ++i) {
        const uint8_t* record = &records[static_cast<size_t>(kTableRecordSize * i)];
        std::string tag;
        for (int c = 0; c < 4 && record[c] != 0; ++c) {
            tag += static_cast<char>(record[c] >= 'A' && record[c] <= 'Z' ? record[c] - 'A' + 'a' : record[c]);
        }
        if (tag.empty()) {
            return -1;
        }
        if (tag == "name") {
            return BigEndian32(&record[8]);
        }
    }
    return -1;
}

// A name record's text: Macintosh names are 8-bit text read as UTF-8, Windows names UTF-16 big-endian.
WString DecodeName(uint16_t platform, const std::vector<uint8_t>& bytes) {
    WString text;
    if (platform == kPlatformMacintosh) {
        const std::string narrow(bytes.begin(), bytes.end());
        text.AssignNarrow(narrow.c_str(), static_cast<int32_t>(narrow.size()));
        return text;
    }
    std::u16string units;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        units += static_cast<char16_t>(BigEndian16(&bytes[i]));
    }
    text.Assign(units.c_str(), static_cast<int32_t>(units.size()));
    return text;
}

bool IsEnglishName(uint16_t platform, uint16_t language, uint16_t nameId) {
    const bool english = (platform == kPlatformMacintosh && language == kLanguageMacEnglish) ||
                         (platform == kPlatformWindows && language == kLanguageWindowsEnglishUS);
    return english && (nameId == kNameFamily || nameId == kNameSubfamily);
}

// The pairs of one font's naming table. A family and a style are collected from the records in order; each
// time both are known they make one pair and collection starts again.
void ReadNamingTable(const BlockReader& reader, int64_t tableOffset, int32_t faceIndex,
                     std::vector<FontFaceName>& names) {
    const std::vector<uint8_t> header = reader.Read(tableOffset, kNamingHeaderSize);
    const int64_t recordCount = BigEndian16(&header[2]);
    const int64_t storage = tableOffset + BigEndian16(&header[4]);
    const std::vector<uint8_t> records = reader.Read(tableOffset + kNamingHeaderSize, kNameRecordSize * recordCount);
    WString family;
    WString style;
    for (int64_t i = 0; i < recordCount; ++i) {
        const uint8_t* record = &records[static_cast<size_t>(kNameRecordSize * i)];
        const uint16_t platform = BigEndian16(record);
        const uint16_t nameId = BigEndian16(&record[6]);
        if (!IsEnglishName(platform, BigEndian16(&record[4]), nameId)) {
            continue;
        }
        const WString text = DecodeName(platform, reader.Read(storage + BigEndian16(&record[10]), BigEndian16(&record[8])));
        if (text.IsEmpty()) {
            continue;
        }
        if (nameId == kNameSubfamily && style.IsEmpty()) {
            style = text.ToLower();
        } else if (nameId == kNameFamily && family.IsEmpty()) {
            family = text;
        }
        if (!style.IsEmpty() && !family.IsEmpty()) {
            names.push_back({family, style, faceIndex});
            family.Clear();
            style.Clear();
        }
    }
}

}  // namespace

std::vector<FontFaceName> ReadFontFaceNames(File& file) {
    const BlockReader reader(file);
    std::vector<FontFaceName> names;
    const std::vector<int64_t> offsets = ReadFontOffsets(reader);
    for (size_t face = 0; face < offsets.size(); ++face) {
        const int64_t table = FindNamingTable(reader, offsets[face]);
        if (table >= 0) {
            ReadNamingTable(reader, table, static_cast<int32_t>(face), names);
        }
    }
    return names;
}

}  // namespace Orvo

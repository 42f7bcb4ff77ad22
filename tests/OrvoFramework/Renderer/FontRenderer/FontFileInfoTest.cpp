/*
 * Tests LFontFileInfo's static family table. ScanFontFiles reads the naming table of each file, or
 * of each face in a collection, and groups files by family into four style slots. The tests show
 * that a face ID is the family index times four plus the slot, and that GetFilePath, GetFaceIndex
 * and FindFaceID map IDs back to files. Most tests build minimal font files in memory and write
 * them to a per-process temporary folder; others read installed Liberation and DejaVu fonts.
 * TearDown empties the table so each test scans from nothing, and DefaultFace registers a
 * default-font source for the fallback cases.
 */
#include "Renderer/FontRenderer/FontFileInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <iterator>
#include <string>
#include <vector>

#include "ControlBase/DefaultFontSource.h"
#include "support/ThrownMessage.h"

namespace Orvo {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

const char* const kLiberationFolder = "/usr/share/fonts/truetype/liberation2/";
const char* const kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Writes big-endian, low 16 bits only: Put16(b, 0, 0x1234) stores 0x12, then 0x34.
void Put16(Bytes& bytes, size_t at, uint32_t value) {
    bytes[at] = static_cast<uint8_t>(value >> 8);
    bytes[at + 1] = static_cast<uint8_t>(value);
}
// High half first, so Put32 stores 0x00010000 as the bytes 00 01 00 00.
void Put32(Bytes& bytes, size_t at, uint32_t value) {
    Put16(bytes, at, value >> 16);
    Put16(bytes, at + 2, value & 0xFFFF);
}
// Big-endian read, used to shift table offsets when fonts are packed into a collection.
uint32_t Get32(const Bytes& bytes, size_t at) {
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// A path that cannot be opened yields an empty vector rather than an error.
Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One name record of a made-up font: Macintosh text is written as is, Windows text as UTF-16 big-endian.
struct NameRecord {
    uint16_t platform;
    uint16_t language;
    uint16_t nameId;
    // Stored as code units. A Macintosh record keeps only each unit's low byte.
    std::u16string text;
};

// Each helper fixes the platform and language codes; tests that need other codes build the record
// by hand.
NameRecord Mac(uint16_t nameId, const std::u16string& text) { return {1, 0, nameId, text}; }
NameRecord Win(uint16_t nameId, const std::u16string& text) { return {3, 0x0409, nameId, text}; }

// A font file with a naming table and nothing else, as the parts of a real file that the table reads.
Bytes MakeFont(const std::vector<NameRecord>& records, const char* tag = "name") {
    // The naming table is a 6-byte header, then 12 bytes per record, then the text. Two records
    // put the text at 6 + 24 = 30.
    Bytes storage;
    Bytes name(6 + 12 * records.size());
    Put16(name, 2, static_cast<uint32_t>(records.size()));
    // The header's second field points past the records, to where storage begins.
    Put16(name, 4, static_cast<uint32_t>(name.size()));
    for (size_t i = 0; i < records.size(); ++i) {
        const NameRecord& record = records[i];
        const size_t start = storage.size();
        for (char16_t unit : record.text) {
            // Windows text gets the high byte first (UTF-16BE). Macintosh text contributes one
            // byte per unit.
            if (record.platform == 3) {
                storage.push_back(static_cast<uint8_t>(unit >> 8));
            }
            storage.push_back(static_cast<uint8_t>(unit));
        }
        // Record fields sit at +0 platform, +4 language, +6 name ID, +8 length and +10 offset into
        // storage. The field at +2 stays zero.
        const size_t at = 6 + 12 * i;
        Put16(name, at, record.platform);
        Put16(name, at + 4, record.language);
        Put16(name, at + 6, record.nameId);
        Put16(name, at + 8, static_cast<uint32_t>(storage.size() - start));
        Put16(name, at + 10, static_cast<uint32_t>(start));
    }
    name.insert(name.end(), storage.begin(), storage.end());
    // A 12-byte offset table and one 16-byte table record, so the naming table starts at byte 28.
    // The table count of 1 goes at byte 4.
    Bytes font(12 + 16);
    Put32(font, 0, 0x00010000);
    Put16(font, 4, 1);
    // The tag is copied raw, so a caller may pass four arbitrary bytes.
    for (int c = 0; c < 4; ++c) {
        font[12 + c] = static_cast<uint8_t>(tag[c]);
    }
    // Table record fields: offset at +8, length at +12. The checksum at +4 is left zero.
    Put32(font, 12 + 8, static_cast<uint32_t>(font.size()));
    Put32(font, 12 + 12, static_cast<uint32_t>(name.size()));
    font.insert(font.end(), name.begin(), name.end());
    return font;
}

Bytes MakeFont(const std::u16string& family, const std::u16string& style) {
    return MakeFont({Win(1, family), Win(2, style)});
}

// A collection of the fonts, each copied whole with its table offsets moved to where it now lies.
Bytes MakeCollection(const std::vector<Bytes>& fonts) {
    // A 12-byte header, then one 32-bit offset per font, and each font aligned to 4 bytes. Table
    // offsets count from the start of the file, so each copied font's offsets get base added. A
    // lone one-table font lands at base 16, and its naming table offset moves from 28 to 44.
    Bytes file(12 + 4 * fonts.size());
    Put32(file, 0, 0x74746366);
    Put32(file, 4, 0x00010000);
    Put32(file, 8, static_cast<uint32_t>(fonts.size()));
    for (size_t i = 0; i < fonts.size(); ++i) {
        while (file.size() % 4 != 0) {
            file.push_back(0);
        }
        const uint32_t base = static_cast<uint32_t>(file.size());
        Put32(file, 12 + 4 * i, base);
        Bytes font = fonts[i];
        // The table count, read big-endian from bytes 4 and 5 of the font's own header.
        const uint32_t tables = uint32_t{font[4]} << 8 | font[5];
        for (uint32_t t = 0; t < tables; ++t) {
            // Offset +8 of each 16-byte table record is its offset field.
            Put32(font, 12 + 16 * t + 8, Get32(font, 12 + 16 * t + 8) + base);
        }
        file.insert(file.end(), font.begin(), font.end());
    }
    return file;
}

// The system's default face as a test sets it.
class DefaultFace : public IDefaultFontSource {
public:
    // Registers itself on construction and restores the previous source on destruction, so nested
    // instances unwind in order.
    explicit DefaultFace(const char16_t* face) : m_face(face), m_previous(SetDefaultFontSource(this)) {}
    ~DefaultFace() override { SetDefaultFontSource(m_previous); }
    ORVORESULT GetDefaultFont(WString& family, float& size, int32_t& style) override {
        family = WString(m_face);
        size = 9.0f;
        style = 0;
        return S_OK;
    }

private:
    const char16_t* m_face;
    IDefaultFontSource* m_previous;
};

class FontFileTable : public ::testing::Test {
protected:
    void SetUp() override {
        // The process ID in the folder name keeps concurrent test processes that share TempDir
        // apart.
        m_folder = fs::path(::testing::TempDir()) / ("font-table-" + std::to_string(getpid()));
        fs::create_directories(m_folder);
    }
    void TearDown() override {
        // The table is static. Without this, families left by one test would shift the indices and
        // face IDs of the next.
        LFontFileInfo::EmptyTables();
        fs::remove_all(m_folder);
    }

    std::string Write(const std::string& name, const Bytes& bytes) {
        const std::string path = (m_folder / name).string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // An ASSERT in a void helper ends only the helper, so a failed scan is reported while the test
    // continues.
    static void Scan(const std::vector<std::string>& paths) {
        StringArray list;
        for (const std::string& path : paths) {
            list.Add(WString(path.c_str()));
        }
        ASSERT_EQ(LFontFileInfo::ScanFontFiles(list), S_OK);
    }
    // Returns an empty pointer when no family matches, which tests check with EXPECT_FALSE.
    static RCPtr<LFontFileInfo> Family(const std::u16string& name) {
        LFontFileInfo::FamilyTable& table = LFontFileInfo::GetFamilyTable();
        for (int32_t i = 0; i < table.GetCount(); ++i) {
            if (table.GetAt(i)->GetFamily() == name.c_str()) {
                return table.GetAt(i);
            }
        }
        return RCPtr<LFontFileInfo>();
    }
    static std::string PathOf(int32_t faceId) { return std::string(NString(LFontFileInfo::GetFilePath(faceId)).View()); }
    // The size is arbitrary; the tests vary only face and style.
    static int32_t IdOf(const char16_t* face, int32_t style) {
        return LFontFileInfo::GetFileID(ConstRCPtr<LFont>(LFont::Create(WString(face), 10.0f, style)));
    }

    fs::path m_folder;
};

TEST_F(FontFileTable, RealFamilyGetsAFileForEachOfItsStyles) {
    const std::string folder = kLiberationFolder;
    Scan({folder + "LiberationSans-Regular.ttf", folder + "LiberationSans-Bold.ttf",
          folder + "LiberationSans-Italic.ttf", folder + "LiberationSans-BoldItalic.ttf"});
    // Four files with one family name merge into a single entry.
    ASSERT_EQ(LFontFileInfo::GetFamilyTable().GetCount(), 1);
    const RCPtr<LFontFileInfo> family = Family(u"Liberation Sans");
    ASSERT_TRUE(family);
    EXPECT_EQ(family->GetIndex(), 0);
    const char* const files[] = {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf",
                                 "LiberationSans-BoldItalic.ttf"};
    // Slots 0 to 3 are regular, bold, italic and bold italic, matching the order of files.
    for (int32_t style = 0; style < 4; ++style) {
        EXPECT_EQ(PathOf(IdOf(u"Liberation Sans", style)), folder + files[style]) << "style " << style;
    }
}

TEST_F(FontFileTable, SystemScanIndexesTheInstalledFamilies) {
    // Needs the named families to be installed. Each index must equal the table position, because
    // face IDs are built from it.
    ASSERT_EQ(LFontFileInfo::ScanSystemFonts(), S_OK);
    EXPECT_TRUE(Family(u"DejaVu Sans"));
    EXPECT_TRUE(Family(u"Liberation Serif"));
    EXPECT_TRUE(Family(u"Droid Sans Fallback"));
    const LFontFileInfo::FamilyTable& table = LFontFileInfo::GetFamilyTable();
    for (int32_t i = 0; i < table.GetCount(); ++i) {
        EXPECT_EQ(table.GetAt(i)->GetIndex(), i);
    }
}

TEST_F(FontFileTable, MissingStyleBorrowsAFileAndKeepsIt) {
    const std::string regular = Write("a.ttf", MakeFont(u"Arial", u"Regular"));
    const std::string bold = Write("b.ttf", MakeFont(u"Arial", u"Bold"));
    Scan({regular, bold});
    const RCPtr<LFontFileInfo> arial = Family(u"Arial");
    ASSERT_TRUE(arial);
    // Scanning leaves the italic slot empty. Resolving the italic ID then fills it with the
    // borrowed regular file, and GetPath reports that file from then on.
    EXPECT_TRUE(arial->GetPath(LFont::STYLE_ITALIC).IsEmpty());
    const int32_t italic = IdOf(u"Arial", LFont::STYLE_ITALIC);
    // Arial is family 0, so its italic ID is 0 * 4 + 2 = 2.
    EXPECT_EQ(italic, 2);
    EXPECT_EQ(PathOf(italic), regular);
    EXPECT_EQ(std::string(NString(arial->GetPath(LFont::STYLE_ITALIC)).View()), regular);
    // Bold italic prefers bold to regular.
    EXPECT_EQ(PathOf(IdOf(u"Arial", LFont::STYLE_BOLD | LFont::STYLE_ITALIC)), bold);
}

TEST_F(FontFileTable, UnderlineAndStrikeoutChooseByBoldAndItalicOnly) {
    const std::string regular = Write("a.ttf", MakeFont(u"Arial", u"Regular"));
    const std::string bold = Write("b.ttf", MakeFont(u"Arial", u"Bold"));
    Scan({regular, bold});
    // Underline and strikeout bits are ignored: bold plus both land in the bold slot, giving 0 * 4
    // + 1 = 1.
    const int32_t id = IdOf(u"Arial", LFont::STYLE_BOLD | LFont::STYLE_UNDERLINE | LFont::STYLE_STRIKEOUT);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(PathOf(id), bold);
}

TEST_F(FontFileTable, FamiliesAreTellApartByCase) {
    // "ARIAL" is a second family at index 1, so its regular ID is 1 * 4 + 0 = 4.
    Scan({Write("a.ttf", MakeFont(u"Arial", u"Regular")), Write("b.ttf", MakeFont(u"ARIAL", u"Regular"))});
    EXPECT_EQ(LFontFileInfo::GetFamilyTable().GetCount(), 2);
    EXPECT_EQ(IdOf(u"ARIAL", 0), 4);
}

TEST_F(FontFileTable, UnknownFaceResolvesToTheDefaultFacesFamily) {
    Scan({Write("a.ttf", MakeFont(u"Other", u"Regular")), Write("b.ttf", MakeFont(u"Tahoma", u"Regular"))});
    const DefaultFace tahoma(u"Tahoma");
    // "Not Installed" falls back to Tahoma, family 1, and keeps the bold slot: 1 * 4 + 1 = 5.
    EXPECT_EQ(IdOf(u"Not Installed", LFont::STYLE_BOLD), 1 * 4 + 1);
}

TEST_F(FontFileTable, NoFamilyForTheFaceOrTheDefaultIsARuntimeError) {
    Scan({Write("a.ttf", MakeFont(u"Other", u"Regular"))});
    const DefaultFace missing(u"Tahoma");
    // GetFileID throws when neither the face nor the default face names a scanned family. The
    // expected text names the method and its source file.
    EXPECT_EQ(OrvoTest::ThrownMessage([] { IdOf(u"Not Installed", 0); }),
              "Runtime Error : Orvo::LFontFileInfo::GetFileID : OrvoFramework\\Renderer\\FontRenderer\\FontFileInfo : "
              "Line 469");
}

TEST_F(FontFileTable, IdsThatNameNoFamilyGiveNoPath) {
    Scan({Write("a.ttf", MakeFont(u"Arial", u"Regular"))});
    // With one family, valid IDs are 0 to 3. Negative IDs and IDs from 4 up give an empty path and
    // face index 0.
    for (int32_t id : {-1, -4, 4, 7}) {
        EXPECT_TRUE(LFontFileInfo::GetFilePath(id).IsEmpty()) << id;
        EXPECT_EQ(LFontFileInfo::GetFaceIndex(id), 0) << id;
    }
}

TEST_F(FontFileTable, NameRecordsOfOtherLanguagesAndIdsAreSkipped) {
    // Records whose platform and language differ from the helpers', and the name ID 4 record, are
    // skipped. Of the rest, only name IDs 1 and 2 are read.
    const std::string path = Write("a.ttf", MakeFont({{3, 0x0407, 1, u"German"}, {1, 1, 1, u"French"},
                                                      Win(4, u"Full Name"), Mac(1, u"Mac Family"), Win(1, u"Ignored"),
                                                      Win(2, u"Bold"), Mac(2, u"Italic")}));
    Scan({path});
    ASSERT_EQ(LFontFileInfo::GetFamilyTable().GetCount(), 1);
    // The first family waits for the first style; the later style has no family left to go with.
    const RCPtr<LFontFileInfo> family = Family(u"Mac Family");
    ASSERT_TRUE(family);
    EXPECT_EQ(std::string(NString(family->GetPath(LFont::STYLE_BOLD)).View()), path);
    EXPECT_TRUE(family->GetPath(LFont::STYLE_ITALIC).IsEmpty());
}

TEST_F(FontFileTable, EachFaceOfACollectionIsRecordedWithItsIndex) {
    // Two installed fonts are packed into one collection. Its suffix is upper-case here and
    // lower-case in the next test, and both scan as collections.
    const Bytes sans = ReadBytes(std::string(kLiberationFolder) + "LiberationSans-Regular.ttf");
    const Bytes dejavu = ReadBytes(kDejaVuSans);
    const std::string path = Write("pair.TTC", MakeCollection({sans, dejavu}));
    Scan({path});
    const int32_t sansId = IdOf(u"Liberation Sans", 0);
    const int32_t dejavuId = IdOf(u"DejaVu Sans", 0);
    EXPECT_EQ(PathOf(sansId), path);
    EXPECT_EQ(PathOf(dejavuId), path);
    // The face index is the position in the collection: Liberation Sans is first at 0, DejaVu Sans
    // second at 1.
    EXPECT_EQ(LFontFileInfo::GetFaceIndex(sansId), 0);
    EXPECT_EQ(LFontFileInfo::GetFaceIndex(dejavuId), 1);
}

TEST_F(FontFileTable, BorrowedStyleKeepsTheFaceIndexOfItsFile) {
    const std::string path = Write("pair.ttc", MakeCollection({MakeFont(u"Other", u"Regular"),
                                                               MakeFont(u"Arial", u"Bold")}));
    Scan({path});
    // Arial's only file is face 1 of the collection. The borrowed italic slot takes that face
    // index along with the path.
    EXPECT_EQ(LFontFileInfo::GetFaceIndex(IdOf(u"Arial", LFont::STYLE_ITALIC)), 1);
}

TEST_F(FontFileTable, FontWhoseFirstTableTagIsEmptyAddsNothing) {
    const char empty[4] = {0, 0, 0, 0};
    Scan({Write("a.ttf", MakeFont({Win(1, u"Arial"), Win(2, u"Regular")}, empty))});
    EXPECT_EQ(LFontFileInfo::GetFamilyTable().GetCount(), 0);
}

// A damaged file, written beside a good one.
struct DamagedCase {
    const char* name;
    // A plain function pointer, so each row can hold a captureless lambda.
    Bytes (*make)();
};

Bytes GoodFont() { return MakeFont(u"Damaged", u"Regular"); }
// Cuts a good font to length bytes. Length 8 ends inside the 12-byte offset table, 20 inside the
// table record at 12 to 27, 30 inside the naming header at 28 to 33, and 40 inside the first
// record at 34 to 45.
Bytes Cut(size_t length) {
    Bytes font = GoodFont();
    font.resize(length);
    return font;
}

// Each row breaks one count, length or offset so that following it would read past the end of the
// file.
const DamagedCase kDamagedCases[] = {
    {"Empty", [] { return Bytes(); }},
    {"CutInOffsetTable", [] { return Cut(8); }},
    {"CutInTableRecords", [] { return Cut(20); }},
    {"CutInNamingHeader", [] { return Cut(30); }},
    {"CutInNameRecords", [] { return Cut(40); }},
    {"CutInNameText", [] { return Cut(GoodFont().size() - 3); }},
    {"TableCountPastTheEnd",
     [] {
         Bytes font = GoodFont();
         // Byte 4 holds the table count.
         Put16(font, 4, 0xFFFF);
         return font;
     }},
    {"NamingTablePastTheEnd",
     [] {
         Bytes font = GoodFont();
         // Byte 20 (12 + 8) is the naming table's offset in its table record.
         Put32(font, 20, 0xFFFFFFF0u);
         return font;
     }},
    {"NameRecordCountPastTheEnd",
     [] {
         Bytes font = GoodFont();
         // Byte 28 + 2 is the naming table's record count.
         Put16(font, 28 + 2, 0xFFFF);
         return font;
     }},
    {"NameTextPastTheEnd",
     [] {
         Bytes font = GoodFont();
         Put16(font, 28 + 6 + 10, 0xFFF0);  // the first record's text offset
         return font;
     }},
    {"CollectionCountPastTheEnd",
     [] {
         Bytes file = MakeCollection({GoodFont()});
         // Byte 8 of the collection header is the face count.
         Put32(file, 8, 0xFFFFFFFFu);
         return file;
     }},
    {"CollectionOffsetPastTheEnd",
     [] {
         Bytes file = MakeCollection({GoodFont()});
         // Byte 12 is the first face's offset.
         Put32(file, 12, 0x7FFFFFF0u);
         return file;
     }},
};

class DamagedFontFile : public FontFileTable, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFontFile, IsSkippedWhileTheScanGoesOn) {
    const std::string good = Write("good.ttf", MakeFont(u"Good", u"Regular"));
    // The damaged file is scanned first, so the test shows the scan goes on past it. Good landing
    // at index 0 shows the damaged file left no partial family.
    Scan({Write("damaged.ttf", GetParam().make()), good});
    EXPECT_FALSE(Family(u"Damaged"));
    const RCPtr<LFontFileInfo> family = Family(u"Good");
    ASSERT_TRUE(family);
    EXPECT_EQ(family->GetIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedFontFile, ::testing::ValuesIn(kDamagedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FontFileTable, DamagedCopyOfARealFontIsSkipped) {
    Bytes font = ReadBytes(kDejaVuSans);
    ASSERT_GT(font.size(), 4096u);
    // The size check keeps the header within the first half, and cutting the file in two leaves
    // some table offsets pointing past its end. A path that does not exist is scanned between the
    // two files as well.
    font.resize(font.size() / 2);
    Scan({Write("half.ttf", font), "/no/such/font.ttf", Write("good.ttf", MakeFont(u"Good", u"Regular"))});
    EXPECT_FALSE(Family(u"DejaVu Sans"));
    EXPECT_TRUE(Family(u"Good"));
}

}  // namespace
}  // namespace Orvo

namespace Orvo {
namespace {

struct SlotCase {
    const char16_t* styleName;
    int32_t slot;
};

class StyleNameSlot : public FontFileTable, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(StyleNameSlot, FillsTheSlotOfItsStyle) {
    const std::string path = Write("face.ttf", MakeFont(u"Sans", GetParam().styleName));
    Scan({path});
    const RCPtr<LFontFileInfo> family = Family(u"Sans");
    ASSERT_TRUE(family);
    // Book counts as regular, and Condensed Oblique lands in the regular slot rather than italic.
    EXPECT_EQ(std::string(NString(family->GetPath(GetParam().slot)).View()), path);
}

// Sans-serif families call their slanted faces oblique; they are drawn where italic is asked for.
INSTANTIATE_TEST_SUITE_P(Table, StyleNameSlot,
                         ::testing::Values(SlotCase{u"Oblique", LFont::STYLE_ITALIC},
                                           SlotCase{u"Bold Oblique", LFont::STYLE_BOLD | LFont::STYLE_ITALIC},
                                           SlotCase{u"Italic", LFont::STYLE_ITALIC},
                                           SlotCase{u"Book", LFont::STYLE_REGULAR},
                                           SlotCase{u"Condensed Oblique", LFont::STYLE_REGULAR}));

TEST_F(FontFileTable, FaceNotInTheTableResolvesToTheFamilyFontconfigSubstitutes) {
    const std::string liberation = std::string(kLiberationFolder) + "LiberationSans-Regular.ttf";
    Scan({kDejaVuSans, liberation});
    const DefaultFace dejaVu(u"DejaVu Sans");
    // Arial is not scanned, yet it resolves to Liberation Sans. A face nothing substitutes goes to
    // the default face, DejaVu Sans.
    EXPECT_EQ(PathOf(IdOf(u"Arial", 0)), liberation);
    EXPECT_EQ(PathOf(IdOf(u"No Such Face Anywhere", 0)), kDejaVuSans);
}

TEST_F(FontFileTable, FaceIdOfAFileIsFoundPreferringTheStyleAskedFor) {
    const std::string regular = Write("a.ttf", MakeFont(u"Arial", u"Regular"));
    const std::string bold = Write("b.ttf", MakeFont(u"Arial", u"Bold"));
    Scan({Write("c.ttf", MakeFont(u"Other", u"Regular")), regular, bold});
    // Other is family 0 and Arial family 1. The bold file is found in slot 1 even though regular
    // was asked for: 1 * 4 + 1 = 5.
    EXPECT_EQ(LFontFileInfo::FindFaceID(bold, 0, LFont::STYLE_REGULAR), 1 * 4 + 1);
    // The regular file is found only in slot 0, giving 1 * 4 + 0 = 4.
    EXPECT_EQ(LFontFileInfo::FindFaceID(regular, 0, LFont::STYLE_BOLD), 1 * 4 + 0);
    IdOf(u"Arial", LFont::STYLE_ITALIC);  // the italic slot borrows the regular file
    // Once the italic slot has borrowed the regular file, that file appears in two slots, and the
    // slot asked for wins: 1 * 4 + 2 = 6.
    EXPECT_EQ(LFontFileInfo::FindFaceID(regular, 0, LFont::STYLE_ITALIC), 1 * 4 + 2);
    // The regular file holds only face index 0, so face index 1 matches no slot.
    EXPECT_EQ(LFontFileInfo::FindFaceID(regular, 1, LFont::STYLE_REGULAR), -1);
    EXPECT_EQ(LFontFileInfo::FindFaceID((m_folder / "missing.ttf").string(), 0, 0), -1);
}

TEST_F(FontFileTable, TablesLastUntilTheLastRendererDetaches) {
    // The table starts empty after TearDown, so the families counted here come from the first
    // attach.
    LFontFileInfo::AttachRenderer();
    const int32_t families = LFontFileInfo::GetFamilyTable().GetCount();
    ASSERT_GT(families, 0);
    const uint32_t generation = LFontFileInfo::GetTableGeneration();
    LFontFileInfo::AttachRenderer();
    EXPECT_EQ(LFontFileInfo::GetTableGeneration(), generation);  // the second renderer does not scan again
    LFontFileInfo::DetachRenderer();
    EXPECT_EQ(LFontFileInfo::GetFamilyTable().GetCount(), families);
    // The last detach empties the table and changes the generation.
    LFontFileInfo::DetachRenderer();
    EXPECT_EQ(LFontFileInfo::GetFamilyTable().GetCount(), 0);
    EXPECT_NE(LFontFileInfo::GetTableGeneration(), generation);
}

}  // namespace
}  // namespace Orvo

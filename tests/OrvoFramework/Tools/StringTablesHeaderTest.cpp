#include "Tools/StringTablesHeader.h"

#include "ControlBase/JsonSkinStorageBackend.h"
#include "ExportFixture.h"

namespace Orvo {
namespace {

using namespace Orvo::Testing;

constexpr const char* kHeader = "GeneratedCode/StringTables.h";

RCPtr<LApplicationDescriptor> ApplicationWithIds(std::initializer_list<const char16_t*> ids) {
    LStringTable::EntryMap entries;
    for (const char16_t* id : ids) {
        entries[WString(id)].texts[kLanguageEnglish] = WString(u"text");
    }
    RCPtrArray<LAppSkin> skins;
    skins.Add(MakeAppSkin(u"Main", MakeTable(entries), RCPtrArray<LControlDescriptor>()));
    return LApplicationDescriptor::Create(WString(u"MyApp"), skins);
}

std::string LinesOfIds(const std::string& header) {
    std::string lines;
    for (size_t at = header.find("StringID SID_"); at != std::string::npos; at = header.find("StringID SID_", at + 1)) {
        lines += header.substr(at, header.find('\n', at) - at + 1);
    }
    return lines;
}

TEST(StringTablesHeader, LinesUpTheConstantsOfEveryId) {
    EXPECT_EQ(SkinUtils::BuildStringTablesHeaderText({WString(u"APP_TITLE"), WString(u"menu.file-open")}),
              Fixture("StringTables_two.h"));
    EXPECT_EQ(SkinUtils::BuildStringTablesHeaderText({}), Fixture("StringTables_empty.h"));
}

TEST(StringTablesHeader, KeepsIdsWhoseSymbolsCollide) {
    const std::string header =
        SkinUtils::BuildStringTablesHeaderText({WString(u"OK"), WString(u"Ok"), WString(u"a-b"), WString(u"a.b")});
    EXPECT_EQ(LinesOfIds(header),
              "StringID SID_OK  = _T(\"OK\");\nStringID SID_OK  = _T(\"Ok\");\n"
              "StringID SID_A_B = _T(\"a-b\");\nStringID SID_A_B = _T(\"a.b\");\n");
}

TEST(StringTablesHeader, EscapesIdsThatWouldEndTheLiteral) {
    const std::string header = SkinUtils::BuildStringTablesHeaderText({WString(u"say\"hi\\")});
    EXPECT_EQ(LinesOfIds(header), "StringID SID_SAY\"HI\\ = _T(\"say\\\"hi\\\\\");\n");
}

// The save of the descriptor writes the header beside the skin files, and leaves an unchanged one alone.
TEST(StringTablesHeader, SavingTheDescriptorWritesItOnceUntilIdsChange) {
    SkinSourceScope source{"header"};
    JsonSkinStorageBackend backend;
    backend.SetFolder(WString(source.Root().string().c_str()));
    const RCPtr<LApplicationDescriptor> application = ApplicationWithIds({u"menu.file-open", u"APP_TITLE"});
    ASSERT_EQ(backend.Save(application, WString(u"Application.dsc")), S_OK);
    EXPECT_EQ(source.Read(kHeader), Fixture("StringTables_two.h"));

    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    std::filesystem::last_write_time(source.Root() / kHeader, old);
    EXPECT_EQ(backend.WriteStringTablesHeader(application), S_FALSE);
    EXPECT_EQ(backend.Save(application, WString(u"Application.dsc")), S_OK);
    EXPECT_EQ(std::filesystem::last_write_time(source.Root() / kHeader), old);

    EXPECT_EQ(backend.WriteStringTablesHeader(ApplicationWithIds({})), S_OK);
    EXPECT_EQ(source.Read(kHeader), Fixture("StringTables_empty.h"));
}

TEST(StringTablesHeader, NoFolderNoHeader) {
    JsonSkinStorageBackend backend;
    EXPECT_EQ(backend.WriteStringTablesHeader(ApplicationWithIds({u"A"})), E_FAIL);
    backend.SetFolder(WString(u"::"));
    EXPECT_EQ(backend.WriteStringTablesHeader(ApplicationWithIds({u"A"})), E_FAIL);
    EXPECT_FALSE(std::filesystem::exists("GeneratedCode"));
}

}  // namespace
}  // namespace Orvo

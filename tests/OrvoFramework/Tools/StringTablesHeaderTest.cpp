/*
 * Tests the generator that turns a set of string IDs into a C++ header of StringID constants named
 * SID_ followed by an upper-case symbol. The text builder is compared against fixture files and
 * against single constant lines, which LinesOfIds cuts out of a header; symbol collisions and
 * quote escaping are checked that way. One test writes the header and compiles it with g++. Others
 * drive the JSON storage backend, using applications built by ApplicationWithIds, through saving,
 * leaving an unchanged header alone and refusing when there is no usable folder.
 */
#include "Tools/StringTablesHeader.h"

#include "ControlBase/Skin/JsonSkinStorageBackend.h"
#include "ExportFixture.h"

#include <cstdlib>
#include <fstream>
#include <set>

namespace Orvo {
namespace {

using namespace Orvo::Testing;

constexpr const char* kHeader = "GeneratedCode/StringTables.h";

// Builds one skin named "Main" with no controls, whose string table holds every given ID with the
// English text "text"; a repeated ID is stored once, since the map is keyed by ID.
RCPtr<LApplicationDescriptor> ApplicationWithIds(std::initializer_list<const char16_t*> ids) {
    LStringTable::EntryMap entries;
    for (const char16_t* id : ids) {
        entries[WString(id)].texts[kLanguageEnglish] = WString(u"text");
    }
    RCPtrArray<LAppSkin> skins;
    skins.Add(MakeAppSkin(u"Main", MakeTable(entries), RCPtrArray<LControlDescriptor>()));
    return LApplicationDescriptor::Create(WString(u"MyApp"), skins);
}

// Collects each line that starts a constant, from "StringID SID_" through its newline, in the
// order the lines appear.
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

TEST(StringTablesHeader, GivesIdsWhoseSymbolsCollideNamesOfTheirOwn) {
    const std::string header = SkinUtils::BuildStringTablesHeaderText(
        {WString(u"OK"), WString(u"Ok"), WString(u"a-b"), WString(u"a.b"), WString(u"A_B_2"), WString(u"OPEN FILE")});
    // The lines come in code-unit order of the IDs, capitals first. A taken symbol gets the next
    // free suffix: "Ok" maps to OK, which "OK" holds, so it becomes OK_2; "a.b" maps to A_B, which
    // "a-b" holds, and A_B_2 is the ID "A_B_2"'s own symbol, so it becomes A_B_3. Names are padded
    // so the equals signs line up.
    EXPECT_EQ(LinesOfIds(header),
              "StringID SID_A_B_2     = u\"A_B_2\";\n"
              "StringID SID_OK        = u\"OK\";\n"
              "StringID SID_OPEN_FILE = u\"OPEN FILE\";\n"
              "StringID SID_OK_2      = u\"Ok\";\n"
              "StringID SID_A_B       = u\"a-b\";\n"
              "StringID SID_A_B_3     = u\"a.b\";\n");
}

TEST(StringTablesHeader, EscapesIdsThatWouldEndTheLiteral) {
    const std::string header = SkinUtils::BuildStringTablesHeaderText({WString(u"say\"hi\\")});
    // The quote and the backslash each become an underscore in the symbol and are escaped with a
    // backslash in the literal.
    EXPECT_EQ(LinesOfIds(header), "StringID SID_SAY_HI_ = u\"say\\\"hi\\\\\";\n");
}

// The header as a program includes it: every ID a valid, distinct C++ name, every literal the
// framework's own UTF-16 text.
TEST(StringTablesHeader, CompilesAsWrittenWithAnIdForEveryString) {
    SkinSourceScope source{"header-compile"};
    const std::filesystem::path folder = source.Root() / "GeneratedCode";
    const std::set<WString> ids = {WString(u"OK"),        WString(u"Ok"),      WString(u"a-b"),
                                   WString(u"a.b"),       WString(u"OPEN FILE"), WString(u"9lives"),
                                   WString(u"say\"hi\\"), WString(u"class"), WString(u"\u65e5\u672c"),
                                   WString(u"tab\there")};
    ASSERT_EQ(SkinUtils::WriteStringTablesHeaderFile(WString(folder.string().c_str()), ids), S_OK);
    const std::filesystem::path check = source.Root() / "check.cpp";
    // Each symbol named once: a missing or repeated one does not compile.
    std::ofstream(check) << "#include \"GeneratedCode/StringTables.h\"\n"
                            "#include <string_view>\n"
                            "bool AllThere() {\n"
                            "    return std::u16string_view(SID_OK) == u\"OK\" && std::u16string_view(SID_OK_2) == u\"Ok\" &&\n"
                            "           SID_A_B != SID_A_B_2 && SID_OPEN_FILE && SID_9LIVES && SID_SAY_HI_ &&\n"
                            "           SID_CLASS && SID_TAB_HERE;\n"
                            "}\n";
    // -fsyntax-only checks the code without building it, and -Werror makes any warning from the
    // header a failure; the paths are single-quoted for the shell, and g++ must be on the path.
    const std::string command = "g++ -std=c++20 -fsyntax-only -Wall -Werror -I '" + source.Root().string() + "' '" +
                                check.string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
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
    // The header is back-dated by a day so that any rewrite would show a newer time; S_FALSE means
    // the IDs gave the same text and nothing was written.
    std::filesystem::last_write_time(source.Root() / kHeader, old);
    EXPECT_EQ(backend.WriteStringTablesHeader(application), S_FALSE);
    EXPECT_EQ(backend.Save(application, WString(u"Application.dsc")), S_OK);
    EXPECT_EQ(std::filesystem::last_write_time(source.Root() / kHeader), old);

    // Different IDs, here none at all, rewrite the file and give S_OK.
    EXPECT_EQ(backend.WriteStringTablesHeader(ApplicationWithIds({})), S_OK);
    EXPECT_EQ(source.Read(kHeader), Fixture("StringTables_empty.h"));
}

TEST(StringTablesHeader, NoFolderNoHeader) {
    JsonSkinStorageBackend backend;
    // Writing fails without a folder, and again with "::" as the folder; nothing is created under
    // the working directory.
    EXPECT_EQ(backend.WriteStringTablesHeader(ApplicationWithIds({u"A"})), E_FAIL);
    backend.SetFolder(WString(u"::"));
    EXPECT_EQ(backend.WriteStringTablesHeader(ApplicationWithIds({u"A"})), E_FAIL);
    EXPECT_FALSE(std::filesystem::exists("GeneratedCode"));
}

}  // namespace
}  // namespace Orvo

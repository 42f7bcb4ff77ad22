/*
 * Tests LIniFileManager, which opens settings files by path into handles, reads and writes typed
 * values under dotted key names inside a dictionary named after the version, and saves them as a
 * property list with CRLF line ends. Each test gets a temporary folder and a fresh manager from
 * the fixture; Open expects success, Reopen closes everything and starts a new manager to read
 * what was written, and TearDown closes whatever is still open. The cases cover handle reuse,
 * writing only after a change, round trips of every value kind, GetInt conversions, array growth
 * and removal, refusal of bad input, damaged files and failed saves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "System/LIniFileManager.h"
#include "support/StandInProgram.h"

using namespace Orvo;

namespace {

// Reads in binary so CRLF line ends survive for exact comparison; when the file cannot be opened
// nothing is inserted and the result is an empty string.
std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Binary mode writes the bytes unchanged, and the temporary stream is flushed and closed at the
// end of the statement, before the next line opens the file.
void WriteWhole(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Goes through the narrow-character constructor; the tests only pass paths below the temporary
// folder.
WString Wide(const std::string& utf8) { return WString(utf8.c_str()); }

// Opening lines of every saved file; the exact-content checks append the expected body to it.
const std::string kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\r\n"
    "<plist version=\"1.0\">\r\n";

}  // namespace

class IniFileManagerTest : public ::testing::Test {
protected:
    // Every file lives in the per-test folder, so tests never see each other's files.
    std::filesystem::path File(const char* name = "UserSettings.ini") const { return folder.Path() / name; }

    // Uses EXPECT rather than ASSERT so the handle, even null, is still returned and the test goes
    // on to report later failures. The version "1.0.0" appears in the saved file as the dictionary
    // key "1_0_0".
    IniFileHandle Open(const std::filesystem::path& path, const WString& product = u"Tessaly") {
        IniFileHandle handle = nullptr;
        EXPECT_EQ(manager->Open(Wide(path.string()), u"1.0.0", product, handle), S_OK);
        EXPECT_NE(handle, nullptr);
        return handle;
    }
    // Closes everything and opens the file again with a fresh manager, as the next run of the program does.
    IniFileHandle Reopen(const std::filesystem::path& path) {
        manager->CloseAll();
        // CloseAll runs first so pending changes reach the disk; assigning the new object to the
        // RCPtr then lets go of the old manager.
        manager = new LIniFileManager();
        return Open(path);
    }

    // Runs before the members are destroyed, so open handles are closed while the folder still
    // exists.
    void TearDown() override { manager->CloseAll(); }

    OrvoTest::StandInFolder folder;
    // Declared after folder, so it is destroyed before the folder.
    RCPtr<LIniFileManager> manager{new LIniFileManager()};
};

// A second Open of the same path returns S_FALSE and the existing handle, whatever version and
// product it is given. Paths are compared with case, so "usersettings.ini" is a separate file and
// its GetInt still yields the default -5.
TEST_F(IniFileManagerTest, OpeningAPathAgainGivesTheSameHandleAndADifferentCaseAnotherFile) {
    const IniFileHandle first = Open(File());
    IniFileHandle again = nullptr;
    EXPECT_EQ(manager->Open(Wide(File().string()), u"other", u"Other", again), S_FALSE);
    EXPECT_EQ(again, first);
    const IniFileHandle other = Open(File("usersettings.ini"));
    EXPECT_NE(other, first);
    manager->SetInt(first, u"CurrentSkinIndex", 1);
    int32_t value = 0;
    manager->GetInt(other, u"CurrentSkinIndex", -5, value);
    EXPECT_EQ(value, -5);
}

// Save on a new, unchanged file succeeds yet creates nothing; only after setters does Save write
// the whole document: the product under Application, then the version dictionary holding the
// values, tab-indented with CRLF.
TEST_F(IniFileManagerTest, ANewFileReachesTheDiskOnlyAfterASetterAndASave) {
    const IniFileHandle file = Open(File());
    EXPECT_EQ(manager->Save(file), S_OK);
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(manager->SetInt(file, u"CurrentSkinIndex", 2), S_OK);
    EXPECT_EQ(manager->SetString(file, u"LastExportFolderPath", u"/home/u/Out"), S_OK);
    EXPECT_EQ(manager->Save(file), S_OK);
    EXPECT_EQ(ReadWhole(File()), kHeader +
                                     "<dict>\r\n"
                                     "\t<key>Application</key><string>Tessaly</string>\r\n"
                                     "\t<key>1_0_0</key><dict>\r\n"
                                     "\t\t<key>CurrentSkinIndex</key><integer>2</integer>\r\n"
                                     "\t\t<key>LastExportFolderPath</key><string>/home/u/Out</string>\r\n"
                                     "\t</dict>\r\n"
                                     "</dict>\r\n"
                                     "</plist>\r\n");
}

// The product holds XML special characters, the string holds a backslash, quotes, CRLF and
// characters outside ASCII, one of them beyond the 16-bit range. Close with true saves; after
// Reopen every value reads back exactly. Lookups ignore case ("recent", "window.size.width"), and
// the saved product is written with entities.
TEST_F(IniFileManagerTest, EveryValueKindRoundTripsThroughTheFile) {
    IniFileHandle file = Open(File(), u"R&D <Tessaly>");
    const WString awkward = u"C:\\a&b <c> \"d\" 'e'\r\nzwei Zeilen \u00e9\u20ac\U0001F600";
    manager->SetInt(file, u"CurrentSkinIndex", -123456);
    manager->SetString(file, u"LastExportFolderPath", awkward);
    manager->SetString(file, u"Empty", u"");
    // Index 1 comes first, so the array grows to two entries with an empty first one, which index
    // 0 then fills.
    manager->SetArrayString(file, u"Recent", 1, u"second");
    manager->SetArrayString(file, u"Recent", 0, u"first & <one>");
    manager->SetInt(file, u"Window.Size.Width", 800);
    ASSERT_EQ(manager->Close(file, true), S_OK);

    file = Reopen(File());
    int32_t number = 0;
    WString text;
    manager->GetInt(file, u"CurrentSkinIndex", 0, number);
    EXPECT_EQ(number, -123456);
    manager->GetString(file, u"LastExportFolderPath", u"", text);
    // On failure the file contents are printed, to show how the string was written.
    EXPECT_TRUE(text == awkward) << ReadWhole(File());
    manager->GetString(file, u"Empty", u"default", text);
    EXPECT_TRUE(text == u"");
    manager->GetArraySize(file, u"Recent", number);
    EXPECT_EQ(number, 2);
    manager->GetArrayString(file, u"Recent", 0, text);
    EXPECT_TRUE(text == u"first & <one>");
    manager->GetArrayString(file, u"recent", 1, text);
    EXPECT_TRUE(text == u"second");
    manager->GetInt(file, u"window.size.width", 0, number);
    EXPECT_EQ(number, 800);
    WString product;
    manager->GetString(file, u"Application", u"", product);  // outside the version dict: not reachable
    EXPECT_TRUE(product == u"");
    EXPECT_NE(ReadWhole(File()).find("<key>Application</key><string>R&amp;D &lt;Tessaly&gt;</string>"),
              std::string::npos);
}

// One row of GetIntConversion: a value element as written in the file and the integer GetInt must
// give.
struct IntCase {
    const char* element;
    int32_t expected;
};

class GetIntConversion : public IniFileManagerTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(GetIntConversion, ReadsEachKindAsAnInteger) {
    // A bare document with no header or Application key, just a version dictionary holding the key
    // v.
    WriteWhole(File(), std::string("<plist><dict><key>1_0_0</key><dict><key>v</key>") + GetParam().element +
                           "</dict></dict></plist>");
    const IniFileHandle file = Open(File());
    // Both the preset 99 and the default 42 differ from every expected value, so a pass shows
    // GetInt took its result from the element and not from the default.
    int32_t value = 99;
    EXPECT_EQ(manager->GetInt(file, u"v", 42, value), S_OK);
    EXPECT_EQ(value, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GetIntConversion,
    ::testing::Values(IntCase{"<integer>7</integer>", 7}, IntCase{"<true/>", 1}, IntCase{"<false/>", 0},
                      IntCase{"<real>2.75</real>", 2}, IntCase{"<real>-2.75</real>", -2},
                      IntCase{"<real>1e20</real>", INT32_MAX}, IntCase{"<string>12</string>", 0},
                      IntCase{"<dict/>", 0}, IntCase{"<array/>", 0}));

// For a missing key GetInt and GetString return S_OK with the default, while GetArraySize and
// GetChildCount report INI_FAILED.
TEST_F(IniFileManagerTest, GettersOfAMissingKeyGiveTheDefault) {
    const IniFileHandle file = Open(File());
    int32_t value = 0;
    WString text;
    EXPECT_EQ(manager->GetInt(file, u"Missing", 17, value), S_OK);
    EXPECT_EQ(value, 17);
    EXPECT_EQ(manager->GetString(file, u"Missing", u"fallback", text), S_OK);
    EXPECT_TRUE(text == u"fallback");
    EXPECT_FALSE(manager->KeyExists(file, u"Missing"));
    EXPECT_EQ(manager->GetArraySize(file, u"Missing", value), INI_FAILED);
    EXPECT_EQ(manager->GetChildCount(file, u"Missing", value), INI_FAILED);
}

// "Group.A" and "Group.B" live inside a dictionary "Group"; setting an integer on "Group" replaces
// that whole dictionary with the scalar.
TEST_F(IniFileManagerTest, SettingAnIntegerOverADictDropsTheDict) {
    const IniFileHandle file = Open(File());
    manager->SetInt(file, u"Group.A", 1);
    manager->SetInt(file, u"Group.B", 2);
    EXPECT_EQ(manager->SetInt(file, u"Group", 5), S_OK);
    EXPECT_FALSE(manager->KeyExists(file, u"Group.A"));
    int32_t value = 0;
    manager->GetInt(file, u"Group", 0, value);
    EXPECT_EQ(value, 5);
}

// Index 3 of an array that does not exist creates it with four entries, the first three empty;
// index 4 is past the end and fails.
TEST_F(IniFileManagerTest, SettingAStringPastTheEndGrowsTheArrayWithEmptyStrings) {
    const IniFileHandle file = Open(File());
    EXPECT_EQ(manager->SetArrayString(file, u"List", 3, u"last"), S_OK);
    int32_t count = 0;
    manager->GetArraySize(file, u"List", count);
    ASSERT_EQ(count, 4);
    WString text;
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(manager->GetArrayString(file, u"List", i, text), S_OK);
        EXPECT_TRUE(text == u"");
    }
    manager->GetArrayString(file, u"List", 3, text);
    EXPECT_TRUE(text == u"last");
    EXPECT_EQ(manager->GetArrayString(file, u"List", 4, text), INI_FAILED);
}

// Removing element 0 of three leaves two, so index 2 now fails, as does -1; SetArraySize(1) then
// cuts the list to one entry.
TEST_F(IniFileManagerTest, RemovingAnElementMovesTheLaterOnesUp) {
    const IniFileHandle file = Open(File());
    manager->SetArrayString(file, u"List", 0, u"a");
    manager->SetArrayString(file, u"List", 1, u"b");
    manager->SetArrayString(file, u"List", 2, u"c");
    EXPECT_EQ(manager->RemoveArrayElement(file, u"List", 0), S_OK);
    EXPECT_EQ(manager->RemoveArrayElement(file, u"List", 2), INI_FAILED);
    EXPECT_EQ(manager->RemoveArrayElement(file, u"List", -1), INI_FAILED);
    WString text;
    manager->GetArrayString(file, u"List", 0, text);
    EXPECT_TRUE(text == u"b");
    EXPECT_EQ(manager->SetArraySize(file, u"List", 1), S_OK);
    int32_t count = 0;
    manager->GetArraySize(file, u"List", count);
    EXPECT_EQ(count, 1);
}

// The file is saved first, so a later Save that finds nothing changed writes nothing. Negative
// index or size is refused without turning "Name" into an array or creating "Other"; deleting the
// file and saving again proves nothing was marked as changed.
TEST_F(IniFileManagerTest, ANegativeIndexOrSizeIsRefusedBeforeAnythingChanges) {
    const IniFileHandle file = Open(File());
    manager->SetString(file, u"Name", u"kept");
    ASSERT_EQ(manager->Save(file), S_OK);
    const std::string saved = ReadWhole(File());
    EXPECT_EQ(manager->SetArrayString(file, u"Name", -1, u"x"), INI_FAILED);
    EXPECT_EQ(manager->SetArraySize(file, u"Name", -2), INI_FAILED);
    EXPECT_EQ(manager->SetArraySize(file, u"Other", -2), INI_FAILED);
    EXPECT_FALSE(manager->KeyExists(file, u"Other"));
    WString text;
    manager->GetString(file, u"Name", u"", text);
    EXPECT_TRUE(text == u"kept");
    std::filesystem::remove(File());
    EXPECT_EQ(manager->Save(file), S_OK);  // nothing changed: nothing written
    EXPECT_FALSE(std::filesystem::exists(File()));
}

// An empty key names the version dictionary itself. Its three children are counted and named by
// index, so index 3 fails. Array entries have empty names; an integer has zero children, yet
// GetChildName on it fails.
TEST_F(IniFileManagerTest, ChildrenOfTheVersionDictAreCountedAndNamed) {
    const IniFileHandle file = Open(File());
    manager->SetInt(file, u"CurrentSkinIndex", 0);
    manager->SetString(file, u"LastExportFolderPath", u"/tmp");
    manager->SetArrayString(file, u"List", 1, u"x");
    int32_t count = 0;
    EXPECT_EQ(manager->GetChildCount(file, u"", count), S_OK);
    EXPECT_EQ(count, 3);
    WString name;
    EXPECT_EQ(manager->GetChildName(file, u"", 1, name), S_OK);
    EXPECT_TRUE(name == u"LastExportFolderPath");
    EXPECT_EQ(manager->GetChildName(file, u"", 3, name), INI_FAILED);
    EXPECT_EQ(manager->GetChildName(file, u"List", 0, name), S_OK);
    EXPECT_TRUE(name == u"");
    EXPECT_EQ(manager->GetChildName(file, u"CurrentSkinIndex", 0, name), INI_FAILED);
    EXPECT_EQ(manager->GetChildCount(file, u"CurrentSkinIndex", count), S_OK);
    EXPECT_EQ(count, 0);
}

// The unknown element "foo" is dropped when the file is read: it is not counted, is not a key and
// is not written back.
TEST_F(IniFileManagerTest, AnEntryWithoutATypeIsNeitherCountedNorSaved) {
    const std::string settings = kHeader +
                                 "<dict>\r\n"
                                 "\t<key>Application</key><string>Tessaly</string>\r\n"
                                 "\t<key>1_0_0</key><dict>\r\n"
                                 "\t\t<key>CurrentSkinIndex</key><integer>2</integer>\r\n"
                                 "\t\t<key>Odd</key><foo/>\r\n"
                                 "\t</dict>\r\n"
                                 "</dict>\r\n"
                                 "</plist>\r\n";
    WriteWhole(File(), settings);
    IniFileHandle file = Open(File());
    int32_t count = 0;
    EXPECT_EQ(manager->GetChildCount(file, u"", count), S_OK);
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(manager->KeyExists(file, u"Odd"));
    manager->SetString(file, u"LastExportFolderPath", u"/tmp");
    EXPECT_EQ(manager->CloseAll(), S_OK);
    const std::string saved = ReadWhole(File());
    EXPECT_EQ(saved.find("Odd"), std::string::npos);

    // Changing a value and setting it back before CloseAll yields the same bytes as the first
    // save.
    file = Reopen(File());
    EXPECT_EQ(manager->GetChildCount(file, u"", count), S_OK);
    EXPECT_EQ(count, 2);
    manager->SetString(file, u"LastExportFolderPath", u"/tmp/again");
    manager->SetString(file, u"LastExportFolderPath", u"/tmp");
    EXPECT_EQ(manager->CloseAll(), S_OK);
    EXPECT_EQ(ReadWhole(File()), saved);
}

// After Close every call on the handle returns INI_BAD_HANDLE, and getters still fill in their
// default; Initialize with null succeeds.
TEST_F(IniFileManagerTest, AClosedHandleIsRefusedAndGettersStillGiveTheDefault) {
    const IniFileHandle file = Open(File());
    ASSERT_EQ(manager->Close(file, false), S_OK);
    int32_t value = 0;
    WString text;
    EXPECT_EQ(manager->GetInt(file, u"a", 3, value), INI_BAD_HANDLE);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(manager->GetString(file, u"a", u"d", text), INI_BAD_HANDLE);
    EXPECT_TRUE(text == u"d");
    EXPECT_FALSE(manager->KeyExists(file, u"a"));
    EXPECT_EQ(manager->Save(file), INI_BAD_HANDLE);
    EXPECT_EQ(manager->Close(file, true), INI_BAD_HANDLE);
    EXPECT_EQ(manager->SetInt(file, u"a", 1), INI_BAD_HANDLE);
    EXPECT_EQ(manager->SetString(file, u"a", u"x"), INI_BAD_HANDLE);
    EXPECT_EQ(manager->GetChildCount(file, u"", value), INI_BAD_HANDLE);
    EXPECT_EQ(manager->GetChildName(file, u"", 0, text), INI_BAD_HANDLE);
    EXPECT_EQ(manager->GetArraySize(file, u"a", value), INI_BAD_HANDLE);
    EXPECT_EQ(manager->SetArraySize(file, u"a", 1), INI_BAD_HANDLE);
    EXPECT_EQ(manager->GetArrayString(file, u"a", 0, text), INI_BAD_HANDLE);
    EXPECT_EQ(manager->SetArrayString(file, u"a", 0, u"x"), INI_BAD_HANDLE);
    EXPECT_EQ(manager->RemoveArrayElement(file, u"a", 0), INI_BAD_HANDLE);
    EXPECT_EQ(manager->Initialize(nullptr), S_OK);
}

// A truncated file makes Open report to stderr and start from defaults. Save, Close and CloseAll
// leave it byte for byte as it was, because nothing changed.
TEST_F(IniFileManagerTest, ADamagedFileStartsWithDefaultsAndStaysUntilASettingChanges) {
    const std::string damaged = kHeader + "<dict>\r\n\t<key>1_0_0</key><dict>\r\n\t\t<key>CurrentSki";
    WriteWhole(File(), damaged);
    testing::internal::CaptureStderr();
    IniFileHandle file = Open(File());
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    int32_t value = 0;
    manager->GetInt(file, u"CurrentSkinIndex", 4, value);
    EXPECT_EQ(value, 4);
    EXPECT_EQ(manager->Save(file), S_OK);
    EXPECT_EQ(manager->Close(file, true), S_OK);
    EXPECT_EQ(manager->CloseAll(), S_OK);
    EXPECT_EQ(ReadWhole(File()), damaged);

    testing::internal::CaptureStderr();
    file = Open(File());
    // Discards the second parse report; only the rewrite is checked here.
    testing::internal::GetCapturedStderr();
    // The first setter marks the file changed, so CloseAll overwrites the damaged file with a
    // complete one that reads back.
    manager->SetInt(file, u"CurrentSkinIndex", 1);
    EXPECT_EQ(manager->CloseAll(), S_OK);
    file = Reopen(File());
    manager->GetInt(file, u"CurrentSkinIndex", 4, value);
    EXPECT_EQ(value, 1);
}

// Saving into a folder that does not exist fails, but the change stays pending, so the next Save
// after the folder is made writes it.
TEST_F(IniFileManagerTest, AFailedSaveKeepsTheChangesForTheNextSave) {
    const std::filesystem::path path = folder.Path() / "later" / "UserSettings.ini";
    const IniFileHandle file = Open(path);
    manager->SetInt(file, u"CurrentSkinIndex", 3);
    EXPECT_EQ(manager->Save(file), INI_FAILED);
    std::filesystem::create_directories(path.parent_path());
    EXPECT_EQ(manager->Save(file), S_OK);
    EXPECT_NE(ReadWhole(path).find("<integer>3</integer>"), std::string::npos);
}

// Close reports the failed save yet releases the handle, so the later Save finds no handle.
TEST_F(IniFileManagerTest, CloseWithAFailedSaveReportsItAndStillCloses) {
    const IniFileHandle file = Open(folder.Path() / "missing" / "UserSettings.ini");
    manager->SetInt(file, u"CurrentSkinIndex", 3);
    EXPECT_EQ(manager->Close(file, true), INI_FAILED);
    EXPECT_EQ(manager->Save(file), INI_BAD_HANDLE);
}

// CloseAll saves every changed file and goes on past one that cannot be written. It returns
// INI_FAILED, names that file on stderr, never creates the unchanged AppSettings.ini, and closes
// all handles.
TEST_F(IniFileManagerTest, CloseAllWritesEveryChangedFileAndReportsOneThatCannotBeWritten) {
    const IniFileHandle user = Open(File());
    const IniFileHandle app = Open(File("AppSettings.ini"));
    const IniFileHandle lost = Open(folder.Path() / "missing" / "x.ini");
    manager->SetInt(user, u"CurrentSkinIndex", 1);
    manager->SetInt(lost, u"CurrentSkinIndex", 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(manager->CloseAll(), INI_FAILED);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("x.ini"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(File()));
    EXPECT_FALSE(std::filesystem::exists(File("AppSettings.ini")));
    EXPECT_EQ(manager->Save(app), INI_BAD_HANDLE);
}

/*
 * These tests check the XML backend's string tables, parsing and image paths: files written into a
 * per-process temp folder are loaded into tables keyed by owner and control, text is parsed whole
 * or fed in pieces, malformed or missing input fails, and image names are resolved against the
 * skin folder or the skin-source folder. TableText flattens a table into one string, so each test
 * compares the whole content in a single expectation. The string-table file tests share a fixture
 * that writes both source files before each test.
 */
#include "ControlBase/Skin/XmlSkinStorageBackend.h"

#include "ControlBase/Skin/SkinUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace Orvo {
namespace {

// Same helper as in the shared-objects tests: one buffer, with pieceSize passed through to Parse.
ORVORESULT ParseText(XmlSkinStorageBackend& backend, const std::string& text, size_t pieceSize = 0) {
    return backend.Parse(text.data(), text.size(), pieceSize);
}

// The texts of one (owner, control) table as "lcid=text" joined by ";" per key, keys joined by "|".
std::string TableText(const XmlSkinStorageBackend& backend, const char16_t* owner, const char16_t* control) {
    const auto found = backend.GetStringTables().find(XmlStringTableKey{WString(owner), WString(control)});
    if (found == backend.GetStringTables().end()) {
        return "<none>";
    }
    std::string out;
    for (const auto& [key, entry] : found->second->GetEntries()) {
        out += key.ToUTF8().GetString();
        out += ":";
        for (const auto& [lcid, text] : entry.texts) {
            out += std::to_string(lcid) + "=" + text.ToUTF8().GetString() + ";";
        }
        out += "|";
    }
    return out;
}

// Files go into one folder per process under TMPDIR (or /tmp), so concurrently running test
// binaries do not overwrite each other; a file of the same name is replaced, and the folder is
// left in place.
std::filesystem::path WriteTempFile(const std::string& name, const std::string& text) {
    const char* tmp = std::getenv("TMPDIR");
    const std::filesystem::path folder = std::filesystem::path(tmp != nullptr ? tmp : "/tmp") /
                                         ("xmlskins-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Converts through WString's char constructor, since the paths here are narrow std::string.
WString Wide(const std::string& utf8) { return WString(utf8.c_str()); }

class XmlStringTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The IDs cover every form: "Main|okButton" is owner and control, "Main" is owner only,
        // "|Main" is control only, no ID leaves both empty, and the repeated "Main|okButton" must
        // merge into the first table; LCID "0x409" is hex and "1031" decimal.
        const std::string app = R"(<Tables>
  <StringTable ID="Main|okButton"><String ID="LABEL"><Locale LCID="0x409">O&amp;K</Locale>
    <Locale LCID="1031">Gut</Locale></String></StringTable>
  <StringTable ID="Main"><String ID="A"><Locale LCID="9">main</Locale></String></StringTable>
  <StringTable ID="|Main"><String ID="B"><Locale LCID="9">bar</Locale></String></StringTable>
  <StringTable><String ID="C"><Locale LCID="9">none</Locale></String></StringTable>
  <StringTable ID="Main|okButton"><String ID="HELP"><Locale LCID="9">second</Locale></String></StringTable>
</Tables>)";
        // The outer Application is the root element and its Name must not be used; the nested one
        // carries the name.
        const std::string framework = R"(<Application Name="ignored"><Application Name="Tessaly"/>
  <StringTable ID="Framework"><String ID="X"><Locale LCID="9">x</Locale></String></StringTable></Application>)";
        appPath = WriteTempFile("StringTables.xml", app);
        frameworkPath = WriteTempFile("FrameworkStrings.xml", framework);
    }

    std::filesystem::path appPath;
    std::filesystem::path frameworkPath;
};

TEST_F(XmlStringTablesTest, IdsSplitIntoOwnerAndControlAndRepeatedIdsFillOneTable) {
    XmlSkinStorageBackend backend(WString(u"Factory"));
    ASSERT_EQ(backend.LoadStringTables(Wide(appPath.string()), Wide(frameworkPath.string()), 1033), S_OK);

    // "0x409" reads as 1033 and "&amp;" decodes to "&", and HELP from the second element with the
    // same ID lands in the same table as LABEL.
    EXPECT_EQ(TableText(backend, u"Main", u"okButton"), "HELP:9=second;|LABEL:1031=Gut;1033=O&K;|");
    EXPECT_EQ(TableText(backend, u"Main", u""), "A:9=main;|");
    EXPECT_EQ(TableText(backend, u"", u"Main"), "B:9=bar;|");
    EXPECT_EQ(TableText(backend, u"", u""), "C:9=none;|");
    EXPECT_EQ(TableText(backend, u"Framework", u""), "X:9=x;|");
    // The root element is never read; an Application element inside it names the application.
    EXPECT_TRUE(backend.GetApplicationName() == u"Tessaly");
}

// A missing first file makes the load fail with a negative result; no table from either file is
// kept, and the application name stays the one given to the constructor.
TEST_F(XmlStringTablesTest, AFailingFirstSourceSkipsTheSecond) {
    XmlSkinStorageBackend backend(WString(u"Factory"));
    EXPECT_LT(backend.LoadStringTables(Wide((appPath.parent_path() / "missing.xml").string()),
                                       Wide(frameworkPath.string()), 9),
              0);
    EXPECT_TRUE(backend.GetStringTables().empty());
    EXPECT_TRUE(backend.GetApplicationName() == u"Factory");
}

// The text holds entities and two-byte UTF-8 characters, so small piece sizes split both across
// Parse calls.
TEST(XmlSkinStorageBackendTest, TextSplitIntoManyPiecesIsCollectedWhole) {
    const std::string text =
        "<T><StringTable ID=\"K\"><String ID=\"S\"><Locale LCID=\"9\">a &amp; b &lt; c \xC3\xA9t\xC3\xA9"
        "</Locale></String></StringTable></T>";
    for (size_t piece : {1u, 2u, 3u, 7u, 0u}) {
        XmlSkinStorageBackend backend(WString(u"App"));
        const std::filesystem::path path = WriteTempFile("split.xml", text);
        // String-table mode is entered by loading; the parse itself is then fed piece by piece.
        ASSERT_EQ(backend.LoadStringTable(Wide(path.string())), S_OK);
        // LoadStringTable has already read this text once, so parsing it again adds a second
        // Locale 9, which the expected value shows appended.
        ASSERT_EQ(ParseText(backend, text, piece), S_OK) << piece;
        EXPECT_EQ(TableText(backend, u"K", u""), "S:9=a & b < c \xC3\xA9t\xC3\xA9" "a & b < c \xC3\xA9t\xC3\xA9;|")
            << "a second Locale of the same language appends; piece " << piece;
    }
}

// The second StringTable is never closed; the load still fails, but table K, completed before the
// error, stays.
TEST(XmlSkinStorageBackendTest, MalformedTextFailsAndKeepsWhatWasRead) {
    XmlSkinStorageBackend backend(WString(u"App"));
    const std::filesystem::path path =
        WriteTempFile("broken.xml", "<T><StringTable ID=\"K\"><String ID=\"S\"><Locale LCID=\"9\">ok</Locale>"
                                    "</String></StringTable><StringTable></T>");
    EXPECT_EQ(backend.LoadStringTable(Wide(path.string())), E_FAIL);
    EXPECT_EQ(TableText(backend, u"K", u""), "S:9=ok;|");
    EXPECT_EQ(ParseText(backend, ""), E_FAIL);
    // A null buffer fails even with a nonzero length.
    EXPECT_EQ(backend.Parse(nullptr, 5), E_FAIL);
}

TEST(XmlSkinStorageBackendTest, FoldersAndImagePaths) {
    XmlSkinStorageBackend backend(WString(u"App"));
    backend.SetFolder(WString(u"::"));
    WString name(u"Button.PNG");
    // ResolveImagePath also lowercases the caller's name in place, as the next check shows.
    EXPECT_TRUE(backend.ResolveImagePath(name) == u"::button.png");
    EXPECT_TRUE(name == u"button.png");

    backend.SetFolder(WString(u"/skins/a"));
    // A folder without a trailing slash gets one, and one that already has it is not doubled.
    EXPECT_TRUE(backend.GetFolder() == u"/skins/a/");
    EXPECT_TRUE(backend.GetImagePath(WString(u"x.png")) == u"/skins/a/x.png");
    backend.SetFolder(WString(u"/skins/b/"));
    EXPECT_TRUE(backend.GetFolder() == u"/skins/b/");
}

// A developer's skin sources keep the image names as written and hold the images themselves.
TEST(XmlSkinStorageBackendTest, ASkinSourceFolderResolvesImagesThere) {
    // The image is moved under "source/Images", and the skin-source folder is cleared right after
    // the calls, because the setting is process-wide and must not reach later tests.
    const std::filesystem::path image = WriteTempFile("Button.PNG", "png");
    const std::filesystem::path source = image.parent_path() / "source";
    std::filesystem::create_directories(source / "Images");
    std::filesystem::rename(image, source / "Images" / "Button.PNG");
    SkinUtils::SetSkinSourceFolder(Wide(source.string()));
    XmlSkinStorageBackend backend(WString(u"App"));
    backend.SetFolder(WString(u"::"));
    WString name(u"Button.PNG");
    const WString path = backend.ResolveImagePath(name);
    WString missing(u"Other.PNG");
    const WString missingPath = backend.ResolveImagePath(missing);
    SkinUtils::SetSkinSourceFolder(WString());

    EXPECT_TRUE(name == u"Button.PNG");
    EXPECT_TRUE(path == Wide((source / "Images" / "Button.PNG").string()));
    EXPECT_TRUE(missingPath.IsEmpty());
}

}  // namespace
}  // namespace Orvo

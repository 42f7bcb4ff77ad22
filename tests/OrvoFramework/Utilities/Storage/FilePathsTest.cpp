/*
 * Tests the path helpers against real folders. Each fixture test gets its own folder, named after
 * the test and rebuilt empty in SetUp, so files left from an earlier run cannot change the
 * results. It covers building directory chains, the file and folder existence checks, resolving
 * links and dots, a table of string-splitting helpers, and wildcard file listing. Text turns a
 * WString into a std::u16string so gtest can compare and print it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Utilities/Storage/FilePaths.h"

using namespace Orvo;
namespace fs = std::filesystem;

namespace {

// The test temporary folder; without one, the working folder, which ctest places in the build tree.
fs::path ScratchRoot() {
    // An unset or empty TMPDIR both fall back to the working folder.
    const char* tmp = std::getenv("TMPDIR");
    return tmp != nullptr && *tmp != 0 ? fs::path(tmp) : fs::current_path();
}

std::u16string Text(const WString& s) { return std::u16string(s.View()); }

class FilePathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = ScratchRoot() / "path-tests" / info->name();
        // remove_all comes first because a folder left by an earlier run may still hold files.
        fs::remove_all(folder);
        fs::create_directories(folder);
        // wideFolder is the same folder as a WString, the form the helpers take.
        wideFolder = WString(folder.c_str());
    }
    fs::path folder;
    WString wideFolder;
};

}  // namespace

TEST_F(FilePathsTest, CreateDirectoryPathMakesTheWholeChain) {
    // The whole missing chain a/b/c is created in one call with S_OK. A path that already exists
    // gives S_FALSE. A file in the way, as the target or as a parent, gives E_FAIL.
    EXPECT_EQ(CreateDirectoryPath(wideFolder + u"/a/b/c"), S_OK);
    EXPECT_TRUE(fs::is_directory(folder / "a/b/c"));
    EXPECT_EQ(CreateDirectoryPath(wideFolder + u"/a/b"), S_FALSE);
    std::ofstream(folder / "file.txt") << "x";
    EXPECT_EQ(CreateDirectoryPath(wideFolder + u"/file.txt"), E_FAIL);
    EXPECT_EQ(CreateDirectoryPath(wideFolder + u"/file.txt/below"), E_FAIL);
}

TEST_F(FilePathsTest, CreateDirectoryPathKeepsNamesOutsideAscii) {
    EXPECT_EQ(CreateDirectoryPath(wideFolder + u"/Mûsique/日本"), S_OK);
    // The u8 literal makes the expected path carry the same characters as the UTF-16 input.
    EXPECT_TRUE(fs::is_directory(folder / u8"Mûsique/日本"));
}

TEST_F(FilePathsTest, ExistenceTestsTellFilesFromFolders) {
    std::ofstream(folder / "song.wav") << "x";
    EXPECT_TRUE(FileExists(wideFolder + u"/song.wav"));
    // A name that differs only in case is expected to be absent.
    EXPECT_FALSE(FileExists(wideFolder + u"/Song.wav"));
    // A folder does not count as a file, and an empty path is false for both checks.
    EXPECT_FALSE(FileExists(wideFolder));
    EXPECT_FALSE(FileExists(u""));
    EXPECT_TRUE(DirectoryExists(wideFolder));
    // A trailing slash is accepted, and the root folder counts too.
    EXPECT_TRUE(DirectoryExists(wideFolder + u"/"));
    EXPECT_TRUE(DirectoryExists(u"/"));
    EXPECT_FALSE(DirectoryExists(wideFolder + u"/song.wav"));
    EXPECT_FALSE(DirectoryExists(wideFolder + u"/missing"));
    EXPECT_FALSE(DirectoryExists(u""));
}

TEST_F(FilePathsTest, GetLongPathResolvesLinksAndDots) {
    fs::create_directories(folder / "real");
    fs::create_directory_symlink(folder / "real", folder / "link");
    const WString expected(fs::canonical(folder / "real").c_str());
    // link/../link/. must come out as the canonical real folder. A path that does not exist comes
    // back unchanged.
    EXPECT_EQ(Text(GetLongPath(wideFolder + u"/link/../link/.")), Text(expected));
    EXPECT_EQ(Text(GetLongPath(wideFolder + u"/nowhere")), Text(wideFolder + u"/nowhere"));
}

// Each row pairs a function under test with an input and its expected output.
struct PathCase {
    WString (*function)(const WString&);
    const char16_t* input;
    const char16_t* expected;
};
class PathParts : public ::testing::TestWithParam<PathCase> {};
TEST_P(PathParts, CutAtTheSeparator) {
    // The char16_t pointer converts to a WString for the call and to a std::u16string for the
    // comparison.
    EXPECT_EQ(Text(GetParam().function(GetParam().input)), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(
    Table, PathParts,
    ::testing::Values(PathCase{MakeValidFileName, u"a/b:c(1).wav", u"a_b_c_1_.wav"},
                      PathCase{MakeValidFileName, u"\\*?\"<>|&;,^", u"___________"},
                      PathCase{MakeValidFileName, u"Été 2024.flac", u"Été 2024.flac"},
                      PathCase{RemoveFileExtension, u"/dir/song.mp3", u"/dir/song"},
                      PathCase{RemoveFileExtension, u"/dir/song.tar.gz", u"/dir/song.tar"},
                      PathCase{RemoveFileExtension, u"/my.dir/song", u"/my.dir/song"},
                      PathCase{RemoveFileExtension, u".wav", u".wav"},
                      PathCase{RemoveFileExtension, u"/dir/.hidden", u"/dir/.hidden"},
                      PathCase{RemoveFileExtension, u"song.wav", u"song"},
                      PathCase{GetFolderPart, u"/dir/song.wav", u"/dir"},
                      PathCase{GetFolderPart, u"song.wav", u"song.wav"},
                      PathCase{GetFolderPart, u"/song.wav", u""},
                      PathCase{GetFileNamePart, u"/dir/song.wav", u"song.wav"},
                      PathCase{GetFileNamePart, u"/dir/", u"/dir/"},
                      PathCase{GetFileNamePart, u"song.wav", u"song.wav"},
                      PathCase{GetFileNamePart, u"/dir/a\\b.wav", u"a\\b.wav"}));

TEST(FilePaths, EndsWithBackslashTestsTheSeparator) {
    // Only a trailing '/' counts; a trailing backslash gives false.
    EXPECT_TRUE(EndsWithBackslash(u"/dir/"));
    EXPECT_FALSE(EndsWithBackslash(u"/dir"));
    EXPECT_FALSE(EndsWithBackslash(u"dir\\"));
    EXPECT_FALSE(EndsWithBackslash(u""));
}

TEST_F(FilePathsTest, ListFilesMatchesNamesAndSkipsFolders) {
    for (const fs::path& name : {fs::path("a.wav"), fs::path("b.WAV"), fs::path("c.mp3"), fs::path("noextension"),
                                fs::path(u8"é.wav")}) {
        std::ofstream(folder / name) << "x";
    }
    fs::create_directory(folder / "sub.wav");
    StringArray files;
    // The stale entry checks that ListFiles empties the output array before filling it; the final
    // empty listing leaves it with a count of 0.
    files.Add(u"stale");
    // *.wav matches a.wav and é.wav but not b.WAV, which differs in case, and not sub.wav, which
    // is a folder. The return value is the match count, and each entry is a full path.
    EXPECT_EQ(ListFiles(wideFolder, u"*.wav", files), 2);
    std::vector<std::u16string> found;
    for (int32_t i = 0; i < files.GetCount(); ++i) {
        found.push_back(Text(files.GetAt(static_cast<uint32_t>(i))));
    }
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::u16string>{Text(wideFolder + u"/a.wav"), Text(wideFolder + u"/é.wav")}));
    // *.* matches all five files, noextension included. ?.mp3 matches the single-character name
    // c.mp3.
    EXPECT_EQ(ListFiles(wideFolder, u"*.*", files), 5);
    EXPECT_EQ(ListFiles(wideFolder, u"?.mp3", files), 1);
    EXPECT_EQ(ListFiles(wideFolder, u"*.ogg", files), 0);
    EXPECT_EQ(files.GetCount(), 0);
    // A missing folder gives E_NOTIMPL rather than a count.
    EXPECT_EQ(ListFiles(wideFolder + u"/missing", u"*", files), E_NOTIMPL);
}

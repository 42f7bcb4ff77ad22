/*
 * Exercises the descriptor-based file calls against real files in a fresh scratch folder owned by
 * the fixture: open, read, write, seek, size, truncate and close. It also covers folder creation,
 * path kinds, rename and remove, path resolution, folder listing and wildcard matching. PathOf
 * builds names inside the scratch folder, and Put writes a file's content with a standard stream,
 * so the calls under test are checked against files they did not make themselves.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/Kernel/FileSystem.h"
#include "support/StandInProgram.h"

namespace fs = std::filesystem;

namespace {

class FileSystemTest : public ::testing::Test {
protected:
    // Joins a name to the scratch folder; names containing slashes reach into subfolders.
    std::string PathOf(const std::string& name) const { return (scratch.Path() / name).string(); }

    void Put(const std::string& name, const std::string& content) const {
        // The temporary stream is flushed and closed at the end of this statement, so the content
        // is on disk before the next call.
        std::ofstream(PathOf(name), std::ios::binary) << content;
    }

    OrvoTest::StandInFolder scratch;
};

// Write, create and truncate: opens a new or emptied file for writing.
constexpr Platform::FileOpenMode kCreate{.write = true, .create = true, .truncate = true};

TEST_F(FileSystemTest, WrittenBytesReadBackAtEveryPosition) {
    const int descriptor = Platform::OpenFile(PathOf("data.bin"), kCreate);
    ASSERT_GE(descriptor, 0);
    ASSERT_TRUE(Platform::WriteFile(descriptor, "abcdefgh", 8));
    EXPECT_EQ(Platform::GetFileSize(descriptor), 8);
    // Seeking from the end gives 8 - 3 = 5, and one back from the current position gives 4, so
    // exactly four bytes remain to read.
    EXPECT_EQ(Platform::SeekFile(descriptor, -3, Platform::SeekOrigin::End), 5);
    EXPECT_EQ(Platform::SeekFile(descriptor, -1, Platform::SeekOrigin::Current), 4);
    char buffer[16] = {};
    // A read past the end stops at the end without an error.
    EXPECT_EQ(Platform::ReadFile(descriptor, buffer, sizeof buffer), 4);
    EXPECT_EQ(std::string(buffer, 4), "efgh");
    // Shrinking to 2 bytes is seen at once through the same open descriptor.
    ASSERT_TRUE(Platform::TruncateFile(descriptor, 2));
    EXPECT_EQ(Platform::GetFileSize(descriptor), 2);
    EXPECT_TRUE(Platform::CloseFile(descriptor));
}

TEST_F(FileSystemTest, OpeningWithoutTruncateKeepsTheContentAndReadOnlyRefusesWrites) {
    Put("kept.txt", "kept");
    // Without truncate, the existing four bytes survive the open.
    const int writable = Platform::OpenFile(PathOf("kept.txt"), {.write = true, .create = true});
    ASSERT_GE(writable, 0);
    EXPECT_EQ(Platform::GetFileSize(writable), 4);
    Platform::CloseFile(writable);

    // An empty mode opens for reading only.
    const int readOnly = Platform::OpenFile(PathOf("kept.txt"), {});
    ASSERT_GE(readOnly, 0);
    EXPECT_FALSE(Platform::WriteFile(readOnly, "x", 1));
    Platform::CloseFile(readOnly);
    // A missing file opened without create fails with -1 instead of a descriptor.
    EXPECT_EQ(Platform::OpenFile(PathOf("missing.txt"), {}), -1);
}

TEST_F(FileSystemTest, AWriteBeyondTheSizeLimitFails) {
    // A write past RLIMIT_FSIZE raises SIGXFSZ, which would end the process; ignoring the signal
    // makes the write fail instead. The handler and the limit are both restored before any
    // expectation, so a failing check cannot leave them changed.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit limited = previous;
    // A 100-byte soft limit against a 1000-byte write.
    limited.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &limited);
    const int descriptor = Platform::OpenFile(PathOf("limited.bin"), kCreate);
    const std::vector<char> data(1000, 'x');
    const bool written = Platform::WriteFile(descriptor, data.data(), data.size());
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    Platform::CloseFile(descriptor);
}

TEST_F(FileSystemTest, ClosingADescriptorTwiceReportsTheSecondClose) {
    const int descriptor = Platform::OpenFile(PathOf("twice.bin"), kCreate);
    ASSERT_GE(descriptor, 0);
    EXPECT_TRUE(Platform::CloseFile(descriptor));
    // The descriptor is already closed, so the second close reports failure.
    EXPECT_FALSE(Platform::CloseFile(descriptor));
}

TEST_F(FileSystemTest, FoldersAreMadeOnceAndKindsTold) {
    EXPECT_TRUE(Platform::MakeDirectory(PathOf("folder")));
    // Making a folder that already exists fails, as does making one whose parent is missing.
    EXPECT_FALSE(Platform::MakeDirectory(PathOf("folder")));
    EXPECT_FALSE(Platform::MakeDirectory(PathOf("no/such/parent")));
    Put("file.txt", "x");
    EXPECT_EQ(Platform::GetPathKind(PathOf("folder")), Platform::PathKind::Folder);
    // Any existing path that is not a folder, such as a regular file, is reported as Other.
    EXPECT_EQ(Platform::GetPathKind(PathOf("file.txt")), Platform::PathKind::Other);
    EXPECT_EQ(Platform::GetPathKind(PathOf("gone")), Platform::PathKind::Missing);
}

TEST_F(FileSystemTest, RenameReplacesTheTargetAndRemoveDeletes) {
    Put("new.txt", "new");
    Put("old.txt", "old");
    ASSERT_TRUE(Platform::RenameFile(PathOf("new.txt"), PathOf("old.txt")));
    EXPECT_EQ(scratch.ReadFile("old.txt"), "new");
    EXPECT_FALSE(fs::exists(PathOf("new.txt")));
    EXPECT_TRUE(Platform::RemoveFile(PathOf("old.txt")));
    EXPECT_FALSE(Platform::RemoveFile(PathOf("old.txt")));
}

TEST_F(FileSystemTest, ResolvingFollowsLinksAndDots) {
    Platform::MakeDirectory(PathOf("real"));
    Put("real/file.txt", "x");
    // The link points at the real folder, so link/.. is the scratch folder and the whole path ends
    // at real/file.txt. The expected value is canonicalised too, since the scratch folder may
    // itself lie behind links.
    fs::create_directory_symlink(PathOf("real"), PathOf("link"));
    const auto resolved = Platform::ResolvePath(PathOf("link/../link/file.txt"));
    ASSERT_TRUE(resolved.has_value());
    EXPECT_EQ(*resolved, fs::canonical(PathOf("real/file.txt")).string());
    // A path that does not exist resolves to nothing.
    EXPECT_FALSE(Platform::ResolvePath(PathOf("nothing/here")).has_value());
}

TEST_F(FileSystemTest, ListingGivesEveryNameOfTheFolder) {
    Put("a.wav", "");
    // A name made of non-ASCII bytes must come back byte for byte.
    Put("\xc3\xa9t\xc3\xa9.wav", "");
    Platform::MakeDirectory(PathOf("sub"));
    std::vector<std::string> names;
    ASSERT_EQ(Platform::ListFolder(scratch.Path().string(), names), Platform::FolderListing::Complete);
    std::sort(names.begin(), names.end());
    // The listing includes the . and .. entries and subfolders; sorting removes any dependence on
    // directory order.
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "a.wav", "sub", "\xc3\xa9t\xc3\xa9.wav"}));

    std::vector<std::string> none;
    // A folder that cannot be opened is reported as Unopened and leaves the output vector
    // untouched.
    EXPECT_EQ(Platform::ListFolder(PathOf("missing"), none), Platform::FolderListing::Unopened);
    EXPECT_TRUE(none.empty());
}

struct WildcardCase {
    const char* pattern;
    const char* name;
    bool matches;
};

class FileSystemWildcard : public ::testing::TestWithParam<WildcardCase> {};

TEST_P(FileSystemWildcard, MatchesShellStyle) {
    EXPECT_EQ(Platform::MatchesWildcard(GetParam().pattern, GetParam().name), GetParam().matches);
}

// Matching is case-sensitive, ? takes exactly one character, and *.* needs a dot in the name.
INSTANTIATE_TEST_SUITE_P(Table, FileSystemWildcard,
                         ::testing::Values(WildcardCase{"*", "any name", true}, WildcardCase{"*.wav", "a.wav", true},
                                           WildcardCase{"*.wav", "a.WAV", false},
                                           WildcardCase{"?.ttf", "ab.ttf", false},
                                           WildcardCase{"?.ttf", "a.ttf", true},
                                           WildcardCase{"*.*", "noext", false}));

}  // namespace

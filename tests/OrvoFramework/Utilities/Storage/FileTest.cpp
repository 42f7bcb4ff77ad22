/*
 * Tests File against real files, each in a fresh per-test folder. Open flags combine read, write,
 * create, truncate and delete-on-close. A second Open on a file that is already open is refused
 * with S_FALSE. Read and Write take an offset, where -1 means the current position. Misuse throws
 * std::runtime_error with a message that names the method, and RuntimeMessageOf captures that
 * message. Copies of a File share one descriptor, and only the last Close acts on delete-on-close.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>

#include "Utilities/Storage/File.h"

using namespace Orvo;
namespace fs = std::filesystem;

namespace {

// The test temporary folder; without one, the working folder, which ctest places in the build tree.
fs::path ScratchRoot() {
    // An unset or empty TMPDIR both fall back to the working folder.
    const char* tmp = std::getenv("TMPDIR");
    return tmp != nullptr && *tmp != 0 ? fs::path(tmp) : fs::current_path();
}

class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = ScratchRoot() / "file-tests" / info->name();
        fs::remove_all(folder);
        fs::create_directories(folder);
        wideFolder = WString(folder.c_str());
    }

    std::string Contents(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        // Reads the whole file in binary mode; a missing file gives an empty string.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void Put(const fs::path& path, const std::string& text) const {
        // Binary mode writes the text byte for byte.
        std::ofstream(path, std::ios::binary) << text;
    }

    fs::path folder;
    WString wideFolder;
};

// Returns the what() text of a std::runtime_error, or an empty string when the action returns
// normally. Other exceptions pass through to the test.
std::string RuntimeMessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

constexpr uint32_t kReadWriteCreate = FILE_OPEN_READ | FILE_OPEN_WRITE | FILE_OPEN_CREATE;

}  // namespace

TEST_F(FileTest, OpensForWritingWithoutEmptyingAndRefusesASecondOpen) {
    Put(folder / "a.txt", "hello");
    File file;
    // Opening with create does not empty an existing file, so its length stays 5.
    EXPECT_EQ(file.Open(wideFolder, u"a.txt", kReadWriteCreate), S_OK);
    EXPECT_EQ(file.GetLength(), 5);
    EXPECT_EQ(std::u16string(file.GetFullPath().View()), std::u16string((wideFolder + u"/a.txt").View()));
    // The second Open returns S_FALSE, keeps a.txt open and does not create other.txt.
    EXPECT_EQ(file.Open(wideFolder, u"other.txt", FILE_OPEN_READ), S_FALSE);
    EXPECT_EQ(std::u16string(file.GetFileName().View()), u"a.txt");
    EXPECT_FALSE(fs::exists(folder / "other.txt"));
}

TEST_F(FileTest, CreatesAndTruncatesOnlyWhenAsked) {
    Put(folder / "full.txt", "content");
    File created(wideFolder, u"new.txt", kReadWriteCreate);
    EXPECT_TRUE(created.IsOpen());
    EXPECT_TRUE(fs::exists(folder / "new.txt"));
    File emptied(wideFolder, u"full.txt", kReadWriteCreate | FILE_OPEN_TRUNCATE);
    // Truncate empties the existing "content" file to length 0.
    EXPECT_EQ(emptied.GetLength(), 0);
    File missing;
    // Without create, read plus truncate on a missing file fails with E_FAIL and leaves no file
    // behind.
    EXPECT_EQ(missing.Open(wideFolder, u"absent.txt", FILE_OPEN_READ | FILE_OPEN_TRUNCATE), E_FAIL);
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_FALSE(fs::exists(folder / "absent.txt"));
}

TEST_F(FileTest, OpensAFullPathGivenAsFolderAndRejectsTwoEmptyParts) {
    Put(folder / "whole.txt", "abc");
    File file;
    // The folder argument may hold the full path when the name is empty. Both parts empty throws
    // instead.
    EXPECT_EQ(file.Open(wideFolder + u"/whole.txt", u"", FILE_OPEN_READ), S_OK);
    EXPECT_EQ(file.GetLength(), 3);
    File nothing;
    const std::string message = RuntimeMessageOf([&] { nothing.Open(u"", u"", FILE_OPEN_READ); });
    EXPECT_NE(message.find("Runtime Error : invalid pathname : Orvo::File::Open"), std::string::npos) << message;
}

TEST_F(FileTest, ReadsAndWritesAtOffsetsAndAtTheCurrentPosition) {
    File file(wideFolder, u"data.bin", kReadWriteCreate);
    const unsigned char text[] = {'a', 'b', 'c', 'd', 'e', 'f'};
    // The first write of "abcdef" starts at the current position 0. The second overwrites bytes 4
    // and 5 with "ab", giving "abcdab". Seek with whence 1 and offset 0 then reports the position,
    // 6.
    EXPECT_EQ(file.Write(text, 6, -1), 6);
    EXPECT_EQ(file.Write(text, 2, 4), 2);
    EXPECT_EQ(file.Seek(0, 1), 6);
    char buffer[16] = {};
    // Reading 3 bytes at offset 1 gives "bcd" and leaves the position at 4. The -1 read continues
    // from there and returns only the 2 bytes left, "ab", though 16 were asked for.
    EXPECT_EQ(file.Read(buffer, 3, 1), 3);
    EXPECT_EQ(std::string(buffer, 3), "bcd");
    EXPECT_EQ(file.Read(buffer, 16, -1), 2);
    EXPECT_EQ(std::string(buffer, 2), "ab");
    // Whence 2 counts from the end: 6 minus 1 is 5. Whence 7 is not a valid origin and gives -1.
    EXPECT_EQ(file.Seek(-1, 2), 5);
    EXPECT_EQ(file.Seek(0, 7), -1);
    EXPECT_EQ(Contents(folder / "data.bin"), "abcdab");
}

TEST_F(FileTest, TruncShortensAndExtends) {
    File file(wideFolder, u"t.bin", kReadWriteCreate);
    const unsigned char text[] = {'1', '2', '3', '4'};
    file.Write(text, 4, 0);
    // Trunc both shortens, 4 to 2, and extends, 2 to 10.
    EXPECT_EQ(file.Trunc(2), S_OK);
    EXPECT_EQ(file.GetLength(), 2);
    EXPECT_EQ(file.Trunc(10), S_OK);
    EXPECT_EQ(file.GetLength(), 10);
}

TEST_F(FileTest, WritingOrTruncatingAReadOnlyFileThrows) {
    Put(folder / "r.txt", "abc");
    File file(wideFolder, u"r.txt", FILE_OPEN_READ);
    const unsigned char byte = 'x';
    // A write or truncate on a file opened read-only throws before touching it, so the file still
    // holds "abc".
    EXPECT_NE(RuntimeMessageOf([&] { file.Write(&byte, 1, 0); }).find("file is read only : Orvo::File::Write"),
              std::string::npos);
    EXPECT_NE(RuntimeMessageOf([&] { file.Trunc(0); }).find("file is read only : Orvo::File::Trunc"),
              std::string::npos);
    EXPECT_EQ(Contents(folder / "r.txt"), "abc");
}

TEST_F(FileTest, ASeekThatCannotReachTheOffsetThrows) {
    File file(wideFolder, u"s.bin", kReadWriteCreate);
    char buffer[4];
    // A read at offset -5 cannot be reached by seeking, so Read throws with "lseek" in its
    // message.
    EXPECT_NE(RuntimeMessageOf([&] { file.Read(buffer, 4, -5); }).find("lseek : Orvo::File::Read"),
              std::string::npos);
}

TEST_F(FileTest, DeleteOnCloseRemovesTheFile) {
    File file(wideFolder, u"gone.tmp", kReadWriteCreate | FILE_DELETE_ON_CLOSE);
    EXPECT_TRUE(fs::exists(folder / "gone.tmp"));
    // With delete-on-close, Close both closes the file and removes it from disk.
    EXPECT_EQ(file.Close(), S_OK);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(fs::exists(folder / "gone.tmp"));
}

TEST_F(FileTest, ACopySharesTheDescriptorUntilTheLastCloses) {
    // The original is on the heap so it can be destroyed while the copy lives. Destroying it must
    // neither close the shared descriptor nor delete the file; only the copy's Close does.
    File* file = new File(wideFolder, u"shared.tmp", kReadWriteCreate | FILE_DELETE_ON_CLOSE);
    File copy(*file);
    delete file;
    EXPECT_TRUE(fs::exists(folder / "shared.tmp"));
    const unsigned char byte = 'z';
    EXPECT_EQ(copy.Write(&byte, 1, 0), 1);
    copy.Close();
    EXPECT_FALSE(fs::exists(folder / "shared.tmp"));
}

TEST_F(FileTest, NamesOutsideAsciiAreKept) {
    File file(wideFolder, u"Ünïcødé 音楽.txt", kReadWriteCreate);
    const unsigned char text[] = {'o', 'k'};
    file.Write(text, 2, 0);
    file.Close();
    // The u8 path must match the bytes File wrote for the UTF-16 name.
    EXPECT_EQ(Contents(folder / u8"Ünïcødé 音楽.txt"), "ok");
}

TEST_F(FileTest, AnUnopenedFileHasNoLength) {
    File file;
    // An unopened File reports length 0 and the read flag, and Seek gives -1.
    EXPECT_EQ(file.GetLength(), 0);
    EXPECT_EQ(file.GetOpenFlags(), FILE_OPEN_READ);
    EXPECT_EQ(file.Seek(0, 0), -1);
}

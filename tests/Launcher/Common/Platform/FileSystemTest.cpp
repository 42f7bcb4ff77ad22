/*
 * Exercises the real platform layer against a scratch folder on disk and the process environment.
 * It covers output files whose target changes only on Close, helpers that create, list, delete and
 * remove folders, the temp and data folders resolved from TMPDIR, XDG_DATA_HOME and HOME, and the
 * machine-name and UUID helpers. Most errors come back as errno values such as ENOENT, EISDIR and
 * EEXIST, except that MakeFolderTree reports an existing tree as ERROR_ALREADY_EXISTS.
 */
#include "Launcher/Common/Platform/FileSystem.h"
#include "Launcher/Common/Platform/KnownFolders.h"
#include "Launcher/Common/Platform/LauncherText.h"
#include "Launcher/Common/Platform/MachineInfo.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sys/stat.h>

namespace {

using namespace BramwickPlatform;
using BramwickTests::ReadWholeFile;
using BramwickTests::ScopedEnvironment;
using BramwickTests::ScratchFolder;
using BramwickTests::WriteWholeFile;

// Converts a filesystem path to the UTF-16 text that the platform functions take.
std::u16string U16(const std::filesystem::path& path) { return ToUtf16(path.string()); }

const std::string kContent = "installer bytes";
std::span<const uint8_t> ContentBytes() {
    return {reinterpret_cast<const uint8_t*>(kContent.data()), kContent.size()};
}

// Bytes written before Close do not show in the target; Close puts them in place. The file opened
// with true ends up owner-executable, and once the file is released the folder holds only the
// target.
TEST(OutputFile, ReplacesTheTargetOnlyWhenClosed) {
    ScratchFolder scratch;
    const auto target = scratch.Path() / "CorvexInstaller.msi";
    WriteWholeFile(target, "older");
    std::unique_ptr<IOutputFile> file;
    ASSERT_EQ(OpenOutputFile(U16(target), true, file), 0);
    ASSERT_EQ(file->Write(ContentBytes()), 0);
    EXPECT_EQ(ReadWholeFile(target), "older");
    ASSERT_EQ(file->Close(), 0);
    EXPECT_EQ(ReadWholeFile(target), kContent);
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_TRUE(info.st_mode & S_IXUSR);
    file.reset();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.Path()), {}), 1);
}

// Dropping the file without Close discards the written bytes and leaves only the earlier file in
// the folder.
TEST(OutputFile, DroppedUnclosedLeavesTheEarlierFileAndNoLeftovers) {
    ScratchFolder scratch;
    const auto target = scratch.Path() / "CorvexInstaller.msi";
    WriteWholeFile(target, "older");
    std::unique_ptr<IOutputFile> file;
    ASSERT_EQ(OpenOutputFile(U16(target), false, file), 0);
    ASSERT_EQ(file->Write(ContentBytes()), 0);
    file.reset();
    EXPECT_EQ(ReadWholeFile(target), "older");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.Path()), {}), 1);
}

// The parent folder is not created, so a missing one fails the open with ENOENT.
TEST(OutputFile, MissingFolderFailsWithItsError) {
    ScratchFolder scratch;
    std::unique_ptr<IOutputFile> file;
    EXPECT_EQ(OpenOutputFile(U16(scratch.Path() / "missing" / "x.exe"), true, file), ENOENT);
}

// A folder in the target's place is refused at open with EISDIR. No file object is returned and
// nothing is added beside the folder.
TEST(OutputFile, FolderInTheTargetsPlaceFailsAtOnce) {
    ScratchFolder scratch;
    const auto target = scratch.Path() / "CorvexInstaller.msi";
    std::filesystem::create_directory(target);
    std::unique_ptr<IOutputFile> file;
    EXPECT_EQ(OpenOutputFile(U16(target), false, file), EISDIR);
    EXPECT_FALSE(file);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.Path()), {}), 1);
}

// Existing folders are reported in two conventions: MakeFolder returns errno EEXIST, while
// MakeFolderTree returns ERROR_ALREADY_EXISTS.
TEST(Folders, CreateOnlyNewFoldersAndReportExistingTrees) {
    ScratchFolder scratch;
    const auto run = U16(scratch.Path() / "run");
    EXPECT_EQ(MakeFolder(run), 0);
    EXPECT_EQ(MakeFolder(run), EEXIST);
    const auto tree = U16(scratch.Path() / "Corvex" / "Installers" / "TessalyV100");
    EXPECT_EQ(MakeFolderTree(tree), 0);
    EXPECT_EQ(MakeFolderTree(tree), ERROR_ALREADY_EXISTS);
}

// Listings include "." and "..". DeleteOneFile refuses a folder, RemoveEmptyFolder refuses a
// folder that still holds "sub" but accepts a trailing slash, and a removed folder can no longer
// be listed.
TEST(Folders, ListDeleteAndRemove) {
    ScratchFolder scratch;
    WriteWholeFile(scratch.Path() / "a.exe", "a");
    std::filesystem::create_directory(scratch.Path() / "sub");
    const auto names = ListFolderEntries(U16(scratch.Path()));
    ASSERT_TRUE(names);
    EXPECT_EQ(std::set<std::u16string>(names->begin(), names->end()),
              (std::set<std::u16string>{u".", u"..", u"a.exe", u"sub"}));
    EXPECT_FALSE(DeleteOneFile(U16(scratch.Path() / "sub")));
    EXPECT_TRUE(DeleteOneFile(U16(scratch.Path() / "a.exe")));
    EXPECT_FALSE(RemoveEmptyFolder(U16(scratch.Path())));
    EXPECT_TRUE(RemoveEmptyFolder(U16(scratch.Path() / "sub/")));
    EXPECT_FALSE(ListFolderEntries(U16(scratch.Path() / "sub")));
}

// The result always ends in '/' and falls back to /tmp/ when TMPDIR is unset.
TEST(KnownFolders, TemporaryFolderFollowsTmpdir) {
    {
        ScopedEnvironment tmp("TMPDIR", "/var/tmp/x");
        EXPECT_EQ(TemporaryFolder().text, u"/var/tmp/x/");
    }
    ScopedEnvironment tmp("TMPDIR", nullptr);
    EXPECT_EQ(TemporaryFolder().text, u"/tmp/");
}

// XDG_DATA_HOME wins over HOME. Without it the data folder is HOME plus .local/share/, and with
// neither variable set an error is returned.
TEST(KnownFolders, CommonDataFolderFollowsXdgDataHomeThenHome) {
    ScopedEnvironment home("HOME", "/home/someone");
    {
        ScopedEnvironment data("XDG_DATA_HOME", "/srv/data/");
        EXPECT_EQ(CommonApplicationDataFolder().text, u"/srv/data/");
    }
    ScopedEnvironment data("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(CommonApplicationDataFolder().text, u"/home/someone/.local/share/");
    ScopedEnvironment noHome("HOME", nullptr);
    EXPECT_NE(CommonApplicationDataFolder().error, 0);
}

// A relative value is no folder at all: it would follow the current folder of whoever starts us.
TEST(KnownFolders, RelativeValuesAreIgnored) {
    ScopedEnvironment home("HOME", "/home/someone");
    // "~/tmp" counts as relative too, since no home expansion is done.
    for (const char* relative : {"tmp", "./tmp", "../x/", "~/tmp"}) {
        ScopedEnvironment tmp("TMPDIR", relative);
        ScopedEnvironment data("XDG_DATA_HOME", relative);
        EXPECT_EQ(TemporaryFolder().text, u"/tmp/") << relative;
        EXPECT_EQ(CommonApplicationDataFolder().text, u"/home/someone/.local/share/") << relative;
    }
}

// Each listed 64-bit machine name is accepted and each 32-bit one refused.
TEST(MachineInfo, SixtyFourBitMachineNames) {
    for (const char* name : {"x86_64", "aarch64", "ppc64le", "s390x", "riscv64"}) EXPECT_TRUE(MachineNameIs64Bit(name)) << name;
    for (const char* name : {"i686", "armv7l", "i386"}) EXPECT_FALSE(MachineNameIs64Bit(name)) << name;
}

// Two calls must differ. Each result is 36 characters with hyphens at 8, 13, 18 and 23 and the
// version digit '4' at 14, the layout of a random UUID.
TEST(MachineInfo, UuidsAreFreshAndInTheHyphenatedForm) {
    const auto first = CreateUuidText();
    const auto second = CreateUuidText();
    ASSERT_EQ(first.error, 0);
    EXPECT_NE(first.text, second.text);
    ASSERT_EQ(first.text.size(), 36u);
    for (size_t i : {8u, 13u, 18u, 23u}) EXPECT_EQ(first.text[i], u'-');
    EXPECT_EQ(first.text[14], u'4');
}

}  // namespace

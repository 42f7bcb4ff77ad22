/*
 * Checks how CBramwick writes embedded resources to disk through a FakeLauncherPlatform. There are
 * two destinations: a per-run temporary folder named from a fresh UUID and reused by later
 * extractions, and the fixed installers folder for the package. For the platform steps (UUID, temp
 * path, folder creation, resource lookup, file create, write and close), a failure must be printed
 * as "<call> failed (code)" and returned as that code, and no partial file may replace an earlier
 * one. The file also covers how RunAndWait maps outcomes to a return value, what RemoveTempFolder
 * deletes, and which root indexes RegistryKeyExists accepts.
 */
#include "Launcher/Common/Bramwick.h"
#include "Launcher/Common/BramwickNames.h"
#include "Launcher/Common/RegistryKeyExists.h"
#include "support/FakeLauncherPlatform.h"

#include <gtest/gtest.h>

namespace {

using namespace BramwickPlatform;
using BramwickTests::BytesOf;
using BramwickTests::FakeLauncherPlatform;

// Destination for the package: ExtractResourceToFile writes here when its boolean argument is
// false, and into the run folder when it is true.
const std::u16string kInstallers = u"/data/Corvex/Installers/TessalyV100";

// Registers one runtime EXE and one MSI resource with the fake. `path` receives the full path each
// extraction wrote to, so tests read it after the call.
class BramwickExtraction : public ::testing::Test {
protected:
    BramwickExtraction() {
        platform.AddResource(u"EXE", u"VC2019_REDIST_32", "x86 runtime");
        platform.AddResource(u"MSI", u"MSI32", "package");
    }

    // The default name is the one InitInstance uses for the x86 runtime, so direct calls and whole
    // runs land on the same path.
    int32_t ExtractToRunFolder(std::u16string fileName = u"vcredist_x86.exe") {
        return app.ExtractResourceToFile(u"VC2019_REDIST_32", u"EXE", fileName, true, path);
    }

    int32_t ExtractPackage() { return app.ExtractResourceToFile(u"MSI32", u"MSI", u"CorvexInstaller.msi", false, path); }

    FakeLauncherPlatform platform;
    CBramwick app{platform};
    std::u16string path;
};

// The fake numbers its UUIDs uuid-1, uuid-2 and so on. A second extraction must reuse
// m_strTempFolder instead of asking for another UUID, so uuidsIssued stays at 1.
TEST_F(BramwickExtraction, CreatesTheRunFolderOnceAndReusesIt) {
    ASSERT_EQ(ExtractToRunFolder(), 0);
    EXPECT_EQ(path, u"/tmp/uuid-1/vcredist_x86.exe");
    ASSERT_EQ(ExtractToRunFolder(u"second.exe"), 0);
    EXPECT_EQ(path, u"/tmp/uuid-1/second.exe");
    EXPECT_EQ(platform.uuidsIssued, 1);
    EXPECT_EQ(app.m_strTempFolder, u"/tmp/uuid-1/");
    EXPECT_EQ(platform.files[path], BytesOf("x86 runtime"));
}

// With two folder failures, uuid-1 and uuid-2 are given up and a new UUID is drawn each time, so
// uuid-3 is used. A retry that ends in success prints nothing.
TEST_F(BramwickExtraction, TriesAFreshNameWhenTheFolderCannotBeCreated) {
    platform.createFolderFailures = 2;
    ASSERT_EQ(ExtractToRunFolder(), 0);
    EXPECT_EQ(path, u"/tmp/uuid-3/vcredist_x86.exe");
    EXPECT_EQ(platform.printed, "");
}

// Retries stop after kTempFolderAttempts tries and return the fake's folder error (17).
// m_strTempFolder is left empty and no file is written.
TEST_F(BramwickExtraction, GivesUpOnTheRunFolderAfterBoundedAttempts) {
    platform.createFolderFailures = 1000;
    EXPECT_EQ(ExtractToRunFolder(), 17);
    EXPECT_EQ(platform.folderAttempts, BramwickNames::kTempFolderAttempts);
    EXPECT_EQ(platform.printed, "CreateDirectory failed (17)\n");
    EXPECT_TRUE(app.m_strTempFolder.empty());
    EXPECT_TRUE(platform.files.empty());
}

// A UUID failure is final before any folder is tried: its code is printed and returned, and
// folderAttempts stays 0.
TEST_F(BramwickExtraction, GivesUpWhenNoUuidCanBeMade) {
    platform.uuidError = 1739;
    EXPECT_EQ(ExtractToRunFolder(), 1739);
    EXPECT_EQ(platform.printed, "UuidCreate failed (1739)\n");
    EXPECT_EQ(platform.folderAttempts, 0);
}

// In a whole run, a run-folder failure only skips the runtime. The package goes to the installers
// folder and is still extracted and opened, so exactly one program starts.
TEST_F(BramwickExtraction, RunFolderFailureSkipsTheProgramButTheRunGoesOn) {
    platform.createFolderFailures = 1000;
    app.InitInstance();
    ASSERT_EQ(platform.started.size(), 1u);
    EXPECT_EQ(platform.started[0].file, kInstallers + u"/CorvexInstaller.msi");
}

// tempPath is what the fake's GetTempPath returns; code is the error the extraction must report.
struct TempPathCase {
    const char* label;
    TextResult tempPath;
    int32_t code;
};

void PrintTo(const TempPathCase& value, std::ostream* out) { *out << value.label; }

class BramwickTempPath : public BramwickExtraction, public ::testing::WithParamInterface<TempPathCase> {};

// An error from the call and a path too long for the buffer are both reported as GetTempPath
// failures. No folder is created, and ExtractAndRun returns the same code without starting
// anything.
TEST_P(BramwickTempPath, FailureIsPrintedAndReturnedAndNothingIsCreated) {
    platform.tempPath = GetParam().tempPath;
    EXPECT_EQ(ExtractToRunFolder(), GetParam().code);
    EXPECT_EQ(platform.printed, "GetTempPath failed (" + std::to_string(GetParam().code) + ")\n");
    EXPECT_TRUE(platform.folders.empty());
    EXPECT_EQ(app.ExtractAndRun(u"VC2019_REDIST_32", u"vcredist_x86.exe", u""), GetParam().code);
    EXPECT_TRUE(platform.started.empty());
}

// The second case returns no error but a 512-character path (511 'a' plus '/'), and the launcher
// reports that as ERROR_INSUFFICIENT_BUFFER.
INSTANTIATE_TEST_SUITE_P(
    Table, BramwickTempPath,
    ::testing::Values(TempPathCase{"SystemError", {5, u""}, 5},
                      TempPathCase{"TooLongForTheBuffer", {0, std::u16string(511, u'a') + u"/"},
                                   ERROR_INSUFFICIENT_BUFFER}),
    [](const auto& info) { return std::string(info.param.label); });

// Package extraction reuses an existing installers folder and overwrites the earlier package. It
// leaves m_strTempFolder empty because no run folder is involved.
TEST_F(BramwickExtraction, PackageGoesIntoTheInstallersFolderAndReplacesAnEarlierOne) {
    platform.folders.insert(kInstallers);
    platform.files[kInstallers + u"/CorvexInstaller.msi"] = BytesOf("older package");
    ASSERT_EQ(ExtractPackage(), 0);
    EXPECT_EQ(path, kInstallers + u"/CorvexInstaller.msi");
    EXPECT_EQ(platform.files[path], BytesOf("package"));
    EXPECT_TRUE(app.m_strTempFolder.empty());
}

// arrange sets up one failure on the fake; printed is the exact line the launcher must print.
struct FailureCase {
    const char* label;
    void (*arrange)(FakeLauncherPlatform&);
    int32_t code;
    const char* printed;
};

void PrintTo(const FailureCase& value, std::ostream* out) { *out << value.label; }

class BramwickExtractionFailure : public BramwickExtraction, public ::testing::WithParamInterface<FailureCase> {};

// After every failure, including one at CloseHandle, the earlier package must still hold its old
// bytes. The fake's target is therefore replaced only after a complete write and close.
TEST_P(BramwickExtractionFailure, IsPrintedReturnedAndLeavesNoFile) {
    platform.files[kInstallers + u"/CorvexInstaller.msi"] = BytesOf("older package");
    GetParam().arrange(platform);
    EXPECT_EQ(ExtractPackage(), GetParam().code);
    EXPECT_EQ(platform.printed, GetParam().printed);
    EXPECT_EQ(platform.files[kInstallers + u"/CorvexInstaller.msi"], BytesOf("older package"));
}

// EmptyResource re-registers MSI32 with no bytes. A zero-length resource is a lookup failure with
// its own code (1812), not an empty file.
INSTANTIATE_TEST_SUITE_P(
    Table, BramwickExtractionFailure,
    ::testing::Values(
        FailureCase{"MissingResource", [](FakeLauncherPlatform& p) { p.resources.clear(); },
                    ERROR_RESOURCE_NAME_NOT_FOUND, "LocateResource failed (1814)\n"},
        FailureCase{"EmptyResource", [](FakeLauncherPlatform& p) { p.AddResource(u"MSI", u"MSI32", ""); },
                    ERROR_RESOURCE_DATA_NOT_FOUND, "LocateResource failed (1812)\n"},
        FailureCase{"NoDataFolder", [](FakeLauncherPlatform& p) { p.appDataPath = {2, u""}; }, 2,
                    "SHGetFolderPath failed (2)\n"},
        FailureCase{"FolderTree", [](FakeLauncherPlatform& p) { p.folderTreeError = 13; }, 13,
                    "SHCreateDirectoryEx failed (13)\n"},
        FailureCase{"CreateFile", [](FakeLauncherPlatform& p) { p.createFileError = 21; }, 21,
                    "CreateFile failed (21)\n"},
        FailureCase{"WriteFile", [](FakeLauncherPlatform& p) { p.writeError = 28; }, 28, "WriteFile failed (28)\n"},
        FailureCase{"CloseHandle", [](FakeLauncherPlatform& p) { p.closeError = 5; }, 5,
                    "CloseHandle failed (5)\n"}),
    [](const auto& info) { return std::string(info.param.label); });

// A package failure does not stop the runtime from running, and the run folder is still removed at
// the end. AnythingBelow confirms nothing is left under /tmp/.
TEST_F(BramwickExtraction, FailedPackageRunsNothingButTheRunFolderIsStillRemoved) {
    platform.appDataPath = {2, u""};
    app.InitInstance();
    ASSERT_EQ(platform.started.size(), 1u);
    EXPECT_EQ(platform.started[0].file, u"/tmp/uuid-1/vcredist_x86.exe");
    EXPECT_FALSE(platform.AnythingBelow(u"/tmp/"));
}

struct RunCase {
    const char* label;
    RunResult outcome;
    int32_t expected;
};

void PrintTo(const RunCase& value, std::ostream* out) { *out << value.label; }

class BramwickRunAndWait : public BramwickExtraction, public ::testing::WithParamInterface<RunCase> {};

// RunAndWait returns the exit code when the program exited and the start error when it did not
// start. A zero start error becomes ERROR_GEN_FAILURE, so a failed start never reads as success. A
// failed wait returns -1.
TEST_P(BramwickRunAndWait, ReturnsExitCodeStartErrorOrMinusOne) {
    platform.runResults[u"msiexec"] = GetParam().outcome;
    EXPECT_EQ(app.RunAndWait(u"msiexec", u"/x"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BramwickRunAndWait,
    ::testing::Values(RunCase{"ExitCode", {RunOutcome::Exited, 3010}, 3010},
                      RunCase{"Success", {RunOutcome::Exited, 0}, 0},
                      RunCase{"StartError", {RunOutcome::NotStarted, 2}, 2},
                      RunCase{"StartErrorWithoutCodeIsStillAFailure", {RunOutcome::NotStarted, 0}, ERROR_GEN_FAILURE},
                      RunCase{"WaitFailed", {RunOutcome::WaitFailed, 0}, -1}),
    [](const auto& info) { return std::string(info.param.label); });

// Clean-up deletes each file in the run folder and then tries to remove the folder. A subfolder is
// neither deleted nor entered, so the folder stays, yet m_strTempFolder is still cleared.
TEST_F(BramwickExtraction, RemoveTempFolderDeletesFilesButNotSubfolders) {
    ASSERT_EQ(ExtractToRunFolder(), 0);
    ASSERT_EQ(ExtractToRunFolder(u"other.exe"), 0);
    platform.folders.insert(u"/tmp/uuid-1/nested");
    app.RemoveTempFolder();
    EXPECT_TRUE(app.m_strTempFolder.empty());
    EXPECT_FALSE(platform.files.contains(u"/tmp/uuid-1/vcredist_x86.exe"));
    EXPECT_FALSE(platform.files.contains(u"/tmp/uuid-1/other.exe"));
    EXPECT_TRUE(platform.folders.contains(u"/tmp/uuid-1"));  // not empty, so it stays
}

// An empty m_strTempFolder means no run folder exists, so nothing is listed, deleted or removed,
// and the existing /tmp folder stays.
TEST_F(BramwickExtraction, RemoveTempFolderWithoutAFolderDoesNothing) {
    platform.folders.insert(u"/tmp");
    app.RemoveTempFolder();
    EXPECT_TRUE(platform.folders.contains(u"/tmp"));
    EXPECT_TRUE(platform.cleanUpCalls.empty()) << "nothing is listed, deleted or removed";
}

class RegistryRootIndex : public ::testing::TestWithParam<std::pair<int32_t, bool>> {};

// Roots 0 to 3 each find their key and 4 and -1 return false. The keys exist only in the 64-bit
// view, so passing false for the view argument misses every time.
TEST_P(RegistryRootIndex, MapsZeroToThreeAndRefusesOthers) {
    FakeLauncherPlatform platform;
    // The fake keys registry entries as "root|view|path", so this registers Key under each of
    // roots 0 to 3 in view 64.
    for (char16_t root : std::u16string(u"0123")) platform.registryKeys.insert(std::u16string(1, root) + u"|64|Key");
    EXPECT_EQ(RegistryKeyExists(GetParam().first, u"Key", true, platform), GetParam().second);
    EXPECT_FALSE(RegistryKeyExists(GetParam().first, u"Key", false, platform));
}

INSTANTIATE_TEST_SUITE_P(Table, RegistryRootIndex,
                         ::testing::Values(std::pair{0, true}, std::pair{1, true}, std::pair{2, true},
                                           std::pair{3, true}, std::pair{4, false}, std::pair{-1, false}));

}  // namespace

/*
 * Drives CBramwick::InitInstance end to end against a FakeLauncherPlatform that holds x86 and x64
 * runtime EXEs and 32- and 64-bit MSI packages. Each test compares the exact list of programs
 * started and their parameters. The expected sequence is: runtimes extracted into one run folder,
 * then any uninstallers, then the package written to the installers folder and either opened
 * directly or passed to msiexec. The -quiet and -msiargs switches change runtime and msiexec
 * parameters, the WOW64 query picks the 32- or 64-bit branch, and an optional yes/no question
 * gates the uninstallers. Separate tests check which listed processes are ended and which listed
 * products are uninstalled.
 */
#include "Launcher/Common/Bramwick.h"
#include "Launcher/Common/BramwickNames.h"
#include "support/FakeLauncherPlatform.h"

#include <gtest/gtest.h>

namespace {

using namespace BramwickPlatform;
using BramwickTests::BytesOf;
using BramwickTests::FakeLauncherPlatform;
using BramwickTests::StartedProgram;

// The run folder the fake produces for its first UUID; each run here needs only one.
const std::u16string kRunFolder = u"/tmp/uuid-1/";
// The package sits outside the run folder, which is why it survives the clean-up at the end of a
// run.
const std::u16string kPackage = u"/data/Corvex/Installers/TessalyV100/CorvexInstaller.msi";

class BramwickRun : public ::testing::Test {
protected:
    BramwickRun() {
        platform.AddResource(u"EXE", u"VC2019_REDIST_32", "x86 runtime");
        platform.AddResource(u"EXE", u"VC2019_REDIST_64", "x64 runtime");
        platform.AddResource(u"MSI", u"MSI32", "package for 32-bit");
        platform.AddResource(u"MSI", u"MSI64", "package for 64-bit");
    }

    // is64Bit sets what the fake's WOW64 query answers, and InitInstance reads its switches from
    // m_lpCmdLine. The result is InitInstance's own return value, which tests expect to be false
    // after a run.
    bool Run(std::u16string commandLine, bool is64Bit = false) {
        platform.wow64.isWow64 = is64Bit;
        app.m_lpCmdLine = std::move(commandLine);
        return app.InitInstance();
    }

    // Each uninstaller resource is extracted under its own name: "UNINST" becomes orvo_isu.exe and
    // "UNINST2" becomes orvo_isu2.exe in the run folder.
    void AddUninstaller(std::u16string name = u"UNINST") { platform.AddResource(u"EXE", std::move(name), "uninstaller"); }

    FakeLauncherPlatform platform;
    CBramwick app{platform};
};

// Without switches, the runtime gets /passive /norestart and the package file itself is started
// with empty parameters, rather than through msiexec.
TEST_F(BramwickRun, On32BitRunsTheX86RuntimeThenOpensThe32BitPackage) {
    EXPECT_FALSE(Run(u""));
    const std::vector<StartedProgram> expected{
        {kRunFolder + u"vcredist_x86.exe", u"/passive /norestart", true},
        {kPackage, u"", true},
    };
    EXPECT_EQ(platform.started, expected);
    EXPECT_EQ(platform.files[kPackage], BytesOf("package for 32-bit"));
    EXPECT_FALSE(platform.endedWith);
    EXPECT_EQ(platform.printed, "");
}

// On 64-bit, both runtimes run in the order x86 then x64 and share one run folder (one UUID), and
// the 64-bit package is the one written.
TEST_F(BramwickRun, On64BitRunsBothRuntimesInOneRunFolderThenThe64BitPackage) {
    Run(u"", true);
    const std::vector<StartedProgram> expected{
        {kRunFolder + u"vcredist_x86.exe", u"/passive /norestart", true},
        {kRunFolder + u"vcredist_x64.exe", u"/passive /norestart", true},
        {kPackage, u"", true},
    };
    EXPECT_EQ(platform.started, expected);
    EXPECT_EQ(platform.uuidsIssued, 1);
    EXPECT_EQ(platform.files[kPackage], BytesOf("package for 64-bit"));
}

// Clean-up removes the runtimes together with the run folder, while the package in the installers
// folder stays.
TEST_F(BramwickRun, RemovesTheRunFolderAndKeepsThePackage) {
    Run(u"", true);
    EXPECT_FALSE(platform.AnythingBelow(u"/tmp/"));
    EXPECT_TRUE(app.m_strTempFolder.empty());
    EXPECT_TRUE(platform.files.contains(kPackage));
}

// The switch matches without regard to case. Runtimes get /q instead of /passive, and the package
// goes to msiexec with /i, its path in quotes, and /quiet.
TEST_F(BramwickRun, QuietSwitchMakesRuntimesQuietAndPassesThePackageToMsiexec) {
    Run(u"/QUIET", true);
    ASSERT_EQ(platform.started.size(), 3u);
    EXPECT_EQ(platform.started[0].parameters, u"/q /norestart");
    EXPECT_EQ(platform.started[1].parameters, u"/q /norestart");
    EXPECT_EQ(platform.started[2], (StartedProgram{u"msiexec", u"/i \"" + kPackage + u"\" /quiet", false}));
}

// runtimeParameters shows whether the -msiargs value made the runtimes quiet.
struct MsiArgsCase {
    const char* label;
    std::u16string commandLine;
    std::u16string runtimeParameters;
    std::u16string msiexecParameters;  // empty: the package itself is opened
};

void PrintTo(const MsiArgsCase& value, std::ostream* out) { *out << value.label; }

class BramwickMsiArgs : public BramwickRun, public ::testing::WithParamInterface<MsiArgsCase> {};

// The text between the | or " delimiters after -msiargs becomes msiexec's parameters, with every
// $MSIPATH replaced by the quoted package path. Runtimes turn quiet when that text contains the
// case-sensitive substring "/quiet".
TEST_P(BramwickMsiArgs, DecideHowRuntimesAndPackageRun) {
    Run(GetParam().commandLine);
    ASSERT_EQ(platform.started.size(), 2u);
    EXPECT_EQ(platform.started[0].parameters, GetParam().runtimeParameters);
    if (GetParam().msiexecParameters.empty()) {
        EXPECT_EQ(platform.started[1], (StartedProgram{kPackage, u"", true}));
    } else {
        EXPECT_EQ(platform.started[1], (StartedProgram{u"msiexec", GetParam().msiexecParameters, false}));
    }
}

// Some cases to trace: "$MSIPATH.log" becomes "\"<package>\".log" because only the path is quoted,
// and "/quietly" counts as quiet because a substring is enough. The empty value opens the package
// directly and keeps the runtimes passive, even though -quiet is also given.
INSTANTIATE_TEST_SUITE_P(
    Table, BramwickMsiArgs,
    ::testing::Values(
        MsiArgsCase{"QuietInsideValue", u"-msiargs |/i $MSIPATH /quiet LOG=1|", u"/q /norestart",
                    u"/i \"" + kPackage + u"\" /quiet LOG=1"},
        MsiArgsCase{"QuietSearchIsCaseSensitive", u"-msiargs |/i $MSIPATH /QUIET|", u"/passive /norestart",
                    u"/i \"" + kPackage + u"\" /QUIET"},
        MsiArgsCase{"QuietFoundInsideALongerOption", u"-msiargs |/i $MSIPATH /quietly|", u"/q /norestart",
                    u"/i \"" + kPackage + u"\" /quietly"},
        MsiArgsCase{"SilentWithoutQuietStaysPassive", u"-msiargs |/qn /i $MSIPATH|", u"/passive /norestart",
                    u"/qn /i \"" + kPackage + u"\""},
        MsiArgsCase{"EveryPlaceholderReplaced", u"-msiargs |/i $MSIPATH /l*v $MSIPATH.log|", u"/passive /norestart",
                    u"/i \"" + kPackage + u"\" /l*v \"" + kPackage + u"\".log"},
        MsiArgsCase{"PlaceholderIsCaseSensitive", u"-msiargs |/i $msipath|", u"/passive /norestart",
                    u"/i $msipath"},
        MsiArgsCase{"WithoutPlaceholderUnchanged", u"-msiargs \"/fa {CODE}\"", u"/passive /norestart",
                    u"/fa {CODE}"},
        MsiArgsCase{"EmptyValueOpensThePackage", u"-quiet -msiargs ||", u"/passive /norestart", u""}),
    [](const auto& info) { return std::string(info.param.label); });

// A missing runtime resource is skipped with nothing printed; the other runtime and the package
// still start.
TEST_F(BramwickRun, MissingRuntimeResourcesAreSkipped) {
    platform.resources.erase({u"EXE", u"VC2019_REDIST_32"});
    Run(u"", true);
    ASSERT_EQ(platform.started.size(), 2u);
    EXPECT_EQ(platform.started[0].file, kRunFolder + u"vcredist_x64.exe");
    EXPECT_EQ(platform.printed, "");
}

// The Missing state counts as 32-bit even though isWow64 is true, so the 32-bit package is
// written.
TEST_F(BramwickRun, MissingWow64QueryCountsAs32Bit) {
    platform.wow64 = {Wow64State::Missing, true, 0};
    app.InitInstance();
    EXPECT_FALSE(app.m_bWow64);
    EXPECT_EQ(platform.files[kPackage], BytesOf("package for 32-bit"));
}

// A failed query ends the run with its error through the fake's end call (recorded in endedWith),
// before anything is extracted or started.
TEST_F(BramwickRun, FailedWow64QueryEndsAtOnceWithItsError) {
    platform.wow64 = {Wow64State::Failed, false, 5};
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(platform.endedWith, 5);
    EXPECT_TRUE(platform.started.empty());
    EXPECT_TRUE(platform.files.empty());
}

// A failed query that reports error 0 still ends with a non-zero code, so the end never signals
// success.
TEST_F(BramwickRun, FailedWow64QueryWithoutErrorCodeStillEndsWithAFailure) {
    platform.wow64 = {Wow64State::Failed, false, 0};
    app.InitInstance();
    ASSERT_TRUE(platform.endedWith);
    EXPECT_NE(*platform.endedWith, 0);
}

// The question (strings 500 and 501) is asked once even with -quiet. Answering IDNO stops before
// any folder or file exists, and unlike a WOW64 failure it makes no end call.
TEST_F(BramwickRun, AnswerNoEndsBeforeAnythingIsExtracted) {
    AddUninstaller();
    platform.strings = {{500, u"Remove the earlier version?"}, {501, u"Setup"}};
    platform.answer = IDNO;
    Run(u"-quiet", true);
    EXPECT_EQ(platform.questionsAsked, 1);
    EXPECT_TRUE(platform.started.empty());
    EXPECT_TRUE(platform.files.empty());
    EXPECT_TRUE(platform.folders.empty());
    EXPECT_FALSE(platform.endedWith);
}

// Runtimes come first, then each uninstaller in resource order, then the package. The run folder
// is still removed at the end.
TEST_F(BramwickRun, AnswerYesRunsRuntimesThenBothUninstallersThenInstalls) {
    AddUninstaller();
    AddUninstaller(u"UNINST2");
    platform.strings = {{500, u"Remove the earlier version?"}, {501, u"Setup"}};
    Run(u"");
    const std::vector<StartedProgram> expected{
        {kRunFolder + u"vcredist_x86.exe", u"/passive /norestart", true},
        {kRunFolder + u"orvo_isu.exe", u"", true},
        {kRunFolder + u"orvo_isu2.exe", u"", true},
        {kPackage, u"", true},
    };
    EXPECT_EQ(platform.started, expected);
    EXPECT_FALSE(platform.AnythingBelow(u"/tmp/"));
}

// With string 501 missing, no question is asked and the run goes on as if the answer were yes:
// runtime, uninstaller and package all start.
TEST_F(BramwickRun, WithoutBothStringsNoQuestionIsAsked) {
    AddUninstaller();
    platform.strings = {{500, u"Remove the earlier version?"}};
    platform.answer = IDNO;
    Run(u"");
    EXPECT_EQ(platform.questionsAsked, 0);
    EXPECT_EQ(platform.started.size(), 3u);
}

// A non-zero exit from the last uninstaller ends the run before the package is written and skips
// clean-up, so the uninstaller stays in the run folder.
TEST_F(BramwickRun, FailingLastUninstallerEndsTheRunAndLeavesTheRunFolder) {
    AddUninstaller();
    platform.runResults[kRunFolder + u"orvo_isu.exe"] = {RunOutcome::Exited, 3};
    Run(u"");
    ASSERT_EQ(platform.started.size(), 2u);
    EXPECT_EQ(platform.started.back().file, kRunFolder + u"orvo_isu.exe");
    EXPECT_FALSE(platform.files.contains(kPackage));
    EXPECT_TRUE(platform.files.contains(kRunFolder + u"orvo_isu.exe"));
}

// Only the last uninstaller's exit code counts. The first one exiting with 3 stops neither the
// second uninstaller nor the package.
TEST_F(BramwickRun, OnlyTheLastUninstallerDecides) {
    AddUninstaller();
    AddUninstaller(u"UNINST2");
    platform.runResults[kRunFolder + u"orvo_isu.exe"] = {RunOutcome::Exited, 3};
    Run(u"");
    ASSERT_EQ(platform.started.size(), 4u);
    EXPECT_EQ(platform.started.back().file, kPackage);
}

// A runtime exit code and a package start error change neither the order of starts nor the
// clean-up, and InitInstance still returns false.
TEST_F(BramwickRun, RuntimeAndPackageFailuresDoNotChangeTheOrder) {
    platform.runResults[kRunFolder + u"vcredist_x86.exe"] = {RunOutcome::Exited, 1603};
    platform.runResults[kPackage] = {RunOutcome::NotStarted, 2};
    EXPECT_FALSE(Run(u"", true));
    EXPECT_EQ(platform.started.size(), 3u);
    EXPECT_FALSE(platform.AnythingBelow(u"/tmp/"));
}

// Process names are compared whole and with case, so only 11 and 14 are ended, not the lowercase
// name or the longer one. The second constructor argument supplies the process list and the 32-
// and 64-bit product code lists.
TEST_F(BramwickRun, EndsListedProcessesByWholeCaseSensitiveName) {
    static constexpr std::u16string_view kProcesses[] = {u"Tessaly.exe"};
    CBramwick listing(platform, {kProcesses, {}, {}, 0});
    platform.processes = {{11, u"Tessaly.exe"}, {12, u"tessaly.exe"}, {13, u"Tessaly.exe.old"}, {14, u"Tessaly.exe"}};
    listing.InitInstance();
    EXPECT_EQ(platform.terminated, (std::vector<int32_t>{11, 14}));
}

// With m_bWow64 true, the 64-bit code list is checked in the 64-bit registry view, so {B64},
// present only in view 32, is skipped. The single expected start shows {C64} is not uninstalled
// either. The return of 1 stands despite msiexec exiting with 1605.
TEST_F(BramwickRun, UninstallsInstalledProductsOfTheMachinesList) {
    static constexpr std::u16string_view kCodes32[] = {u"{A32}", u"{B32}"};
    static constexpr std::u16string_view kCodes64[] = {u"{A64}", u"{B64}", u"{C64}"};
    const std::u16string prefix = u"2|64|Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
    platform.registryKeys = {prefix + u"{A64}", prefix + u"{C64}", u"2|32|Software\\Microsoft\\Windows\\"
                                                                    u"CurrentVersion\\Uninstall\\{B64}"};
    platform.runResults[u"msiexec"] = {RunOutcome::Exited, 1605};
    CBramwick listing(platform, {{}, kCodes32, kCodes64, 2});
    listing.m_bWow64 = true;
    EXPECT_EQ(listing.UninstallListedProducts(), 1);
    ASSERT_EQ(platform.started.size(), 1u);
    EXPECT_EQ(platform.started[0], (StartedProgram{u"msiexec", u"/passive /X {A64}", false}));
}

// The launcher as shipped, on a machine where every product it could ask about is installed and every
// process it could look for runs: a whole run installs, and uninstalls and ends nothing.
TEST_F(BramwickRun, ShippedListsUninstallNothing) {
    // Every registry lookup succeeds here, so if nothing is uninstalled, that result comes from
    // the shipped lists, not from missing keys.
    platform.everyRegistryKeyExists = true;
    platform.processes = {{21, u"Tessaly.exe"}, {22, u"Tessaly"}, {23, u"msiexec.exe"}, {24, u"Bramwick.exe"}};
    // Both branches run on one fixture. started is cleared between them but terminated is not, so
    // an end in either pass fails the last check.
    for (const bool is64Bit : {false, true}) {
        SCOPED_TRACE(is64Bit ? "64-bit" : "32-bit");
        platform.started.clear();
        app.m_bWow64 = is64Bit;
        EXPECT_EQ(app.UninstallListedProducts(), 0);
        EXPECT_TRUE(platform.started.empty());
        Run(u"-quiet", is64Bit);
        ASSERT_FALSE(platform.started.empty());
        EXPECT_EQ(platform.started.back(),
                  (StartedProgram{u"msiexec", u"/i \"" + kPackage + u"\" /quiet", false}));
        // Uninstalls are started with /X, so no started program may carry it.
        for (const StartedProgram& program : platform.started) {
            EXPECT_EQ(program.parameters.find(u"/X"), std::u16string::npos) << ::testing::PrintToString(program);
        }
        EXPECT_TRUE(platform.terminated.empty());
    }
}

}  // namespace

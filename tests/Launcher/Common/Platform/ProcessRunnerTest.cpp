/*
 * Checks process launching and the process list against real processes on the host.
 * OpenDocumentAndWait is expected to run a shell and report its exit code, or to report NotStarted
 * with the errno when the program is missing. ReadProcessList must find this test process and a
 * spawned child by their executable names. KillProcess is tried on a real child, which the test
 * then reaps itself with waitpid so no child outlives the test.
 */
#include "Launcher/Common/Platform/ProcessList.h"
#include "Launcher/Common/Platform/ProcessRunner.h"
#include "Launcher/Common/Platform/LauncherText.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX headers need not declare environ, so it is declared here and passed to posix_spawn so
// children inherit the test's environment.
extern char** environ;

namespace {

using namespace BramwickPlatform;

TEST(OpenDocumentAndWait, ReturnsTheProgramsExitCode) {
    // The parameters are one command-line text, so the quotes must keep exit 7 together as the
    // single -c argument for sh to end with status 7.
    const auto result = OpenDocumentAndWait(u"sh", u"-c \"exit 7\"");
    EXPECT_EQ(result.outcome, RunOutcome::Exited);
    EXPECT_EQ(result.code, 7);
}

TEST(OpenDocumentAndWait, MissingProgramIsNotStartedWithItsError) {
    // A program that cannot be found gives no exit status: the outcome is NotStarted and the code
    // carries ENOENT.
    const auto result = OpenDocumentAndWait(u"bramwick-no-such-program", u"");
    EXPECT_EQ(result.outcome, RunOutcome::NotStarted);
    EXPECT_EQ(result.code, ENOENT);
}

TEST(ProcessList, ListsThisProcessByItsExecutableName) {
    const auto processes = ReadProcessList();
    const auto self = std::find_if(processes.begin(), processes.end(),
                                   [](const ProcessEntry& entry) { return entry.id == ::getpid(); });
    ASSERT_NE(self, processes.end());
    // The expected name is the test binary's file name, so this holds only while the suite runs as
    // test_Launcher_Common.
    EXPECT_EQ(self->exeFile, u"test_Launcher_Common");
}

TEST(ProcessList, KillEndsAProcess) {
    pid_t child = 0;
    char sleep[] = "sleep";
    char seconds[] = "30";
    char* argv[] = {sleep, seconds, nullptr};
    // The 30-second sleep keeps the child alive long enough for KillProcess to reach it.
    ASSERT_EQ(::posix_spawnp(&child, "sleep", nullptr, nullptr, argv, environ), 0);
    EXPECT_TRUE(KillProcess(child));
    int status = 0;
    // Reaping the child both avoids a zombie and lets WIFSIGNALED confirm it ended by a signal
    // rather than by exiting.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    // Id 0 is not one process, and KillProcess is expected to report false for it.
    EXPECT_FALSE(KillProcess(0));
}

}  // namespace

namespace {

// A process whose program file was removed after it started, as an uninstaller leaves it; its
// name is longer than the 15 bytes /proc's "comm" keeps.
TEST(ProcessList, NamesAProcessWhoseProgramWasDeletedByItsFullName) {
    BramwickTests::ScratchFolder scratch;
    const auto program = scratch.Path() / "TessalyBackgroundHelper.exe";
    std::filesystem::copy_file("/bin/sleep", program);
    pid_t child = 0;
    std::string path = program.string();
    char seconds[] = "30";
    char* argv[] = {path.data(), seconds, nullptr};
    ASSERT_EQ(::posix_spawn(&child, path.c_str(), nullptr, nullptr, argv, environ), 0);
    // Removing the copy while the child runs leaves it running from a deleted file, which is the
    // case under test.
    std::filesystem::remove(program);

    const auto processes = ReadProcessList();
    const auto found = std::find_if(processes.begin(), processes.end(),
                                    [&](const ProcessEntry& entry) { return entry.id == child; });
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The assertion comes after kill and waitpid so the child is ended and reaped even when it was
    // not listed.
    ASSERT_NE(found, processes.end());
    EXPECT_EQ(found->exeFile, u"TessalyBackgroundHelper.exe");
}

}  // namespace

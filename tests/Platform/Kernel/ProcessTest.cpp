/*
 * Checks splitting a command line into arguments by Windows rules, and running child programs
 * through RunAndWait, RunAndCapture and Process. The process tests cover exit codes, signal
 * deaths, start errors, verbatim arguments, large output and input, stopping, pumping and timed
 * waits. A Process is used as Start, then Wait (once or repeatedly), with GetOutput read after
 * Wait when output was kept.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include <cerrno>
#include <chrono>

#include "Platform/Kernel/Process.h"

using namespace Platform;
using Strings = std::vector<std::string>;

struct SplitCase {
    std::string line;
    Strings arguments;
};

class SplitCommandLineAsWindows : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLineAsWindows, GivesTheSameArguments) {
    EXPECT_EQ(SplitCommandLine(GetParam().line), GetParam().arguments);
}

// Rules traced by the cases: whitespace separates arguments, and quotes group text and are
// dropped. Backslashes are literal unless they precede a quote; then each pair becomes one
// backslash, and an odd one escapes the quote, so three backslashes and a quote give a backslash
// and a literal quote. A doubled quote inside quotes gives one quote, and an unclosed quote runs
// to the end.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitCommandLineAsWindows,
    ::testing::Values(SplitCase{"", {}}, SplitCase{" \t ", {}},
                      SplitCase{"/passive /X {1234}", {"/passive", "/X", "{1234}"}},
                      SplitCase{"  a\t\tb  ", {"a", "b"}},
                      SplitCase{R"("C:\Program Files\x.msi" /q)", {R"(C:\Program Files\x.msi)", "/q"}},
                      SplitCase{R"(a"b c"d)", {"ab cd"}},
                      SplitCase{R"("")", {""}},
                      SplitCase{R"(a\\b c\d)", {R"(a\\b)", R"(c\d)"}},
                      SplitCase{R"(a\"b)", {R"(a"b)"}},
                      SplitCase{R"(a\\"b c")", {R"(a\b c)"}},
                      SplitCase{R"(a\\\"b)", {R"(a\"b)"}},
                      SplitCase{R"("a""b" c)", {R"(a"b)", "c"}},
                      SplitCase{R"("unterminated quote)", {"unterminated quote"}},
                      SplitCase{R"(trailing\)", {R"(trailing\)"}}));

TEST(SplitCommandLineWide, KeepsTextOutsideAsciiIntact) {
    // The UTF-16 form keeps accented letters and a surrogate pair whole.
    EXPECT_EQ(SplitCommandLine(std::u16string_view(u"\"d\u00e9j\u00e0 vu\" \U0001F3B8")),
              (std::vector<std::u16string>{u"d\u00e9j\u00e0 vu", u"\U0001F3B8"}));
}

TEST(ProcessRun, GivesTheExitCodeOfTheProgram) {
    int exitCode = -5;
    // sh -c lets the test choose the exit code directly.
    EXPECT_EQ(RunAndWait(Strings{"sh", "-c", "exit 7"}, exitCode), S_OK);
    EXPECT_EQ(exitCode, 7);
    EXPECT_EQ(RunAndWait(Strings{"true"}, exitCode), S_OK);
    EXPECT_EQ(exitCode, 0);
}

TEST(ProcessRun, ReportsAKillingSignalAsOneHundredTwentyEightPlusItsNumber) {
    int exitCode = 0;
    // The shell kills itself with SIGKILL (9), so the reported code is 128 + 9 = 137, following
    // the shell convention for a death by signal.
    EXPECT_EQ(RunAndWait(Strings{"sh", "-c", "kill -9 $$"}, exitCode), S_OK);
    EXPECT_EQ(exitCode, 128 + 9);
}

TEST(ProcessRun, MissingProgramFailsAtOnceWithTheStartError) {
    int exitCode = 0;
    int startError = 0;
    // The start error comes back through the optional pointer as ENOENT, both for a name searched
    // on PATH and for an absolute path.
    EXPECT_EQ(RunAndWait(Strings{"orvo-no-such-program-here"}, exitCode, {}, &startError), E_FAIL);
    EXPECT_EQ(startError, ENOENT);
    std::string output;
    EXPECT_EQ(RunAndCapture(Strings{"/nonexistent/program"}, output, exitCode, {}, &startError), E_FAIL);
    EXPECT_EQ(startError, ENOENT);
}

TEST(ProcessRun, EmptyArgumentsAreRejected) {
    int exitCode = 0;
    // Both an empty list and an empty program name are refused before anything starts.
    EXPECT_EQ(RunAndWait(Strings{}, exitCode), E_INVALIDARG);
    EXPECT_EQ(RunAndWait(Strings{""}, exitCode), E_INVALIDARG);
}

TEST(ProcessCapture, PassesArgumentsVerbatimWithoutAShell) {
    std::string output;
    int exitCode = -1;
    // printf reuses its format for each argument, so each argument is followed by |. The
    // unexpanded $HOME and *, the kept space and semicolon, and the lone | for the last, empty
    // argument show that no shell parsed them.
    ASSERT_EQ(RunAndCapture(Strings{"printf", "%s|", "$HOME", "*", "a b", "x;y", ""}, output, exitCode), S_OK);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(output, "$HOME|*|a b|x;y||");
}

TEST(ProcessCapture, CollectsOutputLargerThanThePipe) {
    std::string output;
    int exitCode = -1;
    // 300000 bytes exceed a pipe's buffer, so the output must be drained while the child runs, or
    // the child would block.
    ASSERT_EQ(RunAndCapture(Strings{"head", "-c", "300000", "/dev/zero"}, output, exitCode), S_OK);
    EXPECT_EQ(output.size(), 300000u);
}

TEST(ProcessCapture, ABackgroundGrandchildHoldingThePipeDoesNotHoldTheCaller) {
    const auto start = std::chrono::steady_clock::now();
    std::string output;
    int exitCode = -1;
    // The background sleep keeps the pipe's write end open for 3 seconds. The call must return
    // once sh itself exits, within 2 seconds, rather than wait for end of file.
    ASSERT_EQ(RunAndCapture(Strings{"sh", "-c", "exec 2>/dev/null; sleep 3 & echo hi"}, output, exitCode), S_OK);
    EXPECT_EQ(output, "hi\n");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

// More than a pipe holds and than Linux takes in one argument: the child reads all of it at its own pace.
TEST(ProcessInput, TheChildReadsTheWholeInput) {
    std::string input;
    // Numbered lines until the input reaches 300000 bytes, so any lost or reordered chunk changes
    // the comparison.
    for (int i = 0; input.size() < 300000; ++i) {
        input += "line " + std::to_string(i) + "\n";
    }
    Process process;
    process.SetStandardInput(input);
    // The sleep makes the child start reading late, so the input must be fed as the child takes
    // it; the second argument keeps the output, which GetOutput returns after Wait.
    ASSERT_EQ(process.Start(Strings{"sh", "-c", "sleep 0.1; cat"}, true), S_OK);
    int exitCode = -1;
    ASSERT_EQ(process.Wait(exitCode), S_OK);
    EXPECT_EQ(process.GetOutput(), input);
}

// A child that ignores the request to end is ended all the same, and is gone when Stop returns.
TEST(ProcessStop, EndsAChildThatIgnoresTheRequest) {
    Process process;
    // An ignored signal stays ignored across exec: the child ignores SIGTERM from its first instruction.
    const auto previous = ::signal(SIGTERM, SIG_IGN);
    const ORVORESULT started = process.Start(Strings{"sleep", "30"});
    ::signal(SIGTERM, previous);
    ASSERT_EQ(started, S_OK);
    // Stop waits 200 ms for the ignored request and then kills the child, so the exit code is 128
    // + 9.
    process.Stop(std::chrono::milliseconds(200));
    int exitCode = -1;
    EXPECT_EQ(process.Wait(exitCode), S_OK);
    EXPECT_EQ(exitCode, 128 + 9);
}

TEST(ProcessWait, CallsThePumpWhileWaiting) {
    int pumps = 0;
    int exitCode = -1;
    // A child lasting 0.4 s with at least three pump calls shows the pump runs repeatedly during
    // the wait, not just once.
    ASSERT_EQ(RunAndWait(Strings{"sleep", "0.4"}, exitCode, [&] { ++pumps; }), S_OK);
    EXPECT_GE(pumps, 3);
    EXPECT_EQ(exitCode, 0);
}

TEST(ProcessWait, TimeoutLeavesTheProcessRunningAndALaterWaitFinishesIt) {
    Process process;
    ASSERT_EQ(process.Start(Strings{"sleep", "0.3"}), S_OK);
    int exitCode = -1;
    // S_FALSE marks a timed-out wait, and the process keeps running.
    EXPECT_EQ(process.Wait(exitCode, {}, std::chrono::milliseconds(20)), S_FALSE);
    EXPECT_EQ(process.Wait(exitCode), S_OK);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(process.Wait(exitCode), S_OK);  // again: the same result, no second reaping
    // A Process that has already been started cannot be started again.
    EXPECT_EQ(process.Start(Strings{"true"}), E_INVALIDARG);
}

TEST(ProcessWait, NothingStartedFails) {
    Process process;
    int exitCode = 0;
    // Waiting with nothing started is an error, not a zero exit code.
    EXPECT_EQ(process.Wait(exitCode), E_FAIL);
}

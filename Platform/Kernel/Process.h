#pragma once
// Child processes: started by name (looked up on PATH) or by path with posix_spawnp, never through a
// shell, so no argument is ever interpreted by anything but the started program. Waiting can keep
// calling back into the caller, which keeps its windows painted while a long program runs.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Kernel/Types.h"

namespace Platform {

// Called now and then while a wait goes on (e.g. to pump the caller's own event queue).
using PumpCallback = std::function<void()>;
constexpr std::chrono::milliseconds DefaultPumpInterval{33};
constexpr std::chrono::milliseconds WaitForever{-1};

// Splits a command line into arguments the way Windows splits one: blanks and tabs separate arguments
// outside double quotes; 2n backslashes before a quote give n backslashes and the quote opens or closes a
// quoted part; 2n+1 backslashes before a quote give n backslashes and a literal quote; "" inside a quoted
// part is a literal quote; backslashes elsewhere are literal. An empty or blank line gives no arguments.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);
std::vector<std::u16string> SplitCommandLine(std::u16string_view commandLine);

// This process's identifier; a forked copy has its own.
int32_t CurrentProcessId();

// One child process. A process that is still running when its object goes away is left running and is
// reaped in the background, so neither the caller nor the system is left waiting for it.
class Process {
public:
    Process() = default;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    // Starts arguments[0] (a name found on PATH, or a path when it holds a "/") with all the arguments.
    // With captureOutput, the child's standard output is collected (see GetOutput). Returns S_OK, or
    // E_FAIL when the program cannot be started (GetStartError then tells the errno), E_INVALIDARG for
    // no arguments or an object that already started a process.
    ORVORESULT Start(std::span<const std::string> arguments, bool captureOutput = false);
    // Variables ("NAME=value") the child gets on top of this process's environment; set before Start.
    void SetExtraEnvironment(std::vector<std::string> variables) { m_extraEnvironment = std::move(variables); }
    // What the child reads on its standard input, whole and at once (a file of its own, not a pipe, so that the
    // child reads it at its pace and no size makes either side wait); set before Start. Without it the child
    // shares this process's standard input.
    void SetStandardInput(std::string input) { m_input = std::move(input); m_hasInput = true; }

    // Waits until the process ends, calling pump about every pumpInterval meanwhile, at most for timeout
    // (WaitForever: no limit). S_OK with the exit code when it ended (a process killed by a signal gives
    // 128 + the signal number), S_FALSE when the time ran out first, E_FAIL when nothing was started or
    // the wait itself failed.
    ORVORESULT Wait(int& exitCode, const PumpCallback& pump = {},
                    std::chrono::milliseconds timeout = WaitForever,
                    std::chrono::milliseconds pumpInterval = DefaultPumpInterval);

    // Ends a child that nobody waits for any more: asks it to end (SIGTERM), forces it (SIGKILL) when it is still
    // there after the grace period, and returns once it has ended. Nothing when it was not started or has ended.
    void Stop(std::chrono::milliseconds grace = std::chrono::milliseconds(2000));

    bool IsStarted() const { return m_pid > 0; }
    pid_t GetId() const { return m_pid; }
    int GetStartError() const { return m_startError; }
    const std::string& GetOutput() const { return m_output; }

private:
    bool PollOnce(int waitMilliseconds, int& exitCode);
    void DrainOutput();
    void CloseOutput();
    int InputFile(int& error) const;

    pid_t m_pid = -1;
    bool m_ended = false;
    int m_exitCode = 0;
    int m_startError = 0;
    int m_outputFd = -1;
    std::string m_output;
    std::vector<std::string> m_extraEnvironment;
    std::string m_input;
    bool m_hasInput = false;
};

// Starts a program and waits for it to end. S_OK with its exit code, E_FAIL when it cannot be started
// (startError, when given, receives the errno).
ORVORESULT RunAndWait(std::span<const std::string> arguments, int& exitCode, const PumpCallback& pump = {},
                      int* startError = nullptr);

// As RunAndWait, collecting the program's standard output.
ORVORESULT RunAndCapture(std::span<const std::string> arguments, std::string& output, int& exitCode,
                         const PumpCallback& pump = {}, int* startError = nullptr);

}  // namespace Platform

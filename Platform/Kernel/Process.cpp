/*
 * Starts child programs with posix_spawnp and follows them until they end. Start can feed a fixed
 * input through an in-memory file on standard input and capture standard output through a
 * non-blocking pipe. Wait then loops over PollOnce, which polls the pipe in 10 ms slices, drains
 * it into m_output and reaps the child with waitpid, calling the pump at its interval until the
 * child ends or the timeout passes. Stop asks with SIGTERM before it kills, and the destructor
 * reaps a child still running on a detached thread. SplitCommandLine breaks a line into arguments
 * by quote and backslash rules.
 */
#include "Platform/Kernel/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "Platform/Kernel/Utf.h"

// The process's own environment, the base ChildEnvironment copies into each child's.
extern char** environ;

namespace Platform {

int32_t CurrentProcessId() {
    return static_cast<int32_t>(::getpid());
}

namespace {

constexpr int WaitSliceMilliseconds = 10;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Consumes a run of backslashes at position, applying the rule for backslashes before a quote.
size_t AppendBackslashes(std::string_view line, size_t position, std::string& current) {
    size_t count = 0;
    while (position + count < line.size() && line[position + count] == '\\') {
        ++count;
    }
    const bool beforeQuote = position + count < line.size() && line[position + count] == '"';
    if (!beforeQuote) {
        current.append(count, '\\');
        return position + count;
    }
    // An even run before a quote halves and leaves the quote to toggle quoting; an odd run also
    // yields a literal quote. Example: three backslashes then a quote give one backslash and a
    // quote, and the return skips past the quote.
    current.append(count / 2, '\\');
    if (count % 2 == 1) {
        current.push_back('"');
        return position + count + 1;
    }
    return position + count;  // the quote that follows opens or closes a quoted part
}

// A normal exit gives its status and death by a signal gives 128 plus the signal number (SIGKILL,
// 9, gives 137). Anything else gives -1, which Wait reports as E_FAIL.
int ExitCodeOf(int status) {
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    if (WIFSIGNALED(status)) {
        return 128 + WTERMSIG(status);
    }
    return -1;
}

// The pointers borrow the strings' buffers, so arguments must outlive the spawn; the trailing null
// ends argv.
std::vector<char*> ArgumentPointers(std::span<const std::string> arguments) {
    std::vector<char*> pointers;
    pointers.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        pointers.push_back(const_cast<char*>(argument.c_str()));
    }
    pointers.push_back(nullptr);
    return pointers;
}

// This process's environment with the extra variables, each replacing one of the same name.
std::vector<char*> ChildEnvironment(const std::vector<std::string>& extra) {
    std::vector<char*> pointers;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string_view entry(*variable);
        // The name keeps its '=', so "PATH=" never matches "PATHX=". An entry with no '=' has an
        // empty name, because npos + 1 wraps to 0.
        const std::string_view name = entry.substr(0, entry.find('=') + 1);
        const bool replaced = std::any_of(extra.begin(), extra.end(), [name](const std::string& added) {
            return std::string_view(added).substr(0, added.find('=') + 1) == name;
        });
        if (!replaced) {
            pointers.push_back(*variable);
        }
    }
    // Added entries follow the inherited ones and borrow extra's buffers, so extra must outlive
    // the spawn.
    for (const std::string& added : extra) {
        pointers.push_back(const_cast<char*>(added.c_str()));
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Signal dispositions and masks of the caller's threads must not leak into the child.
void PrepareAttributes(posix_spawnattr_t& attributes) {
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    // An empty mask, so the child starts with no signal blocked whatever the spawning thread
    // blocks.
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    // SIGPIPE and SIGCHLD go back to their default actions in the child, whatever this process set
    // for them.
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGCHLD);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
}

}  // namespace

// Blanks outside quotes end an argument, and quoted blanks stay. Example: a "b c" d gives a, b c
// and d; a lone "" gives one empty argument, because the quote already set inArgument.
std::vector<std::string> SplitCommandLine(std::string_view line) {
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false;
    bool quoted = false;
    size_t position = 0;
    while (position < line.size()) {
        const char c = line[position];
        if (!quoted && IsBlank(c)) {
            if (inArgument) {
                arguments.push_back(std::move(current));
                current.clear();
                inArgument = false;
            }
            ++position;
            continue;
        }
        inArgument = true;
        if (c == '\\') {
            position = AppendBackslashes(line, position, current);
        } else if (c == '"') {
            // Inside quotes a doubled quote is one literal quote and quoting stays on. Example:
            // "a""b" yields a"b.
            const bool doubled = quoted && position + 1 < line.size() && line[position + 1] == '"';
            if (doubled) {
                current.push_back('"');
                position += 2;
            } else {
                quoted = !quoted;
                ++position;
            }
        } else {
            current.push_back(c);
            ++position;
        }
    }
    if (inArgument) {
        arguments.push_back(std::move(current));
    }
    return arguments;
}

std::vector<std::u16string> SplitCommandLine(std::u16string_view line) {
    // The separators are all ASCII, which never occurs inside a multi-byte UTF-8 sequence.
    std::vector<std::u16string> arguments;
    for (const std::string& argument : SplitCommandLine(Utf16ToUtf8(line))) {
        arguments.push_back(Utf8ToUtf16(argument));
    }
    return arguments;
}

Process::~Process() {
    CloseOutput();
    if (m_pid <= 0 || m_ended) {
        return;
    }
    int status = 0;
    // A non-zero result means the child was reaped just now or waitpid failed. Zero means it still
    // runs, so a detached thread waits for it without holding up the destructor.
    if (waitpid(m_pid, &status, WNOHANG) != 0) {
        return;
    }
    std::thread([pid = m_pid] {
        int ignored = 0;
        while (waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

// An unnamed file in memory holding the input, read from its start; -1 (error set) when it cannot be made.
int Process::InputFile(int& error) const {
    // MFD_CLOEXEC keeps this descriptor out of the child; the child reaches the file only through
    // the dup2 onto standard input.
    const int file = memfd_create("orvo-process-input", MFD_CLOEXEC);
    if (file < 0) {
        error = errno;
        return -1;
    }
    size_t written = 0;
    while (written < m_input.size()) {
        const ssize_t count = write(file, m_input.data() + written, m_input.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // A write of zero bytes counts as an I/O error, so the loop cannot spin.
        if (count <= 0) {
            error = count < 0 ? errno : EIO;
            close(file);
            return -1;
        }
        written += static_cast<size_t>(count);
    }
    // Rewound because the child reads through a duplicate that shares this file offset.
    lseek(file, 0, SEEK_SET);
    return file;
}

ORVORESULT Process::Start(std::span<const std::string> arguments, bool captureOutput) {
    // Refused once a child exists, so one Process object starts at most one child.
    if (arguments.empty() || arguments[0].empty() || m_pid > 0) {
        return E_INVALIDARG;
    }
    const int input = m_hasInput ? InputFile(m_startError) : -1;
    if (m_hasInput && input < 0) {
        return E_FAIL;
    }
    int pipeEnds[2] = {-1, -1};
    // Both ends are close-on-exec; the child gets the write end only as its standard output
    // through dup2.
    if (captureOutput && pipe2(pipeEnds, O_CLOEXEC) != 0) {
        m_startError = errno;
        if (input >= 0) {
            close(input);
        }
        return E_FAIL;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input >= 0) {
        posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    }
    if (captureOutput) {
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    }
    posix_spawnattr_t attributes;
    PrepareAttributes(attributes);
    std::vector<char*> argv = ArgumentPointers(arguments);
    std::vector<char*> envp = ChildEnvironment(m_extraEnvironment);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copies of the input file and the pipe's write end close after the spawn.
    // Closing the write end lets the read end reach end of file once the child side closes its
    // copies.
    if (input >= 0) {
        close(input);
    }
    if (captureOutput) {
        close(pipeEnds[1]);
    }
    if (error != 0) {
        if (captureOutput) {
            close(pipeEnds[0]);
        }
        m_startError = error;
        return E_FAIL;
    }
    m_pid = pid;
    if (captureOutput) {
        m_outputFd = pipeEnds[0];
        // Non-blocking so that DrainOutput stops at EAGAIN instead of blocking on an empty pipe.
        fcntl(m_outputFd, F_SETFL, fcntl(m_outputFd, F_GETFL) | O_NONBLOCK);
    }
    return S_OK;
}

void Process::Stop(std::chrono::milliseconds grace) {
    if (m_pid <= 0 || m_ended) {
        return;
    }
    ::kill(m_pid, SIGTERM);
    int exitCode = 0;
    // S_FALSE here means the grace period ran out. The child then gets SIGKILL and is waited for
    // again with Wait's default arguments.
    if (Wait(exitCode, {}, grace) == S_FALSE) {
        ::kill(m_pid, SIGKILL);
        Wait(exitCode);
    }
}

void Process::CloseOutput() {
    if (m_outputFd >= 0) {
        close(m_outputFd);
        m_outputFd = -1;
    }
}

// Reads what the pipe holds now; at its end (every writer gone) or on an error the pipe is closed.
void Process::DrainOutput() {
    char buffer[4096];
    while (m_outputFd >= 0) {
        const ssize_t count = read(m_outputFd, buffer, sizeof buffer);
        if (count > 0) {
            m_output.append(buffer, static_cast<size_t>(count));
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else if (count < 0 && errno == EAGAIN) {
            return;
        } else {
            // A count of 0 means every writer has closed. That, or any error other than EINTR and
            // EAGAIN, ends reading for good.
            CloseOutput();
        }
    }
}

// Waits up to waitMilliseconds for output or the end of the process; true once it has ended.
bool Process::PollOnce(int waitMilliseconds, int& exitCode) {
    // With a pipe, poll's timeout is the slice's wait and output wakes it early. Without a pipe
    // the slice is a plain sleep.
    if (m_outputFd >= 0) {
        pollfd entry{m_outputFd, POLLIN, 0};
        if (poll(&entry, 1, waitMilliseconds) > 0) {
            DrainOutput();
        }
    } else if (waitMilliseconds > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMilliseconds));
    }
    int status = 0;
    const pid_t reaped = waitpid(m_pid, &status, WNOHANG);
    if (reaped == m_pid) {
        // A grandchild may still hold the pipe open: take what is there now and stop reading.
        DrainOutput();
        CloseOutput();
        m_ended = true;
        m_exitCode = ExitCodeOf(status);
        exitCode = m_exitCode;
        return true;
    }
    // EINTR leaves the child for the next slice. Any other waitpid error marks it ended with code
    // -1.
    if (reaped < 0 && errno != EINTR) {
        m_ended = true;
        m_exitCode = -1;
        exitCode = -1;
        CloseOutput();
        return true;
    }
    return false;
}

ORVORESULT Process::Wait(int& exitCode, const PumpCallback& pump, std::chrono::milliseconds timeout,
                         std::chrono::milliseconds pumpInterval) {
    if (m_pid <= 0) {
        return E_FAIL;
    }
    // Later calls return the stored code; -1 gives E_FAIL.
    if (m_ended) {
        exitCode = m_exitCode;
        return m_exitCode == -1 ? E_FAIL : S_OK;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    Clock::time_point nextPump = start + pumpInterval;
    bool first = true;
    while (true) {
        // The first slice does not wait, so a child that has already ended returns at once.
        if (PollOnce(first ? 0 : WaitSliceMilliseconds, exitCode)) {
            return m_exitCode == -1 ? E_FAIL : S_OK;
        }
        first = false;
        const Clock::time_point now = Clock::now();
        // A negative timeout never expires. Example: a 100 ms timeout with 10 ms slices returns
        // S_FALSE after about ten slices.
        if (timeout.count() >= 0 && now - start >= timeout) {
            return S_FALSE;
        }
        // The pump runs between slices, at most once per pumpInterval, counted from when the last
        // pump returned.
        if (pump && now >= nextPump) {
            pump();
            nextPump = Clock::now() + pumpInterval;
        }
    }
}

ORVORESULT RunAndWait(std::span<const std::string> arguments, int& exitCode, const PumpCallback& pump,
                      int* startError) {
    Process process;
    const ORVORESULT started = process.Start(arguments);
    // Copied whether or not the start succeeded.
    if (startError != nullptr) {
        *startError = process.GetStartError();
    }
    if (FAILED(started)) {
        return started;
    }
    return process.Wait(exitCode, pump);
}

ORVORESULT RunAndCapture(std::span<const std::string> arguments, std::string& output, int& exitCode,
                         const PumpCallback& pump, int* startError) {
    Process process;
    const ORVORESULT started = process.Start(arguments, true);
    if (startError != nullptr) {
        *startError = process.GetStartError();
    }
    if (FAILED(started)) {
        return started;
    }
    const ORVORESULT waited = process.Wait(exitCode, pump);
    // Taken after a timeout or a failure too, holding whatever was read before Wait returned.
    output = process.GetOutput();
    return waited;
}

}  // namespace Platform

/*
 * Turns a file and its parameter text into an argument vector, starts it with posix_spawnp and
 * blocks until it ends. Parameters are split by the Windows rules, a .msi file is run through
 * msiexec, and a program killed by a signal reports 128 plus the signal number, so SIGKILL gives
 * 137.
 */
#include "Launcher/Common/Platform/ProcessRunner.h"

#include "Launcher/Common/Platform/LauncherText.h"
#include "Launcher/Common/Platform/WindowsCommandLine.h"

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace BramwickPlatform {
namespace {

bool IsInstallerPackage(const std::u16string& file) {
    // Only the last four characters are compared, lower-cased, so "Setup.MSI" counts and a name
    // shorter than four characters does not.
    return file.size() >= 4 && LowerAsciiLetters(std::u16string_view(file).substr(file.size() - 4)) == u".msi";
}

RunResult WaitForExit(pid_t pid) {
    int status = 0;
    pid_t waited;
    do {
        waited = ::waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    // Any wait failure other than an interrupted call, which is retried above, gives WaitFailed
    // with code -1.
    if (waited != pid) return {RunOutcome::WaitFailed, -1};
    if (WIFEXITED(status)) return {RunOutcome::Exited, WEXITSTATUS(status)};
    // A program ended by a signal reports it the way shells do.
    return {RunOutcome::Exited, 128 + WTERMSIG(status)};
}

}  // namespace

std::vector<std::u16string> OpenCommandFor(const std::u16string& file, const std::u16string& parameters) {
    std::vector<std::u16string> command;
    if (IsInstallerPackage(file)) {
        command = {u"msiexec", u"/i", file};
    } else {
        command = {file};
    }
    // For pkg.msi with parameters /qn "a b", the vector is msiexec, /i, pkg.msi, /qn and one
    // argument a b with its quotes removed.
    for (auto& argument : SplitCommandLine(parameters)) command.push_back(std::move(argument));
    return command;
}

RunResult OpenDocumentAndWait(const std::u16string& file, const std::u16string& parameters) {
    std::vector<std::string> arguments;
    for (const auto& argument : OpenCommandFor(file, parameters)) arguments.push_back(ToUtf8(argument));
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    // posix_spawnp searches PATH when argv[0] has no slash and returns its error directly rather
    // than in errno; the child inherits this process's environment.
    const int error = ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error != 0) return {RunOutcome::NotStarted, error};
    return WaitForExit(pid);
}

}  // namespace BramwickPlatform

/*
 * Opens a path or address by starting the opener program with the target as its one argument,
 * without a shell, and waiting up to ShellOpenWaitLimit for it to end. The way the wait ends and
 * the exit status decide the result.
 */
#include "Platform/Shell/ShellOpen.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/Kernel/Utf.h"

namespace Platform {

namespace {

std::string OpenerProgram() {
    const char* program = std::getenv("ORVO_SHELL_OPENER");
    // An unset or empty ORVO_SHELL_OPENER falls back to xdg-open.
    return (program != nullptr && program[0] != '\0') ? program : "xdg-open";
}

// A scheme is one or more characters before the first colon: a letter first, then letters, digits,
// '+', '-' or '.'. So "mailto:x" has one and "-x:y" does not.
bool HasUrlScheme(std::string_view target) {
    const size_t colon = target.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return false;
    }
    for (size_t i = 0; i < colon; ++i) {
        const char c = target[i];
        const bool schemeCharacter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                     (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
        if (!schemeCharacter) {
            return false;
        }
    }
    return true;
}

// A file named like an option must reach the opener as a file, not be read as one of its options.
std::string AsOpenerArgument(std::string_view target) {
    // Needs a non-empty target, which ShellOpen checks first; "-h" becomes "./-h", while "-x:y"
    // also gets the prefix because it has no scheme.
    if (target.front() == '-' && !HasUrlScheme(target)) {
        return "./" + std::string(target);
    }
    return std::string(target);
}

}  // namespace

ORVORESULT ShellOpen(std::string_view target, const PumpCallback& pump) {
    if (target.empty()) {
        return E_FAIL;
    }
    const std::vector<std::string> arguments{OpenerProgram(), AsOpenerArgument(target)};
    Process opener;
    if (FAILED(opener.Start(arguments))) {
        return E_FAIL;
    }
    int exitCode = -1;
    const ORVORESULT waited = opener.Wait(exitCode, pump, ShellOpenWaitLimit);
    // S_FALSE from Wait counts as success; otherwise only S_OK with exit code 0 does.
    if (waited == S_FALSE) {
        return S_OK;
    }
    return (waited == S_OK && exitCode == 0) ? S_OK : E_FAIL;
}

ORVORESULT ShellOpen(std::u16string_view target, const PumpCallback& pump) {
    return ShellOpen(std::string_view(Utf16ToUtf8(target)), pump);
}

}  // namespace Platform

/*
 * Writes the demo's report lines, flushing each one, and turns a key parameter into a line: a
 * virtual key with its direction, otherwise a character code.
 */
#include "KeyReporting.h"

#include <cstdarg>
#include <cstdio>

namespace Orvo::ShellDemo {

void Report(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void ReportKey(const ConstRCPtr<LKeyParam>& key) {
    if (!key) {
        return;
    }
    const KeyCode& code = key->keyCode;
    if (code.IsVirtualKey()) {
        // The direction comes from the KEYCODE_DOWN bit; a null key or a none code writes nothing.
        Report("key %s %d", (code.code & KEYCODE_DOWN) != 0 ? "down" : "up", code.GetVirtualKey());
    } else if (!code.IsNone()) {
        Report("char %d", static_cast<int>(code.GetCharacter()));
    }
}

}  // namespace Orvo::ShellDemo

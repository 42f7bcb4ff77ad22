#pragma once
// Hands a document path or a web address to the desktop's opener (xdg-open), started without a shell.
// The environment variable ORVO_SHELL_OPENER names another opener program (tests put a recording
// stand-in there).
#include <chrono>
#include <string_view>

#include "Platform/Kernel/Process.h"
#include "Platform/Kernel/Types.h"

namespace Platform {

// How long ShellOpen waits for the opener's verdict. Some openers stay until the opened program ends;
// one still running then has found a handler and counts as success.
constexpr std::chrono::milliseconds ShellOpenWaitLimit{5000};

// S_OK when the opener accepted the target, E_FAIL when the opener is missing, cannot start or reports
// a failure (no handler, missing file), and for an empty target. pump is called while waiting.
ORVORESULT ShellOpen(std::string_view target, const PumpCallback& pump = {});
ORVORESULT ShellOpen(std::u16string_view target, const PumpCallback& pump = {});

}  // namespace Platform

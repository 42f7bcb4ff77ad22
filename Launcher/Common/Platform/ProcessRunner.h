#pragma once
// Starts a program or opens a document and waits for it: the stand-in for the shell's "open"
// verb. Programs are found on PATH and started with posix_spawnp, never through a shell; a
// ".msi" package is opened as `msiexec /i "<path>"`, as its handler on Windows does.
#include "Launcher/Common/Platform/LauncherPlatform.h"

namespace BramwickPlatform {

RunResult OpenDocumentAndWait(const std::u16string& file, const std::u16string& parameters);

// The argument vector OpenDocumentAndWait starts (program first).
std::vector<std::u16string> OpenCommandFor(const std::u16string& file, const std::u16string& parameters);

}  // namespace BramwickPlatform

#pragma once
// The running processes, read from /proc, and their termination: the process snapshot and
// TerminateProcess of Windows.
#include "Launcher/Common/Platform/LauncherPlatform.h"

namespace BramwickPlatform {

std::vector<ProcessEntry> ReadProcessList();

// Ends the process at once; false when it cannot be signalled (it is then passed over).
bool KillProcess(int32_t processId);

}  // namespace BramwickPlatform

#pragma once
// What the launcher asks about the machine: whether it is 64-bit (the `uname` machine name) and
// fresh UUIDs for per-run folder names.
#include "Launcher/Common/Platform/LauncherPlatform.h"

namespace BramwickPlatform {

Wow64Answer QueryMachineIs64Bit();

// Whether a `uname` machine name is a 64-bit architecture.
bool MachineNameIs64Bit(std::string_view machine);

// A random (version 4) UUID in its 36-character lower-case hyphenated form.
TextResult CreateUuidText();

}  // namespace BramwickPlatform

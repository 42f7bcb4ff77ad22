#pragma once
// The temporary folder ($TMPDIR, else /tmp) and the common application-data folder
// ($XDG_DATA_HOME, else ~/.local/share). Both come back ending with the separator. A variable
// holding a relative path is ignored, as an unset one is.
#include "Launcher/Common/Platform/LauncherPlatform.h"

namespace BramwickPlatform {

TextResult TemporaryFolder();
TextResult CommonApplicationDataFolder();

}  // namespace BramwickPlatform

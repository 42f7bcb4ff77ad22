#pragma once
// The registry stand-in, read only: the keys that exist are listed in text files, one key path a
// line ("Software\Microsoft\...", backslashes as on Windows), in
//   <common application data>/Corvex/Registry/<ROOT>.keys      the 64-bit view
//   <common application data>/Corvex/Registry/<ROOT>.32.keys   the view of 32-bit programs
// with <ROOT> one of HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS.
// A key exists when it is listed or is the parent of a listed key; names compare without regard
// to the case of A to Z, as the registry's do. Installers that register products write these files.
#include "Launcher/Common/Platform/LauncherPlatform.h"

namespace BramwickPlatform {

bool RegistryKeyIsListed(RegistryRoot root, std::u16string_view subkey, bool use64BitView);

// The file that lists the keys of one root and view.
TextResult RegistryListFile(RegistryRoot root, bool use64BitView);

}  // namespace BramwickPlatform

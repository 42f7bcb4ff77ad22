#pragma once
// Whether a registry key opens for reading. Root index 0 is HKEY_CLASSES_ROOT, 1 HKEY_CURRENT_USER,
// 2 HKEY_LOCAL_MACHINE, 3 HKEY_USERS; any other index opens nothing.
#include "Launcher/Common/Platform/LauncherPlatform.h"

bool RegistryKeyExists(int32_t rootIndex, std::u16string_view subkey, bool use64BitView,
                       BramwickPlatform::ILauncherPlatform& platform);

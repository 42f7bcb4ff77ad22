/*
 * Maps a root index to its registry root through a fixed table and asks the platform to open the
 * subkey. An index outside 0 to 3 returns false before the table is read.
 */
#include "Launcher/Common/RegistryKeyExists.h"

bool RegistryKeyExists(int32_t rootIndex, std::u16string_view subkey, bool use64BitView,
                       BramwickPlatform::ILauncherPlatform& platform) {
    using BramwickPlatform::RegistryRoot;
    static constexpr RegistryRoot kRoots[] = {RegistryRoot::ClassesRoot, RegistryRoot::CurrentUser,
                                              RegistryRoot::LocalMachine, RegistryRoot::Users};
    if (rootIndex < 0 || rootIndex >= 4) return false;
    return platform.OpenRegistryKey(kRoots[rootIndex], subkey, use64BitView);
}

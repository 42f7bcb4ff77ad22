#include "Launcher/Common/Platform/KnownFolders.h"

#include "Launcher/Common/Platform/LauncherText.h"

#include <cerrno>
#include <cstdlib>

namespace BramwickPlatform {
namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// A folder from the environment; a relative value counts as unset, since it would name a different
// folder for every current folder the program is started from.
std::string FolderFromEnvironment(const char* name) {
    std::string folder = Environment(name);
    return folder.starts_with('/') ? folder : std::string();
}

TextResult AsFolder(std::string path) {
    if (path.empty()) return {ENOENT, {}};
    if (path.back() != '/') path += '/';
    return {0, ToUtf16(path)};
}

}  // namespace

TextResult TemporaryFolder() {
    const std::string folder = FolderFromEnvironment("TMPDIR");
    return AsFolder(folder.empty() ? std::string("/tmp") : folder);
}

TextResult CommonApplicationDataFolder() {
    const std::string data = FolderFromEnvironment("XDG_DATA_HOME");
    if (!data.empty()) return AsFolder(data);
    const std::string home = Environment("HOME");
    if (home.empty()) return {ENOENT, {}};
    return AsFolder(home + "/.local/share");
}

}  // namespace BramwickPlatform

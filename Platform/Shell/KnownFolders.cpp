/*
 * Finds the user's standard folders from environment variables, falling back to the password
 * database for home and to fixed names below home for the rest. AbsoluteFromEnvironment lets only
 * values starting with '/' through, so an unset, empty or relative variable counts as missing. An
 * empty path result means the folder is unknown.
 */
#include "Platform/Shell/KnownFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

namespace Platform {

namespace {

std::filesystem::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') {
        return {};
    }
    return value;
}

std::filesystem::path HomeFromPasswordDatabase() {
    // sysconf gives -1 when the system sets no limit; 16384 bytes is used then.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r reports a missing entry as success with found null, so both that and an error
    // mean no home.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr || found->pw_dir[0] != '/') {
        return {};
    }
    return found->pw_dir;
}

// The folder named by the variable, else the fallback below home; created when missing, as the
// Windows folder services do when asked to create. Creation failures show later, when the folder is used.
std::filesystem::path UserFolder(const char* variable, const char* belowHome) {
    // With XDG_CONFIG_HOME unset and HOME=/home/u, the result is /home/u/.config, created if
    // absent.
    std::filesystem::path folder = AbsoluteFromEnvironment(variable);
    if (folder.empty()) {
        const std::filesystem::path home = GetHomeFolder();
        // With no home, nothing is created and the folder stays unknown.
        if (home.empty()) {
            return {};
        }
        folder = home / belowHome;
    }
    std::error_code ignored;
    // Failure is ignored here, and an existing folder is no error.
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

}  // namespace

std::filesystem::path GetHomeFolder() {
    std::filesystem::path home = AbsoluteFromEnvironment("HOME");
    return home.empty() ? HomeFromPasswordDatabase() : home;
}

std::filesystem::path GetCommonAppDataFolder() { return UserFolder("XDG_DATA_HOME", ".local/share"); }

std::filesystem::path GetLocalAppDataFolder() { return UserFolder("XDG_CONFIG_HOME", ".config"); }

std::filesystem::path GetDocumentsFolder() { return UserFolder("XDG_DOCUMENTS_DIR", "Documents"); }

std::filesystem::path GetTempFolder() {
    std::filesystem::path folder = AbsoluteFromEnvironment("TMPDIR");
    return folder.empty() ? std::filesystem::path("/tmp") : folder;
}

std::filesystem::path GetProgramFile() {
    std::error_code error;
    // If the link cannot be read the result is empty, which also makes GetProgramFolder empty.
    std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : file;
}

std::filesystem::path GetProgramFolder() { return GetProgramFile().parent_path(); }

}  // namespace Platform

#include "Launcher/Common/Platform/FileSystem.h"

#include "Launcher/Common/Platform/LauncherText.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace BramwickPlatform {
namespace {

// A failing call with errno still 0 must not read as success.
int32_t LastError() { return errno != 0 ? errno : ERROR_GEN_FAILURE; }

// Writes next to the target under a unique name and renames it over the target on Close, so an
// interrupted extraction never leaves a truncated file under the target's name.
class AtomicOutputFile final : public IOutputFile {
public:
    AtomicOutputFile(int descriptor, std::string temporary, std::string target, bool executable)
        : m_descriptor(descriptor), m_temporary(std::move(temporary)), m_target(std::move(target)),
          m_executable(executable) {}

    ~AtomicOutputFile() override {
        if (m_descriptor < 0) return;
        ::close(m_descriptor);
        ::unlink(m_temporary.c_str());
    }

    int32_t Write(std::span<const uint8_t> bytes) override {
        while (!bytes.empty()) {
            errno = 0;
            const ssize_t written = ::write(m_descriptor, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return LastError();
            bytes = bytes.subspan(static_cast<size_t>(written));
        }
        return 0;
    }

    int32_t Close() override {
        errno = 0;
        const mode_t mode = m_executable ? 0755 : 0644;
        if (::fchmod(m_descriptor, mode) != 0 || ::fsync(m_descriptor) != 0) return LastError();
        const int descriptor = m_descriptor;
        m_descriptor = -1;
        if (::close(descriptor) != 0 || ::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
            const int32_t error = LastError();
            ::unlink(m_temporary.c_str());
            return error;
        }
        return 0;
    }

private:
    int m_descriptor;
    std::string m_temporary;
    std::string m_target;
    bool m_executable;
};

}  // namespace

int32_t MakeFolder(const std::u16string& path) {
    errno = 0;
    // The per-run folder holds programs about to run elevated: nobody else may write into it.
    return ::mkdir(ToUtf8(path).c_str(), 0700) == 0 ? 0 : LastError();
}

int32_t MakeFolderTree(const std::u16string& path) {
    const std::filesystem::path folder(ToUtf8(path));
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return ERROR_ALREADY_EXISTS;
    std::filesystem::create_directories(folder, error);
    if (error) return error.value() != 0 ? error.value() : ERROR_GEN_FAILURE;
    return 0;
}

int32_t OpenOutputFile(const std::u16string& path, bool executable, std::unique_ptr<IOutputFile>& file) {
    const std::string target = ToUtf8(path);
    // The rename on Close cannot replace a folder; refuse it now, where creating the file fails.
    struct stat existing {};
    if (::lstat(target.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) return EISDIR;
    std::string temporary = target + ".XXXXXX";
    errno = 0;
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) return LastError();
    file = std::make_unique<AtomicOutputFile>(descriptor, temporary, target, executable);
    return 0;
}

std::optional<std::vector<std::u16string>> ListFolderEntries(const std::u16string& path) {
    DIR* folder = ::opendir(ToUtf8(path).c_str());
    if (!folder) return std::nullopt;
    std::vector<std::u16string> names;
    while (const dirent* entry = ::readdir(folder)) names.push_back(ToUtf16(entry->d_name));
    ::closedir(folder);
    return names;
}

bool DeleteOneFile(const std::u16string& path) { return ::unlink(ToUtf8(path).c_str()) == 0; }

bool RemoveEmptyFolder(const std::u16string& path) { return ::rmdir(ToUtf8(path).c_str()) == 0; }

}  // namespace BramwickPlatform

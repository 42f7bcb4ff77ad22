#include "Launcher/Common/Platform/ProcessList.h"

#include "Launcher/Common/Platform/LauncherText.h"

#include <csignal>
#include <filesystem>
#include <fstream>

namespace BramwickPlatform {
namespace {

std::optional<int32_t> ProcessIdOf(const std::string& name) {
    if (name.empty() || name.size() > 9) return std::nullopt;
    int32_t id = 0;
    for (char c : name) {
        if (c < '0' || c > '9') return std::nullopt;
        id = id * 10 + (c - '0');
    }
    return id;
}

// What the kernel appends to the link of a process whose program file was deleted or replaced
// since it started, as an uninstaller does to the programs it removes.
constexpr std::string_view kDeletedSuffix = " (deleted)";

// The executable's file name; /proc's "comm" is cut at 15 bytes, so the link to the executable
// comes first and "comm" is only the fallback for processes whose link cannot be read.
std::string ExecutableNameOf(const std::filesystem::path& folder) {
    std::error_code error;
    const auto target = std::filesystem::read_symlink(folder / "exe", error);
    if (!error && target.has_filename()) {
        std::string name = target.filename().string();
        if (name.size() > kDeletedSuffix.size() && name.ends_with(kDeletedSuffix)) {
            name.resize(name.size() - kDeletedSuffix.size());
        }
        return name;
    }
    std::ifstream comm(folder / "comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

}  // namespace

std::vector<ProcessEntry> ReadProcessList() {
    std::vector<ProcessEntry> processes;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const auto id = ProcessIdOf(entry.path().filename().string());
        if (!id) continue;
        const std::string name = ExecutableNameOf(entry.path());
        if (!name.empty()) processes.push_back({*id, ToUtf16(name)});
    }
    return processes;
}

bool KillProcess(int32_t processId) {
    return processId > 0 && ::kill(processId, SIGKILL) == 0;
}

}  // namespace BramwickPlatform

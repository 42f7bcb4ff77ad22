/*
 * Implements every ILauncherPlatform call on Linux by forwarding it to one free function in the
 * file for its concern: folders, files, processes, machine facts, embedded resources, the key
 * lists and the yes/no box. The class keeps no state of its own, so its calls need no particular
 * order and one object can serve the whole run. Standard output is flushed after each Print and
 * again before the process ends.
 */
#include "Launcher/Common/Platform/LinuxLauncherPlatform.h"

#include "Launcher/Common/Platform/EmbeddedResources.h"
#include "Launcher/Common/Platform/FileSystem.h"
#include "Launcher/Common/Platform/KnownFolders.h"
#include "Launcher/Common/Platform/MachineInfo.h"
#include "Launcher/Common/Platform/ProcessList.h"
#include "Launcher/Common/Platform/ProcessRunner.h"
#include "Launcher/Common/Platform/RegistryStore.h"
#include "Launcher/Common/Platform/YesNoMessageBox.h"

#include <cstdio>
#include <unistd.h>

namespace BramwickPlatform {

Wow64Answer LinuxLauncherPlatform::QueryWow64() { return QueryMachineIs64Bit(); }

void LinuxLauncherPlatform::EndProcess(int32_t exitCode) {
    // _exit skips the stdio flushing that exit would do, so text still buffered in stdout would be
    // lost without this line.
    std::fflush(stdout);
    ::_exit(exitCode);  // at once: no clean-up runs, as with ExitProcess on Windows
}

void LinuxLauncherPlatform::Print(std::string_view utf8) {
    // The size is passed explicitly, so the text needs no terminating NUL and any NUL inside it is
    // written too. The flush puts it out before a later EndProcess or a started program writes.
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
}

ResourceLookup LinuxLauncherPlatform::FindResource(std::u16string_view name, std::u16string_view type) {
    return FindEmbeddedResource(name, type);
}

std::optional<std::u16string> LinuxLauncherPlatform::LoadString(uint32_t id) { return LoadEmbeddedString(id); }

TextResult LinuxLauncherPlatform::TempPath() { return TemporaryFolder(); }

TextResult LinuxLauncherPlatform::CommonAppDataPath() { return CommonApplicationDataFolder(); }

TextResult LinuxLauncherPlatform::NewUuidText() { return CreateUuidText(); }

int32_t LinuxLauncherPlatform::CreateFolder(const std::u16string& path) { return MakeFolder(path); }

int32_t LinuxLauncherPlatform::CreateFolderTree(const std::u16string& path) { return MakeFolderTree(path); }

int32_t LinuxLauncherPlatform::CreateOutputFile(const std::u16string& path, bool executable,
                                                std::unique_ptr<IOutputFile>& file) {
    return OpenOutputFile(path, executable, file);
}

std::optional<std::vector<std::u16string>> LinuxLauncherPlatform::ListFolder(const std::u16string& path) {
    return ListFolderEntries(path);
}

bool LinuxLauncherPlatform::DeleteFile(const std::u16string& path) { return DeleteOneFile(path); }

bool LinuxLauncherPlatform::RemoveFolder(const std::u16string& path) { return RemoveEmptyFolder(path); }

RunResult LinuxLauncherPlatform::OpenAndWait(const std::u16string& file, const std::u16string& parameters) {
    return OpenDocumentAndWait(file, parameters);
}

std::vector<ProcessEntry> LinuxLauncherPlatform::SnapshotProcesses() { return ReadProcessList(); }

// The exit code is dropped because SIGKILL sets none. The result is false for a process id of zero
// or below, or for one that cannot be signalled.
bool LinuxLauncherPlatform::TerminateProcess(int32_t processId, int32_t) { return KillProcess(processId); }

int32_t LinuxLauncherPlatform::AskYesNo(const std::u16string& text, const std::u16string& caption) {
    return ShowYesNoMessageBox(text, caption);
}

bool LinuxLauncherPlatform::OpenRegistryKey(RegistryRoot root, std::u16string_view subkey, bool use64BitView) {
    return RegistryKeyIsListed(root, subkey, use64BitView);
}

}  // namespace BramwickPlatform

/*
 * Declares the Linux implementation of ILauncherPlatform, overriding every one of its pure virtual
 * methods so the class can be instantiated. Each definition forwards to one free function and
 * keeps nothing between calls.
 */
#pragma once
// The launcher's services on Linux; each one lives in the file named after its concern.
#include "Launcher/Common/Platform/LauncherPlatform.h"

namespace BramwickPlatform {

// final forbids deriving from this class; a test double derives from ILauncherPlatform instead.
class LinuxLauncherPlatform final : public ILauncherPlatform {
public:
    Wow64Answer QueryWow64() override;
    // Really ends the process through _exit, after flushing standard output.
    void EndProcess(int32_t exitCode) override;
    void Print(std::string_view utf8) override;
    ResourceLookup FindResource(std::u16string_view name, std::u16string_view type) override;
    std::optional<std::u16string> LoadString(uint32_t id) override;
    TextResult TempPath() override;
    TextResult CommonAppDataPath() override;
    TextResult NewUuidText() override;
    int32_t CreateFolder(const std::u16string& path) override;
    int32_t CreateFolderTree(const std::u16string& path) override;
    int32_t CreateOutputFile(const std::u16string& path, bool executable,
                             std::unique_ptr<IOutputFile>& file) override;
    std::optional<std::vector<std::u16string>> ListFolder(const std::u16string& path) override;
    bool DeleteFile(const std::u16string& path) override;
    bool RemoveFolder(const std::u16string& path) override;
    RunResult OpenAndWait(const std::u16string& file, const std::u16string& parameters) override;
    std::vector<ProcessEntry> SnapshotProcesses() override;
    // The exit code is accepted for the interface, but the process is ended with SIGKILL, which
    // carries none.
    bool TerminateProcess(int32_t processId, int32_t exitCode) override;
    int32_t AskYesNo(const std::u16string& text, const std::u16string& caption) override;
    bool OpenRegistryKey(RegistryRoot root, std::u16string_view subkey, bool use64BitView) override;
};

}  // namespace BramwickPlatform

#pragma once
// The setup launcher's application object. Its whole run happens in InitInstance: read the
// switches, find out whether the machine is 64-bit, optionally remove an earlier installation,
// run the run-time installers that fit, end listed processes, uninstall listed products, then
// write the matching installer package and hand it to msiexec (or open it), waiting for every
// program it starts.
#include "Launcher/Common/BramwickLists.h"
#include "Launcher/Common/Platform/LauncherPlatform.h"
#include "Launcher/Common/Platform/WinApp.h"

#include <memory>
#include <string>

class CBramwick : public CWinApp {
public:
    explicit CBramwick(BramwickPlatform::ILauncherPlatform& platform,
                       BramwickLists lists = BramwickLists::Shipped());

    // The whole run; always false, so the application ends without a message loop.
    bool InitInstance() override;

    // Fills m_strMsiArgs from the "quiet" and "msiargs" switches; the last one wins.
    void ParseCommandLine();
    // Runs the x86 run-time installer, and the x64 one as well on a 64-bit machine.
    int32_t InstallVCRuntimes();
    // Creates the folder for a file (the per-run folder or the installers folder) and the file.
    int32_t CreateTargetFile(std::u16string_view fileName, bool inTempFolder,
                             std::unique_ptr<BramwickPlatform::IOutputFile>& file, std::u16string& path);
    // Writes one of the program's resources to a new file; path receives where.
    int32_t ExtractResourceToFile(std::u16string_view name, std::u16string_view type,
                                  std::u16string_view fileName, bool inTempFolder, std::u16string& path);
    // Starts a program or opens a document and waits for it: its exit code, the start's error
    // code, or -1 when it cannot be waited for.
    int32_t RunAndWait(const std::u16string& path, const std::u16string& parameters);
    int32_t ExtractAndRun(std::u16string_view name, std::u16string_view fileName,
                          const std::u16string& parameters);
    // Uninstalls the listed products that are installed; returns how many uninstalls failed.
    int32_t UninstallListedProducts();
    // Writes the package into the installers folder and installs it.
    int32_t InstallMsi(std::u16string_view name);
    void RemoveTempFolder();

    std::u16string m_strTempFolder;  // ends with the separator; empty until the first extraction into it
    bool m_bWow64 = false;
    std::u16string m_strMsiArgs;

private:
    bool HasResource(std::u16string_view name, std::u16string_view type);
    bool RemovalConfirmed();
    int32_t RunLegacyUninstallers();
    void EndListedProcesses();
    int32_t PrepareTempFolder(std::u16string& path);
    int32_t CreateRunFolder(const std::u16string& tempPath);
    int32_t PrepareInstallersFolder(std::u16string& path);
    void PrintFailure(const char* what, int32_t code);

    BramwickPlatform::ILauncherPlatform& m_platform;
    BramwickLists m_lists;
};

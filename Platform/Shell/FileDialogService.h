#pragma once
// The file dialogs, shown by our own small GTK3 dialog program run as a separate process, so that the
// program itself links no GTK and keeps its own event loop going while the dialog is up. A dialog belongs to the
// window that dialogs belong to now (GetDialogOwner): it opens over it, about its size.
//
// The environment variable ORVO_DIALOG_PROGRAM names the dialog program; without it, "orvo-file-dialog"
// next to the running executable is used, else "orvo-file-dialog" on PATH.
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Shell/FileDialogProtocol.h"
#include "Platform/Shell/IFileDialogService.h"

namespace Platform {

// The environment that starts the dialog program at the program's own scale (dpi; 96 is 1): GTK's whole window
// scale and the text scale for the rest. GTK draws its text at toolkitTextDpi already (the desktop's Xft.dpi),
// which the text scale takes into account.
std::vector<std::string> DesktopScaleEnvironment(int dpi, int toolkitTextDpi = 96);

class FileDialogService final : public IFileDialogService {
public:
    FileDialogResult ShowOpen(const FileDialogRequest& request, const PumpCallback& pump) override;
    FileDialogResult ShowSave(const FileDialogRequest& request, const PumpCallback& pump) override;
    FileDialogResult ChooseFolder(const FileDialogRequest& request, const PumpCallback& pump) override;

    // The dialog program that the next dialog will run.
    static std::string DialogProgram();

private:
    static FileDialogResult Run(const FileDialogArguments& arguments, const PumpCallback& pump);
};

}  // namespace Platform

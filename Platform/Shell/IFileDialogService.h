#pragma once
// The system's file-open, file-save and folder dialogs as a service, so that the framework's dialog class
// can run them and tests can answer them. A dialog is modal for the caller, who keeps its own windows
// painted through the pump callback while the dialog is up.
#include <string>
#include <vector>

#include "Platform/Kernel/Process.h"
#include "Platform/Kernel/Utf.h"

namespace Platform {

struct FileDialogRequest {
    std::u16string title;
    std::u16string filter;            // "Text Files (*.txt)|*.txt|All Files (*.*)|*.*", Windows-style
    std::u16string initialFolder;     // where the dialog starts; a folder that does not exist is passed over
    std::u16string defaultName;       // save: the name first proposed (e.g. "Untitled")
    std::u16string defaultExtension;  // save: added to a name chosen without one (".txt" or "txt")
    bool allowMultiple = false;       // open: several files may be chosen
    bool overwritePrompt = true;      // save: ask before choosing an existing file
};

enum class FileDialogStatus {
    Chosen,              // paths holds the choice
    Cancelled,           // the user cancelled, or chose nothing usable as a file-system path
    ProgramUnavailable,  // the dialog could not be shown at all: problem says why
    ProgramFailed,       // the dialog program ended abnormally: problem says how
};

struct FileDialogResult {
    FileDialogStatus status = FileDialogStatus::Cancelled;
    std::vector<std::string> paths;  // absolute UTF-8 paths, when Chosen
    std::string problem;             // UTF-8 text for a message box, when the program was unavailable or failed

    bool IsChosen() const { return status == FileDialogStatus::Chosen; }
    bool IsFailure() const {
        return status == FileDialogStatus::ProgramUnavailable || status == FileDialogStatus::ProgramFailed;
    }
    std::vector<std::u16string> Utf16Paths() const {
        std::vector<std::u16string> wide;
        for (const std::string& path : paths) {
            wide.push_back(Utf8ToUtf16(path));
        }
        return wide;
    }
};

class IFileDialogService {
public:
    virtual ~IFileDialogService() = default;

    // One or (with allowMultiple) several existing files.
    virtual FileDialogResult ShowOpen(const FileDialogRequest& request, const PumpCallback& pump) = 0;
    // One file name in an existing folder; the file itself may not exist yet.
    virtual FileDialogResult ShowSave(const FileDialogRequest& request, const PumpCallback& pump) = 0;
    // One existing folder; only title and initialFolder apply.
    virtual FileDialogResult ChooseFolder(const FileDialogRequest& request, const PumpCallback& pump) = 0;
};

}  // namespace Platform

#include "System/LFileDialog.h"

#include <string>
#include <vector>

#include "Platform/Kernel/Utf.h"
#include "Platform/Window/MessageBoxService.h"
#include "System/FileDialogServiceAccess.h"
#include "Utilities/Storage/FilePaths.h"

namespace Orvo {

namespace {

constexpr char16_t kUntitled[] = u"Untitled";
constexpr char16_t kDialogErrorCaption[] = u"File Dialog Error";
constexpr char16_t kSaveErrorCaption[] = u"File Save Error";

std::u16string ToStd(const WString& text) { return std::u16string(text.View()); }

// The chosen paths, or nothing when the dialog was cancelled, could not be shown (the user is told why),
// or gave something that is not a file-system path.
std::vector<WString> ChosenPaths(const Platform::FileDialogResult& result) {
    if (result.IsFailure()) {
        const std::u16string problem = Platform::Utf8ToUtf16(result.problem);
        Platform::GetMessageBoxService().Show(nullptr, problem, kDialogErrorCaption,
                                              Platform::MB_OK | Platform::MB_ICONERROR);
        return {};
    }
    if (!result.IsChosen() || result.paths.empty()) {
        return {};
    }
    std::vector<WString> paths;
    for (const std::u16string& path : result.Utf16Paths()) {
        if (path.empty() || path.front() != kPathSeparator) {
            return {};
        }
        paths.emplace_back(std::u16string_view(path));
    }
    return paths;
}

// The folder when it exists, else its nearest existing parent; empty when there is none.
WString NearestExistingFolder(const WString& folder) {
    WString candidate = folder;
    while (!candidate.IsEmpty() && !DirectoryExists(candidate)) {
        const WString parent = GetFolderPart(candidate);
        if (parent == candidate) {
            return WString();
        }
        candidate = parent;
    }
    return candidate;
}

}  // namespace

struct LFileDialog::DialogRecord {
    WString filePath;           // chosen by the last open or save dialog
    WString fileTitle;          // its name part
    WString initialFolder;      // where the open and save dialogs start
    StringArray chosenFiles;    // chosen by the last open dialog with multiple selection
    WString chosenFolder;       // chosen by the last folder dialog
    WString browseStartFolder;  // where the folder dialog starts
};

LFileDialog::LFileDialog(const WString& initialFolder) : m_record(std::make_unique<DialogRecord>()) {
    m_record->initialFolder = initialFolder;
    m_record->browseStartFolder = initialFolder;
}

LFileDialog::~LFileDialog() = default;

ORVORESULT LFileDialog::ShowOpenDialog(const WString& filter, const WString& defaultExtension, const WString& title,
                                       bool allowMultipleSelection) {
    DialogRecord& record = *m_record;
    record.filePath.Clear();
    record.fileTitle.Clear();
    record.chosenFiles.RemoveAll();

    Platform::FileDialogRequest request;
    request.title = ToStd(title);
    request.filter = ToStd(filter);
    request.initialFolder = ToStd(record.initialFolder);
    request.defaultExtension = ToStd(defaultExtension);
    request.allowMultiple = allowMultipleSelection;
    const std::vector<WString> paths = ChosenPaths(GetFileDialogService().ShowOpen(request, GetDialogPump()));
    if (paths.empty() || (!allowMultipleSelection && paths.size() != 1)) {
        return E_FAIL;
    }
    if (allowMultipleSelection) {
        for (const WString& path : paths) {
            record.chosenFiles.Add(path);
        }
    }
    record.initialFolder = GetFolderPart(paths.front());
    // Several files are told by their folder; one file, also with multiple selection, by its full path.
    record.filePath = paths.size() == 1 ? paths.front() : record.initialFolder;
    record.fileTitle = paths.size() == 1 ? GetFileNamePart(paths.front()) : WString();
    return S_OK;
}

ORVORESULT LFileDialog::ShowSaveDialog(const WString& filter, const WString& defaultExtension, const WString& title,
                                       int32_t maximumNameLength) {
    if (maximumNameLength == 0) {
        return E_INVALIDARG;
    }
    DialogRecord& record = *m_record;
    record.filePath = kUntitled;
    record.fileTitle = kUntitled;

    Platform::FileDialogRequest request;
    request.title = ToStd(title);
    request.filter = ToStd(filter);
    request.initialFolder = ToStd(record.initialFolder);
    request.defaultName = kUntitled;
    request.defaultExtension = ToStd(defaultExtension);
    request.overwritePrompt = true;
    const std::vector<WString> paths = ChosenPaths(GetFileDialogService().ShowSave(request, GetDialogPump()));
    if (paths.size() != 1) {
        return E_FAIL;
    }
    record.filePath = paths.front();
    record.fileTitle = GetFileNamePart(record.filePath);
    if (maximumNameLength > 0 && record.fileTitle.GetLength() > static_cast<uint32_t>(maximumNameLength)) {
        const std::u16string text = u"The file length is larger than the maximum limit of " +
                                    Platform::Utf8ToUtf16(std::to_string(maximumNameLength)) + u" characters ";
        Platform::GetMessageBoxService().Show(nullptr, text, kSaveErrorCaption, Platform::MB_ICONERROR);
        return E_FAIL;
    }
    record.initialFolder = GetFolderPart(record.filePath);
    return S_OK;
}

ORVORESULT LFileDialog::BrowseForFolder(const WString& title, void*) {
    DialogRecord& record = *m_record;
    Platform::FileDialogRequest request;
    request.title = ToStd(title);
    // A folder that was deleted meanwhile: its nearest parent is where the user last was.
    const WString start = NearestExistingFolder(record.browseStartFolder);
    if (!start.IsEmpty()) {
        request.initialFolder = ToStd(start);
    }
    const std::vector<WString> paths = ChosenPaths(GetFileDialogService().ChooseFolder(request, GetDialogPump()));
    if (paths.size() != 1) {
        return E_FAIL;
    }
    record.chosenFolder = paths.front();
    record.browseStartFolder = paths.front();
    return S_OK;
}

WString LFileDialog::GetFilePath() const { return m_record->filePath; }

WString LFileDialog::GetFolderPath() const { return m_record->chosenFolder; }

const StringArray& LFileDialog::GetChosenFiles() const { return m_record->chosenFiles; }

}  // namespace Orvo

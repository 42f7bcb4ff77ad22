// The main control's file list: accepting a drag, importing the dropped files, removing rows.
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

#include "Application/ControlShellServices.h"
#include "Application/FrameworkApp.h"
#include "Application/RootWindow.h"
#include "Controls/Button.h"
#include "Controls/CheckedListBox.h"
#include "Controls/MultiColumnListBox.h"
#include "Notification/IndexedDataParam.h"
#include "Panel/Engine/ApplicationSampleConverter.h"
#include "Panel/UI/ConverterServices.h"
#include "Panel/UI/MainControl.h"
#include "Panel/UI/OutputNameIndex.h"
#include "Platform/Window/MessageBoxService.h"
#include "Utilities/Storage/FilePaths.h"

namespace Orvo {

namespace {

// How long a drop may hold the window while its files are read: a drop from a local disk ends with its rows
// shown, as a drop does on the desktop.
constexpr uint32_t kDropWaitMs = 2000;

// A position or size rounded half away from zero, held to the 32-bit range.
int64_t RoundToPixel(double value) {
    const double rounded = std::round(value);
    if (!(rounded > std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return rounded < std::numeric_limits<int32_t>::max() ? static_cast<int64_t>(rounded)
                                                          : std::numeric_limits<int32_t>::max();
}

bool ContainsAcceptedExtension(const WString& path, const StringArray& extensions) {
    const WString lower = path.ToLower();
    for (int32_t i = 0; i < extensions.GetCount(); ++i) {
        const WString& extension = extensions[static_cast<uint32_t>(i)];
        if (!extension.IsEmpty() && lower.View().find(extension.View()) != std::u16string_view::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

RCPtr<LCheckedListBox> LMainControl::GetRemoveColumn() const {
    return fileList ? RCPtr<LCheckedListBox>(dynamic_cast<LCheckedListBox*>(fileList->GetColumnListBox(0).Get()))
                    : nullptr;
}

RCPtr<LListBox> LMainControl::GetNameColumn() const { return fileList ? fileList->GetColumnListBox(1) : nullptr; }

// ---- Dragging and dropping ----

bool LMainControl::IsCursorOverFileList() const {
    const RCPtr<LRootWindow>& window = GetRootWindowRef();
    if (!window || !fileList) {
        return false;
    }
    const PointL cursor = window->GetCursorPosition();
    // The list's rectangle in the window, whatever panels lie between them.
    const PointD origin = fileList->GetPositionInRoot();
    const RectD& rect = fileList->GetRect();
    const int64_t left = RoundToPixel(origin.x);
    const int64_t top = RoundToPixel(origin.y);
    return left <= cursor.x && cursor.x < left + RoundToPixel(rect.width) && top <= cursor.y &&
           cursor.y < top + RoundToPixel(rect.height);
}

bool LMainControl::CanAcceptFiles(const StringArray& paths) {
    if (!IsCursorOverFileList() || converting || paths.GetCount() == 0) {
        return false;
    }
    IConverterServices* services = GetConverterServices();
    if (services == nullptr) {
        return false;
    }
    const StringArray& extensions = services->GetSupportedExtensions();
    for (int32_t i = 0; i < paths.GetCount(); ++i) {
        if (ContainsAcceptedExtension(paths[static_cast<uint32_t>(i)], extensions)) {
            return true;
        }
    }
    return false;
}

ORVORESULT LMainControl::DropFiles(const StringArray& paths) {
    if (converting) {
        return 1;
    }
    // The files are read on other threads. A drop read at once shows its rows before the drop ends; one
    // from a slow or failing medium shows them when they are measured, and the window answers meanwhile.
    const RCPtr<LNotificationCenter> center = applicationCenter;
    pendingImports.push_back(StartImport(paths, [center] {
        if (center) {
            center->Post(LNotification::Create(NID_SOURCES_MEASURED));
        }
    }));
    if (pendingImports.back()->probe->Wait(kDropWaitMs)) {
        FinishMeasuredImports();
    }
    ShowWhetherReading();
    return 0;
}

void LMainControl::ReportImportErrors(const StringArray& failed) {
    if (failed.GetCount() == 0) {
        return;
    }
    WString text(u"The following files could not be imported:");
    for (int32_t i = 0; i < failed.GetCount(); ++i) {
        text += WString(u"\n");
        text += failed[static_cast<uint32_t>(i)];
    }
    if (LFrameworkApp* app = LFrameworkApp::GetInstance()) {
        app->MessageBox(text, WString(u"Sample Import Error"), Platform::MB_OK | Platform::MB_ICONWARNING);
    }
}

// ---- Importing ----

std::unordered_set<std::u16string> LMainControl::ListedSources() const {
    std::unordered_set<std::u16string> sources;
    for (int32_t row = fileList ? fileList->GetItemCount() - 1 : -1; row >= 0; --row) {
        sources.emplace(fileList->GetItemText(0, row).View());
    }
    return sources;
}

std::unique_ptr<LMainControl::PendingImport> LMainControl::StartImport(const StringArray& paths,
                                                                       SourceProbe::Finished finished) const {
    auto import = std::make_unique<PendingImport>();
    import->paths = paths;
    // Only what may be imported is read: a listed file is refused whatever it holds, and a file dropped
    // twice is read once.
    std::unordered_set<std::u16string> listed = ListedSources();
    std::unordered_map<std::u16string_view, int64_t> first;
    std::vector<WString> measured;
    import->probed.reserve(static_cast<size_t>(paths.GetCount()));
    for (int32_t i = 0; i < paths.GetCount(); ++i) {
        const WString& path = paths[static_cast<uint32_t>(i)];
        if (listed.count(std::u16string(path.View())) != 0) {
            import->probed.push_back(-1);
            continue;
        }
        const auto [found, added] = first.emplace(path.View(), static_cast<int64_t>(measured.size()));
        if (added) {
            measured.push_back(path);
        }
        import->probed.push_back(found->second);
    }
    import->probe = std::make_unique<SourceProbe>(GetApplicationSampleConverter(), std::move(measured),
                                                  std::move(finished));
    return import;
}

void LMainControl::FinishImport(const PendingImport& import, StringArray& failed) {
    if (!fileList) {
        return;
    }
    OutputNameIndex names = IndexListedNames();
    std::unordered_set<std::u16string> sources = ListedSources();
    // The rows go in together, column by column: the table then lays itself out once for the drop.
    const size_t count = static_cast<size_t>(import.paths.GetCount());
    std::vector<std::vector<RCPtr<LTaggableObject>>> columns(2);
    for (std::vector<RCPtr<LTaggableObject>>& column : columns) {
        column.reserve(count);
    }
    sources.reserve(sources.size() + count);
    for (int32_t i = 0; i < import.paths.GetCount(); ++i) {
        const WString& path = import.paths[static_cast<uint32_t>(i)];
        const WString outputName = MakeOutputFileName(GetFileNamePart(path), names);
        const int64_t probed = import.probed[static_cast<size_t>(i)];
        if (probed < 0 && sources.count(std::u16string(path.View())) == 0) {
            // Listed at the drop, and the user removed it since: nothing to add and nothing went wrong.
            continue;
        }
        const uint64_t length = probed < 0 ? 0 : import.probe->GetFrames(static_cast<size_t>(probed));
        if (length == 0 || length > kMaxSourceFrames || !sources.emplace(path.View()).second) {
            failed.Add(path);
            continue;
        }
        names.Add(outputName);
        columns[0].push_back(MakeStringItem(path));
        columns[1].push_back(MakeStringItem(outputName));
    }
    fileList->AppendRows(columns);
}

ORVORESULT LMainControl::ImportFiles(const StringArray& paths, StringArray& failed) {
    failed.RemoveAll();
    if (!fileList) {
        return 0;
    }
    const std::unique_ptr<PendingImport> import = StartImport(paths, nullptr);
    import->probe->Wait(UINT32_MAX);
    FinishImport(*import, failed);
    UpdateButtonsForRows();
    return 0;
}

int LMainControl::OnSourcesMeasured(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    FinishMeasuredImports();
    ShowWhetherReading();
    return 1;
}

void LMainControl::FinishMeasuredImports() {
    // Rows never land in a run or under a question, and a box never opens over another: they wait until the
    // window is at rest again. Drops are finished in the order they came.
    if (converting || preparingRun || reportingImport) {
        return;
    }
    while (!pendingImports.empty() && pendingImports.front()->probe->IsMeasured()) {
        const std::unique_ptr<PendingImport> import = std::move(pendingImports.front());
        pendingImports.pop_front();
        StringArray failed;
        FinishImport(*import, failed);
        UpdateButtonsForRows();
        reportingImport = true;
        ReportImportErrors(failed);
        reportingImport = false;
    }
}

void LMainControl::CancelImports() {
    // Each drop's threads end on their own with the file they are reading; none is waited for.
    pendingImports.clear();
    ShowWhetherReading();
}

bool LMainControl::IsReadingSources() const {
    return measuringRun || std::any_of(pendingImports.begin(), pendingImports.end(),
                                       [](const auto& import) { return !import->probe->IsMeasured(); });
}

void LMainControl::ShowWhetherReading() {
    // The window has no status bar: the wait cursor alone says that files are read. The root window is looked up
    // each time and never kept: it holds this control.
    const bool reading = IsReadingSources();
    const RCPtr<LRootWindow>& window = GetRootWindowRef();
    if (reading == showingWaitCursor || !window) {
        return;
    }
    if (reading) {
        cursorBeforeWait = window->SetCursor(GetApplicationCursor(WString(u"UI_CURSOR_WAIT")));
    } else {
        window->SetCursor(cursorBeforeWait);
    }
    showingWaitCursor = reading;
}

bool LMainControl::WaitForImports(uint32_t milliseconds) const {
    for (const auto& import : pendingImports) {
        if (!import->probe->Wait(milliseconds)) {
            return false;
        }
    }
    return true;
}

void LMainControl::UpdateButtonsForRows() {
    if (!convertButton || !clearButton || !fileList) {
        return;
    }
    if (converting) {
        // Abort stays for the whole run, and the rows it converts cannot be cleared under it.
        convertButton->SetEnabled(true);
        clearButton->SetEnabled(false);
        return;
    }
    const bool rows = fileList->GetItemCount() > 0;
    convertButton->SetEnabled(rows && !abortedRunEnding);
    // Rows may be cleared while an aborted run ends; only converting waits for it.
    clearButton->SetEnabled(rows && IsEnabled(true));
}

// ---- Removing rows ----

int LMainControl::OnItemCheckChange(const ConstRCPtr<LNotificationDistributor>&,
                                    const ConstRCPtr<LNotification>& notification) {
    const auto* change = dynamic_cast<const LIndexedDataWithValueParam*>(notification->payload.Get());
    if (change != nullptr && change->index >= 0 && change->index < fileList->GetItemCount()) {
        // A row that waits in a run leaves the run with it.
        WithdrawJob(fileList->GetItemText(0, change->index));
        fileList->RemoveRow(change->index);
    }
    UpdateButtonsForRows();
    return 1;
}

int LMainControl::OnClearAllClicked(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    // During a run the button is off; a click that reaches here all the same must not take Abort away.
    if (converting) {
        return 1;
    }
    CancelImports();
    fileList->RemoveAllItems();
    clearButton->SetEnabled(false);
    convertButton->SetEnabled(false);
    return 1;
}

}  // namespace Orvo

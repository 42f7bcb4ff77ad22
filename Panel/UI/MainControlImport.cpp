// The main control's file list: accepting a drag, importing the dropped files, removing rows.
#include <cmath>
#include <limits>

#include "Application/FrameworkApp.h"
#include "Application/RootWindow.h"
#include "Controls/Button.h"
#include "Controls/CheckedListBox.h"
#include "Controls/MultiColumnListBox.h"
#include "Notification/IndexedDataParam.h"
#include "Panel/Engine/ApplicationSampleConverter.h"
#include "Panel/UI/ConverterServices.h"
#include "Panel/UI/MainControl.h"
#include "Platform/Window/MessageBoxService.h"
#include "Utilities/Storage/FilePaths.h"

namespace Orvo {

namespace {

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
    StringArray failed;
    const ORVORESULT result = ImportFiles(paths, failed);
    if (failed.GetCount() > 0) {
        WString text(u"The following files could not be imported:");
        for (int32_t i = 0; i < failed.GetCount(); ++i) {
            text += WString(u"\n");
            text += failed[static_cast<uint32_t>(i)];
        }
        if (LFrameworkApp* app = LFrameworkApp::GetInstance()) {
            app->MessageBox(text, WString(u"Sample Import Error"), Platform::MB_OK | Platform::MB_ICONWARNING);
        }
    }
    return result;
}

// ---- Importing ----

uint64_t LMainControl::MeasureSource(const WString& path) const {
    const ConstRCPtr<LSampleFormatAndSampleRateConverter> converter = GetApplicationSampleConverter();
    if (!converter) {
        return 0;
    }
    const int64_t frames = RCPtr<LSampleFormatAndSampleRateConverter>(converter)->GetFullLengthInSamples(path);
    return frames > 0 ? static_cast<uint64_t>(frames) : 0;
}

bool LMainControl::IsListedSource(const WString& path) const { return fileList->FindItem(path, 0, true) >= 0; }

ORVORESULT LMainControl::ImportFiles(const StringArray& paths, StringArray& failed) {
    failed.RemoveAll();
    if (!fileList) {
        return 0;
    }
    for (int32_t i = 0; i < paths.GetCount(); ++i) {
        const WString& path = paths[static_cast<uint32_t>(i)];
        const WString outputName = MakeOutputFileName(GetFileNamePart(path));
        const uint64_t frames = MeasureSource(path);
        if (frames == 0 || frames > kMaxSourceFrames || IsListedSource(path)) {
            failed.Add(path);
            continue;
        }
        fileList->InsertStringRow(fileList->GetItemCount(), {path, outputName});
    }
    UpdateButtonsForRows();
    return 0;
}

void LMainControl::UpdateButtonsForRows() {
    if (!convertButton || !clearButton || !fileList) {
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
    if (change != nullptr && change->index >= 0) {
        fileList->RemoveRow(change->index);
    }
    UpdateButtonsForRows();
    return 1;
}

int LMainControl::OnClearAllClicked(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    fileList->RemoveAllItems();
    clearButton->SetEnabled(false);
    convertButton->SetEnabled(false);
    return 1;
}

}  // namespace Orvo

// The main control's side of a running conversion: the queue's notifications, passed from the worker
// thread to the application center, shown on the UI thread in the file list, the status list and the bar.
#include <algorithm>

#include "Controls/Button.h"
#include "Controls/CheckedListBox.h"
#include "Controls/ListBox.h"
#include "Controls/MultiColumnListBox.h"
#include "Controls/ProgressBar.h"
#include "ObjectBase/Holder.h"
#include "Panel/Engine/ISampleFormatAndSampleRateConverter.h"
#include "Panel/UI/MainControl.h"
#include "Panel/UI/OutputNameIndex.h"
#include "Utilities/Storage/FilePaths.h"

namespace Orvo {

namespace {

WString ConvertingLine(const WString& sourcePath) { return WString(u"Converting File: %s", sourcePath); }

WString ResultLine(const LConversionQueue::ConversionCompletedData& ended) {
    if (ended.result >= 0) {
        return WString(u"File %s succesfully converted to: %s", ended.sourcePath, ended.destinationPath);
    }
    if (ended.result == RESULT_CANCELLED) {
        return WString(u"File %s conversion aborted.", ended.sourcePath);
    }
    return WString(u"Error converting %s to: %s ", ended.sourcePath, ended.destinationPath);
}

}  // namespace

void LMainControl::AddStatusLine(const WString& line) {
    // The newest line stays in view, unless the user has scrolled up to read an older one.
    const int32_t last = statusList->GetItemCount() - 1;
    const bool following = last < statusList->GetTopItemIndex() + statusList->GetFullyVisibleRowCount();
    statusList->AddTextItem(line);
    if (following) {
        statusList->EnsureItemVisible(statusList->GetItemCount() - 1);
    }
}

int LMainControl::OnConversionStarted(const ConstRCPtr<LNotificationDistributor>& sender,
                                      const ConstRCPtr<LNotification>& notification) {
    if (IsFromQueue(sender)) {
        RelayToApplicationCenter(notification);
        return 1;
    }
    using Started = LHolder<LConversionQueue::ConversionStartedData>;
    const auto* started = dynamic_cast<const Started*>(notification->payload.Get());
    if (started == nullptr) {
        return 1;
    }
    const WString& source = started->Get().sourcePath;
    unstartedRunSources.erase(std::u16string(source.View()));
    const bool removedWhenTaken = takenWhileRemoved.erase(std::u16string(source.View())) != 0;
    const int32_t row = fileList->FindItem(source, 0, true);
    if (row >= 0) {
        fileList->RemoveRow(row);
    }
    if (row >= 0 || removedWhenTaken) {
        AddStatusLine(ConvertingLine(source));
    }
    if (measuringRun) {
        measuringRun = false;
        ShowWhetherReading();
    }
    // The time left is estimated from the conversion's own pace, which starts with its first file.
    if (converting && !progressBar->IsEstimating()) {
        progressBar->SetShowTimeRemaining(true);
    }
    return 1;
}

int LMainControl::OnConversionEnded(const ConstRCPtr<LNotificationDistributor>& sender,
                                    const ConstRCPtr<LNotification>& notification) {
    if (IsFromQueue(sender)) {
        RelayToApplicationCenter(notification);
        return 1;
    }
    using Ended = LHolder<LConversionQueue::ConversionCompletedData>;
    if (const auto* ended = dynamic_cast<const Ended*>(notification->payload.Get())) {
        // The file's own "Converting File" line gives way to its result; any other line stays.
        const int32_t last = statusList->GetItemCount() - 1;
        if (last >= 0 && statusList->GetItemText(last) == ConvertingLine(ended->Get().sourcePath)) {
            statusList->RemoveItem(last);
        }
        AddStatusLine(ResultLine(ended->Get()));
        if (ended->Get().result < 0 && ended->Get().result != RESULT_CANCELLED) {
            RestoreFailedRow(ended->Get());
        }
    }
    if (const RCPtr<LCheckedListBox> removeBoxes = GetRemoveColumn()) {
        removeBoxes->SetCheckBoxesReadOnly(false);
    }
    return 1;
}

void LMainControl::RestoreFailedRow(const LConversionQueue::ConversionCompletedData& ended) {
    // The user can convert it again without finding the file and retyping its name.
    if (fileList->FindItem(ended.sourcePath, 0, true) >= 0) {
        return;
    }
    OutputNameIndex names = IndexListedNames();
    const WString name = names.MakeUnique(GetFileNamePart(ended.destinationPath));
    fileList->InsertStringRow(fileList->GetItemCount(), {ended.sourcePath, name});
    UpdateButtonsForRows();
}

void LMainControl::ShowNoRun(double percent) {
    // The time left is about a running run only: beside any other bar it would tell something untrue.
    progressBar->SetShowTimeRemaining(false);
    progressBar->HideTimeRemaining();
    progressBar->ApplyRealValue(percent);
}

void LMainControl::FinishRun() {
    waitingJobs = nullptr;
    measuringRun = false;
    ShowWhetherReading();
    ShowNoRun(100.0);
    converting = false;
    convertButton->SetOn(false);
    convertButton->SetText(convertButton->GetString(WString(u"LABEL")));
    // Failed files are listed again: Clear All must be able to take them away.
    UpdateButtonsForRows();
    FinishMeasuredImports();
}

int LMainControl::OnQueueProgress(const ConstRCPtr<LNotificationDistributor>& sender,
                                  const ConstRCPtr<LNotification>& notification) {
    if (IsFromQueue(sender)) {
        RelayToApplicationCenter(notification);
        return 1;
    }
    const auto* progress = dynamic_cast<const LHolder<double>*>(notification->payload.Get());
    if (!converting || progress == nullptr) {
        return 1;
    }
    // The queue ends an unaborted run with 1.0 once its last file has ended.
    if (progress->Get() >= 1.0) {
        FinishRun();
        return 1;
    }
    progressBar->SetValue(progressBar->RealToNormalizedValue(progress->Get() * 100.0));
    return 1;
}

}  // namespace Orvo

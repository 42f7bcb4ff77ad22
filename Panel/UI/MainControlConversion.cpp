// The main control's convert command: the folder, the checks that refuse a run, the questions about
// existing outputs, starting the worker, abort and the exit question.
#include <optional>
#include <set>

#include "Application/FrameworkApp.h"
#include "Controls/Button.h"
#include "Controls/CheckedListBox.h"
#include "Controls/ListBox.h"
#include "Controls/MultiColumnListBox.h"
#include "Controls/ProgressBar.h"
#include "ObjectBase/Holder.h"
#include "Panel/UI/ConverterServices.h"
#include "Panel/UI/MainControl.h"
#include "Platform/Kernel/FileSystem.h"
#include "Platform/Window/MessageBoxService.h"
#include "System/LFileDialog.h"
#include "System/LIniFileManager.h"
#include "Utilities/Storage/FilePaths.h"
#include "Utilities/Storage/Thread.h"

namespace Orvo {

namespace {

constexpr char16_t kRefusedCaption[] = u"Cannot convert sample.";
// How long the convert command waits for a worker that is finishing its last job.
constexpr uint32_t kWorkerEndWaitMs = 2000;

int32_t AskUser(const WString& text, const WString& caption, uint32_t type) {
    LFrameworkApp* app = LFrameworkApp::GetInstance();
    return app != nullptr ? app->MessageBox(text, caption, type) : 0;
}

// The file at the path as the system knows it, whichever name reaches it.
std::optional<Platform::FileIdentity> IdentityOf(const WString& path) {
    return Platform::GetFileIdentity(path.ToUTF8().GetString());
}

bool IsSameFolder(const WString& a, const WString& b) { return a == b || GetLongPath(a) == GetLongPath(b); }

}  // namespace

// ---- The convert command ----

int LMainControl::OnConvertClicked(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    if (convertButton->IsOn()) {
        // The run goes on while the question is open and may have ended by the answer: then nothing is aborted.
        if (AskAboutRun(WString(u"Are you sure you would like to abort conversion?"), WString(u"Abort Conversion")) &&
            converting) {
            AbortConversion();
        }
        FinishMeasuredImports();
    } else if (!abortedRunEnding) {
        StartConversion();
    }
    return 1;
}

ORVORESULT LMainControl::StartConversion() {
    const ORVORESULT result = RunConvertCommand();
    // Drops that finished while the questions were open show once no run follows them.
    FinishMeasuredImports();
    return result;
}

ORVORESULT LMainControl::RunConvertCommand() {
    statusList->RemoveAllItems();
    ShowNoRun(0.0);
    // From the folder dialog until the run starts, a quit request asks about the run; once the program agreed
    // to exit, nothing starts converting during its shutdown.
    preparingRun = true;
    runAbandoned = false;
    Jobs jobs;
    const ORVORESULT prepared = PrepareJobs(jobs);
    preparingRun = false;
    if (prepared != S_OK) {
        return prepared;
    }
    if (runAbandoned || jobs.GetCount() == 0) {
        return 1;
    }
    EnterConvertingState(jobs);
    // A run that has just finished may still be leaving the worker.
    WaitForWorker(kWorkerEndWaitMs);
    ORVORESULT result = E_FAIL;
    // A cancel is cleared only for a new run, never while the run it was meant for is still going.
    if (!IsWorkerBusy()) {
        RCPtr<LConversionQueue>(queue)->ClearCancel();
        result = StartWorker();
    }
    if (FAILED(result)) {
        // Nothing runs: the window must not wait for a run that never comes.
        LeaveConvertingState();
        AddStatusLine(WString(u"The conversion could not be started."));
    }
    ShowWhetherReading();
    return result;
}

ORVORESULT LMainControl::PrepareJobs(Jobs& jobs) {
    if (folderDialog->BrowseForFolder(WString(u"Select Folder to Save Converted Samples")) < 0 || runAbandoned) {
        return 1;
    }
    const WString folder = folderDialog->GetFolderPath();
    if (LFrameworkApp* app = LFrameworkApp::GetInstance()) {
        const RCPtr<LIniFileManager> settings = app->GetIniFileManager();
        if (IniFileHandle user = app->GetSettingsFile(kUserSettingsFile); settings && user) {
            settings->SetString(user, WString(kLastExportFolderKey), folder);
        }
    }
    jobs = BuildJobs(folder);
    if (RefuseSameFolder(jobs) || RefuseSharedDestinations(jobs)) {
        return E_FAIL;
    }
    ResolveExistingOutputs(jobs);
    return S_OK;
}

ORVORESULT LMainControl::StartWorker() {
    if (!threader) {
        return E_FAIL;
    }
    return threader->Trigger(ConstRCPtr<LThreadWorker>(queue), ConstRCPtr<LRefCountedObject>(waitingJobs), doneEvent,
                             Thread::THREAD_PRIORITY_NORMAL);
}

void LMainControl::WithdrawJob(const WString& sourcePath) {
    if (!waitingJobs) {
        return;
    }
    const std::u16string source(sourcePath.View());
    if (waitingJobs->Withdraw(sourcePath) == 0 && unstartedRunSources.count(source) != 0) {
        // The worker took the file in the instant before: it converts all the same, and the window shows it
        // as it shows every file that started.
        takenWhileRemoved.insert(source);
    }
    unstartedRunSources.erase(source);
}

LMainControl::Jobs LMainControl::BuildJobs(const WString& folder) const {
    Jobs jobs;
    for (int32_t row = fileList->GetItemCount() - 1; row >= 0; --row) {
        LConversionQueue::ThreadWorkerData job;
        job.source.path = fileList->GetItemText(0, row);
        job.destination.path = folder + WString(kPathSeparator) + fileList->GetItemText(1, row);
        job.destination.sampleRate = 44100.0;
        job.destination.bitsPerSample = 16;
        jobs.Add(job);
    }
    return jobs;
}

bool LMainControl::RefuseSameFolder(const Jobs& jobs) {
    // Every path is looked up once, not once for each other job: a run of many files would otherwise wait for
    // tens of thousands of lookups before its first file.
    std::set<Platform::FileIdentity> existingOutputs;
    for (int32_t j = 0; j < jobs.GetCount(); ++j) {
        if (const auto output = IdentityOf(jobs.GetAt(static_cast<uint32_t>(j)).destination.path)) {
            existingOutputs.insert(*output);
        }
    }
    for (int32_t i = 0; i < jobs.GetCount(); ++i) {
        const auto& job = jobs.GetAt(static_cast<uint32_t>(i));
        bool refused = IsSameFolder(GetFolderPart(job.source.path), GetFolderPart(job.destination.path));
        if (!refused && !existingOutputs.empty()) {
            const auto source = IdentityOf(job.source.path);
            refused = source && existingOutputs.count(*source) != 0;
        }
        if (refused) {
            AskUser(WString(u"Files can not be converted into the same folder as their source files.\n"
                            u"Try again with a different folder."),
                    WString(kRefusedCaption), Platform::MB_OK | Platform::MB_ICONERROR);
            return true;
        }
    }
    return false;
}

bool LMainControl::RefuseSharedDestinations(const Jobs& jobs) {
    for (int32_t i = 0; i < jobs.GetCount(); ++i) {
        const WString& destination = jobs.GetAt(static_cast<uint32_t>(i)).destination.path;
        for (int32_t j = i + 1; j < jobs.GetCount(); ++j) {
            if (IsSameOutputName(destination, jobs.GetAt(static_cast<uint32_t>(j)).destination.path)) {
                AskUser(WString(u"Two files would be converted to the same output file:\n%s\n"
                                u"Give one of them another name and try again.",
                                destination),
                        WString(kRefusedCaption), Platform::MB_OK | Platform::MB_ICONERROR);
                return true;
            }
        }
    }
    return false;
}

void LMainControl::ResolveExistingOutputs(Jobs& jobs) {
    IConverterServices::OutputFileExistsAnswer answer;
    for (int32_t i = jobs.GetCount() - 1; i >= 0 && !runAbandoned; --i) {
        const auto& job = jobs.GetAt(static_cast<uint32_t>(i));
        if (!FileExists(job.destination.path)) {
            continue;
        }
        if (!answer.applyToAll) {
            // A question that cannot be shown leaves no earlier answer behind: the file is skipped.
            answer.overwrite = false;
            if (IConverterServices* services = GetConverterServices()) {
                services->AskOutputFileExists(job.destination.path, answer);
            }
        }
        if (!answer.overwrite) {
            AddStatusLine(WString(u"File %s skipped", job.source.path));
            LConversionQueue::ThreadWorkerData skipped;
            jobs.RemoveItem(static_cast<uint32_t>(i), skipped);
        }
    }
}

void LMainControl::EnterConvertingState(const Jobs& jobs) {
    waitingJobs = LConversionQueue::WaitingList::Create(jobs);
    unstartedRunSources.clear();
    takenWhileRemoved.clear();
    for (int32_t i = 0; i < jobs.GetCount(); ++i) {
        unstartedRunSources.emplace(jobs.GetAt(static_cast<uint32_t>(i)).source.path.View());
    }
    measuringRun = true;
    convertButton->SetOn(true);
    convertButton->SetText(WString(u"Abort..."));
    clearButton->SetEnabled(false);
    converting = true;
    if (const RCPtr<LCheckedListBox> removeBoxes = GetRemoveColumn()) {
        removeBoxes->SetCheckBoxesReadOnly(true);
    }
    // Each run is timed on its own, from an empty bar; the estimate starts with the first file, so that reading
    // the sources beforehand does not count as the run's pace.
    ShowNoRun(0.0);
}

void LMainControl::LeaveConvertingState() {
    converting = false;
    measuringRun = false;
    waitingJobs = nullptr;
    ShowNoRun(0.0);
    convertButton->SetOn(false);
    convertButton->SetText(convertButton->GetString(WString(u"LABEL")));
    if (const RCPtr<LCheckedListBox> removeBoxes = GetRemoveColumn()) {
        removeBoxes->SetCheckBoxesReadOnly(false);
    }
    UpdateButtonsForRows();
}

// ---- Abort and exit ----

void LMainControl::AbortConversion() {
    RCPtr<LConversionQueue>(queue)->Cancel();
    if (waitingJobs) {
        waitingJobs->Clear();
        waitingJobs = nullptr;
    }
    converting = false;
    measuringRun = false;
    convertButton->SetOn(false);
    convertButton->SetText(convertButton->GetString(WString(u"LABEL")));
    ShowNoRun(0.0);
    WaitForAbortedRunToEnd();
    UpdateButtonsForRows();
    ShowWhetherReading();
}

void LMainControl::WaitForAbortedRunToEnd() {
    if (!IsWorkerBusy() || abortedRunEnding) {
        return;
    }
    abortedRunEnding = true;
    RegisterForIdle();
}

void LMainControl::ProcessIdle() {
    LControl::ProcessIdle();
    if (abortedRunEnding && !IsWorkerBusy()) {
        abortedRunEnding = false;
        UnregisterForIdle();
        UpdateButtonsForRows();
    }
}

bool LMainControl::AskAboutRun(const WString& text, const WString& caption) {
    // The run may end while the question is open; a drop that finishes then waits for the answer, so that no
    // box opens over the question.
    const bool wasHeld = reportingImport;
    reportingImport = true;
    const bool yes = AskUser(text, caption, Platform::MB_YESNO) == kAnswerYes;
    reportingImport = wasHeld;
    return yes;
}

bool LMainControl::ConfirmExit() {
    if (!converting && !preparingRun) {
        return true;
    }
    // Only an explicit Yes stops the run; a box that fails or is closed keeps it going.
    if (!AskAboutRun(WString(u"Conversion is in process\nAbort and exit application?"),
                     WString(u"Conversion in process"))) {
        FinishMeasuredImports();
        return false;
    }
    if (converting) {
        AbortConversion();
    } else {
        runAbandoned = true;
    }
    return true;
}

}  // namespace Orvo

#pragma once
// LMainControl: the converter's main control, the "mainControl" that fills the main window. It lists the
// dropped audio files in a two-column table (the source path with a box that removes the row, and the
// editable name of the WAV file to write), and converts them into a chosen folder on its worker thread
// through the conversion queue, showing each file in the status list and the whole run in the progress
// bar. Import and output names are in MainControlImport.cpp and MainControlOutputNames.cpp, the run in
// MainControlConversion.cpp and MainControlProgress.cpp.
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "ControlBase/Control.h"
#include "Notification/NotificationCenter.h"
#include "Panel/Engine/LConversionQueue.h"
#include "Panel/UI/SourceProbe.h"
#include "Utilities/Storage/Array.h"
#include "Utilities/Storage/LEvent.h"
#include "Utilities/Storage/RetriggerableThreader.h"

namespace Orvo {

class LButton;
class LCheckedListBox;
class LFileDialog;
class LListBox;
class LMultiColumnListBox;
class LProgressBar;
class LTextBox;
class OutputNameIndex;

// The menu commands the main menu sends through the root window.
ORVO_NOTIFICATION_ID(NID_MENU_FILE_CONVERT_REQ);
ORVO_NOTIFICATION_ID(NID_MENU_FILE_EXIT_REQ);
ORVO_NOTIFICATION_ID(NID_MENU_HELP_ABOUT_REQ);
// The files of a drop are measured; posted from the thread that measured the last one.
ORVO_NOTIFICATION_ID(NID_SOURCES_MEASURED);

class LMainControl : public LControl {
public:
    using Jobs = Array<LConversionQueue::ThreadWorkerData>;

    // Results of the file-exists and abort questions.
    static constexpr int32_t kAnswerYes = 6;
    static constexpr int32_t kAnswerNo = 7;
    // The longest output name, in characters and in bytes of its UTF-8 form.
    static constexpr int32_t kMaxOutputNameLength = 255;
    // 90 minutes at 44100 Hz: longer sources are not imported.
    static constexpr uint64_t kMaxSourceFrames = 238140000;
    // Where the folder of the last run is kept: this key of the user settings file.
    static constexpr int32_t kUserSettingsFile = 1;
    static constexpr char16_t kLastExportFolderKey[] = u"LastExportFolderPath";

    LMainControl(const RCPtr<LControl>& parent, const WString& name);
    ~LMainControl() override;

    // ---- Creation ----
    // Binds the children, registers the handlers, disables both buttons and makes the folder dialog in the
    // last export folder. Throws a Runtime Error when a required child is missing.
    ORVORESULT Initialize() override;
    // Registers the menu commands on the root window; throws a Runtime Error without one.
    void ProcessRootWindowAquired() override;
    // Stops a running conversion and waits for the worker before the tree is taken apart.
    ORVORESULT ReleaseInternalReferences() override;

    // ---- Notifications ----
    // Notifications of the queue arrive on the worker thread and are only passed on to the application
    // center; everything else goes through the handler table.
    void Receive(const ConstRCPtr<LNotificationDistributor>& sender,
                 const ConstRCPtr<LNotification>& notification) override;
    ORVORESULT RemoveRegistration(const ConstRCPtr<LNotificationDistributor>& distributor,
                                  const char16_t* name) override;

    // ---- Dropped files (MainControlImport.cpp) ----
    // True when the cursor is over the file list, no conversion runs and a path names an accepted extension.
    bool CanAcceptFiles(const StringArray& paths) override;
    // Starts importing the files: they are measured on other threads, then their rows are added and the
    // refused ones reported in one box. 1 (not handled) while converting.
    ORVORESULT DropFiles(const StringArray& paths) override;
    // Appends a row for every importable path and collects the others in failed (emptied first), waiting
    // for the files to be measured. 0.
    virtual ORVORESULT ImportFiles(const StringArray& paths, StringArray& failed);
    // Whether every dropped file is measured, waiting at most milliseconds for each drop; the rows follow
    // in the next idle pass.
    bool WaitForImports(uint32_t milliseconds) const;

    // ---- Output names (MainControlOutputNames.cpp) ----
    // The output name for a source file name, unique among the listed names.
    WString MakeOutputFileName(const WString& fileName) const;
    // Whether text may be row's output name: a valid file name ending in ".wav" that no other row uses.
    bool IsValidOutputName(const WString& text, int32_t row) const;
    // Output names (or paths) that name one file: equal but for the letter case of ASCII letters.
    static bool IsSameOutputName(const WString& a, const WString& b);

    // ---- Conversion (MainControlConversion.cpp) ----
    // The convert command: 1 when cancelled or nothing is left to convert, E_FAIL when refused, else the
    // result of starting the worker.
    ORVORESULT StartConversion();
    // Stops the run in the window at once and cancels the queue.
    void AbortConversion();
    // Asked before the program closes, also while the questions before a run are open: false keeps it open.
    bool ConfirmExit();
    bool IsConverting() const { return converting; }
    // Whether an aborted run is still ending on the worker thread.
    bool IsAbortedRunEnding() const { return abortedRunEnding; }
    // Waits for the worker to finish its job (tests and shutdown); true when it is idle.
    bool WaitForWorker(uint32_t milliseconds);
    // How long closing waits for a cancelled run to end before leaving it to its thread.
    static constexpr uint32_t kWorkerStopWaitMs = 60000;

    // ---- Menus ----
    // Disables "Convert..." while converting, while an aborted run ends and while the list is empty.
    ORVORESULT UpdateMenuItem(const ConstRCPtr<LMenuDescriptor>& menu, int32_t itemIndex,
                              const WString& itemIdentifier, MenuItemState& item) override;

    // ---- Handlers ----
    int OnItemControlCreated(const ConstRCPtr<LNotificationDistributor>& sender,
                             const ConstRCPtr<LNotification>& notification);
    int OnTextBoxValidating(const ConstRCPtr<LNotificationDistributor>& sender,
                            const ConstRCPtr<LNotification>& notification);
    int OnClearAllClicked(const ConstRCPtr<LNotificationDistributor>& sender,
                          const ConstRCPtr<LNotification>& notification);
    int OnItemCheckChange(const ConstRCPtr<LNotificationDistributor>& sender,
                          const ConstRCPtr<LNotification>& notification);
    int OnConvertClicked(const ConstRCPtr<LNotificationDistributor>& sender,
                         const ConstRCPtr<LNotification>& notification);
    int OnConversionStarted(const ConstRCPtr<LNotificationDistributor>& sender,
                            const ConstRCPtr<LNotification>& notification);
    int OnConversionEnded(const ConstRCPtr<LNotificationDistributor>& sender,
                          const ConstRCPtr<LNotification>& notification);
    int OnQueueProgress(const ConstRCPtr<LNotificationDistributor>& sender,
                        const ConstRCPtr<LNotification>& notification);
    int OnSourcesMeasured(const ConstRCPtr<LNotificationDistributor>& sender,
                          const ConstRCPtr<LNotification>& notification);
    int OnMenuConvert(const ConstRCPtr<LNotificationDistributor>& sender,
                      const ConstRCPtr<LNotification>& notification);
    int OnMenuExit(const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>& notification);
    int OnMenuAbout(const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>& notification);

    // While an aborted run ends: re-enables the convert command once the worker is idle.
    void ProcessIdle() override;

    // The children, for tests and the application.
    const RCPtr<LMultiColumnListBox>& GetFileList() const { return fileList; }
    const RCPtr<LListBox>& GetStatusList() const { return statusList; }
    const RCPtr<LButton>& GetConvertButton() const { return convertButton; }
    const RCPtr<LButton>& GetClearButton() const { return clearButton; }
    const RCPtr<LProgressBar>& GetProgressBar() const { return progressBar; }

private:
    // Initialize's steps.
    void RegisterRunHandlers(const ConstRCPtr<LNotificationDistributor>& distributor, int progressFlags);
    void SetUpNameEditors(const LListBox& names);
    void OpenFolderDialog();
    void ConnectMainMenu();
    // The direct child of that name when it is a T, else null.
    template <class T>
    RCPtr<T> FindChildAs(const char16_t* childName) const;

    // Import and rows.
    struct PendingImport {
        StringArray paths;
        // For each path, the index of its file in the probe; -1 for a file listed before the drop.
        std::vector<int64_t> probed;
        std::unique_ptr<SourceProbe> probe;
    };
    std::unique_ptr<PendingImport> StartImport(const StringArray& paths, SourceProbe::Finished finished) const;
    // Adds the rows of a measured drop in drop order and collects the refused paths in failed.
    void FinishImport(const PendingImport& import, StringArray& failed);
    static void ReportImportErrors(const StringArray& failed);
    // Adds the rows of the drops whose files are all measured, oldest first, once no run and no question is
    // open.
    void FinishMeasuredImports();
    // Drops every drop still being measured.
    void CancelImports();
    std::unordered_set<std::u16string> ListedSources() const;
    RCPtr<LCheckedListBox> GetRemoveColumn() const;
    RCPtr<LListBox> GetNameColumn() const;
    // Enables both buttons exactly when rows remain; the convert button also waits for an aborted run to end.
    void UpdateButtonsForRows();
    bool IsCursorOverFileList() const;
    // Whether files of a drop or the sources of a starting run are being read.
    bool IsReadingSources() const;
    // The wait cursor while sources are read, the one before it otherwise.
    void ShowWhetherReading();

    // Output names.
    static WString MakeOutputFileName(const WString& fileName, OutputNameIndex& listed);
    OutputNameIndex IndexListedNames() const;
    void SetUpNameEditor(LTextBox& editor);
    bool IsNameListed(const WString& name, int32_t skippedRow) const;

    // The run.
    // StartConversion without the drops that wait for it.
    ORVORESULT RunConvertCommand();
    // The convert command up to the start of the run: the folder, the checks, the questions. S_OK with the jobs
    // to convert, 1 when the folder dialog was cancelled, E_FAIL when the run is refused.
    ORVORESULT PrepareJobs(Jobs& jobs);
    Jobs BuildJobs(const WString& folder) const;
    bool RefuseSameFolder(const Jobs& jobs);
    bool RefuseSharedDestinations(const Jobs& jobs);
    // A yes/no question about the running run, with drops held back while it is open: true for an explicit Yes.
    bool AskAboutRun(const WString& text, const WString& caption);
    // Asks about existing outputs, top row first, and drops the skipped jobs.
    void ResolveExistingOutputs(Jobs& jobs);
    void EnterConvertingState(const Jobs& jobs);
    // Hands the run's waiting list to the worker, which takes each next file from it itself.
    ORVORESULT StartWorker();
    // The queue's last progress of an unaborted run: the bar full, the window back at rest.
    void FinishRun();
    // The bar at percent with no time estimate beside it: no run is going.
    void ShowNoRun(double percent);
    // Drops the waiting job of a row the user removed; notes a job the worker had already taken.
    void WithdrawJob(const WString& sourcePath);
    // Puts a file that failed back at the end of the table with the output name it had.
    void RestoreFailedRow(const LConversionQueue::ConversionCompletedData& ended);
    // Back to rest: the convert button off with its own text, the flag cleared.
    void LeaveConvertingState();
    void AddStatusLine(const WString& line);
    // Passes a queue notification on to the application center (worker thread).
    void RelayToApplicationCenter(const ConstRCPtr<LNotification>& notification);
    bool IsFromQueue(const ConstRCPtr<LNotificationDistributor>& sender) const;
    // While a run is busy on the worker, the convert command waits for it to end.
    void WaitForAbortedRunToEnd();
    // Cancels a running job and waits until the worker has let go of the queue and this control, at most
    // kWorkerStopWaitMs: a job still held then keeps its thread and threader, and this control lets go of them.
    void StopWorker();
    bool IsWorkerBusy();

    RCPtr<LNotificationHandler<LMainControl>> m_notificationHandler;
    RCPtr<LButton> clearButton;
    RCPtr<LButton> convertButton;
    RCPtr<LListBox> statusList;
    RCPtr<LMultiColumnListBox> fileList;
    RCPtr<LProgressBar> progressBar;
    RCPtr<LFileDialog> folderDialog;
    bool converting = false;
    // Null once a job that never ended was left to its thread.
    std::unique_ptr<RetriggerableThreader> threader;
    ConstRCPtr<LEvent> doneEvent;
    ConstRCPtr<LConversionQueue> queue;
    // The queue as the sender of its notifications, compared on the worker thread; set once by Initialize.
    const LNotificationDistributor* queueDistributor = nullptr;
    // Taken once on the UI thread, so that the worker thread only posts into it.
    RCPtr<LNotificationCenter> applicationCenter;
    bool abortedRunEnding = false;
    // The jobs of the running run that have not started, shared with the worker.
    RCPtr<LConversionQueue::WaitingList> waitingJobs;
    // Drops whose files are still being measured, oldest first.
    std::deque<std::unique_ptr<PendingImport>> pendingImports;
    // The questions about existing outputs are open; the program agreed to exit meanwhile, so the run never starts.
    bool preparingRun = false;
    bool runAbandoned = false;
    // A drop's error box or a question about the run is open: drops wait for it.
    bool reportingImport = false;
    // The worker reads the run's sources before its first file starts.
    bool measuringRun = false;
    // Sources of the running run whose start the window has not heard of, and those of them whose rows the user
    // removed after the worker had taken them: they convert and show as started files.
    std::unordered_set<std::u16string> unstartedRunSources;
    std::unordered_set<std::u16string> takenWhileRemoved;
    bool showingWaitCursor = false;
    int32_t cursorBeforeWait = 0;
};

}  // namespace Orvo

/*
 * Handles creation, teardown, notification routing and menus of the main control. Initialize
 * creates the handler table if the root window has not done so already, along with the done event
 * and the conversion queue. It registers the run handlers on both the queue and the application
 * center, then binds the required children and throws when one is missing. Queue notifications
 * arrive on the worker thread and are re-posted into the application center; every other
 * notification goes through the handler table. Destruction and ReleaseInternalReferences both stop
 * the worker first, by cancelling and waiting up to kWorkerStopWaitMs, before pending imports are
 * dropped.
 */
#include "Panel/UI/MainControl.h"

#include <cstdio>

#include "Application/ApplicationBase.h"
#include "Application/FrameworkApp.h"
#include "Application/RootWindow.h"
#include "ControlBase/ControlNotifications.h"
#include "ControlBase/Dialog.h"
#include "Controls/Button.h"
#include "Controls/CheckedListBox.h"
#include "Controls/ListBox.h"
#include "Controls/ListBoxItem.h"
#include "Controls/MainMenu.h"
#include "Controls/MenuDescriptor.h"
#include "Controls/MultiColumnListBox.h"
#include "Controls/ProgressBar.h"
#include "Controls/TextBox.h"
#include "Panel/Engine/ConversionNotifications.h"
#include "Platform/Kernel/TickClock.h"
#include "Platform/Kernel/Time.h"
#include "System/LFileDialog.h"
#include "System/LIniFileManager.h"

namespace Orvo {

// The threader exists from construction, so StopWorker and WaitForWorker always have one until a
// stuck job is abandoned.
LMainControl::LMainControl(const RCPtr<LControl>& parent, const WString& name)
    : LControl(parent, name), threader(std::make_unique<RetriggerableThreader>()) {}

LMainControl::~LMainControl() {
    // The worker may still be converting: it uses the queue and calls this control until it has ended.
    StopWorker();
    CancelImports();
}

// ---- Creation ----

ORVORESULT LMainControl::Initialize() {
    const ORVORESULT base = LControl::Initialize();
    // After a failed base Initialize, only the menu is connected: no child is bound and the
    // failure code is returned.
    if (base < 0) {
        ConnectMainMenu();
        return base;
    }
    // The root window may have come first and registered the menu commands in the table already.
    if (!m_notificationHandler) {
        m_notificationHandler = LNotificationHandler<LMainControl>::Create(this);
    }
    doneEvent = ConstRCPtr<LEvent>(new LEvent());
    queue = LConversionQueue::Create();
    // Kept as a raw address so that IsFromQueue can compare senders on the worker thread.
    queueDistributor = static_cast<const LNotificationDistributor*>(queue.Get());
    RegisterRunHandlers(ConstRCPtr<LNotificationDistributor>(queue), 0);
    applicationCenter = GetApplicationCenter();
    // On the center, only the progress handler gets NOTIFY_LATEST_ONLY; the queue registration
    // above passes no flags.
    RegisterRunHandlers(ConstRCPtr<LNotificationDistributor>(applicationCenter), NOTIFY_LATEST_ONLY);
    ORVO_THROW_IF_FAILED(m_notificationHandler->RegisterHandler(
        &LMainControl::OnSourcesMeasured, ConstRCPtr<LNotificationDistributor>(applicationCenter), NID_SOURCES_MEASURED));

    // Each required child is looked up by name and type; a missing or differently typed child
    // throws.
    statusList = FindChildAs<LListBox>(u"statusListBox");
    ORVO_THROW_IF_NULL(statusList, "Child Control Not Found");
    fileList = FindChildAs<LMultiColumnListBox>(u"filesListMultiColumnListBox");
    ORVO_THROW_IF_NULL(fileList, "Child Control Not Found");
    const RCPtr<LListBox> names = GetNameColumn();
    ORVO_THROW_IF_NULL(names, "Child Control Not Found");
    ORVO_THROW_IF_FAILED(m_notificationHandler->RegisterHandler(
        &LMainControl::OnItemControlCreated, ConstRCPtr<LNotificationDistributor>(names), NID_ITEM_CONTROL_CREATED));
    // This covers only the rows that exist now. Rows created later are announced through
    // NID_ITEM_CONTROL_CREATED, which OnItemControlCreated handles.
    SetUpNameEditors(*names);

    clearButton = FindChildAs<LButton>(u"clearAllButton");
    ORVO_THROW_IF_NULL(clearButton, "Child Control Not Found");
    ORVO_THROW_IF_FAILED(m_notificationHandler->RegisterHandler(
        &LMainControl::OnClearAllClicked, ConstRCPtr<LNotificationDistributor>(clearButton), NID_LEFT_CLICK));
    // Both buttons start disabled because the list is empty until a drop adds rows.
    clearButton->SetEnabled(false);
    convertButton = FindChildAs<LButton>(u"convertButton");
    ORVO_THROW_IF_NULL(convertButton, "Child Control Not Found");
    ORVO_THROW_IF_FAILED(m_notificationHandler->RegisterHandler(
        &LMainControl::OnConvertClicked, ConstRCPtr<LNotificationDistributor>(convertButton), NID_LEFT_CLICK));
    convertButton->SetEnabled(false);
    // A table without a check column has no remove boxes; nothing is registered then.
    if (const RCPtr<LCheckedListBox> removeBoxes = GetRemoveColumn()) {
        ORVO_THROW_IF_FAILED(m_notificationHandler->RegisterHandler(
            &LMainControl::OnItemCheckChange, ConstRCPtr<LNotificationDistributor>(removeBoxes), NID_ITEM_CHECK_CHANGE));
    }

    progressBar = FindChildAs<LProgressBar>(u"progressBar");
    ORVO_THROW_IF_NULL(progressBar, "Child Control Not Found");
    progressBar->SetShowTimeRemaining(true);
    OpenFolderDialog();
    ConnectMainMenu();
    return base;
}

void LMainControl::ConnectMainMenu() {
    // The menu bar is optional; when there is one, it asks this control about its items before they show.
    if (const RCPtr<LMainMenu> menu = FindChildAs<LMainMenu>(u"mainMenu")) {
        menu->SetMenuItemUpdater(GetMenuItemUpdater());
    }
}

// progressFlags applies only to the progress handler. The first registration that fails throws,
// leaving the later ones unregistered.
void LMainControl::RegisterRunHandlers(const ConstRCPtr<LNotificationDistributor>& distributor, int progressFlags) {
    ORVO_THROW_IF_FAILED(m_notificationHandler->RegisterHandler(&LMainControl::OnConversionEnded, distributor,
                                                                NID_FILE_CONVERSION_ENDED));
    ORVO_THROW_IF_FAILED(m_notificationHandler->RegisterHandler(&LMainControl::OnConversionStarted, distributor,
                                                                NID_FILE_CONVERSION_STARTED));
    ORVO_THROW_IF_FAILED(m_notificationHandler->RegisterHandler(&LMainControl::OnQueueProgress, distributor,
                                                                NID_FILE_CONVERSION_QUEUE_PROGRESS, progressFlags));
}

void LMainControl::SetUpNameEditors(const LListBox& names) {
    // Rows that have no item control, or whose editor is not an LTextBox, are skipped.
    for (int32_t slot = 0; slot < names.GetRowCount(); ++slot) {
        const RCPtr<LListBoxItem> row = names.GetItemControl(slot);
        if (auto* editor = row ? dynamic_cast<LTextBox*>(row->GetEditor().Get()) : nullptr) {
            SetUpNameEditor(*editor);
        }
    }
}

// The dialog starts in the Documents folder unless the user settings file stores a last export
// folder. Without an application instance, the folder stays empty.
void LMainControl::OpenFolderDialog() {
    WString folder;
    if (LFrameworkApp* app = LFrameworkApp::GetInstance()) {
        folder = app->GetFolder(LApplicationBase::FOLDER_DOCUMENTS);
        const RCPtr<LIniFileManager> settings = app->GetIniFileManager();
        // kUserSettingsFile is this control's own constant. Its value 1 must match the
        // application's numbering, or another file would be read.
        if (IniFileHandle user = app->GetSettingsFile(kUserSettingsFile); settings && user) {
            WString stored;
            // Documents is passed as GetString's default, and the stored value replaces it only on
            // success.
            if (SUCCEEDED(settings->GetString(user, WString(kLastExportFolderKey), folder, stored))) {
                folder = stored;
            }
        }
    }
    folderDialog = RCPtr<LFileDialog>(new LFileDialog(folder));
}

template <class T>
RCPtr<T> LMainControl::FindChildAs(const char16_t* childName) const {
    return RCPtr<T>(dynamic_cast<T*>(FindChild(WString(childName)).Get()));
}

void LMainControl::ProcessRootWindowAquired() {
    // The handler table may be created here, before Initialize; that is why Initialize creates it
    // only when it is missing.
    LControl::ProcessRootWindowAquired();
    const RCPtr<LRootWindow>& window = GetRootWindowRef();
    if (!window) {
        ORVO_THROW_RUNTIME_ERROR("No Root Window!");
    }
    if (!m_notificationHandler) {
        m_notificationHandler = LNotificationHandler<LMainControl>::Create(this);
    }
    const ConstRCPtr<LNotificationDistributor> fromWindow(window);
    m_notificationHandler->RegisterHandler(&LMainControl::OnMenuExit, fromWindow, NID_MENU_FILE_EXIT_REQ);
    m_notificationHandler->RegisterHandler(&LMainControl::OnMenuConvert, fromWindow, NID_MENU_FILE_CONVERT_REQ);
    m_notificationHandler->RegisterHandler(&LMainControl::OnMenuAbout, fromWindow, NID_MENU_HELP_ABOUT_REQ);
}

ORVORESULT LMainControl::ReleaseInternalReferences() {
    // The worker calls this control and uses the queue until its job has ended: stop it before the
    // registrations and children go.
    StopWorker();
    // Cleared so that the control no longer counts as reading sources once the worker is gone.
    measuringRun = false;
    CancelImports();
    return LControl::ReleaseInternalReferences();
}

void LMainControl::StopWorker() {
    if (!threader) {
        return;
    }
    // A cancel is sent only while a job runs. The queue is held as const and is wrapped non-const
    // for the call.
    if (threader->IsBusy() && queue) {
        RCPtr<LConversionQueue>(queue)->Cancel();
    }
    // When the worker is idle, the wait returns true at once.
    if (!WaitForWorker(kWorkerStopWaitMs)) {
        // A job held in a read of a medium that never answers: its thread keeps the threader, and through it
        // the queue and the jobs, for as long as it runs. This control, unregistered from the queue next, is
        // nothing to it any more, and the program may end meanwhile.
        std::fprintf(stderr, "The conversion did not end within %u ms of its cancel; it is left to end on its own.\n",
                     kWorkerStopWaitMs);
        // release() gives up ownership without deleting, so the running thread keeps a live
        // threader. With threader null, IsWorkerBusy reports idle and later StopWorker calls
        // return at once.
        static_cast<void>(threader.release());
    }
}

bool LMainControl::IsWorkerBusy() { return threader && threader->IsBusy(); }

bool LMainControl::WaitForWorker(uint32_t milliseconds) {
    Platform::ITickClock& clock = Platform::GetTickClock();
    // Elapsed time comes from unsigned subtraction: with 32-bit ticks, start 0xFFFFFFF0 and now
    // 0x10 give 0x20 across the wrap. A zero timeout returns false on the first busy check.
    const uint32_t start = clock.Ticks();
    while (IsWorkerBusy()) {
        if (clock.Ticks() - start >= milliseconds) {
            return false;
        }
        Platform::Sleep(1);
    }
    return true;
}

// ---- Notifications ----

bool LMainControl::IsFromQueue(const ConstRCPtr<LNotificationDistributor>& sender) const {
    // This is a pure address comparison; until Initialize sets the pointer, no sender counts as
    // the queue.
    return queueDistributor != nullptr && sender.Get() == queueDistributor;
}

void LMainControl::Receive(const ConstRCPtr<LNotificationDistributor>& sender,
                           const ConstRCPtr<LNotification>& notification) {
    // On the worker thread the handler table, which the UI thread changes, is not consulted.
    if (IsFromQueue(sender)) {
        RelayToApplicationCenter(notification);
        return;
    }
    // Whatever the table does not handle goes to the base class.
    if (!DispatchToHandlerTable<LMainControl>(m_notificationHandler, created, sender, notification)) {
        LControl::Receive(sender, notification);
    }
}

ORVORESULT LMainControl::RemoveRegistration(const ConstRCPtr<LNotificationDistributor>& distributor,
                                            const char16_t* name) {
    if (m_notificationHandler) {
        // The table entry is removed before the base class drops its own registration, so the
        // handler table never keeps a distributor the base class has let go of.
        m_notificationHandler->UnregisterHandler(distributor.Get(), name);
    }
    return LControl::RemoveRegistration(distributor, name);
}

void LMainControl::RelayToApplicationCenter(const ConstRCPtr<LNotification>& notification) {
    if (notification && applicationCenter) {
        // A new notification with the same name and payload is posted. The handlers registered on
        // the center then receive it when the center dispatches it, not on this call.
        applicationCenter->Post(LNotification::Create(notification->name, notification->payload));
    }
}

// ---- Menus ----

int LMainControl::OnMenuConvert(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    // The command is ignored while the convert button is on or an aborted run is still ending;
    // either way it reports handled.
    if (convertButton && !convertButton->IsOn() && !abortedRunEnding) {
        StartConversion();
    }
    return 1;
}

int LMainControl::OnMenuExit(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    // Exit is requested through the application center as NID_APP_EXIT_REQ rather than carried out
    // here.
    if (const RCPtr<LNotificationCenter> center = GetApplicationCenter()) {
        center->Post(LNotification::Create(NID_APP_EXIT_REQ));
    }
    return 1;
}

int LMainControl::OnMenuAbout(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    // Null when the skin makes no "aboutDialog". The const result is wrapped non-const so it can
    // be shown modally.
    if (const ConstRCPtr<LDialog> about = LDialog::CreateFromSkin(WString(u"aboutDialog"))) {
        RCPtr<LDialog>(about)->ShowModal();
    }
    return 1;
}

ORVORESULT LMainControl::UpdateMenuItem(const ConstRCPtr<LMenuDescriptor>&, int32_t, const WString& itemIdentifier,
                                        MenuItemState& item) {
    // Only the convert item is changed, and only to disabled; every other item keeps the state it
    // came with, and the result is always 0.
    if (itemIdentifier == NID_MENU_FILE_CONVERT_REQ &&
        (converting || abortedRunEnding || !fileList || fileList->GetItemCount() == 0)) {
        item.enabled = false;
    }
    return 0;
}

}  // namespace Orvo

// LFrameworkApp: construction and destruction, start-up, skins, the exit request and the message loop.
#include "Application/FrameworkApp.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>

#include "Application/BusyIndicator.h"
#include "Application/ControlRegistrations.h"
#include "Application/RootWindow.h"
#include "Application/StartupError.h"
#include "ControlBase/Control.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "Controls/SkinEditor/AppEditDlg.h"
#include "Controls/SkinEditor/ControlEditDlg.h"
#include "Controls/SkinEditor/SkinEditorLinks.h"
#include "Notification/NotificationCenterManager.h"
#include "ObjectBase/Exception.h"
#include "ObjectBase/Wrapper.h"
#include "Platform/Window/MessageBoxService.h"
#include "Renderer/FontRenderer/Font.h"
#include "System/ClipBoard.h"
#include "System/GlobalHotKeyManager.h"
#include "System/LIniFileManager.h"
#include "System/StringTable.h"

namespace Orvo {

namespace {

// The current application: set in InstallServices, put back in UninstallServices.
std::atomic<LFrameworkApp*> g_instance{nullptr};

// The prefix of the string-table entries that bind the application's hot keys.
constexpr char16_t kGlobalHotKeyPrefix[] = u"GHK";
// The message box of an error that ended the message loop: OK with the error icon.
constexpr uint32_t kStartupErrorBoxType = 0x10;

// A table with no entries, so m_skinStrings is never null after construction.
RCPtr<LStringTable> EmptyStringTable() { return RCPtr<LStringTable>(new LStringTable(LStringTable::EntryMap())); }

}  // namespace

LFrameworkApp* LFrameworkApp::GetInstance() { return g_instance.load(); }

LFrameworkApp::LFrameworkApp(const RCPtr<LControlFactory>& factory, const ConstRCPtr<LStringTable>& frameworkStrings,
                             const NString& commandLine)
    : m_controlFactory(factory), m_commandLine(commandLine), m_frameworkStrings(frameworkStrings) {
    // The application installs itself as every service first, before its hot keys, clipboard and
    // strings are made.
    InstallServices();
    // Without an application center the hot-key manager gets a null receiver.
    const RCPtr<LNotificationCenter> center = GetApplicationCenter();
    // Hot keys post into the application center: their notifications arrive in the next idle pass, never
    // from inside the key handler.
    m_hotKeys = RCPtr<LGlobalHotKeyManager>(new LGlobalHotKeyManager(
        center ? ConstRCPtr<LNotificationReceiver>(center->GetPostingReceiver().Get()) : nullptr));
    m_clipboard = LClipboard::Create();
    m_skinStrings = m_controlFactory ? m_controlFactory->GetSkinStringTable() : nullptr;
    if (!m_skinStrings) {
        m_skinStrings = EmptyStringTable();
    }
}

LFrameworkApp::~LFrameworkApp() {
    // Notifications are unregistered before the center manager is dropped.
    UnregisterAllNotifications();
    // The centers go with the application; a later request makes a new manager.
    LNotificationCenterManager::GetInstance() = nullptr;
    // Notification recycling, turned on in RunApplicationStartup, is turned off again here.
    SetNotificationRecycling(false);
    // Services go last, so they point at this application throughout its tear-down.
    UninstallServices();
}

void LFrameworkApp::InstallServices() {
    // Each setter returns the service it replaced; that one is kept so that UninstallServices can
    // put it back.
    m_previousInstance = g_instance.exchange(this);
    m_previousApp = SetCurrentFrameworkApp(this);
    m_previousShell = SetControlShell(this);
    m_previousEditFocus = SetEditFocus(this);
    m_previousFontSource = SetDefaultFontSource(this);
    m_previousFamilySource = SetFontFamilySource(this);
    m_previousBusyServices = SetBusyIndicatorServices(this);
}

void LFrameworkApp::UninstallServices() {
    // Only what still points at this application is put back; a service installed after it stays.
    LFrameworkApp* self = this;
    // Restores the previous instance only if the instance is still this application.
    g_instance.compare_exchange_strong(self, m_previousInstance);
    if (GetCurrentFrameworkApp() == this) {
        SetCurrentFrameworkApp(m_previousApp);
    }
    if (GetControlShell() == this) {
        SetControlShell(m_previousShell);
    }
    // The edit focus is swapped blindly; if what came back was not this application, the service
    // installed later is put back again.
    IEditFocus* const installedFocus = SetEditFocus(m_previousEditFocus);
    if (installedFocus != this) {
        SetEditFocus(installedFocus);
    }
    if (GetDefaultFontSource() == this) {
        SetDefaultFontSource(m_previousFontSource);
    }
    if (GetFontFamilySource() == this) {
        SetFontFamilySource(m_previousFamilySource);
    }
    if (GetBusyIndicatorServices() == this) {
        SetBusyIndicatorServices(m_previousBusyServices);
    }
}

// ---- Life cycle ----

ORVORESULT LFrameworkApp::PreprocessCommandLine(const WString&) { return S_OK; }

// Default: every command line is accepted as it is.
ORVORESULT LFrameworkApp::ProcessCommandLine(const WString&) { return S_OK; }

ORVORESULT LFrameworkApp::ProcessRemoteCommandLine(const WString&) { return S_OK; }

ORVORESULT LFrameworkApp::RunApplicationStartup() {
    try {
        // Every later step needs the factory.
        if (!m_controlFactory) {
            return E_FAIL;
        }
        SetNotificationRecycling(true);
        for (const ControlRegistration& registration : GetFrameworkControlRegistrations()) {
            const ORVORESULT result =
                m_controlFactory->RegisterControlClass(WString(registration.skinClassName), registration.create);
            if (FAILED(result)) {
                // A failed registration ends start-up by throwing.
                ORVO_THROW_FAILED_RESULT(result);
            }
        }
        for (const char16_t* name : GetFrameworkControlImplementationNames()) {
            m_frameworkClassNames.Add(WString(name));
        }
        LinkSkinEditors();
        // The application's hot keys come from the skin string entries under the "GHK" prefix.
        m_hotKeys->hotKeys.LoadFromStringTable(m_skinStrings, WString(kGlobalHotKeyPrefix));
        m_clipboard->Initialize();
        const int32_t skin = ChooseStartupSkin();
        if (skin < 0) {
            // No skin to show: the program cannot make its windows.
            return E_FAIL;
        }
        SetSkin(skin);
        return S_OK;
    } catch (const std::exception&) {
        return E_FAIL;
    }
}

int32_t LFrameworkApp::ChooseStartupSkin() {
    // Example: with 3 skins a stored index of 7 becomes 2 and -1 becomes 0; with no skins the
    // result is -1.
    const int32_t last = m_controlFactory->GetSkinCount() - 1;
    if (last < 0) {
        return -1;
    }
    return std::clamp(GetCurrentSkinIndex(), 0, last);
}

void LFrameworkApp::PrepareMessageLoop() {}

void LFrameworkApp::RunApplication() {
    // Only the main window is laid out and redrawn before the loop starts.
    if (m_rootWindows.GetCount() > 0 && m_rootWindows[0]) {
        const RCPtr<LRootWindow> main = m_rootWindows[0];
        main->UpdateWindowRect();
        if (IWindowOSServices* services = main->GetWindowServices()) {
            services->Redraw();
        }
    }
    PrepareMessageLoop();
    // Queues are processed before the loop and again after it, so an exit request posted by the
    // error handler is handled too.
    ProcessQueues(true);
    // Any exception out of the loop, whatever its type, is reported in a message box and turned
    // into an exit request.
    try {
        RunMessageLoop();
    } catch (...) {
        // Without a localized text the box still says what happened.
        WString text;
        WString caption;
        GetStartupErrorTexts(m_frameworkStrings, text, caption);
        // The cause is written to standard error; the box shows only the localized texts.
        std::fprintf(stderr, "Cause: %s\n", DescribeCurrentException().c_str());
        MessageBox(text, caption, kStartupErrorBoxType);
        if (const RCPtr<LNotificationCenter> center = GetApplicationCenter()) {
            center->Post(LNotification::Create(NID_APP_EXIT_REQ));
        }
    }
    ProcessQueues(true);
}

ORVORESULT LFrameworkApp::Shutdown() {
    // Releases the factory, the hot keys and the clipboard; the installed services stay until
    // destruction.
    m_controlFactory = nullptr;
    m_hotKeys = nullptr;
    m_clipboard = nullptr;
    return S_OK;
}

// ---- Notifications ----

void LFrameworkApp::Receive(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>& notification) {
    // The editor request is checked first; any other notification except the exit request is
    // ignored.
    if (notification && notification->name == InternNotificationId(LAppEditDlg::kOpenRequest)) {
        OpenAppEditor();
        return;
    }
    if (!notification || notification->name != InternNotificationId(NID_APP_EXIT_REQ)) {
        return;
    }
    // An open editor may refuse to close, and the exit request is then dropped.
    if (CloseAppEditor()) {
        HonourExitRequest();
    }
}

void LFrameworkApp::HonourExitRequest() {
    m_exitRequested = true;
    // The main window (0) stays: the application base closes it when it ends the loop.
    RCPtrArray<LRootWindow> windows;
    // Closing works on a snapshot, so the loop's indices do not depend on what Close does to the
    // kept list.
    SnapshotRootWindows(windows);
    // Backwards from the newest window, stopping before the main window at 0.
    for (int32_t i = windows.GetCount() - 1; i >= 1; --i) {
        if (const RCPtr<LRootWindow>& window = windows[static_cast<uint32_t>(i)]) {
            window->Close();
        }
    }
}

void LFrameworkApp::OpenAppEditor() {
    try {
        LAppEditDlg::Open();
    } catch (const std::exception&) {
        // An application without the editor's skin cannot open it; the request must not end the program.
    }
}

bool LFrameworkApp::CloseAppEditor() {
    // The main window (0) is never the editor.
    for (int32_t i = m_rootWindows.GetCount() - 1; i >= 1; --i) {
        const RCPtr<LRootWindow> window = m_rootWindows[static_cast<uint32_t>(i)];
        const RCPtr<LControl> top = window ? window->GetRootControl() : nullptr;
        if (auto* editor = dynamic_cast<LAppEditDlg*>(top.Get())) {
            return editor->CloseEditor();
        }
    }
    // No editor is open, so nothing stands in the way of the exit.
    return true;
}

// ---- Services with a default ----

int32_t LFrameworkApp::MessageBox(const WString& text, const WString& caption, uint32_t type) {
    // No owner window is passed to the box.
    return Platform::GetMessageBoxService().Show(nullptr, text.View(), caption.View(), type);
}

RCPtr<LIniFileManager> LFrameworkApp::GetIniFileManagerRef() { return GetIniFileManager(); }

// Only the hook's own copy of object is cleared; the result is always S_OK.
ORVORESULT LFrameworkApp::ReservedHook(RCPtr<LRefCountedObject> object, const RectL&, const RectL&) {
    object = nullptr;
    return S_OK;
}

// ---- Skins ----

int32_t LFrameworkApp::GetCurrentSkinIndex() {
    // Starts from the factory's index, or -1 without a factory; settings file 1, when present,
    // supplies the stored index, with that index (at least 0) as the default.
    int32_t index = m_controlFactory ? m_controlFactory->GetCurrentSkinIndex() : -1;
    const IniFileHandle file = GetSettingsFile(1);
    const RCPtr<LIniFileManager> settings = file != nullptr ? GetIniFileManagerRef() : nullptr;
    if (settings) {
        settings->GetInt(file, WString(kCurrentSkinIndexKey), std::max(index, 0), index);
    }
    // May be -1 or out of range; ChooseStartupSkin clamps it at start-up.
    return index;
}

ORVORESULT LFrameworkApp::SetSkin(int32_t index) {
    WString face;
    float size = 0.0f;
    int32_t style = 0;
    // The application's default font is the base; the factory's GetSkinFont may then change face,
    // size and style for the chosen skin.
    const ORVORESULT fontResult = GetDefaultFont(face, size, style);
    if (FAILED(fontResult)) {
        ORVO_THROW_FAILED_RESULT(fontResult);
    }
    if (m_controlFactory) {
        m_controlFactory->SetCurrentSkinIndex(index);
        m_controlFactory->GetSkinFont(face, size, style);
    }
    // The font is made before any window is reskinned.
    m_defaultFont = LFont::Create(face, size, style);
    RCPtrArray<LRootWindow> windows;
    // Each window the application keeps takes on the new skin, in order.
    SnapshotRootWindows(windows);
    for (int32_t i = 0; i < windows.GetCount(); ++i) {
        ApplySkinToRootWindow(windows[static_cast<uint32_t>(i)]);
    }
    const IniFileHandle file = GetSettingsFile(1);
    if (file != nullptr) {
        if (const RCPtr<LIniFileManager> settings = GetIniFileManager()) {
            // Stored under the same key and file that GetCurrentSkinIndex reads, so the next
            // start-up chooses this skin.
            settings->SetInt(file, WString(kCurrentSkinIndexKey), index);
        }
    }
    return S_OK;
}

void LFrameworkApp::ApplySkinToRootWindow(const RCPtr<LRootWindow>& window) {
    if (!window || !m_controlFactory) {
        return;
    }
    // The skin editor's windows keep the editor's own look: they edit the skins, they do not wear them.
    const RCPtr<LControl> root = window->GetRootControl();
    if (dynamic_cast<LAppEditDlg*>(root.Get()) != nullptr || dynamic_cast<LControlEditDlg*>(root.Get()) != nullptr) {
        return;
    }
    // The wait cursor and the text stay up while this window takes on its new look.
    const BusyIndicator busy(u"Loading Skin...");
    IWindowOSServices* services = window->GetWindowServices();
    const bool active = services != nullptr && services->IsActive();
    // Only an active window gives up its mouse state and gets its focus back afterwards.
    if (active) {
        window->CancelMouseState();
    }
    m_controlFactory->ApplyTopLevelDescriptor(window->GetRootControl());
    window->UpdateWindowRect();
    if (active) {
        window->RestoreFocus();
    }
}

// ---- Free functions ----

RCPtr<LNotificationCenter> GetApplicationCenter() {
    const RCPtr<LNotificationCenterManager>& manager = LNotificationCenterManager::GetInstance();
    // Null when no manager exists, as after an application has been destroyed.
    return manager ? manager->GetCenter(LNotificationCenterManager::GetApplicationCenterName()) : nullptr;
}

// Each string is wrapped in its own taggable object, in the order of the array.
RCPtr<LRCPtrArray<LTaggableObject, 1, 0>> MakeTaggableStringArray(const StringArray& strings) {
    using Item = LWrapperStringable<WString, &StringToString, LTaggableObject>;
    RCPtr<LRCPtrArray<LTaggableObject, 1, 0>> items(new LRCPtrArray<LTaggableObject, 1, 0>());
    for (int32_t i = 0; i < strings.GetCount(); ++i) {
        items->Add(RCPtr<LTaggableObject>(new Item(strings[static_cast<uint32_t>(i)])));
    }
    return items;
}

}  // namespace Orvo

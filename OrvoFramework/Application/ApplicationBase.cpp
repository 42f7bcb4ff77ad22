// LApplicationBase: construction, the system services, start-up, the exit request and the message loop.
#include "Application/ApplicationBase.h"

#include <SDL.h>

#include <algorithm>

#include "Application/OSWindow.h"
#include "Application/RootWindow.h"
#include "Controls/SkinEditor/AppEditDlg.h"
#include "Notification/NotificationCenter.h"
#include "ObjectBase/Exception.h"
#include "Platform/Kernel/LocalClock.h"
#include "Platform/Kernel/SingleInstance.h"
#include "Platform/Kernel/Time.h"
#include "Platform/Kernel/Utf.h"
#include "Platform/Shell/KnownFolders.h"
#include "Platform/Shell/ProfileStore.h"
#include "Platform/Shell/VersionInfo.h"
#include "Platform/Window/ApplicationLoop.h"
#include "Platform/Window/DialogOwner.h"
#include "Platform/Window/KeyboardState.h"
#include "Platform/Window/MessageBoxService.h"
#include "Platform/Window/ScreenAreas.h"
#include "Platform/Window/SystemCursors.h"
#include "Platform/Window/VirtualKeys.h"
#include "System/FileDialogServiceAccess.h"
#include "System/GlobalHotKeyManager.h"
#include "System/KeyCode.h"
#include "System/LIniFileManager.h"
#include "Utilities/Storage/FilePaths.h"

namespace Orvo {

namespace {

// The exit key the program has unless its skin binds that key to something else.
constexpr char16_t kDefaultExitKey[] = u"Alt+VKEY_F4";

WString FromPath(const std::filesystem::path& path) {
    return WString(path.string().c_str());
}

RectL FromScreenRect(const Platform::ScreenRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

NString ToNarrow(const WString& text) { return NString(Platform::Utf16ToUtf8(text.View()).c_str()); }

// What the message loop puts in place for the system dialogs and message boxes shown while it runs (the pump that
// keeps the windows going, the window they belong to) and takes away again however the loop ends, an exception
// included: a pump left behind would run a loop that is gone.
class DialogServicesOfTheLoop {
public:
    DialogServicesOfTheLoop(const Platform::PumpCallback& pump, Platform::DialogOwnerProvider owner)
        : m_dialogPump(SetDialogPump(pump)),
          m_boxPump(Platform::SetMessageBoxPump(pump)),
          m_owner(Platform::SetDialogOwnerProvider(std::move(owner))) {}
    ~DialogServicesOfTheLoop() {
        Platform::SetDialogOwnerProvider(std::move(m_owner));
        Platform::SetMessageBoxPump(std::move(m_boxPump));
        SetDialogPump(std::move(m_dialogPump));
    }
    DialogServicesOfTheLoop(const DialogServicesOfTheLoop&) = delete;
    DialogServicesOfTheLoop& operator=(const DialogServicesOfTheLoop&) = delete;

private:
    Platform::PumpCallback m_dialogPump;
    Platform::PumpCallback m_boxPump;
    Platform::DialogOwnerProvider m_owner;
};

// The application's idle work, run by the loop's idle passes while its message loop runs and taken away however
// that loop ends, an exception included: a hook left behind would have any later loop (a box's pump, the next
// run) drive an application whose loop is gone.
class IdleHookOfTheLoop {
public:
    explicit IdleHookOfTheLoop(Platform::ApplicationLoop::IdleHook hook) {
        Platform::ApplicationLoop::Get().SetIdleHook(std::move(hook));
    }
    ~IdleHookOfTheLoop() { Platform::ApplicationLoop::Get().SetIdleHook(nullptr); }
    IdleHookOfTheLoop(const IdleHookOfTheLoop&) = delete;
    IdleHookOfTheLoop& operator=(const IdleHookOfTheLoop&) = delete;
};

// The windows a pump under a dialog disabled are enabled again when it ends, also when a handler throws; a window
// deleted meanwhile is no longer among the application's.
class EnabledAgainAtEnd {
public:
    explicit EnabledAgainAtEnd(const std::vector<std::unique_ptr<OSWindow>>& windows) : m_windows(windows) {}
    ~EnabledAgainAtEnd() {
        for (const std::unique_ptr<OSWindow>& window : m_windows) {
            if (std::find(m_disabled.begin(), m_disabled.end(), window.get()) != m_disabled.end()) {
                window->EnableWindow(true);
            }
        }
    }
    EnabledAgainAtEnd(const EnabledAgainAtEnd&) = delete;
    EnabledAgainAtEnd& operator=(const EnabledAgainAtEnd&) = delete;
    void Disable(OSWindow& window) {
        window.EnableWindow(false);
        m_disabled.push_back(&window);
    }

private:
    const std::vector<std::unique_ptr<OSWindow>>& m_windows;
    std::vector<OSWindow*> m_disabled;
};

}  // namespace

LApplicationBase::LApplicationBase(const RCPtr<LControlFactory>& factory,
                                   const ConstRCPtr<LStringTable>& frameworkStrings, const WString& commandLine)
    : LFrameworkApp(factory, frameworkStrings, ToNarrow(commandLine)), m_settings(new LIniFileManager()) {
    m_settings->Initialize(nullptr);
    m_lastTick = Platform::TimeGetTime();
}

LApplicationBase::~LApplicationBase() {
    // The program's half of the object is gone already: a window destroyed now saves no placement.
    for (const std::unique_ptr<OSWindow>& window : m_windows) {
        window->SetDestroyHook(nullptr);
    }
    DestroyAllWindows();
    if (m_settings) {
        m_settings->CloseAll();
    }
    m_settings = nullptr;
}

// ---- Version strings ----

WString LApplicationBase::GetCompanyName() { return WString(std::u16string_view(Platform::VersionInfo::GetCompanyName())); }

WString LApplicationBase::GetProductName() { return WString(std::u16string_view(Platform::VersionInfo::GetProductName())); }

WString LApplicationBase::GetProductVersion() {
    return WString(std::u16string_view(Platform::VersionInfo::GetProductVersion()));
}

// ---- Folders ----

WString LApplicationBase::GetFolder(int32_t folderId) {
    const auto dataFolder = [this](const std::filesystem::path& base) {
        if (base.empty()) {
            return WString();
        }
        const WString separator(u"/");
        WString path = FromPath(base) + separator + MakeValidFileName(GetCompanyName());
        CreateDirectoryPath(path);
        path = path + separator + MakeValidFileName(GetProductName());
        CreateDirectoryPath(path);
        return path;
    };
    switch (folderId) {
        case FOLDER_PROGRAM: return FromPath(Platform::GetProgramFolder());
        case FOLDER_RESOURCES: return WString(u"::");
        case FOLDER_COMMON_APP_DATA: return dataFolder(Platform::GetCommonAppDataFolder());
        case FOLDER_LOCAL_APP_DATA: return dataFolder(Platform::GetLocalAppDataFolder());
        case FOLDER_DOCUMENTS: return FromPath(Platform::GetDocumentsFolder());
        default: ORVO_THROW_OUT_OF_RANGE("Unknown Path ID.");
    }
}

// ---- Cursors, keys, clocks and screens ----

int32_t LApplicationBase::GetCursor(const WString& cursorName) { return Platform::CursorHandleFromName(cursorName.View()); }

void LApplicationBase::ShowCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

ORVORESULT LApplicationBase::SetCursorPos(int32_t x, int32_t y) {
    return SDL_WarpMouseGlobal(x, y) == 0 ? S_OK : E_FAIL;
}

ORVORESULT LApplicationBase::GetKeyState(int32_t virtualKey, bool& down, bool& toggled) {
    const uint8_t key = static_cast<uint8_t>(virtualKey & 0xFF);
    down = Platform::GetKeyboardState().IsVirtualKeyDown(key);
    const SDL_Keymod modifiers = SDL_GetModState();
    toggled = (key == Platform::VK_CAPITAL && (modifiers & KMOD_CAPS) != 0) ||
              (key == Platform::VK_NUMLOCK && (modifiers & KMOD_NUM) != 0);
    return S_OK;
}

uint32_t LApplicationBase::GetMilliseconds() { return Platform::TimeGetTime(); }

ORVORESULT LApplicationBase::GetLocalTime(Platform::SystemTime& time) {
    time = Platform::GetLocalClock().Now();
    return S_OK;
}

double LApplicationBase::GetElapsedSeconds() {
    const uint32_t now = Platform::TimeGetTime();
    // Modulo 2^32 and read as signed: a wrap of the millisecond clock costs nothing.
    const int32_t delta = static_cast<int32_t>(now - m_lastTick);
    m_lastTick = now;
    m_elapsedSeconds += delta / 1000.0;
    return m_elapsedSeconds;
}

RectL LApplicationBase::GetVirtualScreenRect() { return FromScreenRect(Platform::GetVirtualScreenRect()); }

RectL LApplicationBase::GetWorkArea() { return FromScreenRect(Platform::GetPrimaryWorkArea()); }

PointL LApplicationBase::GetSystemCursorPosition() {
    int x = 0;
    int y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return {x, y};
}

SDL_Window* LApplicationBase::FindDialogOwnerWindow() {
    if (m_mainWindow == nullptr) {
        return nullptr;
    }
    RCPtr<LRootWindow> root = GetActiveRootWindow();
    if (!root) {
        root = GetFirstRootWindow();
    }
    if (!root || root->GetWindowServices() == nullptr) {
        return nullptr;
    }
    return static_cast<SDL_Window*>(const_cast<void*>(root->GetWindowServices()->GetNativeHandle()));
}

int32_t LApplicationBase::MessageBox(const WString& text, const WString& caption, uint32_t type) {
    return Platform::GetMessageBoxService().Show(FindDialogOwnerWindow(), text.View(), caption.View(), type);
}

Platform::IProfileStore& LApplicationBase::GetProfileStore() {
    if (m_profileStore == nullptr) {
        m_ownProfileStore = std::make_unique<Platform::ProfileStore>(Platform::ProfileStore::DefaultFile(
            MakeValidFileName(GetCompanyName()).View(), MakeValidFileName(GetProductName()).View()));
        m_profileStore = m_ownProfileStore.get();
    }
    return *m_profileStore;
}

// ---- Life cycle ----

ORVORESULT LApplicationBase::RunApplicationStartup() {
    Platform::TimeBeginPeriod(1);
    if (FAILED(LFrameworkApp::RunApplicationStartup())) {
        return E_FAIL;
    }
    RegisterNotification(ConstRCPtr<LNotificationDistributor>(GetApplicationCenter().Get()), NID_APP_EXIT_REQ, 0);
    RegisterNotification(ConstRCPtr<LNotificationDistributor>(GetApplicationCenter().Get()),
                         LAppEditDlg::kOpenRequest, 0);
    if (LGlobalHotKeyManager* hotKeys = GetGlobalHotKeyManager()) {
        const KeyCode exitKey = KeyCode::FromText(WString(kDefaultExitKey));
        if (hotKeys->hotKeys.FindNotification(exitKey).IsEmpty()) {
            hotKeys->hotKeys.Bind(exitKey, WString(NID_APP_EXIT_REQ));
        }
    }
    return S_OK;
}

void LApplicationBase::RunMessageLoop() {
    {
        const IdleHookOfTheLoop idle([this](int32_t count) { return OnIdle(count); });
        // While a system dialog or a message box holds the thread, the program's windows still paint and its work
        // goes on.
        const DialogServicesOfTheLoop dialogs([this] { PumpWhileDialogRuns(); },
                                              [this] { return FindDialogOwnerWindow(); });
        Platform::ApplicationLoop::Get().Run();
    }
    // The main window closes after the loop, as its close message came before the quit.
    if (m_mainWindow != nullptr) {
        m_mainWindow->DestroyWindow();
    }
}

void LApplicationBase::PumpWhileDialogRuns() {
    // The dialog is modal to the whole program: its windows refuse input as a disabled owner does, so nothing
    // typed or clicked meanwhile is kept for later.
    EnabledAgainAtEnd disabled(m_windows);
    for (const std::unique_ptr<OSWindow>& window : m_windows) {
        if (window->IsCreated() && window->IsWindowEnabled()) {
            disabled.Disable(*window);
        }
    }
    Platform::ApplicationLoop::Get().PumpOnce();
}

bool LApplicationBase::OnIdle(int32_t count) {
    // Only the outermost loop deletes windows: a nested loop may run inside a handler of one of them.
    if (Platform::ApplicationLoop::Get().GetDepth() <= 1) {
        ReapDestroyedWindows();
    }
    if (IsExitRequested()) {
        return false;
    }
    if (m_singleInstance != nullptr && count == 0) {
        for (const std::u16string& text : m_singleInstance->Poll()) {
            ReceiveHandOff(WString(std::u16string_view(text)));
        }
    }
    const bool worked = ProcessQueues(count == 0);
    return worked && count < 2;
}

void LApplicationBase::ReceiveHandOff(const WString& commandLine) {
    if (m_mainWindow == nullptr || !m_mainWindow->IsCreated()) {
        return;
    }
    OSWindow* popup = m_mainWindow->GetLastActivePopup();
    if (m_mainWindow->IsMinimized()) {
        m_mainWindow->Restore();
    }
    m_mainWindow->BringToTop();
    // A dialog left open comes back over its owner, where the user left it.
    if (popup != m_mainWindow) {
        popup->BringToTop();
    }
    // A main window disabled under a modal dialog ignores the hand-off.
    if (m_mainWindow->IsWindowEnabled() && !commandLine.IsEmpty()) {
        ProcessRemoteCommandLine(commandLine);
    }
}

void LApplicationBase::Receive(const ConstRCPtr<LNotificationDistributor>& sender,
                               const ConstRCPtr<LNotification>& notification) {
    if (!notification || notification->name != InternNotificationId(NID_APP_EXIT_REQ)) {
        LFrameworkApp::Receive(sender, notification);
        return;
    }
    // One question at a time: a request that comes while one is asked (a close box and the desktop's quit
    // together, or one delivered while the question's box runs) is answered by that question.
    if (m_askingToExit) {
        return;
    }
    // Asked no more once the question ends, also when a handler run under its box throws: a later request must
    // be asked again, or the program could never end.
    struct Asking {
        bool& flag;
        ~Asking() { flag = false; }
    };
    m_askingToExit = true;
    const Asking asking{m_askingToExit};
    // The editor is asked first: its unsaved changes may keep the program open before a run is aborted.
    const bool approved = CloseAppEditor() && CanExit();
    if (!approved) {
        return;
    }
    HonourExitRequest();
    Platform::ApplicationLoop::Get().PostQuit(0);
}

ORVORESULT LApplicationBase::Shutdown() {
    LFrameworkApp::Shutdown();
    Platform::TimeEndPeriod(1);
    // No native window may outlive the application object that its root window reports to.
    DestroyAllWindows();
    return S_OK;
}

void LApplicationBase::ReapDestroyedWindows() {
    std::erase_if(m_windows, [this](const std::unique_ptr<OSWindow>& window) {
        if (!window->IsDestroyed()) {
            return false;
        }
        if (window.get() == m_mainWindow) {
            m_mainWindow = nullptr;
        }
        return true;
    });
}

void LApplicationBase::DestroyAllWindows() {
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it) {
        if (it->get() != m_mainWindow) {
            (*it)->DestroyWindow();
        }
    }
    if (m_mainWindow != nullptr) {
        m_mainWindow->DestroyWindow();
    }
    m_mainWindow = nullptr;
    m_windows.clear();
}

}  // namespace Orvo

#pragma once
// LApplicationBase: the operating-system half of the application object, between the platform-neutral core
// (LFrameworkApp) and the program's own application class. It answers the core's questions that need the
// system (version strings, folders, cursors, clocks, key state, screen and work area, message boxes), makes
// the native windows (the main window with its saved placement, secondary root windows, modal runs), keeps
// the settings-file manager and the profile store, and runs the message loop and the exit request.
#include <memory>
#include <optional>
#include <vector>

#include "Application/FrameworkApp.h"
#include "Platform/Shell/IProfileStore.h"
#include "System/LIniFileManager.h"

struct SDL_Window;

namespace Platform {
class SingleInstance;
namespace Graphics {
class Image;
}
}

namespace Orvo {

class LControl;
class OSWindow;

class LApplicationBase : public LFrameworkApp {
public:
    // Folder ids of GetFolder.
    static constexpr int32_t FOLDER_PROGRAM = 0;
    static constexpr int32_t FOLDER_RESOURCES = 1;
    static constexpr int32_t FOLDER_COMMON_APP_DATA = 2;
    static constexpr int32_t FOLDER_LOCAL_APP_DATA = 3;
    static constexpr int32_t FOLDER_DOCUMENTS = 4;

    ~LApplicationBase() override;

    // The one word that names the program: the main window's class, the single-instance names and the
    // profile section of the window placement.
    virtual WString GetApplicationID() = 0;
    // Whether the program may end now (a running job may veto it); true here.
    virtual bool CanExit() { return true; }

    // ---- Life cycle ----
    // Timer resolution, the core's start-up, the exit request's registration and the default exit key
    // (Alt+F4, unless the skin bound that key already). E_FAIL when the core's start-up failed.
    ORVORESULT RunApplicationStartup() override;
    void RunMessageLoop() override;
    // The core's shutdown, then every native window still open is destroyed.
    ORVORESULT Shutdown() override;
    // NID_APP_EXIT_REQ: when the core's application editor does not stay open and then the application lets the
    // program end, the core closes the other windows, the main window is destroyed and the loop ends; a request
    // that comes while one is being asked about is dropped. Everything else goes to the core.
    void Receive(const ConstRCPtr<LNotificationDistributor>& sender,
                 const ConstRCPtr<LNotification>& notification) override;
    // The idle rule: drains the queues; true to run again while count is below 2 and work is left.
    bool OnIdle(int32_t count);
    // One pass of the message loop while a system dialog or message box runs: the windows paint and the queues
    // drain, while every window refuses input.
    void PumpWhileDialogRuns();

    // ---- What the program says about itself ----
    WString GetCompanyName() override;
    WString GetProductName() override;
    WString GetProductVersion() override;
    WString GetApplicationName() override { return GetProductName(); }
    int32_t GetLanguageId() override { return m_languageId; }

    // ---- Operating-system services ----
    int32_t GetCursor(const WString& cursorName) override;
    void ShowCursor(bool show) override;
    ORVORESULT SetCursorPos(int32_t x, int32_t y) override;
    // 0 the program's folder, 1 "::" (its resources), 2 and 3 the shared and the user's application data
    // of company and product (made when missing), 4 the documents folder; any other id throws "Out of
    // Range" with "Unknown Path ID.".
    WString GetFolder(int32_t folderId) override;
    ORVORESULT GetKeyState(int32_t virtualKey, bool& down, bool& toggled) override;
    // Owned by the active window, else the first window, while the program has a main window.
    SDL_Window* FindDialogOwnerWindow();
    int32_t MessageBox(const WString& text, const WString& caption, uint32_t type) override;
    RCPtr<LIniFileManager> GetIniFileManager() override { return m_settings; }
    RectL GetVirtualScreenRect() override;
    // The usable part of the first display (x, y, width, height).
    virtual RectL GetWorkArea();
    uint32_t GetMilliseconds() override;
    // The local clock's date and time; 0.
    ORVORESULT GetLocalTime(Platform::SystemTime& time) override;
    // Seconds since construction, accumulated across wraps of the millisecond clock.
    double GetElapsedSeconds() override;

    // ---- Windows (ApplicationBaseWindows.cpp) ----
    // The main window for the skin's main control, its placement restored and kept on screen.
    ORVORESULT CreateMainWindow(int32_t rendererType) override;
    RCPtr<LRootWindow> CreateRootWindow(const ConstRCPtr<LControlDescriptor>& descriptor, bool topLevel,
                                        bool systemMenu, bool minimizeBox, bool maximizeBox) override;
    // control in its own owned window, run modally; the result it ended with, or E_FAIL.
    virtual int32_t RunModal(const RCPtr<LControl>& control, bool systemMenu);
    // control in its own unowned window; the new root window's index, or E_FAIL.
    virtual int32_t CreateTopLevelRootWindow(const RCPtr<LControl>& control, bool systemMenu, bool minimizeBox,
                                             bool maximizeBox);
    // The current skin's top-level control of that name; null when there is none.
    virtual RCPtr<LControl> CreateTopLevelControl(const WString& name);
    // The program's icon (its icon resource 128), which every top-level window gets; null when it has none.
    virtual const Platform::Graphics::Image* GetApplicationIcon();
    OSWindow* GetMainWindow() const { return m_mainWindow; }
    // Deletes the native windows that were destroyed meanwhile.
    void ReapDestroyedWindows();
    // Destroys every native window, the secondary ones first.
    void DestroyAllWindows();

    // ---- Seams ----
    // The store of the window placement; the program's own file unless a test gives another.
    Platform::IProfileStore& GetProfileStore();
    void SetProfileStore(Platform::IProfileStore* store) { m_profileStore = store; }
    void SetLanguageId(int32_t language) { m_languageId = language; }
    // The single-instance claim whose hand-offs the idle pass takes (null: none).
    void SetSingleInstance(Platform::SingleInstance* instance) { m_singleInstance = instance; }
    // A later start handed over its command line: the main window is restored and raised with its last active
    // dialog over it, and the text goes to ProcessRemoteCommandLine unless a modal dialog has disabled the main
    // window or it is empty.
    void ReceiveHandOff(const WString& commandLine);

protected:
    LApplicationBase(const RCPtr<LControlFactory>& factory, const ConstRCPtr<LStringTable>& frameworkStrings,
                     const WString& commandLine);
    PointL GetSystemCursorPosition() override;

private:
    // Makes an OSWindow kept by the application; null when SDL cannot make it.
    OSWindow* MakeWindow(uint32_t extendedStyle, const WString& className, const WString& title, uint32_t style,
                         const RectL& rect, OSWindow* owner);
    // The window for an existing control, shared by RunModal and CreateTopLevelRootWindow.
    int32_t CreateWindowForControl(const RCPtr<LControl>& control, bool topLevel, bool systemMenu,
                                   bool minimizeBox, bool maximizeBox);
    // The owner of new secondary windows: the active root window, else the first one.
    RCPtr<LRootWindow> FindParentRoot();
    OSWindow* FindWindowOf(const RCPtr<LRootWindow>& root) const;
    // ApplicationBasePlacement.cpp.
    void RestoreMainWindowPlacement();
    void SaveMainWindowPlacement(OSWindow& window);
    void KeepOnVirtualScreen(OSWindow& window);
    // An owned window (a dialog) opens centred on its owner, not at its top-left corner.
    static void CentreOnOwner(OSWindow& window, OSWindow* owner);
    // The main window's first size, from the skin, at the desktop's scale.
    void ScaleToDesktop(OSWindow& window);

    OSWindow* m_mainWindow = nullptr;
    std::vector<std::unique_ptr<OSWindow>> m_windows;
    uint32_t m_lastTick = 0;
    double m_elapsedSeconds = 0.0;
    RCPtr<LIniFileManager> m_settings;
    int32_t m_languageId = 0x0409;
    std::unique_ptr<Platform::IProfileStore> m_ownProfileStore;
    Platform::IProfileStore* m_profileStore = nullptr;
    Platform::SingleInstance* m_singleInstance = nullptr;
    // An exit request is being asked about (the editor's or the application's question is open).
    bool m_askingToExit = false;
};

}  // namespace Orvo

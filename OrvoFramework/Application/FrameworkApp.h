#pragma once
// LFrameworkApp: the platform-neutral core of the application object, one per process. It holds the control
// factory, the string tables, the global hot keys, the clipboard, the current skin's default font and the
// root windows; it runs the framework's half of start-up, switches skins, drains every queue in the idle
// pass and reacts to the exit request. It is the service every seam of the framework reaches: the skin
// model's factory, the controls' shell, the edit requests' focus, the fonts' default face and families, and
// the busy indicator's status text and idle pass.
//
// It is abstract: the operations that need the operating system (folders, cursors, time, settings files,
// native windows, the message loop) belong to the application base that derives from it.
#include "Application/BusyIndicatorServices.h"
#include "Application/ControlShellServices.h"
// The array of root windows below is instantiated with this class, so it needs the complete type.
#include "Application/RootWindow.h"
#include "ControlBase/DefaultFontSource.h"
#include "ControlBase/FrameworkAppServices.h"
#include "Notification/NotificationCenter.h"
#include "Notification/NotificationClient.h"
#include "Platform/Kernel/LocalClock.h"
#include "Renderer/FontRenderer/FontFamilySource.h"
#include "System/EditRequests.h"
#include "System/IIniFileManager.h"
#include "Utilities/Storage/LRCPtrArray.h"
#include "Utilities/Storage/RCPtrArray.h"
#include "Utilities/Storage/StringArrayT.h"

namespace Orvo {

class LClipboard;
class LControlDescriptor;
class LControlFactory;
class LFont;
class LIniFileManager;
class LStatusBar;
class LStringTable;

// Sent on the application center to end the program (Alt+F4, the main window's close box, the menu).
ORVO_NOTIFICATION_ID(NID_APP_EXIT_REQ);

class LFrameworkApp : public LNotificationClient,
                      public IFrameworkAppServices,
                      public IControlShellServices,
                      public IEditFocus,
                      public IDefaultFontSource,
                      public IFontFamilySource,
                      public IBusyIndicatorServices {
public:
    // The settings key of the skin the user chose last.
    static constexpr char16_t kCurrentSkinIndexKey[] = u"CurrentSkinIndex";

    // The application object of the process; null before it is made and after it is gone.
    static LFrameworkApp* GetInstance();

    ~LFrameworkApp() override;

    // ---- Life cycle, in the order the application base drives it ----
    virtual ORVORESULT PreprocessCommandLine(const WString& commandLine);
    // Notification recycling, the framework's control classes, the global hot keys, the clipboard and the
    // first skin. 0, or E_FAIL when a step failed or the descriptor holds no skin (the later steps are
    // then not run; without skins only the skin step is left out).
    virtual ORVORESULT RunApplicationStartup();
    virtual ORVORESULT ProcessCommandLine(const WString& commandLine);
    // A command line handed over by a second instance of the program.
    virtual ORVORESULT ProcessRemoteCommandLine(const WString& commandLine);
    virtual ORVORESULT CreateMainWindow(int32_t rendererType) = 0;
    // Paints the main window at once, runs the message loop and delivers what was posted last. An
    // exception out of the loop is shown as the start-up error and followed by an exit request.
    virtual void RunApplication();
    // Releases the factory, the hot keys and the clipboard.
    virtual ORVORESULT Shutdown();
    virtual void PrepareMessageLoop();
    virtual void RunMessageLoop() = 0;

    // ---- Notifications ----
    // NID_APP_EXIT_REQ asks an open application editor to close first and stays when it refuses; else it
    // sets the exit flag and closes every root window but the main one, last first. The application
    // editor's open request opens it or brings it forward.
    void Receive(const ConstRCPtr<LNotificationDistributor>& sender,
                 const ConstRCPtr<LNotification>& notification) override;
    virtual bool IsExitRequested() const { return m_exitRequested; }

    // ---- What the program says about itself ----
    virtual WString GetCompanyName() = 0;
    virtual WString GetProductName() = 0;
    virtual WString GetProductVersion() = 0;
    // The dictionary of the settings files that holds every key.
    virtual WString GetSettingsVersionName() = 0;
    virtual WString GetApplicationName() = 0;
    // The descriptor name of the main window's root control.
    virtual WString GetMainControlName() = 0;
    virtual int32_t GetLanguageId() = 0;
    virtual int32_t GetRendererType() = 0;

    // ---- Operating-system services ----
    virtual int32_t GetCursor(const WString& cursorName) = 0;
    virtual void ShowCursor(bool show) = 0;
    virtual ORVORESULT SetCursorPos(int32_t x, int32_t y) = 0;
    virtual WString GetFolder(int32_t folderId) = 0;
    // Whether the virtual key is held down and whether it is toggled on.
    virtual ORVORESULT GetKeyState(int32_t virtualKey, bool& down, bool& toggled) = 0;
    // The local date and time now; 0.
    virtual ORVORESULT GetLocalTime(Platform::SystemTime& time) = 0;
    // The box modal to the program; the button pressed (IDOK 1, IDCANCEL 2, IDYES 6, IDNO 7).
    virtual int32_t MessageBox(const WString& text, const WString& caption, uint32_t type);
    // The system's user-interface font for an empty face, else the face given; 9 points. E_FAIL (size and
    // style 0) when no font is installed at all.
    ORVORESULT GetDefaultFont(WString& face, float& size, int32_t& style) override;
    virtual RCPtr<LIniFileManager> GetIniFileManager() = 0;
    virtual RCPtr<LIniFileManager> GetIniFileManagerRef();
    // 0 the application settings file, 1 the user settings file; null when there is none.
    virtual IniFileHandle GetSettingsFile(int32_t which) = 0;

    // ---- Skins ----
    // The user's last skin when the user settings file holds one, else the factory's current skin.
    virtual int32_t GetCurrentSkinIndex();
    // Makes skin index current: the default font, every root window's look (the window re-laid out and
    // repainted) and the user's setting. Throws "Failed Result" when the system font cannot be read.
    virtual ORVORESULT SetSkin(int32_t index);
    // The current skin's font; null before the first SetSkin.
    const RCPtr<LFont>& GetSkinDefaultFont() const { return m_defaultFont; }

    // ---- Root windows ----
    // Its index when the window is listed already, else the new count.
    virtual int32_t AddRootWindow(const RCPtr<LRootWindow>& window);
    // The new count; -1 when the window is not listed.
    virtual int32_t RemoveRootWindow(const RCPtr<LRootWindow>& window);
    const RCPtrArray<LRootWindow, 1, 0>& GetRootWindowList() const { return m_rootWindows; }
    // A native window and its root window for the top-level descriptor; null when none was made.
    virtual RCPtr<LRootWindow> CreateRootWindow(const ConstRCPtr<LControlDescriptor>& descriptor, bool sizable,
                                                bool systemMenu, bool minimizeBox, bool maximizeBox) = 0;
    // The same for the top-level descriptor of that name in the application skin of that full name.
    virtual RCPtr<LRootWindow> CreateRootWindowFromSkin(const WString& controlName, const WString& skinName,
                                                        bool sizable, bool systemMenu, bool minimizeBox,
                                                        bool maximizeBox);
    // The current skin's; IControlShellServices.
    RCPtr<LRootWindow> CreateRootWindowByName(const WString& name, bool sizable, bool systemMenu,
                                              bool minimizeBox, bool maximizeBox) override;
    // A hook of the root windows when their work area changes; releases object and answers 0.
    virtual ORVORESULT ReservedHook(RCPtr<LRefCountedObject> object, const RectL& oldArea, const RectL& newArea);

    // ---- The idle pass ----
    // Drains every notification center, then runs the queues of every root window, the last first. true
    // when work is left that calls for another pass. Also the busy indicator's pass.
    bool ProcessQueues(bool idle) override;

    // ---- Status text (IBusyIndicatorServices) ----
    // The main window's status bar; null here, the program's application answers its own control.
    virtual RCPtr<LStatusBar> GetStatusBar();
    // Shows text in the status bar at once (repainted before the call returns), else in the next idle
    // pass. E_FAIL, and the text is lost, without a main window or a status bar.
    ORVORESULT SetStatusText(const WString& text, bool immediate) override;
    // Shows the status bar's idle text again, at once or in the next idle pass; E_FAIL as SetStatusText.
    ORVORESULT RefreshStatusText(bool immediate) override;

    // ---- Mouse ----
    // The buttons held (1 left, 2 middle, 4 right): the active window's, else the keyboard state's.
    virtual uint32_t GetMouseButtons();

    // ---- IControlShellServices ----
    RCPtr<LRootWindow> GetActiveRootWindow() override;
    RCPtr<LRootWindow> GetFirstRootWindow() override;
    // The cursor in screen coordinates: from the active window, else the system's.
    PointL GetCursorScreenPosition() override;
    LGlobalHotKeyManager* GetGlobalHotKeyManager() override { return m_hotKeys.Get(); }
    void GetRootWindows(RCPtrArray<LRootWindow>& windows) override;
    int32_t GetApplicationCursor(const WString& cursorName) override { return GetCursor(cursorName); }
    // Both clock interfaces answer the system's clocks unless the application base replaces them.
    uint32_t GetMilliseconds() override { return IFrameworkAppServices::GetMilliseconds(); }
    double GetElapsedSeconds() override { return IFrameworkAppServices::GetElapsedSeconds(); }

    // ---- IFrameworkAppServices ----
    IControlFactoryServices* GetControlFactory() override;
    ConstRCPtr<LStringTable> GetFrameworkStringTable() override { return m_frameworkStrings; }
    // The renderer of the first root window, else one that only measures, made on first use.
    RCPtr<LMeasurementRenderer> GetMeasurementRenderer() override;

    // ---- IEditFocus: the edit target of the active window's focus control ----
    IEditTarget* GetFocusEditTarget() override;

    // ---- IFontFamilySource: the families the system has installed ----
    void EnumerateFamilies(const std::function<void(const WString& fullName)>& report) override;
    bool ResolvesThroughAlias(const WString& face) override;

    // ---- What other parts read ----
    const RCPtr<LControlFactory>& GetFactory() const { return m_controlFactory; }
    const NString& GetCommandLine() const { return m_commandLine; }
    // The skin current when the application was made (its "GHK." keys, its "URL_SUPPORT").
    const RCPtr<LStringTable>& GetSkinStringTable() const { return m_skinStrings; }
    const RCPtr<LClipboard>& GetClipboard() const { return m_clipboard; }
    // The implementation class names of the framework's own controls, for the code export.
    const StringArray& GetFrameworkControlClassNames() const { return m_frameworkClassNames; }

protected:
    LFrameworkApp(const RCPtr<LControlFactory>& factory, const ConstRCPtr<LStringTable>& frameworkStrings,
                  const NString& commandLine);

    // The pointer in screen coordinates when no root window is active; (0, 0) where the system cannot tell.
    virtual PointL GetSystemCursorPosition() { return {}; }
    // Asks the application editor, when a window shows it, to close; false when it stays open.
    bool CloseAppEditor();
    // The exit request once everything agreed: the exit flag is set and the other root windows close.
    void HonourExitRequest();

private:
    // The application editor, made from the editor's own skin; nothing opens without that skin.
    void OpenAppEditor();
    // The skin index start-up selects: the stored one held to the skins that exist; -1 without skins.
    int32_t ChooseStartupSkin();
    // Gives one root window the current skin's look.
    void ApplySkinToRootWindow(const RCPtr<LRootWindow>& window);
    // The windows as they are now, so that windows that open or close meanwhile change nothing.
    void SnapshotRootWindows(RCPtrArray<LRootWindow>& windows) const;
    void InstallServices();
    void UninstallServices();

    RCPtr<LControlFactory> m_controlFactory;
    NString m_commandLine;
    RCPtrArray<LRootWindow, 1, 0> m_rootWindows;
    ConstRCPtr<LStringTable> m_frameworkStrings;
    RCPtr<LStringTable> m_skinStrings;
    bool m_exitRequested = false;
    RCPtr<LFont> m_defaultFont;
    RCPtr<LGlobalHotKeyManager> m_hotKeys;
    RCPtr<LClipboard> m_clipboard;
    StringArray m_frameworkClassNames;
    RCPtr<LMeasurementRenderer> m_measurementRenderer;
    // The services installed before this application, put back when it goes.
    LFrameworkApp* m_previousInstance = nullptr;
    IFrameworkAppServices* m_previousApp = nullptr;
    IControlShellServices* m_previousShell = nullptr;
    IEditFocus* m_previousEditFocus = nullptr;
    IDefaultFontSource* m_previousFontSource = nullptr;
    IFontFamilySource* m_previousFamilySource = nullptr;
    IBusyIndicatorServices* m_previousBusyServices = nullptr;
};

// The notification center named "application", made on the first request.
RCPtr<LNotificationCenter> GetApplicationCenter();

// One list item (a string that shows as itself) per string, in order.
RCPtr<LRCPtrArray<LTaggableObject, 1, 0>> MakeTaggableStringArray(const StringArray& strings);

}  // namespace Orvo

#include "Application/FrameworkAppMain.h"

#include <SDL.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Application/DebugConsole.h"
#include "Application/OSWindow.h"
#include "Application/RootWindow.h"
#include "Application/SdlSplashWindowFactory.h"
#include "Application/SplashScreen.h"
#include "Application/StartupError.h"
#include "Application/UserLanguage.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "Notification/NotificationCenter.h"
#include "ObjectBase/Exception.h"
#include "Platform/Kernel/SingleInstance.h"
#include "Platform/Shell/VersionInfo.h"
#include "Platform/Window/ApplicationLoop.h"
#include "Platform/Window/X11ErrorFilter.h"
#include "System/FrameworkStringTable.h"

namespace Orvo {

namespace {

// The exit code of a start that ended with the start-up error: whoever started the program learns it failed.
constexpr int kStartupFailed = 1;

// Start-up results that keep the program running without a main window, so that what was posted (an exit
// request) is still delivered.
constexpr std::array<uint32_t, 6> kKeepRunningResults{0x8000A000u, 0x8000A001u, 0x8000A002u,
                                                      0x8000A003u, 0x8000A010u, 0x8000A020u};

bool KeepsRunning(ORVORESULT result) {
    for (const uint32_t code : kKeepRunningResults) {
        if (static_cast<uint32_t>(result) == code) {
            return true;
        }
    }
    return false;
}

std::string QuoteArgument(const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) {
        return argument;
    }
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote escaped, as Windows splits them.
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, '\\');
    return quoted + "\"";
}

// The control factory with the application descriptor loaded; throws "Failed Result" when it cannot be read.
RCPtr<LControlFactory> LoadFactory(const WString& root, int32_t language) {
    const RCPtr<LControlFactory> factory =
        LControlFactory::Create(WString(std::u16string_view(Platform::VersionInfo::GetProductName())));
    const ORVORESULT result = factory->LoadApplication(root, language);
    if (FAILED(result)) {
        ORVO_THROW_FAILED_RESULT(result);
    }
    return factory;
}

bool IsDropEvent(const SDL_Event& event) {
    return event.type == SDL_DROPBEGIN || event.type == SDL_DROPFILE || event.type == SDL_DROPTEXT ||
           event.type == SDL_DROPCOMPLETE;
}

// The splash while start-up runs: shown only when the program's resources hold the image.
class SplashThread {
public:
    SplashThread() {
        // A splash maker installed already (a test's) stays.
        if (GetSplashWindowFactory() == nullptr) {
            m_previous = SetSplashWindowFactory(&m_factory);
            m_installed = true;
        }
        m_splash.Show(SplashScreen::GetSplashImagePath(WString(u"::"), WString(SplashScreen::kImageName)));
    }
    ~SplashThread() {
        Close();
        if (m_installed) {
            SetSplashWindowFactory(m_previous);
        }
    }
    // Draws the bar where it stands now; start-up calls it between its steps.
    void Update() { m_factory.UpdateOpenWindow(); }
    void Close() { m_splash.Close(); }

private:
    SdlSplashWindowFactory m_factory;
    ISplashWindowFactory* m_previous = nullptr;
    bool m_installed = false;
    SplashScreen m_splash;
};

// Start-up from the application object to the end of its message loop.
void RunApplicationObject(LApplicationBase& app, const WString& commandLine, SplashThread& splash) {
    app.PreprocessCommandLine(commandLine);
    const ORVORESULT startup = app.RunApplicationStartup();
    if (FAILED(startup)) {
        if (!KeepsRunning(startup)) {
            ORVO_THROW_FAILED_RESULT(startup);
        }
        splash.Close();
        app.RunMessageLoop();
        return;
    }
    app.ProcessCommandLine(commandLine);
    splash.Update();
    const ORVORESULT created = app.CreateMainWindow(app.GetRendererType());
    if (FAILED(created)) {
        ORVO_THROW_FAILED_RESULT(created);
    }
    const RCPtr<LRootWindow> main = app.GetFirstRootWindow();
    const ORVORESULT rooted = main ? main->SetRootControlByName(app.GetMainControlName()) : E_FAIL;
    if (FAILED(rooted)) {
        ORVO_THROW_FAILED_RESULT(rooted);
    }
    splash.Update();
    if (OSWindow* window = app.GetMainWindow()) {
        window->Show(1);
    }
    splash.Close();
    app.RunApplication();
}

}  // namespace

bool StartVideoSubsystem() {
    // Set before the subsystem starts, so that they hold whoever starts it first (a program may check for a
    // desktop before the framework runs it).
    // The first click on an inactive window is a click too, as on the desktop the design comes from.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Frames are drawn in memory and copied to the window: no OpenGL driver is loaded just to show them
    // (the environment may still ask for one).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Closing the main window is a request the application answers (its close box posts it); SDL's own quit
    // on the last window's close would ask the same question a second time.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A send to a window that is gone must not end the program (on X11; nothing changes elsewhere).
    Platform::InstallX11ErrorFilter();
    constexpr int kTries = 5;
    for (int attempt = 1; attempt <= kTries; ++attempt) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            return true;
        }
        if (attempt < kTries) {
            SDL_Delay(200);
        }
    }
    return false;
}

void HandleEventWithoutWindow(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        // The desktop asks the program to end (a signal, a logout): the application decides, as for its close box.
        if (const RCPtr<LNotificationCenter> center = GetApplicationCenter()) {
            center->Post(LNotification::Create(NID_APP_EXIT_REQ));
        }
        return;
    }
    if (!IsDropEvent(event)) {
        return;
    }
    // SDL's Wayland driver names no window on a drop: it was let go over the window the pointer is over now,
    // else over the one the user works in.
    SDL_Window* underPointer = SDL_GetMouseFocus();
    Platform::IWindowEventHandler* target =
        underPointer != nullptr ? Platform::ApplicationLoop::Get().FindWindow(SDL_GetWindowID(underPointer)) : nullptr;
    if (target == nullptr) {
        target = OSWindow::GetLastActivated();
    }
    if (target != nullptr) {
        target->HandleEvent(event);
    }
}

std::u16string SingleInstanceName(const WString& applicationId) {
    // The display SDL shows the windows on: a start on another display is an instance of its own.
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        display = std::getenv("WAYLAND_DISPLAY");
    }
    return Platform::SingleInstance::NameOnDisplay(applicationId.View(), display);
}

WString JoinCommandLine(int argc, char** argv) {
    std::string line;
    for (int i = 0; i < argc; ++i) {
        if (i > 0) {
            line += ' ';
        }
        line += QuoteArgument(argv[i] != nullptr ? argv[i] : "");
    }
    return WString(line.c_str());
}

int RunFrameworkApp(int argc, char** argv, const FrameworkAppEntry& entry) {
    const WString commandLine = JoinCommandLine(argc, argv);
    DebugConsole::Get().ReadSwitches(commandLine.View());
    ConstRCPtr<LStringTable> strings;
    if (!StartVideoSubsystem()) {
        std::fprintf(stderr, "Cannot start the video subsystem: %s\n", SDL_GetError());
        ShowStartupError(strings);
        return kStartupFailed;
    }
    Platform::ApplicationLoop& loop = Platform::ApplicationLoop::Get();
    loop.SetEventHook(&HandleEventWithoutWindow);
    auto splash = std::make_unique<SplashThread>();
    RCPtr<LControlFactory> factory;
    try {
        factory = LoadFactory(entry.descriptorRoot, GetUserLanguageId());
        SetFrameworkStringLanguage(GetUserLanguageId());
        strings = factory->GetBuiltInStringTable();
        splash->Update();
    } catch (...) {
        splash = nullptr;
        ShowStartupError(strings);
        factory = nullptr;
        SDL_Quit();
        return kStartupFailed;
    }
    // Kept for the whole run: its end releases the instance lock.
    std::unique_ptr<Platform::SingleInstance> instance;
    if (!entry.applicationId.IsEmpty()) {
        instance = std::make_unique<Platform::SingleInstance>(SingleInstanceName(entry.applicationId));
        if (instance->Claim(commandLine.View()) == Platform::SingleInstance::Start::HandedOff) {
            splash = nullptr;
            instance = nullptr;
            factory = nullptr;
            SDL_Quit();
            return 0;
        }
    }
    RCPtr<LApplicationBase> app;
    int exitCode = 0;
    try {
        app = entry.createApplication ? entry.createApplication(factory, strings, commandLine) : nullptr;
        if (!app) {
            ORVO_THROW_RUNTIME_ERROR("Null Pointer : no application");
        }
        app->SetLanguageId(GetUserLanguageId());
        app->SetSingleInstance(instance.get());
        RunApplicationObject(*app, commandLine, *splash);
    } catch (...) {
        splash->Close();
        // A later start while the box is up, or after it, starts on its own: this process shows no window.
        if (app) {
            app->SetSingleInstance(nullptr);
        }
        instance = nullptr;
        ShowStartupError(strings);
        exitCode = kStartupFailed;
    }
    splash = nullptr;
    if (app) {
        app->SetSingleInstance(nullptr);
        app->Shutdown();
        // Every native window is gone before the application object is.
        app->DestroyAllWindows();
        app = nullptr;
    }
    loop.SetEventHook(nullptr);
    factory = nullptr;
    strings = nullptr;
    SDL_Quit();
    return exitCode;
}

}  // namespace Orvo

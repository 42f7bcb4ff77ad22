// The native window under SDL's dummy driver: SDL events fed to it reach its root window as the framework's
// keys, characters, button presses, wheel steps and close requests.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "Application/FrameworkAppMain.h"
#include "Application/OSWindow.h"
#include "OrvoFramework/Application/RootWindowProbe.h"
#include "Platform/Window/ApplicationLoop.h"
#include "Platform/Window/WindowStyles.h"
#include "support/FakeTickClock.h"
#include "support/FakeWindowFrame.h"
#include "System/KeyCode.h"

namespace Orvo {
namespace {

// A probe that keeps the keys that reach it as the focus control.
class KeyRecorder : public Testing::WindowProbe {
public:
    using WindowProbe::WindowProbe;
    ORVORESULT ProcessKey(const ConstRCPtr<LKeyParam>& key) override {
        keys.push_back(key->keyCode);
        return S_FALSE;
    }
    std::vector<KeyCode> keys;
};

class OSWindowEvents : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_TRUE(window.CreateEx(0, WString(u"OrvoTest"), WString(u"test"), Platform::MainWindowStyle(true, true),
                                    {0, 0, 400, 300}, nullptr));
        window.CreateRootWindow(nullptr);
        root = window.GetRootWindow();
        probe = RCPtr<KeyRecorder>(new KeyRecorder(nullptr, WString(u"root"), &log));
        LLayoutDescriptor& layout = probe->GiveLayout();
        layout.xSize.absOffset = 400;
        layout.ySize.absOffset = 300;
        probe->Place({0, 0, 400, 300});
        probe->SetWeights({1.0f});
        probe->color = 0xFF000000u;
        probe->MarkCreated();
        probe->SetFocusable();
        root->SetRootControl(probe);
        Feed(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
        log.clear();
    }
    void TearDown() override {
        if (root) {
            root->SetRootControl(nullptr);
        }
        root = nullptr;
        probe = nullptr;
        window.DestroyWindow();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    SDL_Event WindowEvent(uint8_t kind) const {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(window.GetSdlWindow());
        event.window.event = kind;
        return event;
    }
    void Feed(const SDL_Event& event) { window.HandleEvent(event); }
    void Key(uint32_t type, SDL_Keycode key, SDL_Scancode scancode, uint16_t modifiers, bool repeat = false) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = modifiers;
        event.key.repeat = repeat ? 1 : 0;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        Feed(event);
    }
    void Button(uint32_t type, uint8_t clicks) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.clicks = clicks;
        event.button.x = 50;
        event.button.y = 40;
        Feed(event);
    }
    void Wheel(float y, float x = 0.0f) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.preciseY = y;
        event.wheel.preciseX = x;
        event.wheel.mouseX = 50;
        event.wheel.mouseY = 40;
        Feed(event);
    }

    // A file manager's drop of one file: the files come between the begin and the end of the drop.
    void Drop(const char* path) {
        for (const uint32_t type : {SDL_DROPBEGIN, SDL_DROPFILE, SDL_DROPCOMPLETE}) {
            SDL_Event event{};
            event.type = type;
            event.drop.windowID = SDL_GetWindowID(window.GetSdlWindow());
            event.drop.file = type == SDL_DROPFILE ? const_cast<char*>(path) : nullptr;
            Feed(event);
        }
    }

    Testing::PlacedControl::Log log;
    OSWindow window;
    RCPtr<LRootWindow> root;
    RCPtr<KeyRecorder> probe;
};

TEST_F(OSWindowEvents, KeysCarryTheirPressRepeatAndSideBits) {
    Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT);
    Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, true);
    Key(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A, KMOD_RCTRL);
    ASSERT_EQ(probe->keys.size(), 3u);
    const KeyCode& press = probe->keys[0];
    EXPECT_EQ(press.code, 0x00410000u | KEYCODE_DOWN | KEYCODE_SHIFT);
    EXPECT_EQ(press.sides, KEYSIDE_LSHIFT);
    EXPECT_FALSE(press.wasDown) << "a first press";
    EXPECT_TRUE(probe->keys[1].wasDown) << "an auto-repeated press";
    const KeyCode& release = probe->keys[2];
    EXPECT_EQ(release.code, 0x00410000u | KEYCODE_CTRL) << "a release has no press bit";
    EXPECT_EQ(release.sides, KEYSIDE_RCTRL);
    EXPECT_TRUE(release.wasDown);
}

TEST_F(OSWindowEvents, TypedTextArrivesAsUtf16UnitsAndEnterAsItsCharacter) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "\xC3\xA9\xF0\x9F\x8E\xB5", sizeof(text.text.text));  // é and a note
    Feed(text);
    Key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, 0);
    std::vector<char16_t> characters;
    for (const KeyCode& key : probe->keys) {
        if (!key.IsVirtualKey()) {
            characters.push_back(key.GetCharacter());
        }
    }
    EXPECT_EQ(characters, (std::vector<char16_t>{0xE9, 0xD83C, 0xDFB5, 13}));
}

TEST_F(OSWindowEvents, EverySecondClickIsADoubleClick) {
    Button(SDL_MOUSEBUTTONDOWN, 1);
    Button(SDL_MOUSEBUTTONUP, 1);
    Button(SDL_MOUSEBUTTONDOWN, 2);
    Button(SDL_MOUSEBUTTONUP, 2);
    Button(SDL_MOUSEBUTTONDOWN, 3);
    std::vector<std::string> buttons;
    for (const std::string& entry : log) {
        if (entry.find("left-") != std::string::npos) {
            buttons.push_back(entry);
        }
    }
    EXPECT_EQ(buttons, (std::vector<std::string>{"left-down:root", "left-up:root", "left-double-down:root",
                                                 "left-up:root", "left-down:root"}));
}

TEST_F(OSWindowEvents, FineWheelMovementAddsUpToOneStep) {
    probe->takesWheel = true;
    Wheel(1.0f / 3);
    Wheel(1.0f / 3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "wheel:root"), 0);
    Wheel(1.0f / 3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "wheel:root"), 1);
    Wheel(3.0f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "wheel:root"), 2) << "three notches at once are one event";
}

TEST_F(OSWindowEvents, ADisabledWindowTakesNoInput) {
    window.EnableWindow(false);
    Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, 0);
    Button(SDL_MOUSEBUTTONDOWN, 1);
    EXPECT_TRUE(probe->keys.empty());
    EXPECT_TRUE(log.empty());
}

// Under a dialog a drop is input like any other: no rows are added behind the dialog.
TEST_F(OSWindowEvents, FilesDroppedOnADisabledWindowAreRefused) {
    probe->acceptsFiles = true;
    window.EnableWindow(false);
    Drop("/samples/under-the-dialog.wav");
    EXPECT_TRUE(probe->dropped.empty()) << ::testing::PrintToString(log);
    window.EnableWindow(true);
    Drop("/samples/after-the-dialog.wav");
    ASSERT_EQ(probe->dropped.size(), 1u) << "the window takes drops again";
    EXPECT_EQ(probe->dropped[0], std::vector<std::u16string>{u"/samples/after-the-dialog.wav"});
}

// SDL's Wayland driver names no window on a drop and gives it no place: the pointer left the window for the drag
// and enters it again only after the drop. Through the loop the program hands the drop to the window under the
// pointer, or, where SDL knows of none (as its dummy driver here), to the window the user activated last, and
// that window completes it where the pointer enters again.
class WindowlessDrops : public OSWindowEvents {
protected:
    void SetUp() override {
        OSWindowEvents::SetUp();
        probe->acceptsFiles = true;
        ASSERT_TRUE(other.CreateEx(0, WString(u"OrvoTest"), WString(u"other"), Platform::MainWindowStyle(true, true),
                                   {0, 0, 200, 100}, nullptr));
        other.CreateRootWindow(nullptr);
        other.ShowWindow(true);
        window.ShowWindow(true);
        Feed(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
        loop.SetEventHook(&HandleEventWithoutWindow);
    }
    void TearDown() override {
        loop.SetEventHook(nullptr);
        other.DestroyWindow();
        OSWindowEvents::TearDown();
    }
    void DropWithoutWindow(const char* path) {
        for (const uint32_t type : {SDL_DROPBEGIN, SDL_DROPFILE, SDL_DROPCOMPLETE}) {
            SDL_Event event{};
            event.type = type;
            // The loop frees the path, as it does SDL's.
            event.drop.file = type == SDL_DROPFILE ? SDL_strdup(path) : nullptr;
            loop.Dispatch(event);
        }
    }

    Platform::ApplicationLoop& loop = Platform::ApplicationLoop::Get();
    OSWindow other;
};

TEST_F(WindowlessDrops, LandInTheWindowActivatedLastOnceThePointerEntersIt) {
    DropWithoutWindow("/samples/first.wav");
    EXPECT_TRUE(probe->dropped.empty()) << "held until the pointer's place is known";
    loop.Dispatch(WindowEvent(SDL_WINDOWEVENT_ENTER));
    ASSERT_EQ(probe->dropped.size(), 1u) << ::testing::PrintToString(log);
    EXPECT_EQ(probe->dropped[0], std::vector<std::u16string>{u"/samples/first.wav"});

    DropWithoutWindow("/samples/second.wav");
    DropWithoutWindow("/samples/third.wav");
    ASSERT_EQ(probe->dropped.size(), 2u) << "a held drop ends where the pointer is when the next one begins";
    EXPECT_EQ(probe->dropped[1], std::vector<std::u16string>{u"/samples/second.wav"});
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(window.GetSdlWindow());
    motion.motion.x = 50;
    motion.motion.y = 40;
    loop.Dispatch(motion);
    ASSERT_EQ(probe->dropped.size(), 3u) << "a motion over the window tells its place too";
    EXPECT_EQ(probe->dropped[2], std::vector<std::u16string>{u"/samples/third.wav"});
    loop.Dispatch(WindowEvent(SDL_WINDOWEVENT_ENTER));
    EXPECT_EQ(probe->dropped.size(), 3u) << "each drop lands once";
}

TEST_F(WindowlessDrops, LandAfterTheLongestWaitWhenThePointerNeverEnters) {
    const Uint32 dropped = SDL_GetTicks();
    DropWithoutWindow("/samples/unentered.wav");
    // Bounded so that a time-out that never comes fails here instead of hanging.
    loop.RunUntil([&] { return !probe->dropped.empty() || SDL_GetTicks() - dropped > 20000; });
    ASSERT_EQ(probe->dropped.size(), 1u) << ::testing::PrintToString(log);
    EXPECT_EQ(probe->dropped[0], std::vector<std::u16string>{u"/samples/unentered.wav"});
    EXPECT_GE(SDL_GetTicks() - dropped, DropPointerWait::kMaxWaitMilliseconds) << "not before the wait ran out";
    loop.Dispatch(WindowEvent(SDL_WINDOWEVENT_ENTER));
    EXPECT_EQ(probe->dropped.size(), 1u) << "each drop lands once";
}

// A dialog that opens over a pressed button: its release still reaches the window that saw the press.
TEST_F(OSWindowEvents, AButtonPressedBeforeTheWindowWasDisabledIsReleasedInIt) {
    Button(SDL_MOUSEBUTTONDOWN, 1);
    window.EnableWindow(false);
    Button(SDL_MOUSEBUTTONUP, 1);
    Button(SDL_MOUSEBUTTONDOWN, 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "left-up:root"), 1) << ::testing::PrintToString(log);
    EXPECT_EQ(std::count(log.begin(), log.end(), "left-down:root"), 1) << "a new press is refused";
}

TEST_F(OSWindowEvents, LosingTheFocusEndsAMouseCapture) {
    Button(SDL_MOUSEBUTTONDOWN, 1);
    ASSERT_EQ(root->SetCaptureControl(probe), S_OK);
    Feed(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(root->GetCaptureControl());
}

// The system may report the activation only after the press that caused it (a dialog has just closed over
// the window, say): the press activates the window and is not lost.
TEST_F(OSWindowEvents, APressOnAnInactiveWindowActivatesItAndGoesThrough) {
    Feed(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    ASSERT_FALSE(window.IsActive());
    Button(SDL_MOUSEBUTTONDOWN, 1);
    EXPECT_TRUE(window.IsActive());
    EXPECT_EQ(std::count(log.begin(), log.end(), "left-down:root"), 1) << ::testing::PrintToString(log);
    Feed(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(probe->HasFocus()) << "the late focus event leaves the focus where the press put it";
}

TEST_F(OSWindowEvents, ASecondaryWindowsCloseBoxClosesItsRootWindow) {
    Feed(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(root->IsCloseRequested());
}

// What the window manager in these tests draws around a window, and the screen the window is held on.
constexpr Platform::FrameExtents kFrame{30, 5, 5, 5};
constexpr RectL kScreen{0, 0, 4000, 3000};

// A saved placement includes the frame, which a window that is not shown yet does not have: the rectangle waits
// for the frame, is what the window returns to meanwhile, and is applied whole once the window manager tells the
// frame, however many passes the loop ran meanwhile for a maximise that waits for it.
TEST_F(OSWindowEvents, ARectangleWaitingForTheFrameIsTheWindowsNormalRectangle) {
    Platform::Testing::FakeWindowFrame manager;
    const Platform::ScopedWindowFrameSource installed(manager);
    Platform::Testing::FakeTickClock clock;
    const Platform::ScopedTickClock installedClock(clock);
    const RectL saved{10, 20, 410, 335};
    window.PlaceOnceFramed(saved, kScreen);
    window.MaximizeOnceFramed();
    EXPECT_EQ(window.GetNormalWindowRect(), saved);
    window.Show(1);
    Feed(WindowEvent(SDL_WINDOWEVENT_SHOWN));
    for (int pass = 0; pass < 30; ++pass) {
        window.PaintIfPending();
    }
    EXPECT_EQ(window.GetNormalWindowRect(), saved) << "passes of the loop do not end the wait for the frame";
    manager.frame = kFrame;
    Feed(WindowEvent(SDL_WINDOWEVENT_MOVED));
    EXPECT_EQ(window.GetWindowRect(), saved) << "the window grew or shrank by its frame";
    EXPECT_FALSE(window.IsMaximized()) << "maximised at once, it would be restored to a rectangle without the frame";
}

// A busy machine's window manager may tell the frame late, after many window events, and with no event of its
// own: the next pass of the loop applies the rectangle. Without any frame, the wait ends after a while, and what
// was applied at once stays.
TEST_F(OSWindowEvents, TheFrameIsWaitedForAWhileNotForSomeEvents) {
    Platform::Testing::FakeWindowFrame manager;
    const Platform::ScopedWindowFrameSource installed(manager);
    Platform::Testing::FakeTickClock clock;
    const Platform::ScopedTickClock installedClock(clock);
    const RectL saved{10, 20, 410, 335};
    window.PlaceOnceFramed(saved, kScreen);
    window.Show(1);
    for (int event = 0; event < 12; ++event) {
        Feed(WindowEvent(event % 2 == 0 ? SDL_WINDOWEVENT_EXPOSED : SDL_WINDOWEVENT_MOVED));
        clock.Advance(100);
    }
    manager.frame = kFrame;
    window.PaintIfPending();
    EXPECT_EQ(window.GetWindowRect(), saved) << "a frame told after many events";

    manager.frame.reset();
    window.PlaceOnceFramed(saved, kScreen);
    window.PaintIfPending();
    clock.Advance(1999);
    window.PaintIfPending();
    EXPECT_EQ(window.GetNormalWindowRect(), saved) << "the wait ended early";
    clock.Advance(1);
    window.PaintIfPending();
    manager.frame = kFrame;
    window.PaintIfPending();
    EXPECT_EQ(window.GetClientRect(), (RectL{0, 0, 410, 335})) << "a frame told after the wait changes nothing";
}

// The size limits are on the client area: a window with a maximum size that reopens at its saved rectangle is
// limited once the frame is known, not smaller by the frame.
TEST_F(OSWindowEvents, AWindowWithAMaximumSizeIsLimitedOnceItsFrameIsKnown) {
    Platform::Testing::FakeWindowFrame manager;
    const Platform::ScopedWindowFrameSource installed(manager);
    probe->GiveLayout().xMaxSize.absOffset = 400;
    probe->GiveLayout().yMaxSize.absOffset = 300;
    window.PlaceOnceFramed({10, 20, 510, 435}, kScreen);
    window.Show(1);
    manager.frame = kFrame;
    Feed(WindowEvent(SDL_WINDOWEVENT_SHOWN));
    EXPECT_EQ(window.GetClientRect(), (RectL{0, 0, 400, 300}));
    EXPECT_EQ(window.GetWindowRect(), (RectL{10, 20, 410, 335}));
}

// Without a window manager's frame the rectangle applied at once is the whole window; a rectangle given later
// replaces the waiting one.
TEST_F(OSWindowEvents, AWindowThatGetsNoFrameKeepsTheRectangleItWasGiven) {
    Platform::Testing::FakeWindowFrame manager;
    const Platform::ScopedWindowFrameSource installed(manager);
    Platform::Testing::FakeTickClock clock;
    const Platform::ScopedTickClock installedClock(clock);
    window.PlaceOnceFramed({10, 20, 400, 300}, kScreen);
    window.MoveWindow({30, 40, 400, 300});
    EXPECT_EQ(window.GetNormalWindowRect(), (RectL{30, 40, 400, 300}));
    window.PlaceOnceFramed({10, 20, 400, 300}, kScreen);
    window.Show(1);
    Feed(WindowEvent(SDL_WINDOWEVENT_EXPOSED));
    clock.Advance(5000);
    Feed(WindowEvent(SDL_WINDOWEVENT_EXPOSED));
    manager.frame = kFrame;
    Feed(WindowEvent(SDL_WINDOWEVENT_MOVED));
    EXPECT_EQ(window.GetClientRect(), (RectL{0, 0, 400, 300})) << "a frame told after the wait changes nothing";
}

// A window held on the screen before it is shown is held again with its frame, which makes it larger.
TEST_F(OSWindowEvents, AWindowHeldOnTheScreenIsHeldAgainWithItsFrame) {
    Platform::Testing::FakeWindowFrame manager;
    const Platform::ScopedWindowFrameSource installed(manager);
    const RectL screen{0, 0, 800, 600};
    window.MoveWindow({400, 300, 400, 300});
    window.HoldInsideAreaOnceFramed(screen);
    window.Show(1);
    manager.frame = kFrame;
    Feed(WindowEvent(SDL_WINDOWEVENT_SHOWN));
    EXPECT_EQ(window.GetWindowRect(), (RectL{390, 265, 410, 335})) << "its frame sticks out of the screen";
}

TEST_F(OSWindowEvents, DestroyingTheWindowCutsTheRootWindowLoose) {
    window.DestroyWindow();
    EXPECT_EQ(root->GetWindowServices(), nullptr);
    EXPECT_FALSE(window.IsCreated());
}

}  // namespace
}  // namespace Orvo

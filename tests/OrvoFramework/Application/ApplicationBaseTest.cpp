// The application base with real native windows under SDL's dummy driver, a skin loaded by the real control
// factory, and doubles only for the profile store and the message box.
#include <gtest/gtest.h>

#include <SDL.h>

#include <ctime>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Application/ApplicationBase.h"
#include "Application/FrameworkAppMain.h"
#include "Application/RootWindow.h"
#include "ControlBase/Control.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "ControlBase/Skin/SkinUtils.h"
#include "OrvoFramework/Application/AppSkinFixture.h"
#include "OrvoFramework/Application/MemoryProfileStore.h"
#include "OrvoFramework/Application/RootWindowProbe.h"
#include "OrvoFramework/ControlBase/SkinFixture.h"
#include "Platform/Kernel/SingleInstance.h"
#include "Platform/Window/ApplicationLoop.h"
#include "Application/OSWindow.h"
#include "Platform/Window/WindowPlacement.h"
#include "Platform/Window/MessageBoxService.h"
#include "Platform/Window/WindowRendererSource.h"
#include "System/FileDialogServiceAccess.h"
#include "System/FrameworkStringTable.h"
#include "support/FakeLocalClock.h"
#include "support/ScriptedMessageBoxService.h"
#include "support/WallClock.h"

namespace Orvo {
namespace {

// Runs the real application base with a fixed ID, settings version, main control name and renderer
// type. Hooks count and script the exit question and each pass over the queues, and handed-over
// command lines are only recorded.
class ShellApplication : public LApplicationBase {
public:
    ShellApplication(const RCPtr<LControlFactory>& factory)
        : LApplicationBase(factory, Orvo::GetFrameworkStringTable(), WString(u"tessaly")) {}
    WString GetApplicationID() override { return WString(u"OrvoTest"); }
    WString GetSettingsVersionName() override { return WString(u"1_0_0"); }
    // Matches the "mainControl" top-level control that each skin of ApplicationFixture holds.
    WString GetMainControlName() override { return WString(u"mainControl"); }
    int32_t GetRendererType() override { return 1; }
    // No settings file; each test gives the application a MemoryProfileStore through
    // SetProfileStore instead.
    IniFileHandle GetSettingsFile(int32_t) override { return nullptr; }
    // Counts each question and runs whileAsking before answering, so a test can deliver events as
    // if they came while the question's box was open. The answer is canExit as it stands after
    // that hook has run.
    bool CanExit() override {
        ++exitQuestions;
        if (whileAsking) {
            whileAsking();
        }
        return canExit;
    }
    // Keeps the text and reports success, so a test can check which hand-overs were passed on.
    ORVORESULT ProcessRemoteCommandLine(const WString& commandLine) override {
        remoteCommandLines.emplace_back(commandLine.View());
        return S_OK;
    }
    // Registers Test.Field after the base startup. The fixture's dialog holds a child of that
    // class, and the class must be known before any window is made from the dialog.
    ORVORESULT RunApplicationStartup() override {
        const ORVORESULT result = LApplicationBase::RunApplicationStartup();
        GetFactory()->RegisterControlClass(WString(u"Test.Field"), &LControl::Create<LControl>);
        return result;
    }
    // Counts the pass and runs inQueues before the base pass. If the hook throws, the base pass
    // does not run and the exception leaves ProcessQueues.
    bool ProcessQueues(bool idle) override {
        ++queuePasses;
        if (inQueues) {
            inQueues();
        }
        return LApplicationBase::ProcessQueues(idle);
    }
    bool canExit = true;
    // Runs in each pass over the queues, as the handlers of what they deliver do.
    std::function<void()> inQueues;
    int queuePasses = 0;
    int exitQuestions = 0;
    // Runs while the exit question is open, as the events pumped under its box do.
    std::function<void()> whileAsking;
    std::vector<std::u16string> remoteCommandLines;
};

// Each test starts with SDL video up and the fixture descriptor written to a scratch folder and
// loaded for locale 9. The application is then started over an in-memory profile store. TearDown
// clears the loop's quit flag and idle hook, which tests leave set, before it shuts down the
// application and then SDL video.
class ApplicationBaseWindows : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        folder.Write("Application.dsc", Testing::ApplicationFixture().dump());
        // Locale 9 is the one locale the fixture lists, and every string table entry in it is
        // given for lcid 9.
        ASSERT_GE(factory->LoadApplication(folder.Text(), 9), 0);
        app = RCPtr<ShellApplication>(new ShellApplication(factory));
        app->SetProfileStore(&store);
        ASSERT_EQ(app->RunApplicationStartup(), S_OK);
    }
    void TearDown() override {
        // The loop is reached through ApplicationLoop::Get, so a quit request or idle hook left by
        // one test would carry into the next unless cleared here.
        Platform::ApplicationLoop::Get().ClearQuit();
        Platform::ApplicationLoop::Get().SetIdleHook(nullptr);
        if (app) {
            app->Shutdown();
        }
        app = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void OpenMainWindow() {
        ASSERT_EQ(app->CreateMainWindow(1), S_OK);
        ASSERT_EQ(app->GetFirstRootWindow()->SetRootControlByName(WString(u"mainControl")), S_OK);
    }
    // A window event of the kind, as the window manager sends the main window.
    void SendMainWindowEvent(uint8_t kind) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = kind;
        app->GetMainWindow()->HandleEvent(event);
    }
    // RectL is x, y, width, height, while the saved normal position is edges. For example, {200,
    // 150, 300, 240} is stored as left 200, top 150, right 500, bottom 390. writes is reset so
    // that a test counts only the saves the application makes.
    void StorePlacement(RectL rect) {
        Platform::WindowPlacement placement;
        placement.normalPosition = {rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
        Platform::WriteSavedWindowPlacement(store, u"OrvoTest", placement);
        store.writes = 0;
    }

    Testing::ScratchFolder folder{"application-base"};
    ControlFactoryRCPtr factory = LControlFactory::Create(WString(u"Tessaly"));
    Testing::MemoryProfileStore store;
    RCPtr<ShellApplication> app;
};

TEST_F(ApplicationBaseWindows, FolderIdsOutsideTheTableAreRefused) {
    EXPECT_EQ(app->GetFolder(LApplicationBase::FOLDER_RESOURCES), WString(u"::"));
    // 5 lies past the table and -1 below it. Each must throw, and the exception's text must carry
    // both phrases; a return counts as a failure.
    for (const int32_t id : {5, -1}) {
        try {
            app->GetFolder(id);
            ADD_FAILURE() << "folder id " << id << " was taken";
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find("Out of Range"), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("Unknown Path ID."), std::string::npos) << error.what();
        }
    }
}

// The application's local time is the installed clock's, and the system's wall clock when none is installed.
TEST_F(ApplicationBaseWindows, TheLocalTimeComesFromTheLocalClock) {
    Platform::SystemTime time;
    {
        Platform::Testing::FakeLocalClock clock;
        clock.now = {2026, 12, 0, 13, 15, 40, 5, 250};
        // The clock is installed only until this block ends, so the call after the block runs with
        // no installed clock.
        const Platform::ScopedLocalClock installed(clock);
        EXPECT_EQ(app->GetLocalTime(time), S_OK);
        EXPECT_EQ(time, clock.now);
    }
    // The wall clock can pass a second boundary between the reads around the call. The result,
    // with its milliseconds cleared, must therefore equal the local time of either the earlier or
    // the later second.
    const time_t before = Platform::Testing::WallClockSeconds();
    EXPECT_EQ(app->GetLocalTime(time), S_OK);
    const time_t after = Platform::Testing::WallClockSeconds();
    time.milliseconds = 0;
    EXPECT_TRUE(time == Platform::LocalTimeAt(before, 0) || time == Platform::LocalTimeAt(after, 0));
}

TEST_F(ApplicationBaseWindows, TheMainWindowOpensWhereItWasLeftAndSavesWhereItIsWhenItGoes) {
    // Saved before the window exists, so the placement is read while the main window is being
    // made.
    StorePlacement({200, 150, 300, 240});
    OpenMainWindow();
    OSWindow* main = app->GetMainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->GetWindowRect(), (RectL{200, 150, 300, 240}));
    // Moves to x 120, y 80 with the same 300 by 240 size. Stored as edges, that is 120, 80, 420,
    // 320.
    main->MoveWindow({120, 80, 300, 240});
    app->DestroyAllWindows();
    // Exactly one save, made while the windows are destroyed.
    EXPECT_EQ(store.writes, 1);
    const std::optional<Platform::WindowPlacement> saved = Platform::ReadWindowPlacementEntry(store, u"OrvoTest");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->normalPosition, (Platform::WindowPlacement::Edges{120, 80, 420, 320}));
}

TEST_F(ApplicationBaseWindows, APlacementOnADisplayThatIsGoneIsNotApplied) {
    // A position far outside the dummy driver's display, as if the display it was on had been
    // removed.
    StorePlacement({5000, 4000, 300, 240});
    OpenMainWindow();
    const RectL rect = app->GetMainWindow()->GetWindowRect();
    const RectL area = app->GetWorkArea();
    // The window must lie within the work area on the left, right and bottom edges.
    EXPECT_GE(rect.x, area.x);
    EXPECT_LE(rect.x + rect.width, area.x + area.width);
    EXPECT_LE(rect.y + rect.height, area.y + area.height);
}

TEST_F(ApplicationBaseWindows, TheMainWindowsCloseBoxAsksTheApplicationToExit) {
    OpenMainWindow();
    // The close box only posts an exit request. The window stays, and nothing is decided until a
    // pass over the queues.
    SendMainWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(app->GetMainWindow()->IsCreated()) << "the window does not close by itself";
    EXPECT_FALSE(app->IsExitRequested());
    // The pass handles the request. With canExit true, it sets the application's exit flag and
    // asks the shared loop to quit.
    app->ProcessQueues(true);
    EXPECT_TRUE(app->IsExitRequested());
    EXPECT_TRUE(Platform::ApplicationLoop::Get().IsQuitRequested());
}

TEST_F(ApplicationBaseWindows, AnExitRequestTheApplicationRefusesLeavesTheLoopRunning) {
    OpenMainWindow();
    // A refused exit must set neither the application's flag nor the loop's quit request.
    app->canExit = false;
    GetApplicationCenter()->Post(LNotification::Create(NID_APP_EXIT_REQ));
    app->ProcessQueues(true);
    EXPECT_FALSE(app->IsExitRequested());
    EXPECT_FALSE(Platform::ApplicationLoop::Get().IsQuitRequested());
}

// A close box and the desktop's quit, or a request delivered while the question's box pumps events: one question.
TEST_F(ApplicationBaseWindows, AnExitRequestWhileTheExitQuestionIsOpenAsksNothingMore) {
    OpenMainWindow();
    app->canExit = false;
    // Delivers a second request directly, while the first question is still being asked.
    app->whileAsking = [this] { app->Receive(nullptr, LNotification::Create(NID_APP_EXIT_REQ)); };
    GetApplicationCenter()->Post(LNotification::Create(NID_APP_EXIT_REQ));
    app->ProcessQueues(true);
    // Cleared before the second pass. If the nested request had been kept for later, this pass
    // would ask again and exitQuestions would be 2.
    app->whileAsking = nullptr;
    app->ProcessQueues(true);
    EXPECT_EQ(app->exitQuestions, 1);
    EXPECT_FALSE(app->IsExitRequested());
    EXPECT_FALSE(Platform::ApplicationLoop::Get().IsQuitRequested());
}

// While a system dialog holds the thread: the windows repaint and the idle work goes on, but what the user does
// to the windows meanwhile (here: their close box) is refused, not kept for after the dialog.
TEST_F(ApplicationBaseWindows, ThePumpUnderADialogPaintsAndIdlesButRefusesInput) {
    OpenMainWindow();
    OSWindow* main = app->GetMainWindow();
    main->Show(1);
    int presented = 0;
    // Counts each frame the window presents, to show that the pump repainted.
    OSWindow::SetFramePresentedHook([&presented] { ++presented; });
    int idlePasses = 0;
    bool enabledDuringPump = true;
    // Records whether the main window was enabled while the pump ran. It still forwards to OnIdle,
    // so the idle work goes on under the dialog.
    Platform::ApplicationLoop::Get().SetIdleHook([&](int32_t count) {
        ++idlePasses;
        enabledDuringPump = main->IsWindowEnabled();
        return app->OnIdle(count);
    });
    // Empties SDL's queue first, so the pump sees only the two events pushed below.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (const uint8_t kind : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_CLOSE}) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = kind;
        // These events go through SDL's queue, so they must name the main window's ID to reach it.
        event.window.windowID = SDL_GetWindowID(main->GetSdlWindow());
        SDL_PushEvent(&event);
    }
    app->PumpWhileDialogRuns();
    OSWindow::SetFramePresentedHook(nullptr);
    // A close kept for after the pump would be handled in this pass and would set the exit flag.
    app->ProcessQueues(true);
    EXPECT_GT(presented, 0) << "the window repainted";
    EXPECT_GT(idlePasses, 0);
    EXPECT_FALSE(enabledDuringPump);
    EXPECT_TRUE(main->IsWindowEnabled()) << "enabled again after the pump";
    EXPECT_FALSE(app->IsExitRequested()) << "the close box under the dialog was refused";
    // Peeking with a null array and a count of 0 returns how many events are still queued, which
    // must be none.
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0) << "nothing kept";
}

// A control whose drawing fails once it is armed, as a control with a broken part would.
class ThrowsWhenDrawn : public Testing::WindowProbe {
public:
    using WindowProbe::WindowProbe;
    // Throws once when armed and disarms itself first, so later paints draw normally.
    ORVORESULT RenderContent(const ConstRCPtr<LRenderer>& renderer) override {
        if (armed) {
            armed = false;
            throw std::runtime_error("a look that cannot be drawn");
        }
        return WindowProbe::RenderContent(renderer);
    }
    bool armed = false;
};

// The exit question's box is open and pumps the window, whose paint throws: the exception leaves the box and the
// question, reaches the loop's handler, the error box shows, and the program ends in order: the question is asked
// again and answered, the loop ends, nothing is left installed or disabled, and the window's place is saved.
TEST_F(ApplicationBaseWindows, APaintThatThrowsUnderABoxEndsTheProgramInOrder) {
    // No SetRootControlByName here; the thrower becomes the root control instead.
    ASSERT_EQ(app->CreateMainWindow(1), S_OK);
    OSWindow* main = app->GetMainWindow();
    Testing::PlacedControl::Log log;
    const RCPtr<ThrowsWhenDrawn> thrower(new ThrowsWhenDrawn(nullptr, WString(u"thrower"), &log));
    LLayoutDescriptor& layout = thrower->GiveLayout();
    layout.xSize.absOffset = 300;
    layout.ySize.absOffset = 200;
    thrower->Place({0, 0, 300, 200});
    thrower->SetWeights({1.0f});
    thrower->color = 0xFF000000u;
    // The thrower is marked created by hand, since no factory made it.
    thrower->MarkCreated();
    app->GetFirstRootWindow()->SetRootControl(thrower);

    Platform::Testing::ScriptedMessageBoxService boxes;
    const Platform::ScopedMessageBoxService installed(boxes);
    std::vector<bool> pumpedWhileOpen;
    // Records, for each box shown, whether a message-box pump was installed. When one is, it
    // queues an expose for the main window and runs the pump, which paints the thrower.
    boxes.whileOpen = [&] {
        const Platform::PumpCallback pump = Platform::GetMessageBoxPump();
        pumpedWhileOpen.push_back(static_cast<bool>(pump));
        if (pump) {
            SDL_Event expose{};
            expose.type = SDL_WINDOWEVENT;
            expose.window.event = SDL_WINDOWEVENT_EXPOSED;
            expose.window.windowID = SDL_GetWindowID(main->GetSdlWindow());
            SDL_PushEvent(&expose);
            pump();
        }
    };
    boxes.AnswerNext(IDYES);
    app->canExit = true;
    // Arms the thrower only during the first question, so the paint under the first box throws and
    // the second asking leaves it disarmed. The question is shown as a real message box.
    app->whileAsking = [&] {
        thrower->armed = app->exitQuestions == 1;
        app->MessageBox(WString(u"Abort and exit?"), WString(u"Conversion in process"), 4);
    };
    // The close box, clicked once the loop runs.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(main->GetSdlWindow());
    SDL_PushEvent(&close);
    app->RunApplication();

    // In order: the first question, the error box raised from the loop's handler, and the question
    // asked again while the program ends.
    ASSERT_EQ(boxes.shown().size(), 3u) << "the question, the error box, the question again";
    EXPECT_EQ(boxes.shown()[0].caption, u"Conversion in process");
    EXPECT_EQ(boxes.shown()[1].type, 0x10u) << "the error box";
    EXPECT_EQ(boxes.shown()[2].caption, u"Conversion in process");
    // Only the first box had a pump. The error box and the repeated question come after the loop
    // was left, when neither pump is installed.
    EXPECT_EQ(pumpedWhileOpen, (std::vector<bool>{true, false, false})) << "no pump outlives the loop";
    EXPECT_EQ(app->exitQuestions, 2);
    EXPECT_TRUE(app->IsExitRequested());
    EXPECT_TRUE(Platform::ApplicationLoop::Get().IsQuitRequested());
    EXPECT_FALSE(GetDialogPump());
    EXPECT_FALSE(Platform::GetMessageBoxPump());
    // Zeroed so that the check below counts only the saves made by Shutdown.
    store.writes = 0;
    app->Shutdown();
    EXPECT_GT(store.writes, 0) << "the window's place was saved";
}

// The message loop is what puts the pump in place for the file dialogs and the message boxes.
TEST_F(ApplicationBaseWindows, TheMessageLoopPumpsUnderDialogsAndMessageBoxes) {
    OpenMainWindow();
    bool installed = false;
    Platform::ApplicationLoop::Get().SetIdleHook(nullptr);
    // Posted before the loop runs, so its first pass asks the question. With canExit true, that
    // also ends the loop, and RunMessageLoop returns.
    GetApplicationCenter()->Post(LNotification::Create(NID_APP_EXIT_REQ));
    app->canExit = true;
    // Checks both pumps at the moment the question is asked, which is inside the running loop.
    app->whileAsking = [&installed] {
        installed = GetDialogPump() != nullptr && Platform::GetMessageBoxPump() != nullptr;
    };
    app->RunMessageLoop();
    EXPECT_TRUE(installed);
    EXPECT_FALSE(GetDialogPump()) << "taken away with the loop";
    EXPECT_FALSE(Platform::GetMessageBoxPump());
}

// A handler throws in a dialog's modal loop, which the program's message loop runs: the exception leaves both
// loops, and neither leaves its state behind. The owner takes input again, the dialog is no longer modal (closing
// it ends it), and no later loop runs the application's idle work.
TEST_F(ApplicationBaseWindows, AThrowThroughTheLoopsLeavesTheOwnerEnabledAndNoIdleHook) {
    OpenMainWindow();
    SendMainWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    const RCPtr<LControl> editor = app->CreateTopLevelControl(WString(u"editor"));
    ASSERT_TRUE(editor);
    bool dialogOpened = false;
    bool ownerDisabledInDialog = false;
    // The first pass opens the editor as a modal dialog inside the pass, and RunModal runs its own
    // loop there. The next pass, running in that nested loop, records whether the owner is
    // disabled and throws.
    app->inQueues = [&] {
        if (!dialogOpened) {
            // Set before RunModal, so the nested pass does not open a second dialog.
            dialogOpened = true;
            app->RunModal(editor, false);
            return;
        }
        ownerDisabledInDialog = !app->GetMainWindow()->IsWindowEnabled();
        throw std::runtime_error("a handler that fails under the dialog");
    };
    // The exception must leave the dialog's loop and then the program's loop.
    EXPECT_THROW(app->RunMessageLoop(), std::runtime_error);
    app->inQueues = nullptr;
    EXPECT_TRUE(ownerDisabledInDialog);
    EXPECT_TRUE(app->GetMainWindow()->IsWindowEnabled());
    // The dialog's root window is still listed after the throw, but it is no longer modal.
    ASSERT_EQ(app->GetRootWindowList().GetCount(), 2);
    EXPECT_FALSE(app->GetRootWindowList()[1]->GetWindowServices()->IsModal());
    // One pump after the loops have gone must not reach the application's queues, which would show
    // that an idle hook was left behind.
    const int passes = app->queuePasses;
    Platform::ApplicationLoop::Get().PumpOnce();
    EXPECT_EQ(app->queuePasses, passes) << "the idle hook went with the loop";
}

TEST_F(ApplicationBaseWindows, AModalRunReturnsItsResultAndClearsTheOwnersModalChild) {
    OpenMainWindow();
    const RCPtr<LRootWindow> main = app->GetFirstRootWindow();
    SendMainWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    const RCPtr<LControl> editor = app->CreateTopLevelControl(WString(u"editor"));
    ASSERT_TRUE(editor);
    RCPtr<LRootWindow> childSeen;
    // On an idle pass while the dialog runs, this sees the owner's modal child and ends its loop
    // with 7. That value must come back from RunModal.
    Platform::ApplicationLoop::Get().SetIdleHook([&](int32_t) {
        childSeen = main->GetModalChild();
        if (childSeen && childSeen->GetWindowServices() != nullptr) {
            childSeen->GetWindowServices()->EndModal(7);
        }
        return false;
    });
    EXPECT_EQ(app->RunModal(editor, false), 7);
    EXPECT_TRUE(childSeen) << "the modal window was the owner's modal child while it ran";
    EXPECT_FALSE(main->GetModalChild());
    // After the run, only the main window's root remains in the list.
    EXPECT_EQ(app->GetRootWindowList().GetCount(), 1);
    EXPECT_TRUE(app->GetMainWindow()->IsWindowEnabled()) << "the owner is enabled again";
}

// Dialogs are made in hidden windows and run through their window's own modal loop, which shows them.
TEST_F(ApplicationBaseWindows, AWindowsModalLoopShowsItWhileItRuns) {
    OpenMainWindow();
    const RCPtr<LControl> editor = app->CreateTopLevelControl(WString(u"editor"));
    ASSERT_TRUE(editor);
    const int32_t index = app->CreateTopLevelRootWindow(editor, false, false, false);
    ASSERT_GE(index, 0);
    const RCPtr<LRootWindow> root = app->GetRootWindowList()[static_cast<uint32_t>(index)];
    auto* window = dynamic_cast<OSWindow*>(root->GetWindowServices());
    ASSERT_NE(window, nullptr);
    // Reads SDL's shown flag directly from the dialog's native window.
    const auto shown = [window] { return (SDL_GetWindowFlags(window->GetSdlWindow()) & SDL_WINDOW_SHOWN) != 0; };
    // The window was made hidden, so it may be shown only by the modal loop.
    ASSERT_FALSE(shown());
    bool shownWhileRunning = false;
    // Ends the loop with 1 on the first idle pass, after recording whether the window was shown by
    // then.
    Platform::ApplicationLoop::Get().SetIdleHook([&](int32_t) {
        shownWhileRunning = shown();
        root->GetWindowServices()->EndModal(1);
        return false;
    });
    EXPECT_EQ(root->GetWindowServices()->RunModalLoop(), 1);
    EXPECT_TRUE(shownWhileRunning);
}

// A hand-over brings back the dialog left open over the main window with it; one that has gone is not.
TEST_F(ApplicationBaseWindows, TheMainWindowsLastActivePopupIsTheDialogOpenOverIt) {
    OpenMainWindow();
    OSWindow* main = app->GetMainWindow();
    // With no dialog open, the main window is its own last active popup.
    EXPECT_EQ(main->GetLastActivePopup(), main);
    SendMainWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    const RCPtr<LControl> editor = app->CreateTopLevelControl(WString(u"editor"));
    ASSERT_TRUE(editor);
    OSWindow* dialog = nullptr;
    OSWindow* popupWhileOpen = nullptr;
    Platform::ApplicationLoop::Get().SetIdleHook([&](int32_t) {
        const RCPtr<LRootWindow> child = app->GetFirstRootWindow()->GetModalChild();
        if (child && child->GetWindowServices() != nullptr) {
            dialog = dynamic_cast<OSWindow*>(child->GetWindowServices());
            popupWhileOpen = main->GetLastActivePopup();
            // A hand-over that arrives while the dialog is up must bring back the dialog, which
            // the popup check records just before.
            app->ReceiveHandOff(WString(u"tessaly again.wav"));
            child->GetWindowServices()->EndModal(1);
        }
        return false;
    });
    EXPECT_EQ(app->RunModal(editor, false), 1);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(popupWhileOpen, dialog);
    // After the dialog ends, the popup is the main window again.
    EXPECT_EQ(main->GetLastActivePopup(), main);
}

TEST_F(ApplicationBaseWindows, AHandedOverCommandLineIsIgnoredWhileAModalDialogDisablesTheMainWindow) {
    OpenMainWindow();
    app->ReceiveHandOff(WString(u"tessaly one.wav"));
    // An empty hand-over is dropped.
    app->ReceiveHandOff(WString(u""));
    // Disables the main window, as a modal dialog over it does, so the next hand-over is dropped.
    app->GetMainWindow()->EnableWindow(false);
    app->ReceiveHandOff(WString(u"tessaly two.wav"));
    EXPECT_EQ(app->remoteCommandLines, (std::vector<std::u16string>{u"tessaly one.wav"}))
        << "an empty text and one sent while a dialog is open are not passed on";
}

TEST(FrameworkAppStart, ADescriptorThatCannotBeReadShowsTheStartupErrorAndEndsWithAFailure) {
    Platform::Testing::ScriptedMessageBoxService boxes;
    const Platform::ScopedMessageBoxService installed(boxes);
    FrameworkAppEntry entry;
    entry.descriptorRoot = WString(u"/nonexistent/descriptor/folder");
    // Fails the test if called, since the start must stop before any application is made.
    entry.createApplication = [](const RCPtr<LControlFactory>&, const ConstRCPtr<LStringTable>&, const WString&) {
        ADD_FAILURE() << "no application is made without a descriptor";
        return RCPtr<LApplicationBase>();
    };
    // argv is built from a writable array, since main-style arguments are char pointers and not
    // const.
    char program[] = "tessaly";
    char* argv[] = {program};
    // The missing descriptor makes the start return 1 after one error box.
    EXPECT_EQ(RunFrameworkApp(1, argv, entry), 1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, u"The application encountered problems during startup and will now close.");
    EXPECT_EQ(boxes.shown()[0].caption, u"Error");
    EXPECT_EQ(boxes.shown()[0].type & Platform::MB_ICONMASK, Platform::MB_ICONERROR);
}

// A video driver that gives the window nothing to draw with (SDL's Wayland driver with no software surface).
class NoRendererSource final : public Platform::IWindowRendererSource {
public:
    // Sets SDL's error text before returning null, so the start can report that text as the
    // reason.
    SDL_Renderer* CreateRenderer(SDL_Window*) override {
        SDL_SetError("no render driver fits this window");
        return nullptr;
    }
};

// A main window that could never show a frame ends the start with the reason, the box and a failure, and a
// later start, while the box is up or after, runs on its own instead of handing over to a program with no window.
TEST(FrameworkAppStart, AMainWindowThatCannotDrawEndsTheStartWithTheErrorAndReleasesTheInstance) {
    Testing::ScratchFolder folder{"window-without-renderer"};
    folder.Write("Application.dsc", Testing::ApplicationFixture().dump());
    NoRendererSource noRenderer;
    // While this object lives, every window gets its renderer from noRenderer, so the main window
    // cannot draw.
    const Platform::ScopedWindowRendererSource installedRenderer(noRenderer);
    Platform::Testing::ScriptedMessageBoxService boxes;
    const Platform::ScopedMessageBoxService installedBoxes(boxes);
    Testing::MemoryProfileStore store;
    FrameworkAppEntry entry;
    entry.descriptorRoot = folder.Text();
    entry.applicationId = WString(u"OrvoWindowWithoutRenderer");
    entry.createApplication = [&store](const RCPtr<LControlFactory>& factory, const ConstRCPtr<LStringTable>&,
                                       const WString&) {
        const RCPtr<ShellApplication> app(new ShellApplication(factory));
        app->SetProfileStore(&store);
        return RCPtr<LApplicationBase>(app);
    };
    std::optional<Platform::SingleInstance::Start> startWhileBoxIsUp;
    // A second start while the error box is up must become the first instance, so the failing
    // program has already given up its claim before it shows the box.
    boxes.whileOpen = [&] {
        Platform::SingleInstance later(SingleInstanceName(entry.applicationId));
        startWhileBoxIsUp = later.Claim(u"tessaly later.wav");
    };
    char program[] = "tessaly";
    char* argv[] = {program};
    // Captures stderr, where the start is expected to print SDL's error text.
    testing::internal::CaptureStderr();
    const int code = RunFrameworkApp(1, argv, entry);
    const std::string printed = testing::internal::GetCapturedStderr();

    EXPECT_EQ(code, 1);
    EXPECT_NE(printed.find("no render driver fits this window"), std::string::npos) << printed;
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, u"The application encountered problems during startup and will now close.");
    EXPECT_EQ(boxes.shown()[0].type & Platform::MB_ICONMASK, Platform::MB_ICONERROR);
    EXPECT_EQ(startWhileBoxIsUp, Platform::SingleInstance::Start::First);
    // A start after RunFrameworkApp has returned must also be the first instance.
    Platform::SingleInstance afterwards(SingleInstanceName(entry.applicationId));
    EXPECT_EQ(afterwards.Claim(u"tessaly"), Platform::SingleInstance::Start::First);
}

}  // namespace
}  // namespace Orvo

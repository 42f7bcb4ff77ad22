// The application editor in the real application base, with native windows under SDL's dummy driver: the
// open request and the exit request travel the application center as in the program, without doubles but
// the message box and the profile store.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "AppEditorHarness.h"
#include "Application/ApplicationBase.h"
#include "Application/OSWindow.h"
#include "OrvoFramework/Application/MemoryProfileStore.h"
#include "Platform/Window/ApplicationLoop.h"
#include "System/FrameworkStringTable.h"

namespace Orvo::Testing {
namespace {

constexpr int32_t kNo = 7;
constexpr int32_t kCancel = 2;
constexpr int32_t kYes = 6;
constexpr uint32_t kYesNo = 4;
constexpr char16_t kRunQuestionCaption[] = u"Running";

class ShellApplication : public LApplicationBase {
public:
    explicit ShellApplication(const RCPtr<LControlFactory>& factory)
        : LApplicationBase(factory, Orvo::GetFrameworkStringTable(), WString(u"tessaly")) {}
    WString GetApplicationID() override { return WString(u"OrvoEditorTest"); }
    WString GetSettingsVersionName() override { return WString(u"1_0_0"); }
    WString GetMainControlName() override { return WString(u"mainControl"); }
    int32_t GetRendererType() override { return 1; }
    IniFileHandle GetSettingsFile(int32_t) override { return nullptr; }
    // The converter asks in a box whether a running conversion may be aborted; this one does when told to.
    bool CanExit() override {
        return !askAboutARun ||
               MessageBox(WString(u"Abort the run?"), WString(kRunQuestionCaption), kYesNo) == kYes;
    }
    bool askAboutARun = false;
};

class AppEditDlgNativeWindows : public AppEditorHarness {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        shellFactory = LControlFactory::Create(WString(u"Tessaly"));
        ASSERT_GE(shellFactory->SetApplicationDescriptor(BuildApplication(true)), 0);
        shell = RCPtr<ShellApplication>(new ShellApplication(shellFactory));
        shell->SetProfileStore(&store);
        ASSERT_EQ(shell->RunApplicationStartup(), S_OK);
        ASSERT_EQ(shell->CreateMainWindow(1), S_OK);
        ASSERT_EQ(shell->GetFirstRootWindow()->SetRootControlByName(WString(u"mainControl")), S_OK);
    }
    void TearDown() override {
        Platform::ApplicationLoop::Get().ClearQuit();
        if (shell) {
            shell->Shutdown();
        }
        shell = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        AppEditorHarness::TearDown();
    }

    void Post(const char16_t* name) {
        GetApplicationCenter()->Post(LNotification::Create(name));
        shell->ProcessQueues(true);
    }

    MemoryProfileStore store;
    ControlFactoryRCPtr shellFactory;
    RCPtr<ShellApplication> shell;
};

TEST_F(AppEditDlgNativeWindows, TheApplicationOpensTheEditorAndAsksItBeforeItQuits) {
    Post(LAppEditDlg::kOpenRequest);
    RCPtr<LAppEditDlg> editor = LAppEditDlg::GetOpenEditor();
    ASSERT_TRUE(editor);
    auto* window = dynamic_cast<OSWindow*>(editor->GetRootWindowRef()->GetWindowServices());
    ASSERT_NE(window, nullptr);
    EXPECT_NE(SDL_GetWindowFlags(window->GetSdlWindow()) & SDL_WINDOW_SHOWN, 0u);
    EXPECT_EQ(std::string(SDL_GetWindowTitle(window->GetSdlWindow())), "Edit Application: Tessaly");
    EXPECT_EQ(shell->GetRootWindowList().GetCount(), 2);

    Rename(*editor, u"Edited");
    boxes.AnswerNext(kCancel);
    Post(NID_APP_EXIT_REQ);
    EXPECT_FALSE(Platform::ApplicationLoop::Get().IsQuitRequested());
    EXPECT_FALSE(shell->IsExitRequested());
    EXPECT_EQ(shell->GetRootWindowList().GetCount(), 2);

    boxes.AnswerNext(kNo);
    Post(NID_APP_EXIT_REQ);
    EXPECT_TRUE(Platform::ApplicationLoop::Get().IsQuitRequested());
    EXPECT_EQ(shell->GetRootWindowList().GetCount(), 1) << "the editor's window is gone before the loop ends";
    EXPECT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(shellFactory->GetApplicationDescriptor()->GetName(), WString(u"Edited"));

    // Once its window has been reaped, nothing holds the editor: it is no longer the open one.
    editor = nullptr;
    shell->OnIdle(0);
    EXPECT_FALSE(LAppEditDlg::GetOpenEditor());
}

// Unsaved skin changes may keep the program open: their question comes first, and while the editor stays the
// application is not asked whether its run may be aborted.
TEST_F(AppEditDlgNativeWindows, TheEditorIsAskedBeforeTheApplicationsOwnExitQuestion) {
    Post(LAppEditDlg::kOpenRequest);
    RCPtr<LAppEditDlg> editor = LAppEditDlg::GetOpenEditor();
    ASSERT_TRUE(editor);
    Rename(*editor, u"Edited");
    shell->askAboutARun = true;

    boxes.AnswerNext(kCancel);
    Post(NID_APP_EXIT_REQ);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].caption, kRunQuestionCaption) << "the run was asked about before the editor";
    EXPECT_FALSE(Platform::ApplicationLoop::Get().IsQuitRequested());

    boxes.AnswerNext(kNo);
    boxes.AnswerNext(kYes);
    Post(NID_APP_EXIT_REQ);
    ASSERT_EQ(boxes.shown().size(), 3u);
    EXPECT_NE(boxes.shown()[1].caption, kRunQuestionCaption);
    EXPECT_EQ(boxes.shown()[2].caption, kRunQuestionCaption);
    EXPECT_TRUE(Platform::ApplicationLoop::Get().IsQuitRequested());
    editor = nullptr;
    shell->OnIdle(0);
}

}  // namespace
}  // namespace Orvo::Testing

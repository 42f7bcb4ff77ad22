// The application object as the program has it: a JSON skin loaded by the real control factory, started by
// the real LFrameworkApp, and every seam the framework reaches it through answered by that object. Only the
// platform services (clipboard, message box, native window) are the tests' own.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Application/BusyIndicator.h"
#include "Application/FrameworkApp.h"
#include "Application/RootWindow.h"
#include "ControlBase/Control.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "ControlBase/Skin/FontResolution.h"
#include "ControlBase/Skin/SkinUtils.h"
#include "ControlBase/Looks/VisualPartDescriptor.h"
#include "Controls/StatusBar.h"
#include "Notification/NotificationQueue.h"
#include "Notification/NotificationCenterManager.h"
#include "OrvoFramework/Application/AppSkinFixture.h"
#include "OrvoFramework/ControlBase/SkinFixture.h"
#include "Platform/Kernel/Utf.h"
#include "Platform/Window/ClipboardService.h"
#include "Platform/Window/MessageBoxService.h"
#include "Renderer/FontRenderer/Font.h"
#include "Renderer/Renderer.h"
#include "System/ClipBoard.h"
#include "System/FrameworkStringTable.h"
#include "System/StringWrapper.h"
#include "support/FakeClipboardService.h"
#include "support/FakeWindowServices.h"
#include "support/ScriptedMessageBoxService.h"
#include "support/StandInApplication.h"

namespace Orvo {
namespace {

using Testing::FakeWindowServices;

// A field that copies its text through the application's clipboard when asked to.
class CopyingField : public LControl, public IEditTarget {
public:
    using LControl::LControl;
    bool IsEditable() const override { return true; }
    // Only copy is supported; PerformEdit passes on the clipboard's result for any code it is
    // given.
    bool CanPerformEdit(int32_t editCode) const override { return editCode == EDIT_COPY; }
    ORVORESULT PerformEdit(int32_t) override {
        return LFrameworkApp::GetInstance()->GetClipboard()->SetText(MakeStringWrapper(WString(u"copied text")));
    }
};

class ActiveWindow : public FakeWindowServices {
public:
    // Reports the window as active, which the placement test relies on.
    bool IsActive() override { return true; }
};

class FrameworkAppIntegration : public ::testing::Test {
protected:
    // Order matters: the skin folder is set before the skin is written and loaded, the own field
    // class is registered before startup so "Test.Field" descriptors build CopyingField, and the
    // fake window services are attached only once the main window exists.
    void SetUp() override {
        SkinUtils::SetSkinSourceFolder(folder.Text());
        folder.Write("Application.dsc", Testing::ApplicationFixture().dump());
        folder.Write("SharedComponents/Parts/jtShared.vpt",
                     R"({"width": 3, "height": 5, "resize": "center",
                         "colorizer": {"type": "solid", "color": "#102030"}})");
        ASSERT_GE(factory->LoadApplication(folder.Text(), 9), 0);
        app = Testing::StandInApplication::Create(factory);
        app->ownClasses.push_back({u"Test.Field", &LControl::Create<CopyingField>});
        ASSERT_EQ(app->RunApplicationStartup(), S_OK);
        ASSERT_EQ(app->CreateMainWindow(1), S_OK);
        main = app->GetFirstRootWindow();
        main->SetWindowServices(&window);
    }
    // Undoes SetUp in reverse, then clears the skin folder so later tests do not read this scratch
    // folder.
    void TearDown() override {
        main = nullptr;
        app->DropRootWindows();
        app->Shutdown();
        app = nullptr;
        SkinUtils::SetSkinSourceFolder(WString());
    }

    Testing::ScratchFolder folder{"app-integration"};
    ControlFactoryRCPtr factory = LControlFactory::Create(WString(u"Tessaly"));
    RCPtr<Testing::StandInApplication> app;
    RCPtr<LRootWindow> main;
    ActiveWindow window;
};

TEST_F(FrameworkAppIntegration, SharedComponentsLoadThroughTheApplicationsFactory) {
    // The second Find, with false, returns the same object, so the shared part is loaded once and
    // kept.
    const ConstRCPtr<LVisualPartDescriptor> part = LVisualPartDescriptor::Find(WString(u"jtShared"), true);
    ASSERT_TRUE(part);
    // The part file's "center" resize reads back as type 2.
    EXPECT_EQ(part->GetResizeType(), 2);
    EXPECT_EQ(LVisualPartDescriptor::Find(WString(u"jtShared"), false).Get(), part.Get());
}

TEST_F(FrameworkAppIntegration, DescriptorSearchesStartFromTheLoadedApplication) {
    const ConstRCPtr<LControlDescriptor> top = factory->FindTopLevelDescriptor(WString(u"mainControl"), nullptr);
    ASSERT_TRUE(top);
    const ConstRCPtr<LAppSkin> owner = top->GetOwnerAppSkin();
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->GetName().GetFullName(), WString(u"One"));

    StringArray path;
    path.Add(WString(u"One"));
    path.Add(WString(u"mainControl"));
    path.Add(WString(u"field"));
    LControlDescriptor::DescriptorPath found;
    // The path application, top-level and field yields two descriptors; index 1 is the field.
    ASSERT_EQ(LControlDescriptor::FindByPath(path, found), S_OK);
    ASSERT_EQ(found.GetCount(), 2);
    const ConstRCPtr<LControlDescriptor> field(found[1].Get());
    EXPECT_EQ(field->GetName(), WString(u"field"));

    EXPECT_EQ(field->FindOwnerInstance().Get(), top.Get());
    const RCPtr<LControlDescriptor> copy = found[1]->Clone(u"");
    // A clone still leads back to the descriptor it was made from.
    EXPECT_EQ(LControlDescriptor::FindModelDescriptor(copy).Get(), field.Get());
}

TEST_F(FrameworkAppIntegration, ACopyRequestReachesTheFocusedControlAndTheClipboard) {
    Platform::Testing::FakeClipboardService clipboard;
    const Platform::ScopedClipboardService installed(clipboard);
    const RCPtr<LControl> field = main->GetRootControl()->FindChild(WString(u"field"));
    ASSERT_NE(dynamic_cast<CopyingField*>(field.Get()), nullptr);
    main->SetFocusControl(field);

    // The posted copy request only takes effect once the queues are processed, and it reaches the
    // focused field, whose edit writes through the installed clipboard.
    GetApplicationCenter()->Post(LNotification::Create(NID_EDIT_COPY_REQ));
    app->ProcessQueues(true);

    std::u16string text;
    ASSERT_EQ(clipboard.GetText(text), S_OK);
    EXPECT_EQ(text, u"copied text");
}

TEST_F(FrameworkAppIntegration, FontsComeFromTheSystemAndAreMeasuredByTheRenderer) {
    const RCPtr<LFont> font = ResolveFontDescriptor(nullptr, std::nullopt);
    ASSERT_TRUE(font);
    EXPECT_FALSE(font->GetFace().IsEmpty());
    EXPECT_TRUE(LFont::IsFontInstalled(font->GetFace()));
    EXPECT_FALSE(LFont::IsFontInstalled(WString(u"No Such Family Anywhere")));
    // The common faces skins name are drawn in the metric-compatible families fontconfig binds to them.
    for (const char16_t* face : {u"Arial", u"Times New Roman", u"Courier New"}) {
        EXPECT_TRUE(LFont::IsFontInstalled(WString(face))) << Platform::Utf16ToUtf8(face);
    }
    EXPECT_GT(font->GetLineHeight(), 0);

    // Once the main window paints, its renderer measures.
    const RCPtr<LRenderer> renderer = LRenderer::Create(LRenderer::RENDERER_GDIPLUS, nullptr);
    main->SetRenderer(renderer);
    // Setting a renderer on the main window makes it the current measurement renderer; it is reset
    // to null afterwards.
    EXPECT_EQ(GetCurrentMeasurementRenderer().Get(), static_cast<LMeasurementRenderer*>(renderer.Get()));
    main->SetRenderer(nullptr);
}

TEST_F(FrameworkAppIntegration, ANewWindowIsPlacedAgainstTheActiveOne) {
    window.dpi = {144.0f, 144.0f};
    const ConstRCPtr<LControlDescriptor> editor = factory->FindTopLevelDescriptor(WString(u"editor"), nullptr);
    ASSERT_TRUE(editor);
    RectL rect;
    ASSERT_EQ(ComputeRootWindowRect(editor->GetLayout(), rect), S_OK);
    EXPECT_EQ(rect, (RectL{15, 15, 180, 120}));
}

TEST_F(FrameworkAppIntegration, AFailedMessageLoopIsReportedInAMessageBoxAndEndsTheProgram) {
    Platform::Testing::ScriptedMessageBoxService boxes;
    const Platform::ScopedMessageBoxService installed(boxes);
    // The application registers for exit requests so the one raised by the failed loop reaches it.
    app->RegisterNotification(ConstRCPtr<LNotificationDistributor>(GetApplicationCenter().Get()), NID_APP_EXIT_REQ);
    // The loop throws; RunApplication must catch it, show one message box with text and request
    // exit.
    app->messageLoop = [] { throw std::logic_error("broken"); };
    app->RunApplication();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_FALSE(boxes.shown()[0].text.empty());
    EXPECT_TRUE(app->IsExitRequested());
}

// ---- The status bar and the busy indicator ----

constexpr int32_t kArrowCursor = 32512;
constexpr int32_t kWaitCursor = 32514;

// The program's application as far as the status bar goes: the bar is the main window's "statusBar", and
// the cursors have handles of their own.
class StatusBarApplication : public Testing::StandInApplication {
public:
    static RCPtr<StatusBarApplication> Create(const RCPtr<LControlFactory>& factory) {
        return RCPtr<StatusBarApplication>(new StatusBarApplication(factory));
    }
    // Finds the bar as the main window's child "statusBar"; null when there is no main window, no
    // root control or the child is not a status bar.
    RCPtr<LStatusBar> GetStatusBar() override {
        const RCPtr<LRootWindow> main = GetFirstRootWindow();
        const RCPtr<LControl> root = main ? main->GetRootControl() : nullptr;
        return root ? RCPtr<LStatusBar>(dynamic_cast<LStatusBar*>(root->FindChild(WString(u"statusBar")).Get()))
                    : nullptr;
    }
    // Only the wait and arrow names have handles; any other name gives 0.
    int32_t GetCursor(const WString& cursorName) override {
        if (cursorName == WString(u"UI_CURSOR_WAIT")) {
            return kWaitCursor;
        }
        return cursorName == WString(u"UI_CURSOR_ARROW") ? kArrowCursor : 0;
    }

private:
    explicit StatusBarApplication(const RCPtr<LControlFactory>& factory)
        : StandInApplication(factory, Orvo::GetFrameworkStringTable(), NString("tessaly")) {}
};

// Notes, at each idle pass of the application center, what the status bar shows and the window's cursor.
class IdleWatch : public LNotificationClient {
public:
    IdleWatch(StatusBarApplication& application, FakeWindowServices& window) : m_app(application), m_window(window) {
        // Registered for idle notifications of the application center and unregistered in the
        // destructor, so the center keeps no client that has gone.
        RegisterNotification(ConstRCPtr<LNotificationDistributor>(GetApplicationCenter().Get()), NID_IDLE);
    }
    ~IdleWatch() override { UnregisterAllNotifications(); }
    void Receive(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) override {
        const RCPtr<LStatusBar> bar = m_app.GetStatusBar();
        // Records an empty text when there is no bar.
        const std::u16string shown(bar ? bar->FindChild(WString(u"label1"))->GetText().View() : u"");
        seen.emplace_back(shown, m_window.cursorShown);
    }

    std::vector<std::pair<std::u16string, int32_t>> seen;

private:
    StatusBarApplication& m_app;
    FakeWindowServices& m_window;
};

class FrameworkAppStatusBar : public ::testing::Test {
protected:
    void SetUp() override {
        SkinUtils::SetSkinSourceFolder(folder.Text());
        folder.Write("Application.dsc", Testing::WithStatusBar(Testing::ApplicationFixture()).dump());
        ASSERT_GE(factory->LoadApplication(folder.Text(), 9), 0);
        app = StatusBarApplication::Create(factory);
        ASSERT_EQ(app->RunApplicationStartup(), S_OK);
        ASSERT_EQ(app->CreateMainWindow(1), S_OK);
        main = app->GetFirstRootWindow();
        main->SetWindowServices(&window);
        // The WithStatusBar skin must yield a bar, or every test below would fail on a null bar.
        ASSERT_TRUE(app->GetStatusBar());
    }
    void TearDown() override {
        main = nullptr;
        app->DropRootWindows();
        app->Shutdown();
        app = nullptr;
        SkinUtils::SetSkinSourceFolder(WString());
    }
    std::u16string Shown() {
        return std::u16string(app->GetStatusBar()->FindChild(WString(u"label1"))->GetText().View());
    }

    Testing::ScratchFolder folder{"app-status-bar"};
    ControlFactoryRCPtr factory = LControlFactory::Create(WString(u"Tessaly"));
    RCPtr<StatusBarApplication> app;
    RCPtr<LRootWindow> main;
    ActiveWindow window;
};

TEST_F(FrameworkAppStatusBar, ATextShowsAtOnceOrInTheNextIdlePassAndTheIdleTextComesBack) {
    EXPECT_EQ(Shown(), u"Ready");
    const int32_t redraws = window.redraws;
    // An immediate text shows at once and costs exactly one redraw.
    EXPECT_EQ(app->SetStatusText(WString(u"Converting"), true), S_OK);
    EXPECT_EQ(Shown(), u"Converting");
    EXPECT_EQ(window.redraws, redraws + 1);

    // A deferred text returns a non-negative result and shows only after the next pass through the
    // queues.
    EXPECT_GE(app->SetStatusText(WString(u"Half done"), false), 0);
    EXPECT_EQ(Shown(), u"Converting");
    app->ProcessQueues(true);
    EXPECT_EQ(Shown(), u"Half done");

    // An immediate refresh brings back the bar's idle text.
    EXPECT_EQ(app->RefreshStatusText(true), S_OK);
    EXPECT_EQ(Shown(), u"Ready");
    EXPECT_EQ(app->SetStatusText(WString(u"Again"), true), S_OK);
    // A deferred refresh leaves the current text until the queues are processed.
    EXPECT_GE(app->RefreshStatusText(false), 0);
    EXPECT_EQ(Shown(), u"Again");
    app->ProcessQueues(true);
    EXPECT_EQ(Shown(), u"Ready");
}

TEST_F(FrameworkAppStatusBar, ABusyIndicatorShowsItsTextAndTheWaitCursorUntilItGoes) {
    // The arrow is the cursor the indicator finds and must put back.
    main->SetCursor(kArrowCursor);
    {
        const BusyIndicator busy(u"Saving");
        EXPECT_EQ(Shown(), u"Saving");
        EXPECT_EQ(window.cursorShown, kWaitCursor);
    }
    EXPECT_EQ(window.cursorShown, kArrowCursor);
    app->ProcessQueues(true);
    EXPECT_EQ(Shown(), u"Ready");
}

TEST_F(FrameworkAppStatusBar, SwitchingSkinsShowsLoadingSkinAndTheWaitCursorThenPutsBothBack) {
    main->SetCursor(kArrowCursor);
    const RCPtr<IdleWatch> watch(new IdleWatch(*app, window));
    // SetSkin runs under a busy indicator showing "Loading Skin...", and the first idle pass the
    // watch records is that indicator's own.
    ASSERT_EQ(app->SetSkin(1), S_OK);
    // The busy indicator's own idle pass ran with the text and the cursor up.
    ASSERT_FALSE(watch->seen.empty());
    EXPECT_EQ(watch->seen.front(), std::make_pair(std::u16string(u"Loading Skin..."), kWaitCursor));
    EXPECT_EQ(window.cursorShown, kArrowCursor);
    // The bar's own text comes back in the next idle pass.
    app->ProcessQueues(true);
    EXPECT_EQ(Shown(), u"Ready");
}

}  // namespace
}  // namespace Orvo

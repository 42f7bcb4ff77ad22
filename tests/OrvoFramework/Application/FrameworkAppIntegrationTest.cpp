// The application object as the program has it: a JSON skin loaded by the real control factory, started by
// the real LFrameworkApp, and every seam the framework reaches it through answered by that object. Only the
// platform services (clipboard, message box, native window) are the tests' own.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Application/FrameworkApp.h"
#include "Application/RootWindow.h"
#include "ControlBase/Control.h"
#include "ControlBase/ControlDescriptor.h"
#include "ControlBase/FontResolution.h"
#include "ControlBase/SkinUtils.h"
#include "ControlBase/VisualPartDescriptor.h"
#include "Notification/NotificationCenterManager.h"
#include "OrvoFramework/Application/AppSkinFixture.h"
#include "OrvoFramework/ControlBase/SkinFixture.h"
#include "Platform/Window/ClipboardService.h"
#include "Platform/Window/MessageBoxService.h"
#include "Renderer/Font.h"
#include "Renderer/Renderer.h"
#include "System/ClipBoard.h"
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
    bool CanPerformEdit(int32_t editCode) const override { return editCode == EDIT_COPY; }
    ORVORESULT PerformEdit(int32_t) override {
        return LFrameworkApp::GetInstance()->GetClipboard()->SetText(MakeStringWrapper(WString(u"copied text")));
    }
};

class ActiveWindow : public FakeWindowServices {
public:
    bool IsActive() override { return true; }
};

class FrameworkAppIntegration : public ::testing::Test {
protected:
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
    const ConstRCPtr<LVisualPartDescriptor> part = LVisualPartDescriptor::Find(WString(u"jtShared"), true);
    ASSERT_TRUE(part);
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
    ASSERT_EQ(LControlDescriptor::FindByPath(path, found), S_OK);
    ASSERT_EQ(found.GetCount(), 2);
    const ConstRCPtr<LControlDescriptor> field(found[1].Get());
    EXPECT_EQ(field->GetName(), WString(u"field"));

    EXPECT_EQ(field->FindOwnerInstance().Get(), top.Get());
    const RCPtr<LControlDescriptor> copy = found[1]->Clone(u"");
    EXPECT_EQ(LControlDescriptor::FindModelDescriptor(copy).Get(), field.Get());
}

TEST_F(FrameworkAppIntegration, ACopyRequestReachesTheFocusedControlAndTheClipboard) {
    Platform::Testing::FakeClipboardService clipboard;
    const Platform::ScopedClipboardService installed(clipboard);
    const RCPtr<LControl> field = main->GetRootControl()->FindChild(WString(u"field"));
    ASSERT_NE(dynamic_cast<CopyingField*>(field.Get()), nullptr);
    main->SetFocusControl(field);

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
    EXPECT_GT(font->GetLineHeight(), 0);

    // Once the main window paints, its renderer measures.
    const RCPtr<LRenderer> renderer = LRenderer::Create(LRenderer::RENDERER_GDIPLUS, nullptr);
    main->SetRenderer(renderer);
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
    app->RegisterNotification(ConstRCPtr<LNotificationDistributor>(GetApplicationCenter().Get()), NID_APP_EXIT_REQ);
    app->messageLoop = [] { throw std::logic_error("broken"); };
    app->RunApplication();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_FALSE(boxes.shown()[0].text.empty());
    EXPECT_TRUE(app->IsExitRequested());
}

}  // namespace
}  // namespace Orvo

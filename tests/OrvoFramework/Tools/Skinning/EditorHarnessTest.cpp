// The headless harness of the editor's tests: dialogs made from "Framework.Skinning" by the application run
// modally on a scripted answer, system dialogs answer from scripts, and the font families are a known set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Application/RootWindow.h"
#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "ControlBase/Dialog.h"
#include "ControlBase/Skin/SkinDescriptor.h"
#include "Controls/MainMenu.h"
#include "Controls/MenuDescriptor.h"
#include "Controls/Panel.h"
#include "Controls/TextBox.h"
#include "Notification/NotificationClient.h"
#include "System/FileDialogServiceAccess.h"
#include "Tools/Skinning/SkinningSkinFile.h"
#include "support/FakeFontFamilySource.h"
#include "support/ScriptedDialogServices.h"
#include "support/ScriptedModalApplication.h"
#include "OrvoFramework/Tools/Skinning/SkinningChildren.h"

namespace Orvo::Testing {
namespace {

// Refuses every close of the dialog it listens to, as a dialog with unacceptable input does.
class ClosingRefusal : public LNotificationClient {
public:
    static RCPtr<ClosingRefusal> Make() { return RCPtr<ClosingRefusal>(new ClosingRefusal()); }
    void Receive(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>& notification) override {
        if (const auto* args = dynamic_cast<const LCancelArgs*>(notification->payload.Get())) {
            const_cast<LCancelArgs*>(args)->cancel = true;
        }
    }
};

// The application over the editor's own skin, with the rename dialog's class standing in as a plain dialog
// until the editor's dialog classes exist.
class EditorHarness : public ::testing::Test {
protected:
    void SetUp() override {
        RCPtr<LApplicationDescriptor> descriptor;
        ControlSkinMap controlSkins;
        ASSERT_EQ(SkinningSkinFile::Load(descriptor, controlSkins), S_OK);
        ASSERT_GE(factory->SetApplicationDescriptor(descriptor), 0);
        app = ScriptedModalApplication::Create(factory);
        app->ownClasses.push_back({u"Framework.Skinning.DialogRenameSkin", &LControl::Create<LDialog>});
        ASSERT_EQ(app->RunApplicationStartup(), S_OK);
    }
    void TearDown() override {
        app->DropRootWindows();
        app->Shutdown();
        app = nullptr;
    }

    RCPtr<LDialog> OpenRenameDialog() {
        const RCPtr<LRootWindow> window = app->CreateRootWindowFromSkin(
            WString(u"dialogRenameSkin"), WString(SkinningSkinFile::kSkinName), false, true, false, false);
        return window ? RCPtr<LDialog>(dynamic_cast<LDialog*>(window->GetRootControl().Get())) : nullptr;
    }

    static RCPtr<LTextBox> Box(LDialog& dialog, const char16_t* name) {
        return RCPtr<LTextBox>(dynamic_cast<LTextBox*>(dialog.FindChild(WString(name)).Get()));
    }

    ControlFactoryRCPtr factory = LControlFactory::Create(WString(u"Tessaly"));
    RCPtr<ScriptedModalApplication> app;
};

TEST_F(EditorHarness, AScriptedAnswerFillsTheDialogAndEndsItWithItsResult) {
    const RCPtr<LDialog> dialog = OpenRenameDialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(Box(*dialog, u"textBoxNewSkinName"));
    app->AnswerNextDialog({u"dialogRenameSkin",
                           [](LDialog& shown) { Box(shown, u"textBoxNewSkinName")->SetText(WString(u"Dark")); }, 1});

    EXPECT_EQ(dialog->ShowModal(), 1);
    EXPECT_EQ(Box(*dialog, u"textBoxNewSkinName")->GetText(), WString(u"Dark"));
    ASSERT_EQ(app->ShownDialogs().size(), 1u);
    EXPECT_TRUE(app->ShownDialogs()[0].ended);
    EXPECT_EQ(app->PendingAnswers(), 0u);
}

// A dialog that refuses the close, an answer meant for another dialog, and no answer at all: the loop ends
// as when the application quits, and the test can tell which of them happened.
TEST_F(EditorHarness, ALoopThatIsNotAnsweredAsScriptedEndsWithoutAResult) {
    const RCPtr<LDialog> refusing = OpenRenameDialog();
    ASSERT_TRUE(refusing);
    const RCPtr<ClosingRefusal> refusal = ClosingRefusal::Make();
    refusal->RegisterNotification(ConstRCPtr<LNotificationDistributor>(refusing), NID_DIALOG_CLOSING);
    app->AnswerNextDialog({u"dialogRenameSkin", nullptr, 1});
    EXPECT_EQ(refusing->ShowModal(), -1);
    refusal->UnregisterNotification(ConstRCPtr<LNotificationDistributor>(refusing), NID_DIALOG_CLOSING);

    app->AnswerNextDialog({u"dialogAddEditSkin", nullptr, 1});
    EXPECT_EQ(refusing->ShowModal(), -1);
    EXPECT_EQ(refusing->ShowModal(), -1);

    ASSERT_EQ(app->ShownDialogs().size(), 2u);
    EXPECT_FALSE(app->ShownDialogs()[0].ended);
    EXPECT_TRUE(app->ShownDialogs()[1].unexpected);
}

TEST(ScriptedDialogServices, AnswerTheEditorsQuestionsAndPutTheSystemServicesBack) {
    Platform::IFileDialogService* before = &GetFileDialogService();
    {
        ScriptedDialogServices dialogs;
        dialogs.answers.AnswerNext(6);
        dialogs.files.QueueChoice({"/skins/Application.xlsx"});
        EXPECT_EQ(Platform::GetMessageBoxService().Show(nullptr, u"Remove the skin?", u"Editor", 4), 6);
        const Platform::FileDialogResult chosen = GetFileDialogService().ShowOpen({}, [] {});
        ASSERT_EQ(chosen.paths.size(), 1u);
        EXPECT_EQ(chosen.paths[0], "/skins/Application.xlsx");
        ASSERT_EQ(dialogs.answers.shown().size(), 1u);
        EXPECT_EQ(dialogs.answers.shown()[0].text, u"Remove the skin?");
    }
    EXPECT_EQ(&GetFileDialogService(), before);
}

TEST(FakeFontFamilySource, ReportsItsFamiliesWhileInstalled) {
    IFontFamilySource* before = GetFontFamilySource();
    {
        FakeFontFamilySource fonts({u"DejaVu Sans", u"Liberation Serif"});
        ASSERT_EQ(GetFontFamilySource(), &fonts);
        std::vector<std::u16string> seen;
        GetFontFamilySource()->EnumerateFamilies([&](const WString& name) { seen.emplace_back(name.View()); });
        EXPECT_EQ(seen, (std::vector<std::u16string>{u"DejaVu Sans", u"Liberation Serif"}));
        EXPECT_EQ(fonts.enumerations, 1);
    }
    EXPECT_EQ(GetFontFamilySource(), before);
}

}  // namespace
}  // namespace Orvo::Testing

namespace Orvo::Testing {
namespace {

// Until the editor's dialog classes exist, each small dialog stands in as a plain dialog: every child class
// it holds is a standard control, so the whole window must come out of the skin.
TEST_F(EditorHarness, EverySmallDialogOfTheSkinCanBeMadeIntoAWindow) {
    for (const char16_t* name : {u"dialogAddEditSkin", u"dialogAddEditStringTableEntry", u"dialogAddEditCreateParam",
                                 u"dialogAddEditChildControl", u"dialogEditLookList", u"dialogRenameSkin"}) {
        const ConstRCPtr<LControlDescriptor> descriptor = factory->FindTopLevelDescriptor(WString(name), nullptr);
        ASSERT_TRUE(descriptor);
        factory->RegisterControlClass(descriptor->GetClassName(), &LControl::Create<LDialog>);
        const RCPtr<LRootWindow> window = app->CreateRootWindowFromSkin(
            WString(name), WString(SkinningSkinFile::kSkinName), false, true, false, false);
        ASSERT_TRUE(window) << WString(name).ToUTF8().GetString();
        EXPECT_TRUE(window->GetRootControl()->FindChild(WString(u"buttonOK")));
    }
}

}  // namespace
}  // namespace Orvo::Testing

namespace Orvo::Testing {
namespace {

// The two editor windows hold panels whose classes are still to come: standing in as plain panels (a class
// registered already keeps its own control), every standard control of the windows must come out of the skin,
// tab pages, menu bar and lists included.
TEST_F(EditorHarness, TheEditorWindowsComeOutWholeWithTheirPanelsStandingIn) {
    for (const SkinningChild& row : kSkinningChildren) {
        factory->RegisterControlClass(WString(row.className), &LControl::Create<LPanel>);
    }
    factory->RegisterControlClass(WString(u"Framework.Skinning.DialogAppSkinEditor"), &LControl::Create<LDialog>);
    factory->RegisterControlClass(WString(u"Framework.Skinning.ControlEditorDialog"), &LControl::Create<LDialog>);
    for (const char16_t* name : {u"dialogAppSkinEditor", u"dialogControlEditor"}) {
        const RCPtr<LRootWindow> window = app->CreateRootWindowFromSkin(
            WString(name), WString(SkinningSkinFile::kSkinName), true, true, true, false);
        ASSERT_TRUE(window) << WString(name).ToUTF8().GetString();
        // Both editors rebuild the second item of the second menu as the list of children to go to.
        const auto* bar = dynamic_cast<LMainMenu*>(window->GetRootControl()->FindChild(WString(u"mainMenu")).Get());
        ASSERT_TRUE(bar);
        const RCPtr<LMenuDescriptor> goTo = bar->GetMenu(1);
        ASSERT_TRUE(goTo);
        ASSERT_GE(goTo->items.GetCount(), 2);
        EXPECT_GT(goTo->items[1]->items.GetCount(), 0) << WString(name).ToUTF8().GetString();
    }
}

}  // namespace
}  // namespace Orvo::Testing

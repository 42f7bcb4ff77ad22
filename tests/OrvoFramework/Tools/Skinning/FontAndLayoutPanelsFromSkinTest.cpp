// The font and coordinate panels as the editor's own skin builds them in the two editor windows, through
// the application's real factory: the right classes come out, bound to the skin's children.
#include <gtest/gtest.h>

#include "Application/RootWindow.h"
#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "ControlBase/Dialog.h"
#include "ControlBase/Skin/FontDescriptor.h"
#include "ControlBase/Skin/SkinDescriptor.h"
#include "Controls/Button.h"
#include "Controls/SkinEditor/FontSelectionPanel.h"
#include "Controls/SkinEditor/LookEditPanel.h"
#include "ControlBase/Skin/Colorizer.h"
#include "ControlBase/Skin/DockedPart.h"
#include "ControlBase/Skin/LookDescriptor.h"
#include "ControlBase/Skin/LookDescriptorBase.h"
#include "ControlBase/Skin/NonClientList.h"
#include "Controls/Panel.h"
#include "Controls/SkinEditor/SizeOrPositionPanel.h"
#include "Notification/PointParam.h"
#include "Tools/Skinning/SkinningSkinFile.h"
#include "support/ScriptedModalApplication.h"
#include "OrvoFramework/Tools/Skinning/SkinningChildren.h"

namespace Orvo::Testing {
namespace {

class EditorWindows : public ::testing::Test {
protected:
    void SetUp() override {
        RCPtr<LApplicationDescriptor> descriptor;
        ControlSkinMap controlSkins;
        // Load fills the descriptor through its out-parameter and must return exactly S_OK, as
        // startup must below.
        ASSERT_EQ(SkinningSkinFile::Load(descriptor, controlSkins), S_OK);
        // Any non-negative result from SetApplicationDescriptor is accepted, unlike the exact S_OK
        // checks around it.
        ASSERT_GE(factory->SetApplicationDescriptor(descriptor), 0);
        app = ScriptedModalApplication::Create(factory);
        ASSERT_EQ(app->RunApplicationStartup(), S_OK);
        // Classes still to come stand in as plain panels; registered classes keep their own control.
        for (const SkinningChild& row : kSkinningChildren) {
            // Every class that kSkinningChildren lists is made as a plain LPanel, so a skin child
            // of such a class still yields a control to find by name.
            factory->RegisterControlClass(WString(row.className), &LControl::Create<LPanel>);
        }
        // The two editor windows' own top-level classes are made as plain dialogs; without these
        // two registrations Open would have no class to build the windows' roots from.
        factory->RegisterControlClass(WString(u"Framework.Skinning.DialogAppSkinEditor"), &LControl::Create<LDialog>);
        factory->RegisterControlClass(WString(u"Framework.Skinning.ControlEditorDialog"), &LControl::Create<LDialog>);
    }
    // The root windows are dropped before Shutdown runs, and only then is the application
    // released.
    void TearDown() override {
        app->DropRootWindows();
        app->Shutdown();
        app = nullptr;
    }

    // Gives the root control of the named window built from the editor's skin, or null when no
    // window could be made, which is why every test asserts on the result first.
    RCPtr<LControl> Open(const char16_t* name) {
        const RCPtr<LRootWindow> window = app->CreateRootWindowFromSkin(
            WString(name), WString(SkinningSkinFile::kSkinName), true, true, true, false);
        return window ? window->GetRootControl() : nullptr;
    }

    // Made when the fixture is constructed, before SetUp runs, so SetUp can hand it the loaded
    // descriptor and build the application over it.
    ControlFactoryRCPtr factory = LControlFactory::Create(WString(u"Tessaly"));
    RCPtr<ScriptedModalApplication> app;
};

// Finds the font panel one level down inside panelSkinAndFont, checks that a button's label comes
// from the string table, then round-trips a font through the panel.
TEST_F(EditorWindows, ApplicationEditorFontPanelIsLabelledAndEditsAFont) {
    const RCPtr<LControl> editor = Open(u"dialogAppSkinEditor");
    ASSERT_TRUE(editor);
    const RCPtr<LControl> section = editor->FindChild(WString(u"panelSkinAndFont"));
    ASSERT_TRUE(section);
    const RCPtr<LFontSelectionPanel> panel(
        dynamic_cast<LFontSelectionPanel*>(section->FindChild(WString(u"panelFont")).Get()));
    ASSERT_TRUE(panel);
    const RCPtr<LControl> nameButton = panel->FindChild(WString(u"buttonOverrideFontName"));
    ASSERT_TRUE(nameButton);
    // Checked first because the equality below would also pass if the label and the string lookup
    // were both empty.
    EXPECT_FALSE(nameButton->GetText().IsEmpty());
    EXPECT_EQ(nameButton->GetText(), nameButton->GetString(WString(u"LABEL_APP_FONT_NAME")));

    // Only style and size are set; whatever the panel gives back must be IsEqual to this
    // descriptor.
    RCPtr<LFontDescriptor> font = LFontDescriptor::Create();
    font->style = 3;
    font->size = 11.5f;
    ASSERT_EQ(panel->LoadFontDescriptor(font, nullptr, nullptr, false), 0);
    RCPtr<LFontDescriptor> back;
    // Starts true so that the EXPECT_FALSE below shows that ApplyToFontDescriptor wrote the flag.
    bool inherits = true;
    ASSERT_EQ(panel->ApplyToFontDescriptor(back, inherits), 0);
    EXPECT_TRUE(back->IsEqual(font.Get()));
    EXPECT_FALSE(inherits);
}

TEST_F(EditorWindows, ControlEditorBuildsPositionAndSizePanels) {
    const RCPtr<LControl> editor = Open(u"dialogControlEditor");
    ASSERT_TRUE(editor);
    // Walks the given names one child at a time; a missing step turns the rest of the walk into
    // null, and the final cast is null unless the found control is an LSizeOrPositionPanel.
    const auto find = [&](std::initializer_list<const char16_t*> path) {
        RCPtr<LControl> control = editor;
        for (const char16_t* name : path) {
            control = control ? control->FindChild(WString(name)) : nullptr;
        }
        return RCPtr<LSizeOrPositionPanel>(dynamic_cast<LSizeOrPositionPanel*>(control.Get()));
    };
    const RCPtr<LSizeOrPositionPanel> position = find({u"tabControl", u"pageHolder", u"layout", u"xPosition"});
    const RCPtr<LSizeOrPositionPanel> size =
        find({u"tabControl", u"pageHolder", u"layout", u"sizeToControls", u"xSizeToControl"});
    ASSERT_TRUE(position);
    ASSERT_TRUE(size);
    // Both panels are the same class, told apart only by the mode each was built with.
    EXPECT_EQ(position->GetMode(), LSizeOrPositionPanel::MODE_POSITION);
    EXPECT_EQ(size->GetMode(), LSizeOrPositionPanel::MODE_SIZE);
    // siblings lists the names the placement may refer to; here it holds "label", the same name
    // passed in the placement.
    StringArray siblings;
    siblings.Add(WString(u"label"));
    ASSERT_EQ(size->SetSize({4, WString(u"label"), 0.5f, 2.0}, siblings, false), 0);
    // Zero-initialised, so the name and offset checked below can only have come from GetSize.
    LSizePlacement back{};
    ASSERT_EQ(size->GetSize(back), 0);
    EXPECT_EQ(back.referenceName, WString(u"label"));
    EXPECT_DOUBLE_EQ(back.absOffset, 2.0);
}

// The look panel as the control editor's skin builds it: its client part, non-client list and text font are
// edited by the real part, list and font panels, not stand-ins, and a definition comes back unchanged.
TEST_F(EditorWindows, ControlEditorLookPanelEditsThroughTheRealSectionEditors) {
    const RCPtr<LControl> editor = Open(u"dialogControlEditor");
    ASSERT_TRUE(editor);
    RCPtr<LControl> control = editor;
    // The look panel lies under a second tab control and page holder nested inside the looklist
    // page, hence the repeated names.
    for (const char16_t* name : {u"tabControl", u"pageHolder", u"looklist", u"tabControl", u"pageHolder",
                                 u"originalLook"}) {
        control = control ? control->FindChild(WString(name)) : nullptr;
    }
    const RCPtr<LLookEditPanel> panel(dynamic_cast<LLookEditPanel*>(control.Get()));
    ASSERT_TRUE(panel);

    const auto colourPart = LVisualPartDescriptor::CreateColorPart(
        LColorizer::Create(ColorF(0.2f, 0.4f, 0.6f, 1), COLORIZER_SOLID, ColorF(0, 0, 0, 0), 0, 0, 0, 0), 8, 8, 0,
        1.0f, NamedRect());
    LRCPtrArray<LDockedPart> docked;
    // The non-client list holds one docked part that uses the same colour part as the client part,
    // with a docking record of all zeros.
    docked.Add(LDockedPart::Create(colourPart, DockingRecord::ClientPart(0, 0, 0, 0)));
    // The client part reuses colourPart but has its own docking record (2, 2, -2, -2), so the two
    // parts differ only in how they dock.
    const RCPtr<LLookDescriptorBase> definition = LLookDescriptorBase::Create(
        LDockedPart::Create(colourPart, DockingRecord::ClientPart(2, 2, -2, -2)), LNonClientList::Create(docked),
        nullptr);
    ASSERT_EQ(panel->LoadLook(LLookDescriptor::Create(definition), false, LFontDescriptor::Create()), 0);

    RCPtr<LLookDescriptor> built;
    // built starts null, so the ASSERT_TRUE after shows that CreateLookDescriptor filled it.
    ASSERT_EQ(panel->CreateLookDescriptor(built), 0);
    ASSERT_TRUE(built);
    // Whatever the panel rebuilds must compare equal to the definition that was loaded.
    EXPECT_EQ(built->GetLook(), definition);
}

// The editors' check buttons switch on and off with a click of their own, as their skin says (a click on "Font
// Name" must let a family be chosen); the two inheritance buttons take turns.
TEST_F(EditorWindows, EditorCheckButtonsToggleOnAClick) {
    // Sends one left click straight to the button's ProcessLeftClick; the callers ignore what it
    // returns.
    const auto click = [](const RCPtr<LButton>& button) {
        const int left = LMouseButtonParam::kLeftButton;
        return button->ProcessLeftClick(LMouseButtonParam::Create(left, 1, 1, 0, false, 0, 0));
    };
    const auto button = [](const RCPtr<LControl>& in, const char16_t* name) {
        return RCPtr<LButton>(dynamic_cast<LButton*>(in->FindChild(WString(name)).Get()));
    };
    const RCPtr<LControl> editor = Open(u"dialogControlEditor");
    ASSERT_TRUE(editor);
    // Only the final result of this chain of lookups is checked.
    const RCPtr<LControl> layout =
        editor->FindChild(WString(u"tabControl"))->FindChild(WString(u"pageHolder"))->FindChild(WString(u"layout"));
    ASSERT_TRUE(layout);
    const RCPtr<LControl> font = layout->FindChild(WString(u"font"));
    const RCPtr<LControl> appearance = layout->FindChild(WString(u"appearance"));
    ASSERT_TRUE(font && appearance);
    // Each entry pairs the panel with the name of a check button in it; two clicks must first
    // change the button's state and then restore it, whatever state it started in.
    for (const auto& [panel, name] : {std::pair{font, u"buttonOverrideFontName"}, std::pair{font, u"buttonIsRelative"},
                                      std::pair{appearance, u"buttonClipToParent"},
                                      std::pair{appearance, u"buttonIsScaled"}}) {
        const RCPtr<LButton> toggle = button(panel, name);
        ASSERT_TRUE(toggle) << WString(name).ToUTF8().GetString();
        const bool was = toggle->IsOn();
        click(toggle);
        EXPECT_NE(toggle->IsOn(), was) << WString(name).ToUTF8().GetString();
        click(toggle);
        EXPECT_EQ(toggle->IsOn(), was) << WString(name).ToUTF8().GetString();
    }
    const RCPtr<LControl> inherits = font->FindChild(WString(u"inheritsFromPanel"));
    ASSERT_TRUE(inherits);
    const RCPtr<LButton> fromParent = button(inherits, u"buttonFromParent");
    const RCPtr<LButton> fromApp = button(inherits, u"buttonFromApp");
    ASSERT_TRUE(fromParent && fromApp);
    // fromApp is clicked first, then fromParent; after each click only the button just clicked is
    // on.
    click(fromApp);
    EXPECT_TRUE(fromApp->IsOn());
    EXPECT_FALSE(fromParent->IsOn());
    click(fromParent);
    EXPECT_TRUE(fromParent->IsOn());
    EXPECT_FALSE(fromApp->IsOn());
}

}  // namespace
}  // namespace Orvo::Testing

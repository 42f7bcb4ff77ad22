// The rename item of the part and non-client list panels' name boxes, as the control editor's skin builds
// the panels: the request opens the real rename dialog of "Framework.Skinning", and an accepted new name
// renames the shared object everywhere and shows it; a generated or empty name, a cancel or another item
// changes nothing.
#include <gtest/gtest.h>

#include "ControlBase/Looks/VisualPartDescriptor.h"
#include "ControlBase/Skin/Colorizer.h"
#include "ControlBase/Skin/DockedPart.h"
#include "ControlBase/Skin/NonClientList.h"
#include "Controls/ComboBox.h"
#include "Controls/MenuDescriptor.h"
#include "Controls/SkinEditor/NonClientListEditPanel.h"
#include "Controls/SkinEditor/PartEditPanel.h"
#include "Controls/SkinEditor/SkinningDialogs.h"
#include "Controls/TextBox.h"
#include "Notification/MenuActivationParam.h"
#include "Notification/Notification.h"
#include "OrvoFramework/Tools/Skinning/SkinningChildren.h"
#include "SkinningDialogHarness.h"

namespace Orvo::Testing {
namespace {

constexpr char16_t kLookPanel[] = u"tabControl/pageHolder/looklist/tabControl/pageHolder/originalLook";

ConstRCPtr<LVisualPartDescriptor> NamedColorPart(const char16_t* name, uint32_t argb) {
    const ConstRCPtr<LColorizer> colour(
        LColorizer::Create(ColorF(argb), COLORIZER_SOLID, ColorF(0, 0, 0, 0), 0, 0, 0, 0));
    return LVisualPartDescriptor::CreateNamedColorPart(WString(name), colour, 8, 8, RESIZE_TILE, 1.0f, NamedRect());
}

class ComponentRenameTest : public SkinningDialogHarness {
protected:
    void SetUp() override {
        SkinningDialogHarness::SetUp();
        // Classes not registered yet stand in as plain panels, the editor window as a plain dialog: only the
        // look panel's section panels are under test here.
        for (const SkinningChild& row : kSkinningChildren) {
            factory->RegisterControlClass(WString(row.className), &LControl::Create<LPanel>);
        }
        factory->RegisterControlClass(WString(u"Framework.Skinning.ControlEditorDialog"), &LControl::Create<LDialog>);
        editor = OpenDialog<LDialog>(u"dialogControlEditor");
        ASSERT_TRUE(editor);
        look = Find(kLookPanel);
        ASSERT_TRUE(look);
    }
    void TearDown() override {
        look = nullptr;
        editor = nullptr;
        SkinningDialogHarness::TearDown();
    }

    RCPtr<LControl> Find(const std::u16string& path) const {
        RCPtr<LControl> control = editor;
        size_t start = 0;
        while (control && start <= path.size()) {
            const size_t slash = std::min(path.find(u'/', start), path.size());
            control = control->FindChild(WString(path.substr(start, slash - start).c_str()));
            start = slash + 1;
        }
        return control;
    }
    RCPtr<LComboBox> Combo(const std::u16string& path) const {
        return RCPtr<LComboBox>(dynamic_cast<LComboBox*>(Find(path).Get()));
    }

    // What the name box's context menu hands its receiver when its rename item is chosen; an index
    // outside the menu names no item.
    static void ChooseRenameItem(LComboBox& nameBox, int32_t index = 0) {
        const ConstRCPtr<LNotificationReceiver>& receiver = nameBox.GetNotificationReceiver();
        ASSERT_TRUE(receiver);
        const ConstRCPtr<LMenuDescriptor>& menu = nameBox.GetMenuDescriptor();
        ASSERT_TRUE(menu);
        const ConstRCPtr<LRefCountedObject> payload(
            new LMenuActivationParam(ConstRCPtr<LTaggableObject>(menu), index));
        receiver.GetRaw()->Receive(nullptr, LNotification::Create(NID_RENAME_COMPONENT, payload));
    }

    void AnswerRename(const char16_t* newName, int32_t result = 1) {
        app->AnswerNextDialog({u"dialogRenameSkin",
                               [newName](LDialog& shown) {
                                   Child<LTextBox>(shown, u"textBoxNewSkinName")->SetText(WString(newName));
                               },
                               result});
    }

    RCPtr<LDialog> editor;
    RCPtr<LControl> look;
};

// Generated and empty names, a dialog not ended with OK, and an activation naming no item leave the part
// alone; a free name renames the part object itself.
TEST_F(ComponentRenameTest, APartIsRenamedEverywhereOnlyForAUserGivenNameAccepted) {
    const std::u16string panelPath = std::u16string(kLookPanel) + u"/panelClientAreaDefinition/panelPart";
    const RCPtr<LPartEditPanel> panel(dynamic_cast<LPartEditPanel*>(Find(panelPath).Get()));
    ASSERT_TRUE(panel);
    const ConstRCPtr<LVisualPartDescriptor> part = NamedColorPart(u"RenameStepPart", 0xFF102030u);
    ASSERT_TRUE(part);
    panel->LoadPart(part);
    const RCPtr<LComboBox> nameBox = Combo(panelPath + u"/panelNameCollapseButton/comboTextBoxPartName");
    ASSERT_TRUE(nameBox);
    ASSERT_EQ(nameBox->GetText(), WString(u"RenameStepPart"));
    const struct {
        const char16_t* typed;
        int32_t result;
        int32_t item;
        size_t dialogs;
    } refused[] = {{u"*x", 1, 0, 1}, {u"", 1, 0, 1}, {u"Fine", 2, 0, 1}, {u"Fine", 1, 1, 0}};
    for (const auto& c : refused) {
        const size_t before = app->ShownDialogs().size();
        if (c.dialogs > 0) {
            AnswerRename(c.typed, c.result);
        }
        ChooseRenameItem(*nameBox, c.item);
        EXPECT_EQ(app->ShownDialogs().size() - before, c.dialogs) << c.item;
        EXPECT_EQ(part->GetName(), WString(u"RenameStepPart"));
        EXPECT_EQ(nameBox->GetText(), WString(u"RenameStepPart"));
    }
    EXPECT_EQ(app->PendingAnswers(), 0u);

    AnswerRename(u"RenamedStepPart");
    ChooseRenameItem(*nameBox);
    ASSERT_FALSE(app->ShownDialogs().empty());
    EXPECT_TRUE(app->ShownDialogs().back().ended);
    EXPECT_EQ(part->GetName(), WString(u"RenamedStepPart"));
    EXPECT_EQ(LVisualPartDescriptor::Find(WString(u"RenamedStepPart"), false).Get(), part.Get());
    EXPECT_FALSE(LVisualPartDescriptor::Find(WString(u"RenameStepPart"), false));
    EXPECT_EQ(nameBox->GetText(), WString(u"RenamedStepPart"));
    ASSERT_GE(nameBox->GetSelectedIndex(), 0);
    EXPECT_EQ(nameBox->GetListBox()->GetItemText(nameBox->GetSelectedIndex()), WString(u"RenamedStepPart"));
}

TEST_F(ComponentRenameTest, AListIsRenamedInPlaceAndShownUnderItsNewName) {
    const std::u16string panelPath = std::u16string(kLookPanel) + u"/panelNonClientList";
    const RCPtr<LNonClientListEditPanel> panel(dynamic_cast<LNonClientListEditPanel*>(Find(panelPath).Get()));
    ASSERT_TRUE(panel);
    RCPtrArray<LDockedPart> docked;
    DockingRecord top;
    top.flags = 2;
    top.hasHeight = true;
    top.height = 4;
    docked.Add(LDockedPart::Create(NamedColorPart(u"RenameStepEdge", 0xFF708090u), top));
    const RCPtr<LNonClientList> list = LNonClientList::CreateNamed(WString(u"RenameStepFrame"), docked);
    ASSERT_TRUE(list);
    panel->LoadNonClientList(list, false, true);
    const RCPtr<LComboBox> nameBox = Combo(panelPath + u"/panelNameCollapseButton/comboTextBoxName");
    ASSERT_TRUE(nameBox);
    ASSERT_EQ(nameBox->GetText(), WString(u"RenameStepFrame"));

    AnswerRename(u"RenamedStepFrame");
    ChooseRenameItem(*nameBox);
    EXPECT_EQ(list->GetName(), WString(u"RenamedStepFrame"));
    EXPECT_EQ(LNonClientList::Find(WString(u"RenamedStepFrame"), false).Get(), list.Get());
    EXPECT_EQ(nameBox->GetText(), WString(u"RenamedStepFrame"));
    RCPtr<LNonClientList> edited;
    panel->GetNonClientList(edited);
    EXPECT_EQ(edited.Get(), list.Get());
}

}  // namespace
}  // namespace Orvo::Testing

/*
 * Tests the panel that lists an app skin's top-level controls in a class column and a name column.
 * Its add, edit and remove buttons work on the selected row, and it has a two-item context menu.
 * Add and edit go through the add-edit control dialog answered by the fake application, and remove
 * first asks through a message box answered by `dialogs.answers`. Each change to the list is
 * counted by a listener registered for NID_VALUE_CHANGE on the panel. The free function
 * FindByName, which searches descriptor lists by name, is tested first.
 */
#include "Controls/SkinEditor/AppChildrenPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppPanelsHarness.h"
#include "ControlBase/ControlNotifications.h"
#include "ControlBase/Skin/LookDescriptor.h"
#include "ControlBase/Skin/SkinUtils.h"
#include "Controls/MenuDescriptor.h"
#include "Controls/SkinEditor/AddEditControlDlg.h"
#include "Controls/TextBox.h"
#include "Notification/MenuActivationParam.h"
#include "OrvoFramework/ControlBase/LookFixture.h"

namespace Orvo::Testing {
namespace {

// The working descriptor's skins: 0 "Main" with "mainControl" and "dialogAbout", 3 "Compact--x_y" empty.
constexpr int32_t kMain = 0;
// Index of the working descriptor's "Compact--x_y" skin, which starts with no controls.
constexpr int32_t kCompact = 3;

// Builds a panel descriptor that differs from the others only in its name.
RCPtr<LControlDescriptor> Named(const char16_t* name) {
    return RCPtr<LControlDescriptor>(new LControlDescriptor(u"Framework.Panel", name, u"Framework.Panel", u"Default"));
}

// Matching is exact and case-sensitive, and the later of two equal names wins: "title" gives 3,
// not 0. The empty name matches the empty-named descriptor at 4. A missing name or an empty list
// gives -1.
TEST(FindByName, FindsTheLastExactMatch) {
    RCPtrArray<LControlDescriptor> list;
    for (const char16_t* name : {u"title", u"Title", u"okButton", u"title"}) {
        list.Add(Named(name));
    }
    list.Add(RCPtr<LControlDescriptor>(new LControlDescriptor(u"Framework.Panel", u"", u"", u"")));
    const struct {
        const char16_t* name;
        int32_t index;
    } cases[] = {{u"title", 3}, {u"Title", 1}, {u"TITLE", -1}, {u"okButton", 2}, {u"", 4}, {u"cancel", -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(FindByName(list, WString(c.name)), c.index) << std::u16string_view(c.name).size();
    }
    EXPECT_EQ(FindByName(RCPtrArray<LControlDescriptor>(), WString(u"title")), -1);
    // A control skin's sub-control list is searched the same way.
    LRCPtrArray<LControlDescriptor> subControls;
    subControls.Add(Named(u"knob"));
    EXPECT_EQ(FindByName(subControls, WString(u"knob")), 0);
}

class AppChildrenPanelTest : public AppPanelsHarness {
protected:
    void SetUp() override {
        AppPanelsHarness::SetUp();
        listener = PanelListener::Make();
        // The listener counts every value change the panel sends during a test.
        listener->RegisterNotification(ConstRCPtr<LNotificationDistributor>(childrenPanel), NID_VALUE_CHANGE);
    }
    void TearDown() override {
        listener = nullptr;
        AppPanelsHarness::TearDown();
    }

    // Show asserts that the panel accepted the skin.
    void Show(int32_t skin) { ASSERT_EQ(childrenPanel->SetAppSkin(Skin(skin)), S_OK); }
    void Select(int32_t row) { List(*childrenPanel)->SelectItemRange(row, -1, true); }
    // Each row joins the two columns with a space, for example "Tessaly.MainControl mainControl".
    std::vector<std::u16string> Rows() const {
        std::vector<std::u16string> rows;
        for (int32_t row = 0; row < List(*childrenPanel)->GetItemCount(); ++row) {
            rows.push_back(Text(*childrenPanel, 0, row) + u" " + Text(*childrenPanel, 1, row));
        }
        return rows;
    }
    // Checks that edit and remove are enabled together, and returns that state.
    bool RowButtonsEnabled() const {
        const bool edit = Enabled(*childrenPanel, u"buttonEditChild");
        EXPECT_EQ(Enabled(*childrenPanel, u"buttonRemoveChild"), edit);
        return edit;
    }
    // Answers the next add-control dialog with OK after choosing the class, the name and (when not empty)
    // the skin, as the user would.
    void AnswerControlDialog(const char16_t* className, const char16_t* name, const WString& skin = WString()) {
        app->AnswerNextDialog({u"dialogAddEditChildControl",
                               [=](LDialog& dialog) {
                                   auto& addEdit = dynamic_cast<LAddEditControlDlg&>(dialog);
                                   addEdit.Setup(WString(className), WString(name));
                                   addEdit.SelectSkinName(skin);
                               },
                               1});
    }
    const LAppSkin::ControlList& Controls(int32_t skin) const { return Skin(skin)->GetTopLevelControls(); }

    RCPtr<PanelListener> listener;
};

TEST_F(AppChildrenPanelTest, ListsTheTopLevelControlsWithTheFirstSelected) {
    EXPECT_EQ(Header(*childrenPanel, 0), u"Control Class");
    EXPECT_EQ(Header(*childrenPanel, 1), u"Control Name");
    Show(kMain);
    EXPECT_EQ(Rows(),
              (std::vector<std::u16string>{u"Tessaly.MainControl mainControl", u"Framework.Dialog dialogAbout"}));
    EXPECT_TRUE(List(*childrenPanel)->GetColumnListBox(0)->IsItemSelected(0));
    EXPECT_TRUE(RowButtonsEnabled());
    List(*childrenPanel)->GetColumnListBox(0)->ClearSelection();
    EXPECT_FALSE(RowButtonsEnabled());
    // A null skin is refused with E_INVALIDARG. Showing, selecting and refusing here raise no
    // value change.
    EXPECT_EQ(childrenPanel->SetAppSkin(nullptr), E_INVALIDARG);
    EXPECT_EQ(listener->Count(NID_VALUE_CHANGE), 0);
}

TEST_F(AppChildrenPanelTest, TheFirstControlOfAnEmptySkinGetsASkinOfItsOwn) {
    // The editor's skin names none of its looks; the new skin's look derives from the first named one.
    const RCPtr<LLookDescriptorBase> named = LLookDescriptorBase::CreateNamed(
        WString(u"AAppPanelLook"), LookTesting::ClientDocked(LookTesting::ColorPart(0xFF102030, 8, 8)), nullptr,
        nullptr);
    ASSERT_TRUE(named);
    Show(kCompact);
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(RowButtonsEnabled());
    // Adding to an empty skin gives the control a layout and its own skin named "class:name",
    // owned by the class. That skin has one look, and one value change is raised.
    AnswerControlDialog(u"Tessaly.WaveView", u"wave");
    Click(*childrenPanel, u"buttonAddChild");
    EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"Tessaly.WaveView wave"}));
    EXPECT_TRUE(List(*childrenPanel)->GetColumnListBox(0)->IsItemSelected(0));
    EXPECT_TRUE(RowButtonsEnabled());
    ASSERT_EQ(Controls(kCompact).GetCount(), 1);
    const RCPtr<LControlDescriptor>& added = Controls(kCompact)[0];
    EXPECT_EQ(added->GetName(), WString(u"wave"));
    EXPECT_EQ(added->GetOwnerSkinName(), WString(u"Compact--x_y"));
    ASSERT_TRUE(added->GetLayout());
    ASSERT_TRUE(added->GetSkin());
    EXPECT_EQ(added->GetSkin()->GetSkinName(), WString(u"Tessaly.WaveView:wave"));
    EXPECT_EQ(added->GetSkin()->GetOwnerClass(), WString(u"Tessaly.WaveView"));
    // One look, on the first look definition there is.
    StringArray lookNames;
    LLookDescriptorBase::GetNames(lookNames, false);
    ASSERT_GT(lookNames.GetCount(), 0);
    ASSERT_TRUE(added->GetSkin()->GetLooks());
    ASSERT_EQ(added->GetSkin()->GetLooks()->GetCount(), 1);
    const RCPtr<LLookDescriptor>& look = (*added->GetSkin()->GetLooks())[0];
    ASSERT_TRUE(look);
    EXPECT_EQ(look->GetLook().Get(), LLookDescriptorBase::Find(lookNames[0], false).Get());
    EXPECT_EQ(listener->Count(NID_VALUE_CHANGE), 1);
}

TEST_F(AppChildrenPanelTest, AddingWithAChosenSkinWearsACopyOfIt) {
    StringArray skins;
    ASSERT_GT(SkinUtils::GetSkinNames(WString(u"Framework.Button"), skins), 0);
    // The last skin of Framework.Button is chosen, so that it differs from the first one Setup
    // selects.
    const WString chosen = skins[static_cast<uint32_t>(skins.GetCount() - 1)];
    Show(kMain);
    AnswerControlDialog(u"Framework.Button", u"okButton", chosen);
    Click(*childrenPanel, u"buttonAddChild");
    // The new control is appended after the two existing ones.
    ASSERT_EQ(Controls(kMain).GetCount(), 3);
    const RCPtr<LControlDescriptor>& added = Controls(kMain)[2];
    EXPECT_EQ(added->GetClassName(), WString(u"Framework.Button"));
    ASSERT_TRUE(added->GetSkin());
    EXPECT_EQ(added->GetSkin()->GetSkinName(), chosen);
    // The added control's skin has the chosen name but is not the registered skin object of that
    // name.
    EXPECT_NE(added->GetSkin().Get(),
              LSkinDescriptor::FindByIdentifier(LSkinIdentifier::Get(WString(u"Framework.Button"), chosen)).Get());
    EXPECT_EQ(Rows().back(), u"Framework.Button okButton");
}

// The dialog may not take a name in use: the panel hands it every top-level control's name.
TEST_F(AppChildrenPanelTest, TheDialogRefusesTheNamesInUse) {
    Show(kMain);
    bool okForTakenName = true;
    app->AnswerNextDialog({u"dialogAddEditChildControl",
                           [&](LDialog& dialog) {
                               // "DIALOGABOUT" differs from the existing "dialogAbout" only in
                               // case, yet OK is disabled. Answering with button 2 then adds
                               // nothing.
                               Child<LTextBox>(dialog, u"textBoxControlName")->SetText(WString(u"DIALOGABOUT"));
                               okForTakenName = Child<LButton>(dialog, u"buttonOK")->IsEnabled(false);
                           },
                           2});
    Click(*childrenPanel, u"buttonAddChild");
    EXPECT_FALSE(okForTakenName);
    EXPECT_EQ(Controls(kMain).GetCount(), 2);
    EXPECT_EQ(listener->Count(NID_VALUE_CHANGE), 0);
}

TEST_F(AppChildrenPanelTest, EditingMovesTheControlToTheEndUnderItsNewName) {
    Show(kMain);
    Select(0);
    std::u16string shownName;
    bool okForOwnName = false;
    app->AnswerNextDialog({u"dialogAddEditChildControl",
                           [&](LDialog& dialog) {
                               const RCPtr<LTextBox> name = Child<LTextBox>(dialog, u"textBoxControlName");
                               shownName = name->GetText().View();
                               // Typing the control's own name again is no clash with another control.
                               name->SetText(WString(u"other"));
                               name->SetText(WString(u"mainControl"));
                               okForOwnName = Child<LButton>(dialog, u"buttonOK")->IsEnabled(false);
                               dynamic_cast<LAddEditControlDlg&>(dialog).Setup(WString(u"Tessaly.WaveView"),
                                                                               WString(u"waveView"));
                           },
                           1});
    // The pointer is kept to show that the same descriptor object, not a new one, ends up at the
    // end.
    const RCPtr<LControlDescriptor> edited = Controls(kMain)[0];
    Click(*childrenPanel, u"buttonEditChild");
    EXPECT_EQ(shownName, u"mainControl");
    EXPECT_TRUE(okForOwnName);
    EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"Framework.Dialog dialogAbout", u"Tessaly.WaveView waveView"}));
    ASSERT_EQ(Controls(kMain).GetCount(), 2);
    EXPECT_EQ(Controls(kMain)[1].Get(), edited.Get());
    EXPECT_EQ(edited->GetName(), WString(u"waveView"));
    EXPECT_EQ(edited->GetClassName(), WString(u"Tessaly.WaveView"));
    EXPECT_EQ(edited->GetSkin()->GetSkinName(), WString(u"Tessaly.WaveView:waveView"));
    // Once when it leaves the list, once when it is back.
    EXPECT_EQ(listener->Count(NID_VALUE_CHANGE), 2);
}

TEST_F(AppChildrenPanelTest, RemovingAsksAndOnlyYesRemoves) {
    Show(kMain);
    Select(1);
    // Answer 7 leaves the control in place. The message, caption and box type shown are recorded,
    // and no value change is raised.
    dialogs.answers.AnswerNext(7);
    Click(*childrenPanel, u"buttonRemoveChild");
    ASSERT_EQ(dialogs.answers.shown().size(), 1u);
    EXPECT_EQ(dialogs.answers.shown()[0].text, u"Are you sure you want to remove Control: dialogAbout");
    EXPECT_EQ(dialogs.answers.shown()[0].caption, u"Remove Control");
    EXPECT_EQ(dialogs.answers.shown()[0].type, 4u);
    EXPECT_EQ(Controls(kMain).GetCount(), 2);
    EXPECT_EQ(listener->Count(NID_VALUE_CHANGE), 0);

    // Answer 6 removes the selected control and raises one value change.
    dialogs.answers.AnswerNext(6);
    Click(*childrenPanel, u"buttonRemoveChild");
    EXPECT_EQ(dialogs.answers.shown().size(), 2u);
    EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"Tessaly.MainControl mainControl"}));
    ASSERT_EQ(Controls(kMain).GetCount(), 1);
    EXPECT_EQ(listener->Count(NID_VALUE_CHANGE), 1);
}

TEST_F(AppChildrenPanelTest, WithoutASelectionEditAndRemoveDoNothing) {
    Show(kMain);
    // With no row selected, neither button opens a dialog or a message box.
    List(*childrenPanel)->GetColumnListBox(0)->ClearSelection();
    Click(*childrenPanel, u"buttonEditChild");
    Click(*childrenPanel, u"buttonRemoveChild");
    EXPECT_TRUE(app->ShownDialogs().empty());
    EXPECT_TRUE(dialogs.answers.shown().empty());
    EXPECT_EQ(Controls(kMain).GetCount(), 2);
}

// The context menu's commands reach the editor around the panel for the selected control.
TEST_F(AppChildrenPanelTest, TheContextMenuOpensAControlEditorForTheSelectedControl) {
    Show(kMain);
    // activate sends the menu item's notification to the panel, with a payload naming the menu and
    // the item index.
    const ConstRCPtr<LMenuDescriptor>& menu = childrenPanel->GetMenuDescriptor();
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->items.GetCount(), 2);
    const auto activate = [&](int index) {
        const ConstRCPtr<LRefCountedObject> payload(new LMenuActivationParam(ConstRCPtr<LTaggableObject>(menu), index));
        LControl::SendNotificationTo(ConstRCPtr<LNotificationReceiver>(childrenPanel),
                                     menu->items[static_cast<uint32_t>(index)]->notificationName.GetString(), payload);
    };
    // A right click selects the row it hit first (column 1 of row 1 here).
    List(*childrenPanel)->Distribute(LNotification::Create(
        NID_ITEM_RIGHT_CLICK, ConstRCPtr<LRefCountedObject>(RCPtr<LMultiColumnListBox::IndexPair>(
                                  new LMultiColumnListBox::IndexPair(1, 1)))));
    EXPECT_EQ(List(*childrenPanel)->GetSelectedIndex(), 1);
    activate(0);
    activate(1);
    // Each command opens an editor for the selected row's control, "dialogAbout". Item 0 records
    // false and item 1 records true.
    EXPECT_EQ(host->opened, (std::vector<std::pair<std::u16string, bool>>{{u"dialogAbout", false},
                                                                           {u"dialogAbout", true}}));
    // Without a selection, a menu command opens nothing more.
    List(*childrenPanel)->GetColumnListBox(0)->ClearSelection();
    activate(0);
    EXPECT_EQ(host->opened.size(), 2u);
}

TEST(AppChildrenPanelSkin, AMissingChildFailsInitialize) {
    // A panel built without its child controls fails Initialize.
    const RCPtr<LAppChildrenPanel> bare(new LAppChildrenPanel(nullptr, WString(u"bare")));
    EXPECT_EQ(bare->Initialize(), E_FAIL);
}

}  // namespace
}  // namespace Orvo::Testing

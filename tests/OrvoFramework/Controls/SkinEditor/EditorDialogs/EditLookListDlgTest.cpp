/*
 * Drives the look-list editing dialog through its public calls, its list box and its menu
 * notifications, then checks the list it reads back. The fixture opens the dialog from the skin
 * and registers three named looks, Flat, Raised and Sunken. Looks() finds those looks by name to
 * build input lists, and Shown() reads the dialog's list back as names. Each case first calls
 * SetLookList, which fills one row per entry and selects the first row. It then edits the list by
 * insert, remove, a copy command or a modal run.
 */
#include "Controls/SkinEditor/EditLookListDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlBase/ControlNotifications.h"
#include "Controls/Button.h"
#include "Controls/MenuDescriptor.h"
#include "Controls/MultiColumnListBox.h"
#include "Notification/MenuActivationParam.h"
#include "OrvoFramework/ControlBase/LookFixture.h"
#include "SkinningDialogHarness.h"

namespace Orvo::Testing {
namespace {

class EditLookListDlgTest : public SkinningDialogHarness {
protected:
    void SetUp() override {
        SkinningDialogHarness::SetUp();
        dialog = OpenDialog<LEditLookListDlg>(u"dialogEditLookList");
        ASSERT_TRUE(dialog);
        // The colour is raised before it is used, so the three looks get the parts 0xFF102040,
        // 0xFF102050 and 0xFF102060 in turn.
        uint32_t color = 0xFF102030u;
        for (const char16_t* name : {u"Flat", u"Raised", u"Sunken"}) {
            // Held in definitions for the whole case, so Looks() can find each one by name through
            // LLookDescriptorBase::Find.
            definitions.push_back(LLookDescriptorBase::CreateNamed(
                WString(name), LookTesting::ClientDocked(LookTesting::ColorPart(color += 0x10, 8, 8)), nullptr,
                nullptr));
            ASSERT_TRUE(definitions.back());
        }
    }
    void TearDown() override {
        // The dialog reference is dropped before the harness's own teardown runs.
        dialog = nullptr;
        SkinningDialogHarness::TearDown();
    }

    // A look list of entries on the named definitions; nullptr gives an entry without a look.
    RCPtr<LookList> Looks(std::initializer_list<const char16_t*> names) const {
        RCPtr<LookList> looks(new LookList());
        for (const char16_t* name : names) {
            // A name becomes a new descriptor on the definition found by that name; a null name
            // adds a null entry, which the dialog shows as kNoLookName.
            looks->Add(name ? LLookDescriptor::Create(LLookDescriptorBase::Find(WString(name), false)) : nullptr);
        }
        return looks;
    }
    // The definition names of the dialog's look list; "-" for an entry without a look.
    std::vector<std::u16string> Shown() const {
        RCPtr<LookList> looks;
        // If looks stays null here, the loop below adds nothing and an empty vector comes back.
        EXPECT_EQ(dialog->GetLookList(looks), S_OK);
        std::vector<std::u16string> names;
        for (int32_t i = 0; looks && i < looks->GetCount(); ++i) {
            const RCPtr<LLookDescriptor>& entry = (*looks)[static_cast<uint32_t>(i)];
            names.emplace_back(entry ? entry->GetLook()->GetName().View() : u"-");
        }
        return names;
    }
    RCPtr<LMultiColumnListBox> Rows() const {
        return Child<LMultiColumnListBox>(*dialog, u"multiColumnListBoxLooksLookNames");
    }
    bool RemoveEnabled() const { return Child<LButton>(*dialog, u"buttonRemoveLook")->IsEnabled(false); }
    void Select(int32_t row) { Rows()->SelectItemRange(row, -1, true); }
    void SendMenuCommand(const char16_t* command, int index) {
        // The activation parameter carries only the item index, with no menu. For the copy
        // commands that index picks the other row.
        const ConstRCPtr<LRefCountedObject> param(new LMenuActivationParam(nullptr, index));
        dialog->Receive(nullptr, LNotification::Create(command, param));
    }

    RCPtr<LEditLookListDlg> dialog;
    std::vector<RCPtr<LLookDescriptorBase>> definitions;
};

using Names = std::vector<std::u16string>;

TEST_F(EditLookListDlgTest, ShowsOneLabelledRowPerEntryAndReadsThemBack) {
    ASSERT_EQ(dialog->SetLookList(Looks({u"Raised", nullptr, u"Sunken"}), nullptr), S_OK);
    ASSERT_EQ(Rows()->GetItemCount(), 3);
    // GetItemText takes the column, then the row. Column 0 holds two-digit row labels and column 1
    // the look names, so (1, 2) is the third entry's name.
    EXPECT_EQ(Rows()->GetItemText(0, 1), WString(u"Look Index 01:"));
    EXPECT_EQ(Rows()->GetItemText(1, 1), WString(LEditLookListDlg::kNoLookName));
    EXPECT_EQ(Rows()->GetItemText(1, 2), WString(u"Sunken"));
    // SetLookList leaves the first row selected, and with three entries Remove is enabled.
    EXPECT_TRUE(Rows()->GetColumnListBox(0)->IsItemSelected(0));
    EXPECT_TRUE(RemoveEnabled());
    EXPECT_EQ(Shown(), (Names{u"Raised", u"-", u"Sunken"}));

    // Reading back into an existing list replaces its entries.
    RCPtr<LookList> existing = Looks({u"Flat", u"Flat", u"Flat", u"Flat"});
    dialog->GetLookList(existing);
    EXPECT_EQ(existing->GetCount(), 3);
}

// Look index 0 always names a look; the other rows may choose none.
TEST_F(EditLookListDlgTest, TheFirstRowNeverOffersNoLook) {
    StringArray names;
    LLookDescriptorBase::GetNames(names, false);
    ASSERT_GT(names.GetCount(), 0);
    // Both entries are null, yet row 0 still shows the first definition name, while row 1 shows
    // kNoLookName.
    dialog->SetLookList(Looks({nullptr, nullptr}), nullptr);
    EXPECT_EQ(Rows()->GetItemText(1, 0), names[0]);
    const auto* first = dynamic_cast<const LListBox::ItemArray*>(Rows()->GetItem(1, 0).Get());
    const auto* second = dynamic_cast<const LListBox::ItemArray*>(Rows()->GetItem(1, 1).Get());
    ASSERT_TRUE(first && second);
    // Row 0 may choose only among the definition names. Row 1 puts kNoLookName in front of them,
    // so it has one more choice.
    EXPECT_EQ(first->GetCount(), names.GetCount());
    EXPECT_EQ(second->GetCount(), names.GetCount() + 1);
    EXPECT_EQ((*second)[0]->ToString(), WString(LEditLookListDlg::kNoLookName));
}

TEST_F(EditLookListDlgTest, InsertDuplicatesAndRemoveDropsTheSelectedEntry) {
    dialog->SetLookList(Looks({u"Flat", u"Raised", u"Sunken"}), nullptr);
    // Inserting at the selected row 1 copies Raised, giving two Raised entries, and the selection
    // stays on row 1.
    Select(1);
    EXPECT_EQ(dialog->InsertLook(), S_OK);
    EXPECT_EQ(Shown(), (Names{u"Flat", u"Raised", u"Raised", u"Sunken"}));
    EXPECT_TRUE(Rows()->GetColumnListBox(0)->IsItemSelected(1));
    // After the insert, row 3 holds Sunken.
    Select(3);
    EXPECT_EQ(dialog->RemoveLook(), S_OK);
    EXPECT_EQ(Shown(), (Names{u"Flat", u"Raised", u"Raised"}));

    // With no row selected, both insert and remove return E_FAIL and leave the list as it was.
    Rows()->GetColumnListBox(0)->ClearSelection();
    EXPECT_EQ(dialog->InsertLook(), E_FAIL);
    EXPECT_EQ(dialog->RemoveLook(), E_FAIL);
    EXPECT_EQ(Shown(), (Names{u"Flat", u"Raised", u"Raised"}));
}

// A look list keeps one entry: neither the button nor the menu's remove takes the last one.
TEST_F(EditLookListDlgTest, TheLastEntryCannotBeRemoved) {
    dialog->SetLookList(Looks({u"Flat"}), nullptr);
    EXPECT_FALSE(RemoveEnabled());
    EXPECT_EQ(dialog->RemoveLook(), E_FAIL);
    // The menu's remove, here pointing at row 1, leaves the single entry in place as well.
    SendMenuCommand(NID_REMOVE_LOOK_REQ, 1);
    EXPECT_EQ(Shown(), (Names{u"Flat"}));
}

TEST_F(EditLookListDlgTest, TheMenusCopyCommandsReplaceOneEntryWithAnother) {
    // SetLookList selects row 0, so each command works from Flat. Copy-to 2 writes Flat over row
    // 2, and copy-from 2 writes row 2's Sunken over row 0. Insert adds a copy of Flat, and copy-to
    // 7 lies past the end and changes nothing.
    const struct {
        const char16_t* command;
        int item;
        Names expected;
    } cases[] = {
        {NID_COPY_TO_LOOK_REQ, 2, {u"Flat", u"Raised", u"Flat"}},
        {NID_COPY_FROM_LOOK_REQ, 2, {u"Sunken", u"Raised", u"Sunken"}},
        {NID_INSERT_LOOK_REQ, -1, {u"Flat", u"Flat", u"Raised", u"Sunken"}},
        {NID_COPY_TO_LOOK_REQ, 7, {u"Flat", u"Raised", u"Sunken"}},
    };
    for (const auto& c : cases) {
        dialog->SetLookList(Looks({u"Flat", u"Raised", u"Sunken"}), nullptr);
        SendMenuCommand(c.command, c.item);
        EXPECT_EQ(Shown(), c.expected) << c.item;
        // Row 0 stays selected after every command.
        EXPECT_TRUE(Rows()->GetColumnListBox(0)->IsItemSelected(0));
    }
    // A negative first index is refused with E_FAIL.
    EXPECT_EQ(dialog->CopyLook(-1, 0), E_FAIL);
}

TEST_F(EditLookListDlgTest, TheMenuOffersCopiesToAndFromEveryOtherRow) {
    dialog->SetLookList(Looks({u"Flat", u"Raised", u"Sunken"}), nullptr);
    // Row 1 is selected, so it is the one row that the copy menus disable.
    Select(1);
    RCPtr<LMenuDescriptor> menu;
    dialog->BuildLookMenu(menu);
    ASSERT_TRUE(menu);
    // The top level holds insert, remove and a separator, then the copy-to holder at 3 and the
    // copy-from holder at 4.
    ASSERT_EQ(menu->items.GetCount(), 5);
    EXPECT_EQ(menu->items[0]->notificationName, WString(NID_INSERT_LOOK_REQ));
    EXPECT_EQ(menu->items[1]->notificationName, WString(NID_REMOVE_LOOK_REQ));
    EXPECT_TRUE(menu->items[2]->separator);
    for (uint32_t holder : {3u, 4u}) {
        const LMenuItemDescriptor& copies = *menu->items[holder];
        // A holder sends nothing itself. Its items, one per row and labelled with that row's
        // column 0 text, carry the command.
        EXPECT_TRUE(copies.notificationName.IsEmpty());
        ASSERT_EQ(copies.items.GetCount(), 3);
        for (int32_t row = 0; row < 3; ++row) {
            const LMenuItemDescriptor& item = *copies.items[static_cast<uint32_t>(row)];
            EXPECT_EQ(item.text, Rows()->GetItemText(0, row));
            EXPECT_EQ(item.enabled, row != 1);
            EXPECT_EQ(item.notificationName, WString(holder == 3 ? NID_COPY_TO_LOOK_REQ : NID_COPY_FROM_LOOK_REQ));
        }
    }

    // One row: the copy menus hold only that row, disabled.
    dialog->SetLookList(Looks({u"Flat"}), nullptr);
    dialog->BuildLookMenu(menu);
    ASSERT_EQ(menu->items.GetCount(), 5);
    ASSERT_EQ(menu->items[3]->items.GetCount(), 1);
    EXPECT_FALSE(menu->items[3]->items[0]->enabled);

    // With no selection, BuildLookMenu still returns a menu, but an empty one.
    Rows()->GetColumnListBox(0)->ClearSelection();
    dialog->BuildLookMenu(menu);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->items.GetCount(), 0);
}

TEST_F(EditLookListDlgTest, RunsModallyAndTheCallerReadsTheEditedList) {
    dialog->SetLookList(Looks({u"Flat", u"Sunken"}), nullptr);
    // The harness answers the modal run by clicking Add and ends the run with result 1. Add copies
    // the selected first row, so Flat appears twice.
    app->AnswerNextDialog({u"dialogEditLookList",
                           [](LDialog& shown) {
                               auto& looks = dynamic_cast<LEditLookListDlg&>(shown);
                               Child<LButton>(looks, u"buttonAddLook")->Distribute(
                                   LNotification::Create(NID_LEFT_CLICK));
                           },
                           1});
    EXPECT_EQ(dialog->ShowModal(), 1);
    EXPECT_EQ(Shown(), (Names{u"Flat", u"Flat", u"Sunken"}));
}

}  // namespace
}  // namespace Orvo::Testing

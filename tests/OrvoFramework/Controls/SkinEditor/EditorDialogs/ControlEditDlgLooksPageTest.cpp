// The control editor's looks page, in the editor window that "Framework.Skinning" builds through the real
// factory: filling the page from a working copy, choosing a look index, the look tabs, and the skin
// operations (choosing, creating, renaming and branching skins, editing the look list, renaming a look
// definition or the control class, copying a text to every look), each through the real dialogs run on a
// scripted answer.
#include <gtest/gtest.h>

#include <string>

#include "ControlBase/ControlNotifications.h"
#include "ControlBase/Looks/VisualPartDescriptor.h"
#include "ControlBase/Skin/Colorizer.h"
#include "ControlBase/Skin/DockedPart.h"
#include "ControlBase/Skin/LookDescriptor.h"
#include "ControlBase/Skin/LookDescriptorBase.h"
#include "ControlBase/Skin/SkinDescriptor.h"
#include "ControlBase/Skin/SkinUtils.h"
#include "Controls/Button.h"
#include "Controls/ComboBox.h"
#include "Controls/Label.h"
#include "Controls/ListBox.h"
#include "Controls/MenuDescriptor.h"
#include "Controls/Panel.h"
#include "Controls/SkinEditor/ControlEditDlg.h"
#include "Controls/SkinEditor/EditLookListDlg.h"
#include "Controls/SkinEditor/LookEditPanel.h"
#include "Controls/SkinEditor/SkinningDialogs.h"
#include "Controls/TabControl.h"
#include "Controls/TextBox.h"
#include "Notification/MenuActivationParam.h"
#include "Notification/Notification.h"
#include "OrvoFramework/Tools/Skinning/SkinningChildren.h"
#include "SkinningDialogHarness.h"
#include "Utilities/Storage/StringFormat.h"

namespace Orvo::Testing {
namespace {

// The control editor with the state of its looks page open to the tests.
class LooksPageEditor : public LControlEditDlg {
public:
    using LControlEditDlg::LControlEditDlg;
    using LControlEditDlg::baselineDescriptor;
    using LControlEditDlg::buttonEditLookList;
    using LControlEditDlg::buttonRenameSkin;
    using LControlEditDlg::comboBoxLookName;
    using LControlEditDlg::comboBoxSelectedLook;
    using LControlEditDlg::comboBoxShowActiveSuffixes;
    using LControlEditDlg::comboTextBoxSkin;
    using LControlEditDlg::labelNumLooks;
    using LControlEditDlg::lookTabControl;
    using LControlEditDlg::originalLook;
    using LControlEditDlg::overrideLook;
    using LControlEditDlg::panelAddRemoveSelectLook;
    using LControlEditDlg::renameClassButton;
    using LControlEditDlg::textBoxClassName;
    using LControlEditDlg::workingDescriptor;
};

// Widens the running test's name one char at a time into UTF-16, which maps each byte as-is and so
// is faithful only for ASCII names. For each instance of a parameterised test, gtest's name
// carries a "/N" suffix, so every instance gets a prefix of its own.
std::u16string TestName() {
    const char* name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    return std::u16string(name, name + std::char_traits<char>::length(name));
}

// A named look definition filling the client area with a colour of its own: definitions are shared by
// content, so no two tests' looks may look alike.
RCPtr<LLookDescriptorBase> NamedLook(const std::u16string& name) {
    // Shared by every test in the process, so each call yields a colour no earlier call made: the
    // first gives 0xFF000001, the second 0xFF000002, and the alpha byte stays fully opaque
    // throughout.
    static uint32_t made = 0;
    const uint32_t argb = 0xFF000000u | ++made;
    const ConstRCPtr<LColorizer> colour(
        LColorizer::Create(ColorF(argb), COLORIZER_SOLID, ColorF(0, 0, 0, 0), 0, 0, 0, 0));
    const ConstRCPtr<LVisualPartDescriptor> part =
        LVisualPartDescriptor::CreateColorPart(colour, 4, 4, RESIZE_TILE, 1.0f, NamedRect());
    // The definition has only a client part: a colour part of its own docked as the client area,
    // so its content, and with it its identity, comes from the colour above.
    const RCPtr<LDockedPart> client = LDockedPart::Create(part, DockingRecord::ClientPart(0, 0, 0, 0));
    // The name is registered with the definition, so callers pass the test's prefix to keep names
    // apart between tests.
    return LLookDescriptorBase::CreateNamed(WString(name.c_str()), client, nullptr, nullptr);
}

// A look list with an entry on each definition, a null entry for each null one.
RCPtr<LookList> Looks(std::initializer_list<RCPtr<LLookDescriptorBase>> definitions) {
    RCPtr<LookList> looks(new LookList());
    for (const RCPtr<LLookDescriptorBase>& definition : definitions) {
        // Each non-null definition is wrapped in a fresh look entry with no overrides; a null
        // definition gives a null entry, which the tests use for gaps in the list.
        looks->Add(definition ? LLookDescriptor::Create(definition) : nullptr);
    }
    return looks;
}

// Only the horizontal alignment is set, and each call makes a new object, so tests compare texts
// by pointer: two calls with the same alignment still give different descriptors.
RCPtr<LLookTextDescriptor> SomeText(float alignment) {
    TextLayoutRecord box;
    box.xAlignment = alignment;
    return RCPtr<LLookTextDescriptor>(new LLookTextDescriptor(box, nullptr, nullptr));
}

// Runs the control editor that the skin builds, typed as LooksPageEditor so its looks-page members
// can be reached, over a model of skins and controls that each test builds under its own names.
class ControlEditDlgLooksPageTest : public SkinningDialogHarness {
protected:
    void SetUp() override {
        // Registered first, the editor class of the skin makes this editor.
        factory->RegisterControlClass(WString(u"Framework.Skinning.ControlEditorDialog"),
                                      &LControl::Create<LooksPageEditor>);
        SkinningDialogHarness::SetUp();
        for (const SkinningChild& row : kSkinningChildren) {
            factory->RegisterControlClass(WString(row.className), &LControl::Create<LPanel>);
        }
        // The cast to LooksPageEditor only succeeds because the factory built that class; the
        // check on overrideLook shows the skin's children were bound to the editor's members.
        editor = OpenDialog<LooksPageEditor>(u"dialogControlEditor");
        ASSERT_TRUE(editor);
        ASSERT_TRUE(editor->overrideLook);
        // Skins, classes and look definitions are looked up by name across the process, so every
        // name a test makes starts with its own test name.
        prefix = TestName();
        className = WString((u"Test." + prefix).c_str());
        lookA = NamedLook(prefix + u"A");
        lookB = NamedLook(prefix + u"B");
        lookC = NamedLook(prefix + u"C");
        ASSERT_TRUE(lookA && lookB && lookC);
    }
    // The steps run in order: queued broadcasts are drained while the editor is still alive, the
    // hooks are cleared so no lambda holding a finished test's locals stays installed, and the
    // editor is dropped before the model it was editing.
    void TearDown() override {
        // Broadcasts of applied edits still queued hold the editor.
        app->ProcessQueues(true);
        LControlEditDlg::SetAppEditorHooks({});
        editor = nullptr;
        modelControls.RemoveAll();
        modelSkins.RemoveAll();
        SkinningDialogHarness::TearDown();
    }

    // A registered skin of the test's class, and a control of another skin wearing it; the test's model
    // holds both, as the application descriptor holds its skins and controls.
    RCPtr<LSkinDescriptor> AddSkin(const char16_t* skinName, const RCPtr<LookList>& looks) {
        // The skin belongs to the test's class, so SkinUtils::GetSkinNames for that class lists
        // it.
        const RCPtr<LSkinDescriptor> skin =
            LSkinDescriptor::Create(WString(skinName), className, WString(), WString(), WString());
        skin->SetLooks(looks);
        // Holding the skin here keeps it alive until TearDown empties the array.
        modelSkins.Add(skin);
        return skin;
    }
    RCPtr<LControlDescriptor> AddControl(const char16_t* name, const RCPtr<LSkinDescriptor>& skin) {
        // Each control belongs to the test's class and sits in a holder whose name carries the
        // test's prefix.
        RCPtr<LControlDescriptor> control(new LControlDescriptor(className, WString(name), WString(u"Test.Holder"),
                                                                 WString((prefix + u"Holder").c_str())));
        control->SetSkin(skin);
        modelControls.Add(control);
        return control;
    }
    // The editor works on a copy of control, with another copy as its baseline, and shows it.
    void Edit(const RCPtr<LControlDescriptor>& control) {
        // Working copy and baseline are two separate clones, so edits made through the page change
        // neither the other copy nor the model's control; the baseline is what branch-and-revert
        // restores from.
        editor->workingDescriptor = control->Clone(WString());
        editor->baselineDescriptor = control->Clone(WString());
        // Refills every box on the page from the working copy; the tests call it again whenever
        // they change the working copy behind the page's back.
        editor->RefreshLooksPage();
    }
    // Dereferenced without a check, so it may only be called after Edit, on a control that has a
    // skin with a look list.
    LSkinDescriptor& WorkingSkin() const { return *editor->workingDescriptor->GetSkin(); }
    const LookList& WorkingLooks() const { return *WorkingSkin().GetLooks(); }

    // Sends the sender's left click straight to the page's command handler and returns the
    // handler's result; the tests expect 1 when a button's dialog was handled.
    int Command(const RCPtr<LControl>& sender) {
        return editor->OnLooksPageCommand(ConstRCPtr<LNotificationDistributor>(sender),
                                          LNotification::Create(NID_LEFT_CLICK));
    }
    // Types name into the skin box and validates it, as pressing Enter does.
    void TypeSkinName(const char16_t* name) {
        // Validating the box's text, and not the combo's, is what makes the editor act on the
        // typed name.
        const RCPtr<LTextBox> box = editor->comboTextBoxSkin->GetTextBox();
        ASSERT_TRUE(box);
        box->SetText(WString(name));
        box->Validate();
    }
    // Queries the skin registry afresh on every call, so the count reflects skins made since the
    // last call.
    StringArray SkinNames() const {
        StringArray names;
        SkinUtils::GetSkinNames(className, names);
        return names;
    }
    // A linear, exact-match search; the signed index is cast because the array is indexed
    // unsigned.
    static bool Contains(const StringArray& names, const WString& name) {
        for (int32_t i = 0; i < names.GetCount(); ++i) {
            if (names[static_cast<uint32_t>(i)] == name) {
                return true;
            }
        }
        return false;
    }

    // Queues the answer for the next rename dialog. The name is captured as a std::u16string by
    // value, so a temporary such as prefix + u"Renamed" lives until the dialog shows. A result of
    // 1 accepts and 2 cancels.
    void AnswerRename(std::u16string newName, int32_t choice = -1, int32_t result = 1) {
        app->AnswerNextDialog({u"dialogRenameSkin",
                               [newName, choice](LDialog& shown) {
                                   Child<LTextBox>(shown, u"textBoxNewSkinName")->SetText(WString(newName.c_str()));
                                   // A negative choice leaves the dialog's own default option.
                                   // Otherwise exactly one of the three buttons is switched on: 0
                                   // renames every instance, 1 branches to a new skin, and 2
                                   // branches and reverts all others.
                                   if (choice >= 0) {
                                       Child<LButton>(shown, u"buttonRenameAllInstances")->SetOn(choice == 0);
                                       Child<LButton>(shown, u"buttonBranchToNewSkin")->SetOn(choice == 1);
                                       Child<LButton>(shown, u"buttonBranchAndRevertAllOthers")->SetOn(choice == 2);
                                   }
                               },
                               result});
    }

    RCPtr<LooksPageEditor> editor;
    RCPtrArray<LSkinDescriptor> modelSkins;
    RCPtrArray<LControlDescriptor> modelControls;
    std::u16string prefix;
    WString className;
    // Three definitions with distinct colours and prefixed names, made fresh for each test.
    RCPtr<LLookDescriptorBase> lookA, lookB, lookC;
};

// ---- Filling the page ----

TEST_F(ControlEditDlgLooksPageTest, ShowsTheSkinItsLooksAndSelectsTheFirstLook) {
    // A second skin of the same class, worn by no control, so the skin box has more than the worn
    // skin to list.
    AddSkin(u"Other", Looks({lookA}));
    Edit(AddControl(u"widget", AddSkin(u"Plain", Looks({lookA, lookB, lookC}))));
    const RCPtr<LComboBox>& skins = editor->comboTextBoxSkin;
    EXPECT_EQ(skins->GetText(), WString(u"Plain"));
    ASSERT_EQ(skins->GetItemCount(), 2);
    // The list holds both skins of the class, with "Other" at index 0.
    EXPECT_EQ(skins->GetListBox()->GetItemText(0), WString(u"Other"));
    // The editor's own skin, the current one here, has no suffixes.
    EXPECT_EQ(editor->comboBoxShowActiveSuffixes->GetText(), WString(u"No Active Suffixes"));
    EXPECT_FALSE(editor->comboBoxShowActiveSuffixes->IsEnabled(false));
    EXPECT_EQ(editor->labelNumLooks->GetText(),
              FormatChecked(editor->labelNumLooks->GetString(WString(u"LABEL")), 3));
    // Also looks for the digit itself, so a label string that ignores its argument cannot pass the
    // check above by formatting to the same text twice.
    EXPECT_NE(editor->labelNumLooks->GetText().Find(WString(u"3")), -1);
    // Without a running control the look indices are numbered with two digits at least.
    const RCPtr<LComboBox>& indices = editor->comboBoxSelectedLook;
    ASSERT_EQ(indices->GetItemCount(), 3);
    EXPECT_EQ(indices->GetListBox()->GetItemText(0), WString(u"Look Index 00:"));
    EXPECT_EQ(indices->GetListBox()->GetItemText(2), WString(u"Look Index 02:"));
    EXPECT_EQ(indices->GetSelectedIndex(), 0);
    EXPECT_EQ(indices->GetText(), WString(u"Look Index 00:"));
    // The selection loaded look 0: the look-name box shows its definition; generated names are not listed.
    EXPECT_EQ(editor->comboBoxLookName->GetText(), lookA->GetName());
    // The selected index must be the exact-match position of lookA's name.
    EXPECT_EQ(editor->comboBoxLookName->GetListBox()->FindItem(lookA->GetName(), true),
              editor->comboBoxLookName->GetSelectedIndex());
    const RCPtr<LListBox> names = editor->comboBoxLookName->GetListBox();
    // Every item is checked, because any generated name could appear anywhere in the list.
    for (int32_t i = 0; i < names->GetItemCount(); ++i) {
        EXPECT_FALSE(names->GetItemText(i).StartsWith(WString(u"*"))) << i;
    }
}

TEST_F(ControlEditDlgLooksPageTest, ASkinWithoutLooksShowsNoneAndSelectsNone) {
    Edit(AddControl(u"widget", AddSkin(u"Bare", Looks({}))));
    EXPECT_EQ(editor->labelNumLooks->GetText(),
              FormatChecked(editor->labelNumLooks->GetString(WString(u"LABEL")), 0));
    // No looks means no index items at all, and the selection is -1 rather than 0.
    EXPECT_EQ(editor->comboBoxSelectedLook->GetItemCount(), 0);
    EXPECT_EQ(editor->comboBoxSelectedLook->GetSelectedIndex(), -1);
}

TEST_F(ControlEditDlgLooksPageTest, AReloadKeepsTheSelectedLookWhileItExists) {
    Edit(AddControl(u"widget", AddSkin(u"Plain", Looks({lookA, lookB, lookC}))));
    editor->comboBoxSelectedLook->SetSelectedIndex(2);
    // Choosing an index loads that look at once, so the name box follows without a refresh.
    EXPECT_EQ(editor->comboBoxLookName->GetText(), lookC->GetName());
    editor->RefreshLooksPage();
    EXPECT_EQ(editor->comboBoxSelectedLook->GetSelectedIndex(), 2);
    // The replacement list has a single entry, so index 2 no longer exists and the next refresh
    // falls back to index 0, which shows lookB.
    WorkingSkin().SetLooks(Looks({lookB}));
    editor->RefreshLooksPage();
    EXPECT_EQ(editor->comboBoxSelectedLook->GetSelectedIndex(), 0);
    EXPECT_EQ(editor->comboBoxLookName->GetText(), lookB->GetName());
}

// A null entry moves the choice one index back, through as many null entries as there are.
TEST_F(ControlEditDlgLooksPageTest, ChoosingANullLookChoosesTheOneBefore) {
    // Entries 0, 2 and 3 are null, and lookA and lookB sit at 1 and 4.
    Edit(AddControl(u"widget", AddSkin(u"Gappy", Looks({nullptr, lookA, nullptr, nullptr, lookB}))));
    const struct {
        int32_t chosen;
        int32_t shown;
    } cases[] = {{4, 4}, {3, 1}, {1, 1}, {0, -1}};
    for (const auto& c : cases) {
        editor->comboBoxSelectedLook->SetSelectedIndex(c.chosen);
        EXPECT_EQ(editor->comboBoxSelectedLook->GetSelectedIndex(), c.shown) << c.chosen;
    }
}

TEST_F(ControlEditDlgLooksPageTest, TheLookTabsNameTheirHeaderAndAllowDefinitionChangesOnlyOnTheFirst) {
    Edit(AddControl(u"widget", AddSkin(u"Plain", Looks({lookA}))));
    const RCPtr<LControl> header = editor->panelAddRemoveSelectLook->FindChild(WString(u"labelEditLookListHeader"));
    ASSERT_TRUE(header);
    // Tab 1 is the override tab: there the header reads LABEL_OVERRIDES, and the look's definition
    // and the look list cannot be changed.
    ASSERT_EQ(editor->lookTabControl->SelectTabAt(1), S_OK);
    EXPECT_EQ(header->GetText(), header->GetString(WString(u"LABEL_OVERRIDES")));
    EXPECT_FALSE(editor->comboBoxLookName->IsEnabled(false));
    EXPECT_FALSE(editor->buttonEditLookList->IsEnabled(false));
    ASSERT_EQ(editor->lookTabControl->SelectTabAt(0), S_OK);
    EXPECT_EQ(header->GetText(), header->GetString(WString(u"LABEL")));
    // Also checks that the two header strings differ, so the switch back to tab 0 is actually
    // visible in the text.
    EXPECT_NE(header->GetText(), header->GetString(WString(u"LABEL_OVERRIDES")));
    EXPECT_TRUE(editor->comboBoxLookName->IsEnabled(false));
    EXPECT_TRUE(editor->buttonEditLookList->IsEnabled(false));
}

// ---- Choosing a skin by name ----

TEST_F(ControlEditDlgLooksPageTest, TypingTheWornSkinsNameDoesNothingAndANewNameMakesADuplicate) {
    Edit(AddControl(u"widget", AddSkin(u"Plain", Looks({lookA, lookB}))));
    const LSkinDescriptor* worn = &WorkingSkin();
    // The count before any typing, so the checks below detect any skin that typing creates.
    const int32_t skinCount = SkinNames().GetCount();
    TypeSkinName(u"Plain");
    EXPECT_EQ(SkinNames().GetCount(), skinCount);
    // Same object, not just same name: typing the worn skin's name neither copies nor replaces it.
    EXPECT_EQ(&WorkingSkin(), worn);

    // A name not yet taken registers a new skin under it, while the control keeps wearing Plain.
    TypeSkinName(u"Fresh");
    EXPECT_TRUE(Contains(SkinNames(), WString(u"Fresh")));
    EXPECT_EQ(&WorkingSkin(), worn);
    EXPECT_EQ(WorkingSkin().GetSkinName(), WString(u"Plain"));
    // Listed from the next refresh on.
    editor->RefreshLooksPage();
    EXPECT_GE(editor->comboTextBoxSkin->GetListBox()->FindItem(WString(u"Fresh"), true), 0);
}

TEST_F(ControlEditDlgLooksPageTest, SwitchingToAnExistingSkinTakesTheLooksOverridesAlongAtEveryIndex) {
    // Fancy has three entries, one more than Plain, so index 2 shows what a look past the old
    // list's end receives.
    AddSkin(u"Fancy", Looks({lookC, lookC, lookC}));
    Edit(AddControl(u"widget", AddSkin(u"Plain", Looks({lookA, lookB}))));
    const RCPtr<LLookTextDescriptor> text = SomeText(0.25f);
    // Plain's index 1 gets a text override and index 0 a non-client override, one kind each, so
    // the check below can tell which override landed at which index.
    WorkingLooks()[1]->SetOverrides(nullptr, nullptr, text);
    WorkingLooks()[0]->SetOverrides(nullptr, LNonClientList::GetDefault(), nullptr);

    TypeSkinName(u"Fancy");
    EXPECT_EQ(WorkingSkin().GetSkinName(), WString(u"Fancy"));
    const LookList& looks = WorkingLooks();
    ASSERT_EQ(looks.GetCount(), 3);
    // The definition comes from Fancy while the override stays with the index: index 0 keeps its
    // non-client list and index 1 its text, and index 2, which had no old entry, gets neither.
    EXPECT_EQ(looks[0]->GetLook(), lookC);
    EXPECT_EQ(looks[0]->GetNonClientList(), LNonClientList::GetDefault());
    EXPECT_EQ(looks[1]->GetTextDescriptor(), text);
    EXPECT_FALSE(looks[2]->GetTextDescriptor());
    EXPECT_FALSE(looks[2]->GetNonClientList());
    EXPECT_EQ(editor->comboTextBoxSkin->GetText(), WString(u"Fancy"));
    // The count label is refreshed to the new skin's three looks.
    EXPECT_EQ(editor->labelNumLooks->GetText(),
              FormatChecked(editor->labelNumLooks->GetString(WString(u"LABEL")), 3));
}

// ---- The look-list dialog ----

TEST_F(ControlEditDlgLooksPageTest, AShorterLookListKeepsTheLastLookSelectedAndAnEmptyOneNone) {
    Edit(AddControl(u"widget", AddSkin(u"Plain", Looks({lookA, lookB, lookC}))));
    // This override sits on index 0, whose definition lookA stays at index 0 in the shorter list
    // below.
    WorkingLooks()[0]->SetOverrides(nullptr, nullptr, SomeText(0.5f));
    editor->comboBoxSelectedLook->SetSelectedIndex(2);
    // Each call queues an answer that loads the given list into the look-list dialog and accepts
    // it; the list pointer is copied into the callback so it lives until the dialog shows.
    const auto answer = [this](RCPtr<LookList> looks) {
        app->AnswerNextDialog({u"dialogEditLookList",
                               [looks](LDialog& shown) {
                                   dynamic_cast<LEditLookListDlg&>(shown).SetLookList(ConstRCPtr<LookList>(looks),
                                                                                     nullptr);
                               },
                               1});
    };
    answer(Looks({lookA, lookC}));
    EXPECT_EQ(Command(editor->buttonEditLookList), 1);
    ASSERT_EQ(WorkingLooks().GetCount(), 2);
    EXPECT_EQ(WorkingLooks()[1]->GetLook(), lookC);
    EXPECT_EQ(editor->comboBoxSelectedLook->GetItemCount(), 2);
    // Index 2 is gone from the two-entry list, so the selection lands on the last index, 1.
    EXPECT_EQ(editor->comboBoxSelectedLook->GetSelectedIndex(), 1);
    EXPECT_EQ(editor->comboBoxSelectedLook->GetListBox()->GetItemText(1), WString(u"Look Index 01:"));
    // The look whose definition stayed keeps the control's overrides.
    EXPECT_TRUE(WorkingLooks()[0]->GetTextDescriptor());

    // An empty list is also accepted and leaves no looks, and hence no selection.
    answer(Looks({}));
    Command(editor->buttonEditLookList);
    EXPECT_EQ(WorkingLooks().GetCount(), 0);
    EXPECT_EQ(editor->comboBoxSelectedLook->GetSelectedIndex(), -1);

    // A cancelled dialog changes nothing.
    app->AnswerNextDialog({u"dialogEditLookList", nullptr, 2});
    Command(editor->buttonEditLookList);
    EXPECT_EQ(WorkingLooks().GetCount(), 0);
    EXPECT_EQ(app->PendingAnswers(), 0u);
}

// ---- Renaming and branching the skin ----

class SkinRenameChoice : public ControlEditDlgLooksPageTest, public ::testing::WithParamInterface<int32_t> {};

// Every choice ends with the control on a skin under the new name; only renaming takes the other
// controls along. A branch is made from the edited skin; branch-and-revert gives the control back the
// baseline's look overrides before it switches to the branch.
TEST_P(SkinRenameChoice, EndsWithTheControlOnTheNewName) {
    // 0 renames the skin for all its wearers, 1 branches a new skin, and 2 branches and reverts
    // all others.
    const int32_t choice = GetParam();
    const RCPtr<LSkinDescriptor> plain = AddSkin(u"Plain", Looks({lookA}));
    // A second control wearing the same skin, used to show whether a choice takes the other
    // wearers along.
    const RCPtr<LControlDescriptor> other = AddControl(u"other", plain);
    Edit(AddControl(u"widget", plain));
    // These edits are made only on the working copy's skin after Edit; the baseline still holds
    // lookA with no text, as the end of the test checks.
    WorkingSkin().SetLooks(Looks({lookB}));
    WorkingLooks()[0]->SetOverrides(nullptr, nullptr, SomeText(0.75f));

    AnswerRename(u"Renamed", choice);
    EXPECT_EQ(Command(editor->buttonRenameSkin), 1);
    EXPECT_EQ(app->PendingAnswers(), 0u);
    EXPECT_TRUE(Contains(SkinNames(), WString(u"Renamed")));
    EXPECT_EQ(WorkingSkin().GetSkinName(), WString(u"Renamed"));
    EXPECT_EQ(editor->comboTextBoxSkin->GetText(), WString(u"Renamed"));
    // Only a rename for all instances moves the other control; a branch leaves it on Plain.
    EXPECT_EQ(other->GetSkin()->GetSkinName(), WString(choice == 0 ? u"Renamed" : u"Plain"));
    ASSERT_EQ(WorkingLooks().GetCount(), 1);
    if (choice != 0) {
        // A branch is built from the edited looks, so it carries lookB, not Plain's lookA.
        EXPECT_EQ(WorkingLooks()[0]->GetLook(), lookB);
    }
    // The text override survives choices 0 and 1. Choice 2 restores the baseline's override set,
    // which has no text.
    EXPECT_EQ(static_cast<bool>(WorkingLooks()[0]->GetTextDescriptor()), choice != 2);
    // The baseline keeps its looks whatever the working copy wore in between.
    const RCPtr<LookList>& baselineLooks = editor->baselineDescriptor->GetSkin()->GetLooks();
    ASSERT_EQ(baselineLooks->GetCount(), 1);
    EXPECT_EQ((*baselineLooks)[0]->GetLook(), lookA);
    EXPECT_FALSE((*baselineLooks)[0]->GetTextDescriptor());
}

// One instance per option button of the rename dialog.
INSTANTIATE_TEST_SUITE_P(Choices, SkinRenameChoice, ::testing::Values(0, 1, 2));

TEST_F(ControlEditDlgLooksPageTest, ARenameRefusedOrCancelledLeavesTheSkins) {
    const RCPtr<LSkinDescriptor> plain = AddSkin(u"Plain", Looks({lookA}));
    AddSkin(u"Taken", Looks({lookA}));
    Edit(AddControl(u"widget", plain));
    const LSkinDescriptor* worn = &WorkingSkin();
    // Branching under a name another skin of the class already has is refused, and then an
    // accepted name is cancelled with result 2; both dialogs still show.
    AnswerRename(u"Taken", 1);
    Command(editor->buttonRenameSkin);
    AnswerRename(u"Fine", 1, 2);
    Command(editor->buttonRenameSkin);
    EXPECT_EQ(app->PendingAnswers(), 0u);
    EXPECT_FALSE(Contains(SkinNames(), WString(u"Fine")));
    EXPECT_EQ(&WorkingSkin(), worn);
    EXPECT_EQ(WorkingSkin().GetSkinName(), WString(u"Plain"));
}

// ---- Renaming a look definition ----

TEST_F(ControlEditDlgLooksPageTest, ALookIsRenamedFromTheNameBoxMenuOnlyToAUserGivenName) {
    Edit(AddControl(u"widget", AddSkin(u"Plain", Looks({lookA}))));
    const RCPtr<LComboBox>& nameBox = editor->comboBoxLookName;
    ASSERT_EQ(nameBox->GetText(), lookA->GetName());
    // Sends the name box's receiver the activation of menu item 0, the one the rename dialog is
    // opened through.
    const auto chooseRename = [&]() {
        const ConstRCPtr<LRefCountedObject> payload(
            new LMenuActivationParam(ConstRCPtr<LTaggableObject>(nameBox->GetMenuDescriptor()), 0));
        nameBox->GetNotificationReceiver().GetRaw()->Receive(nullptr,
                                                             LNotification::Create(NID_RENAME_COMPONENT, payload));
    };
    const WString oldName = lookA->GetName();
    // A generated name and an empty one are each answered in turn, and neither may change the
    // definition's name.
    for (const char16_t* refused : {u"*x", u""}) {
        AnswerRename(refused);
        chooseRename();
        EXPECT_EQ(lookA->GetName(), oldName);
    }
    // The prefix keeps the new name unique across the process, since look definitions are
    // registered by name.
    const std::u16string newName = prefix + u"Renamed";
    AnswerRename(newName);
    chooseRename();
    EXPECT_EQ(app->PendingAnswers(), 0u);
    EXPECT_EQ(lookA->GetName(), WString(newName.c_str()));
    // The working list still holds the same object: the definition is renamed in place, not
    // replaced.
    EXPECT_EQ(WorkingLooks()[0]->GetLook(), lookA);
    EXPECT_EQ(nameBox->GetText(), WString(newName.c_str()));
    EXPECT_GE(nameBox->GetSelectedIndex(), 0);
}

// ---- Renaming the control class ----

TEST_F(ControlEditDlgLooksPageTest, AClassRenameReachesEveryDescriptorAndExportsOnlyForAUserGivenName) {
    // Both controls share one skin, so the class rename must reach another control and its skin,
    // not just the working copy.
    const RCPtr<LControlDescriptor> other = AddControl(u"other", AddSkin(u"Plain", Looks({lookA})));
    Edit(AddControl(u"widget", other->GetSkin()));
    int exports = 0;
    // The first hook counts each call and reports success, so the test can see whether the rename
    // led to an export; the second hook is left unset.
    LControlEditDlg::SetAppEditorHooks({[&exports]() {
                                            ++exports;
                                            return ORVORESULT(S_OK);
                                        },
                                        nullptr});
    const WString oldClass = className;
    // Without a class name shown there is nothing to rename: every class-less descriptor would follow.
    editor->textBoxClassName->SetText(WString());
    AnswerRename(u"Test.FromNothing");
    Command(editor->renameClassButton);
    editor->textBoxClassName->SetText(className);
    // Besides the names no user may give, those the Add Control dialog refuses.
    for (const char16_t* refused : {u"*x", u"", u"Two words", u"Test..Double", u"Test.", u"Tab\tName", u"Caf\u00e9"}) {
        AnswerRename(refused);
        Command(editor->renameClassButton);
    }
    // After the empty class box and every refused name, the other control still has its old class
    // and no export has run.
    EXPECT_EQ(other->GetClassName(), oldClass);
    EXPECT_EQ(exports, 0);
    const WString newClass((u"Test.Renamed" + prefix).c_str());
    // The new class also starts with "Test." and carries the prefix, so it is a dotted name the
    // checks above accept, unique to this test.
    AnswerRename(newClass.GetString());
    Command(editor->renameClassButton);
    EXPECT_EQ(app->PendingAnswers(), 0u);
    EXPECT_EQ(other->GetClassName(), newClass);
    // The rename also reaches the class that owns the shared skin.
    EXPECT_EQ(other->GetSkin()->GetOwnerClass(), newClass);
    EXPECT_EQ(editor->textBoxClassName->GetText(), newClass);
    EXPECT_EQ(exports, 1);
}

// ---- Copying a text to every look ----

TEST_F(ControlEditDlgLooksPageTest, TheDefinitionPanelsTextGoesIntoEveryLooksDefinitionKeepingTheOverrides) {
    // Index 1 is a null entry and must stay null; index 2 gets an explicit non-client override.
    Edit(AddControl(u"widget", AddSkin(u"Plain", Looks({lookA, nullptr, lookB}))));
    const RCPtr<LNonClientList> noFrame = LNonClientList::GetDefault();
    WorkingLooks()[2]->SetOverrides(nullptr, noFrame, nullptr);
    RCPtr<LLookDescriptor> built;
    // Builds a look from the definition panel's current content, only to learn which text object
    // the panel will offer.
    ASSERT_EQ(editor->originalLook->CreateLookDescriptor(built), 0);
    ASSERT_TRUE(built && built->GetLook());
    const RCPtr<LLookTextDescriptor> text = built->GetLook()->GetTextDescriptor();

    EXPECT_EQ(editor->OnCopyTextDescriptor(ConstRCPtr<LNotificationDistributor>(editor->originalLook),
                                           LNotification::Create(NID_COPY_TEXT_DESCRIPTOR_REQ)),
              0);
    const LookList& looks = WorkingLooks();
    ASSERT_EQ(looks.GetCount(), 3);
    EXPECT_FALSE(looks[1]);
    // Only the non-null entries are checked: each gets a definition holding exactly the panel's
    // text object.
    for (const int32_t i : {0, 2}) {
        const RCPtr<LLookDescriptorBase>& definition = looks[static_cast<uint32_t>(i)]->GetLook();
        ASSERT_TRUE(definition) << i;
        EXPECT_EQ(definition->GetTextDescriptor(), text) << i;
    }
    // The new definitions keep each look's own client part, so only their text differs from lookA
    // and lookB.
    EXPECT_EQ(looks[0]->GetLook()->GetClientPart(), lookA->GetClientPart());
    EXPECT_EQ(looks[2]->GetLook()->GetClientPart(), lookB->GetClientPart());
    // The explicit "no frame" stays an override; the definition keeps the look's own list.
    EXPECT_EQ(looks[2]->GetNonClientList(), noFrame);
    EXPECT_EQ(looks[2]->GetLook()->GetNonClientList(), lookB->GetNonClientList());
    // Only a look panel's request counts.
    EXPECT_EQ(editor->OnCopyTextDescriptor(ConstRCPtr<LNotificationDistributor>(editor->comboBoxLookName),
                                           LNotification::Create(NID_COPY_TEXT_DESCRIPTOR_REQ)),
              0);
}

// The override panel offers the text override it shows: every look takes it as its own text override.
TEST_F(ControlEditDlgLooksPageTest, TheOverridePanelsTextBecomesEveryLooksTextOverride) {
    // Look 0 carries a text override and look 1 a non-client override; index 2 is null.
    const RCPtr<LSkinDescriptor> plain = AddSkin(u"Plain", Looks({lookA, lookB, nullptr}));
    const RCPtr<LLookTextDescriptor> text = SomeText(0.5f);
    (*plain->GetLooks())[0]->SetOverrides(nullptr, nullptr, text);
    (*plain->GetLooks())[1]->SetOverrides(nullptr, LNonClientList::GetDefault(), nullptr);
    Edit(AddControl(u"widget", plain));
    // Look 0 is selected, so the override panel shows look 0's text override, which is the text it
    // offers.
    ASSERT_EQ(editor->comboBoxSelectedLook->GetSelectedIndex(), 0);

    editor->OnCopyTextDescriptor(ConstRCPtr<LNotificationDistributor>(editor->overrideLook),
                                 LNotification::Create(NID_COPY_TEXT_DESCRIPTOR_REQ));
    const LookList& looks = WorkingLooks();
    ASSERT_EQ(looks.GetCount(), 3);
    EXPECT_EQ(looks[1]->GetTextDescriptor(), text);
    // Look 1 gains the text but keeps its definition and its non-client override.
    EXPECT_EQ(looks[1]->GetLook(), lookB);
    EXPECT_EQ(looks[1]->GetNonClientList(), LNonClientList::GetDefault());
    EXPECT_EQ(looks[0]->GetTextDescriptor(), text);
    // A null entry is skipped and stays null.
    EXPECT_FALSE(looks[2]);
}

}  // namespace
}  // namespace Orvo::Testing

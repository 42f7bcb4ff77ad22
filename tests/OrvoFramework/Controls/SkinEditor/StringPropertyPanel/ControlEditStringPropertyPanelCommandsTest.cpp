// The strings panel's add, edit and remove commands in each mode, through the editor's real dialogs
// answered by script and the message-box double: what they ask, what they write into the loaded object,
// what they announce and what stays selected.
#include <gtest/gtest.h>

#include <algorithm>

#include "ControlBase/ControlNotifications.h"
#include "ControlBase/Skin/Colorizer.h"
#include "ControlBase/Skin/DockedPart.h"
#include "ControlBase/Skin/LookDescriptorBase.h"
#include "ControlBase/Looks/VisualPartDescriptor.h"
#include "Controls/SkinEditor/AddEditControlDlg.h"
#include "Controls/SkinEditor/AddEditCreateParamEntryDlg.h"
#include "Controls/SkinEditor/AddEditStringTableEntryDlg.h"
#include "Controls/Button.h"
#include "Controls/CheckedComboBox.h"
#include "Controls/ComboBox.h"
#include "Controls/ListBox.h"
#include "Controls/TextBox.h"
#include "Platform/Window/MessageBoxService.h"
#include "StringPanelFixtures.h"
#include "StringPanelHarness.h"
#include "support/ControlKit.h"

namespace Orvo::Testing {
namespace {

using Panel = LControlEditStringPropertyPanel;
using Texts = std::vector<std::string>;

class StringPanelCommands : public StringPanelHarness {
protected:
    // Unregisters the recorder and drops the named look before the harness tears down, so no
    // listening from this test and no look definition made here carries into the next one.
    void TearDown() override {
        recorder->UnregisterAllNotifications();
        namedLook = nullptr;
        StringPanelHarness::TearDown();
    }

    // Wraps OpenPanel and, only when a panel came back, subscribes the shared recorder to its
    // NID_VALUE_CHANGE, so Announced() counts announcements from every panel opened this way in
    // one test; a null panel is returned unchanged for the caller's ASSERT_TRUE.
    RCPtr<Panel> Open(const char16_t* name) {
        const RCPtr<Panel> panel = OpenPanel(name);
        if (panel) {
            recorder->Listen(ConstRCPtr<LNotificationDistributor>(panel), NID_VALUE_CHANGE);
        }
        return panel;
    }
    // A click on the panel's button of that name.
    static void Click(const Panel& panel, const char16_t* button) {
        // Distributes the click straight to the named button. The tests check the outcome right
        // after this call, so any dialog or message-box answer must be queued before clicking.
        Child<LButton>(panel, button)->Distribute(LNotification::Create(NID_LEFT_CLICK));
    }
    // One total across all panels opened through Open: YesRemovesTheSelectedParameterOrChild
    // expects 2, one confirmed removal from each of its two panels.
    int Announced() const { return recorder->Count(NID_VALUE_CHANGE); }

    // Types into an editable combo box's text box and leaves it, as a user does.
    static void Type(const LComboBox& combo, const char16_t* typed) {
        const RCPtr<LTextBox> box = combo.GetTextBox();
        box->SetText(WString(typed), false);
        // Validate is what hands the typed text on, as leaving the box does; SetText alone only
        // changes the box's text.
        box->Validate();
    }
    static RCPtr<LTextBox> Box(const LControl& dialog, const char16_t* name) { return Child<LTextBox>(dialog, name); }

    // Answers the string-entry dialog: the ID typed (none: left as it is), text and help set, closed with result.
    void AnswerStringDialog(const char16_t* id, const char16_t* text, const char16_t* help, int32_t result = 1) {
        // Queues an answer for the next dialog with this name. The lambda runs when the dialog is
        // shown and fills its fields; the dialog then closes with result. The tests use 1 to
        // accept and 2 to cancel, and a cancel changes nothing. Capture is by value because the
        // lambda runs after this function returns; the pointers are string literals.
        app->AnswerNextDialog({u"dialogAddEditStringTableEntry",
                               [=](LDialog& shown) {
                                   // The tests type lower-case IDs such as "greeting" and then
                                   // find the entry under "GREETING", so the key that gets stored
                                   // is upper-cased.
                                   if (id != nullptr) {
                                       Type(*Child<LComboBox>(shown, u"comboTextBoxStringTableEntryID"), id);
                                   }
                                   if (text != nullptr) {
                                       Box(shown, u"textBoxStringTableEntryValue")->SetText(WString(text));
                                   }
                                   if (help != nullptr) {
                                       Box(shown, u"textBoxStringTableEntryHelp")->SetText(WString(help));
                                   }
                               },
                               result});
    }
    // Answers the create-parameter dialog with a String parameter (none: the fields left as they are).
    void AnswerParamDialog(const char16_t* id, const char16_t* text) {
        // Always closes with 1. A null id leaves the dialog's own ID, which is how a test edits
        // only the value, or renames while keeping the value.
        app->AnswerNextDialog({u"dialogAddEditCreateParam",
                               [=](LDialog& shown) {
                                   if (id != nullptr) {
                                       Type(*Child<LComboBox>(shown, u"comboTextBoxParamID"), id);
                                   }
                                   if (text != nullptr) {
                                       // The type is set to String before the value is written, so
                                       // the value is entered for a String parameter.
                                       Child<LComboBox>(shown, u"comboBoxCreateParamType")
                                           ->SetSelectedIndex(CREATE_PARAM_STRING);
                                       Box(shown, u"textBoxParamValue")->SetText(WString(text));
                                   }
                               },
                               1});
    }
    // Answers the child dialog: the class chosen and the name typed (none: as preset), the skin row chosen.
    void AnswerChildDialog(const char16_t* className, const char16_t* name, const char16_t* skin = nullptr) {
        // With a class, Setup sets class and name together; with only a name, just the name box
        // changes. Without a skin the dialog's preset skin row stays chosen, which makes an
        // internal skin (ANewChildGetsAnInternalSkinAndTheNextOrders).
        app->AnswerNextDialog({u"dialogAddEditChildControl",
                               [=](LDialog& shown) {
                                   // Assumes the dialog shown under this name is an
                                   // LAddEditControlDlg, which Setup and SelectSkinName need.
                                   auto& dialog = static_cast<LAddEditControlDlg&>(shown);
                                   if (className != nullptr) {
                                       dialog.Setup(WString(className), WString(name));
                                   } else if (name != nullptr) {
                                       Box(shown, u"textBoxControlName")->SetText(WString(name));
                                   }
                                   if (skin != nullptr) {
                                       dialog.SelectSkinName(WString(skin));
                                   }
                               },
                               1});
    }

    static std::u16string Text(const StringTableEntry& entry, int32_t language) {
        const auto found = entry.texts.find(language);
        return found == entry.texts.end() ? u"<none>" : std::u16string(found->second.View());
    }
    // A missing key fails the test through EXPECT_TRUE without stopping it; the default entry
    // returned then makes the checks that follow fail with readable values.
    static StringTableEntry EntryOf(const LStringTable& table, const char16_t* key) {
        StringTableEntry entry;
        EXPECT_TRUE(table.GetEntry(key, entry));
        return entry;
    }

    // A named look definition for internal skins to wear, kept while the test runs.
    void AddNamedLook() {
        // One 10-by-10 tiled part coloured by a single solid colorizer, which is enough for
        // CreateNamed to make a look definition.
        const ConstRCPtr<LVisualPartDescriptor> part = LVisualPartDescriptor::CreateColorPart(
            ConstRCPtr<LColorizer>(LColorizer::Create(ColorF(0xFF336699u), COLORIZER_SOLID, ColorF(0, 0, 0, 0), 0, 0,
                                                      0, 0)),
            10, 10, RESIZE_TILE, 1.0f, NamedRect());
        // The definition is named "TestPlain". The ASSERT below returns only from this helper, so
        // a failure here does not end the calling test by itself.
        namedLook = LLookDescriptorBase::CreateNamed(WString(u"TestPlain"), LDockedPart::Create(part, DockingRecord()),
                                                     nullptr, nullptr);
        ASSERT_TRUE(namedLook);
    }

    // Made fresh with each fixture instance, so every test starts with a count of zero.
    const RCPtr<KitRecorder> recorder = KitRecorder::Make();
    // Holds the named look alive for the test's duration; TearDown clears it.
    RCPtr<LLookDescriptorBase> namedLook;
};

// ---- Remove ----

TEST_F(StringPanelCommands, RemovingAsksAboutTheRowsKeyAndNoKeepsIt) {
    // Three panels, one per mode, each loaded with a single row. A load selects the first row
    // (ChildrenAreListedWithTheirOrders), so each remove button has a row to act on.
    const RCPtr<Panel> params = Open(u"createParams");
    const RCPtr<Panel> strings = Open(u"strings");
    const RCPtr<Panel> children = Open(u"children");
    ASSERT_TRUE(params && strings && children);
    ASSERT_EQ(params->LoadCreateParams(MakeParams({{"SIZE", {"3", 1}}})), S_OK);
    ASSERT_EQ(strings->LoadStringTable(MakeTable({{"TITLE", "", {{9, "Title"}}}})), S_OK);
    ASSERT_EQ(children->LoadChildControls(MakeParent({{"Framework.Button", "okButton", 1}})), S_OK);
    // For each mode, the remove button and the exact message text and caption its confirmation box
    // must show.
    const struct {
        RCPtr<Panel> panel;
        const char16_t* button;
        const char16_t* text;
        const char16_t* caption;
    } kCases[] = {
        {params, u"buttonRemoveCreateParam", u"Are you sure you want to remove Create Param ID: SIZE",
         u"Remove Create Param Entry"},
        {strings, u"buttonRemoveStringTableEntry", u"Are you sure you want to remove String ID: TITLE",
         u"Remove String Table Entry"},
        {children, u"buttonRemoveChild", u"Are you sure you want to remove Control: okButton", u"Remove Control"},
    };
    // Each pass shows exactly one box, so after pass i the double has recorded i + 1 boxes and the
    // newest is at index i.
    for (size_t i = 0; i < std::size(kCases); ++i) {
        const Texts before = Rows(*Table(*kCases[i].panel));
        // The answer is queued before the click; with No the panel must leave its rows as they
        // were.
        boxes.AnswerNext(IDNO);
        Click(*kCases[i].panel, kCases[i].button);
        ASSERT_EQ(boxes.shown().size(), i + 1);
        EXPECT_EQ(boxes.shown()[i].text, kCases[i].text);
        EXPECT_EQ(boxes.shown()[i].caption, kCases[i].caption);
        // MB_TYPEMASK strips the icon and other flags, leaving only the button set, which must be
        // Yes/No.
        EXPECT_EQ(boxes.shown()[i].type & Platform::MB_TYPEMASK, Platform::MB_YESNO);
        EXPECT_EQ(Rows(*Table(*kCases[i].panel)), before);
    }
    // Declining in all three modes produces no announcement at all.
    EXPECT_EQ(Announced(), 0);
}

TEST_F(StringPanelCommands, YesRemovesTheSelectedStringAndSelectsTheNewLastRow) {
    const RCPtr<Panel> panel = Open(u"strings");
    ASSERT_TRUE(panel);
    const RCPtr<LStringTable> table = MakeTable({{"A", "", {{9, "a"}}}, {"B", "", {{9, "b"}}}, {"C", "", {{9, "c"}}}});
    ASSERT_EQ(panel->LoadStringTable(table), S_OK);
    // Selects only the last row, "C". A range ending at -1 picks a single row here, while (0, 1)
    // in EditingSeveralParametersAtOnceDoesNothing picks two.
    Table(*panel)->SelectItemRange(2, -1, true);
    boxes.AnswerNext(IDYES);
    Click(*panel, u"buttonRemoveStringTableEntry");
    EXPECT_EQ(Rows(*Table(*panel)), (Texts{"A|a", "B|b"}));
    EXPECT_EQ(table->GetEntries().count(WString(u"C")), 0u);
    // Removing the last of three rows leaves two, so the selection moves to the new last row,
    // index 1.
    EXPECT_EQ(Table(*panel)->GetSelectedIndex(), 1);
    // One announcement for the one confirmed removal.
    EXPECT_EQ(Announced(), 1);
}

TEST_F(StringPanelCommands, YesRemovesTheSelectedParameterOrChild) {
    const RCPtr<Panel> params = Open(u"createParams");
    ASSERT_TRUE(params);
    const RCPtr<LCreateParamTable> table = MakeParams({{"A", {"1", 1}}, {"B", {"2", 1}}});
    ASSERT_EQ(params->LoadCreateParams(table), S_OK);
    // No explicit selection: the load selected row 0, so "A" is the row removed.
    boxes.AnswerNext(IDYES);
    Click(*params, u"buttonRemoveCreateParam");
    EXPECT_EQ(Rows(*Table(*params)), (Texts{"B|2"}));
    EXPECT_EQ(table->GetEntries().size(), 1u);

    const RCPtr<Panel> children = Open(u"children");
    ASSERT_TRUE(children);
    const RCPtr<LControlDescriptor> parent = MakeParent({{"Framework.Button", "a", 1}, {"Framework.Button", "b", 2}});
    ASSERT_EQ(children->LoadChildControls(parent), S_OK);
    // Selects "b", the second row.
    Table(*children)->SelectItemRange(1, -1, true);
    boxes.AnswerNext(IDYES);
    Click(*children, u"buttonRemoveChild");
    // Child rows read class|name and then the three order columns; "a" keeps orders 1|1|1.
    EXPECT_EQ(Rows(*Table(*children)), (Texts{"Framework.Button|a|1|1|1"}));
    // -1 from FindSubControl shows "b" is gone from the parent's skin as well as from the list.
    EXPECT_EQ(parent->GetSkin()->FindSubControl(WString(u"b")), -1);
    // With one row left, the selection falls back to row 0.
    EXPECT_EQ(Table(*children)->GetSelectedIndex(), 0);
    // Two announcements in total: one from each panel.
    EXPECT_EQ(Announced(), 2);
}

// ---- Strings ----

TEST_F(StringPanelCommands, AddingAFrenchTextKeepsTheEnglishTextAndTheHelp) {
    const RCPtr<Panel> panel = Open(u"appStrings");
    ASSERT_TRUE(panel);
    const RCPtr<LStringTable> table = MakeTable({{"GREETING", "Shown at start", {{9, "Hello"}}}});
    // The application carries two languages, 9 first. The string table comes in holding only
    // language 9's text and a help line.
    const RCPtr<LApplicationDescriptor> application = MakeApplication(table, {9, 0x0C});
    ASSERT_EQ(panel->LoadAppStringTable(application, AppSkinName(WString(u"Main"), StringArray())), S_OK);
    // Switches the box to its second item; this test expects the text added below to be stored
    // under language 0x0C.
    Child<LCheckedComboBox>(*panel, u"checkedComboBoxLanguage")->SetSelectedIndex(1);

    // Adding under a key that already exists merges into that entry: only the current language's
    // text is set. The help argument is null, so the help box is left as it is.
    AnswerStringDialog(u"greeting", u"Bonjour", nullptr);
    Click(*panel, u"buttonAddStringTableEntry");
    const StringTableEntry entry = EntryOf(*table, u"GREETING");
    EXPECT_EQ(Text(entry, 9), u"Hello");
    EXPECT_EQ(Text(entry, 0x0C), u"Bonjour");
    EXPECT_EQ(entry.help, WString(u"Shown at start"));
    EXPECT_EQ(Announced(), 1);
    // No answer left queued, so the string dialog was really shown and answered.
    EXPECT_EQ(app->PendingAnswers(), 0u);
}

TEST_F(StringPanelCommands, AddingToASkinWithoutStringsGivesItATable) {
    const RCPtr<Panel> panel = Open(u"appStrings");
    ASSERT_TRUE(panel);
    // A skin with no string table at all, which the panel still loads.
    const RCPtr<LApplicationDescriptor> application = MakeApplication(nullptr, {9});
    ASSERT_EQ(panel->LoadAppStringTable(application, AppSkinName(WString(u"Main"), StringArray())), S_OK);

    // An empty ID closed with result 2, i.e. cancelled.
    AnswerStringDialog(u"", nullptr, nullptr, 2);
    Click(*panel, u"buttonAddStringTableEntry");
    EXPECT_FALSE(application->GetAppSkins()[0]->GetStringTable()) << "a cancelled dialog adds no table";

    // The second attempt is accepted; only now does the skin get a table, holding the upper-cased
    // key.
    AnswerStringDialog(u"title", u"My title", nullptr);
    Click(*panel, u"buttonAddStringTableEntry");
    const RCPtr<LStringTable> table = application->GetAppSkins()[0]->GetStringTable();
    ASSERT_TRUE(table);
    EXPECT_EQ(Text(EntryOf(*table, u"TITLE"), 9), u"My title");
    EXPECT_EQ(Rows(*Table(*panel)), (Texts{"TITLE|My title"}));
    // One announcement: the cancelled attempt produced none.
    EXPECT_EQ(Announced(), 1);
}

TEST_F(StringPanelCommands, AddingWithoutACurrentLanguageStoresEnglish) {
    const RCPtr<Panel> panel = Open(u"strings");
    ASSERT_TRUE(panel);
    const RCPtr<LStringTable> table = MakeTable({});
    ASSERT_EQ(panel->LoadStringTable(table), S_OK);
    // Index -1 leaves no language selected.
    Child<LCheckedComboBox>(*panel, u"checkedComboBoxLanguage")->SetSelectedIndex(-1);

    // Text and help are both filled here, so the stored help comes from the dialog.
    AnswerStringDialog(u"new_key", u"New", u"A new text");
    Click(*panel, u"buttonAddStringTableEntry");
    const StringTableEntry entry = EntryOf(*table, u"NEW_KEY");
    // With no current language the text is stored under language 9, and it is the entry's only
    // text, as the size check below shows.
    EXPECT_EQ(Text(entry, 9), u"New");
    EXPECT_EQ(entry.texts.size(), 1u);
    EXPECT_EQ(entry.help, WString(u"A new text"));
    EXPECT_EQ(Rows(*Table(*panel)), (Texts{"NEW_KEY|New"}));
}

// Editing in French shows French's own text (none here), not the English the list falls back to; OK
// without a change adds nothing. Line feeds and tabs travel through the dialog unchanged.
TEST_F(StringPanelCommands, EditingWithoutChangesStoresNothingNew) {
    const RCPtr<Panel> panel = Open(u"appStrings");
    ASSERT_TRUE(panel);
    const RCPtr<LStringTable> table = MakeTable({{"LINES", "Help", {{9, "one\ntwo\tthree"}}}});
    const RCPtr<LApplicationDescriptor> application = MakeApplication(table, {9, 0x0C});
    ASSERT_EQ(panel->LoadAppStringTable(application, AppSkinName(WString(u"Main"), StringArray())), S_OK);
    const RCPtr<LCheckedComboBox> languages = Child<LCheckedComboBox>(*panel, u"checkedComboBoxLanguage");

    const struct {
        int32_t languageItem;
        const char16_t* shown;
    } kCases[] = {{1, u""}, {0, u"one\\ntwo\\tthree"}};
    for (const auto& each : kCases) {
        languages->SetSelectedIndex(each.languageItem);
        std::u16string shown;
        std::u16string help;
        // This answer only reads what the dialog shows, then accepts with 1 without changing
        // anything.
        app->AnswerNextDialog({u"dialogAddEditStringTableEntry",
                               [&](LDialog& dialog) {
                                   shown = Box(dialog, u"textBoxStringTableEntryValue")->GetText().View();
                                   help = Box(dialog, u"textBoxStringTableEntryHelp")->GetText().View();
                               },
                               1});
        Click(*panel, u"buttonEditStringTableEntry");
        EXPECT_EQ(shown, each.shown);
        EXPECT_EQ(help, u"Help");
        const StringTableEntry entry = EntryOf(*table, u"LINES");
        // After OK the stored text still holds a real line feed and tab, so the escapes shown in
        // the dialog are turned back on the way in.
        EXPECT_EQ(Text(entry, 9), u"one\ntwo\tthree");
        // Accepting unchanged fields adds no language 0x0C text, even while 0x0C was the selected
        // language.
        EXPECT_EQ(Text(entry, 0x0C), u"<none>");
    }
}

TEST_F(StringPanelCommands, ACancelledDialogChangesNothing) {
    const RCPtr<Panel> panel = Open(u"strings");
    ASSERT_TRUE(panel);
    const RCPtr<LStringTable> table = MakeTable({{"KEY", "", {{9, "Key"}}}});
    ASSERT_EQ(panel->LoadStringTable(table), S_OK);
    // Result 2 cancels, so the OTHER entry filled into the dialog is discarded.
    AnswerStringDialog(u"OTHER", u"Other", nullptr, 2);
    Click(*panel, u"buttonAddStringTableEntry");
    // Still only the original KEY entry, and no announcement.
    EXPECT_EQ(table->GetEntries().size(), 1u);
    EXPECT_EQ(Announced(), 0);
}

// ---- Create parameters ----

TEST_F(StringPanelCommands, AnEditedParameterStaysSelectedAndARenamedOneIsAdded) {
    const RCPtr<Panel> panel = Open(u"createParams");
    ASSERT_TRUE(panel);
    // Each parameter is ID → {value, type}; rows show ID|value, sorted by ID.
    const RCPtr<LCreateParamTable> table = MakeParams({{"A", {"x", 3}}, {"LABEL", {"Old", 3}}, {"Z", {"z", 3}}});
    ASSERT_EQ(panel->LoadCreateParams(table), S_OK);
    // Selects "LABEL", the middle row.
    Table(*panel)->SelectItemRange(1, -1, true);

    bool typeFixed = false;
    // Records whether the type combo is disabled while an existing parameter is being edited, then
    // changes only the value.
    app->AnswerNextDialog({u"dialogAddEditCreateParam",
                           [&](LDialog& shown) {
                               typeFixed = !Child<LComboBox>(shown, u"comboBoxCreateParamType")->IsEnabled(false);
                               Box(shown, u"textBoxParamValue")->SetText(WString(u"New"));
                           },
                           1});
    Click(*panel, u"buttonEditCreateParam");
    EXPECT_TRUE(typeFixed);
    // Editing in place replaces LABEL's value and keeps the selection on its row, index 1.
    EXPECT_EQ(Rows(*Table(*panel)), (Texts{"A|x", "LABEL|New", "Z|z"}));
    EXPECT_EQ(Table(*panel)->GetSelectedIndex(), 1);

    // Only the ID is retyped to "caption"; the value field keeps "New".
    AnswerParamDialog(u"caption", nullptr);
    Click(*panel, u"buttonEditCreateParam");
    // A changed ID adds CAPTION as a new parameter and leaves LABEL in place; sorting puts CAPTION
    // at index 1, where the selection lands.
    EXPECT_EQ(Rows(*Table(*panel)), (Texts{"A|x", "CAPTION|New", "LABEL|New", "Z|z"}));
    EXPECT_EQ(Table(*panel)->GetSelectedIndex(), 1);
    // One announcement for each accepted edit.
    EXPECT_EQ(Announced(), 2);
}

// A panel that was given no table makes one for the first parameter; its owner reads it from the panel.
TEST_F(StringPanelCommands, TheFirstParameterAddedMakesATableTheOwnerCanRead) {
    const RCPtr<Panel> panel = Open(u"createParams");
    ASSERT_TRUE(panel);
    // A panel that has not loaded any table yet returns null here.
    ASSERT_FALSE(panel->GetCreateParams());
    AnswerParamDialog(u"title", u"Hello");
    Click(*panel, u"buttonAddCreateParam");
    ASSERT_TRUE(panel->GetCreateParams());
    WString value;
    // The panel's table is the one now returned to the owner, holding the upper-cased key with its
    // value.
    EXPECT_TRUE(panel->GetCreateParams()->GetValue(u"TITLE", value));
    EXPECT_EQ(value, WString(u"Hello"));
    EXPECT_EQ(Rows(*Table(*panel)), (Texts{"TITLE|Hello"}));
    EXPECT_EQ(Announced(), 1);
}

TEST_F(StringPanelCommands, EditingSeveralParametersAtOnceDoesNothing) {
    const RCPtr<Panel> panel = Open(u"createParams");
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->LoadCreateParams(MakeParams({{"A", {"1", 1}}, {"B", {"2", 1}}})), S_OK);
    // Selects both rows, A and B.
    Table(*panel)->SelectItemRange(0, 1, true);
    ASSERT_EQ(Table(*panel)->GetSelectedIndices().GetCount(), 2);
    AnswerParamDialog(u"C", u"3");
    Click(*panel, u"buttonEditCreateParam");
    // The queued answer is still pending: with two rows selected the edit command never opens its
    // dialog.
    EXPECT_EQ(app->PendingAnswers(), 1u);
    // Neither row changes.
    EXPECT_EQ(Rows(*Table(*panel)), (Texts{"A|1", "B|2"}));
}

// ---- Children ----

// Without a named look definition there is nothing for an internal skin to wear: the command ends.
TEST_F(StringPanelCommands, WithoutNamedLooksNoChildIsAddedWithAnInternalSkin) {
    // Asks for the registered look definition names; if there are any, a named look would be
    // available and the case under test could not arise, so the test skips.
    StringArray looks;
    LLookDescriptorBase::GetNames(looks, false);
    if (looks.GetCount() > 0) {
        GTEST_SKIP() << "the skin names look definitions";
    }
    const RCPtr<Panel> panel = Open(u"children");
    ASSERT_TRUE(panel);
    const RCPtr<LControlDescriptor> parent = MakeParent({});
    ASSERT_EQ(panel->LoadChildControls(parent), S_OK);
    // No skin row is chosen, so the child would need an internal skin, and there is no named look
    // for it to use.
    AnswerChildDialog(u"Tessaly.WaveView", u"wave");
    Click(*panel, u"buttonAddChild");
    // The parent's skin still has no children, and nothing was announced.
    EXPECT_EQ(parent->GetSkin()->GetSubControls()->GetCount(), 0);
    EXPECT_EQ(Announced(), 0);
}

TEST_F(StringPanelCommands, ANewChildGetsAnInternalSkinAndTheNextOrders) {
    // A named look has to exist before an internal skin can be made for the new child.
    AddNamedLook();
    const RCPtr<Panel> panel = Open(u"children");
    ASSERT_TRUE(panel);
    const RCPtr<LControlDescriptor> parent = MakeParent({});
    ASSERT_EQ(panel->LoadChildControls(parent), S_OK);

    AnswerChildDialog(u"Tessaly.WaveView", u"wave");
    Click(*panel, u"buttonAddChild");
    AnswerChildDialog(u"Tessaly.WaveView", u"peak");
    Click(*panel, u"buttonAddChild");
    // Each new child takes the next order in all three order columns: wave gets 1 and peak gets 2.
    EXPECT_EQ(Rows(*Table(*panel)), (Texts{"Tessaly.WaveView|wave|1|1|1", "Tessaly.WaveView|peak|2|2|2"}));

    const RCPtr<LControlDescriptor> wave = (*parent->GetSkin()->GetSubControls())[0];
    ASSERT_TRUE(wave->GetSkin());
    // The internal skin is named class:name and belongs to the child's class, with one look built
    // from the named definition.
    EXPECT_EQ(wave->GetSkin()->GetSkinName(), WString(u"Tessaly.WaveView:wave"));
    EXPECT_EQ(wave->GetSkin()->GetOwnerClass(), WString(u"Tessaly.WaveView"));
    ASSERT_TRUE(wave->GetSkin()->GetLooks());
    EXPECT_EQ(wave->GetSkin()->GetLooks()->GetCount(), 1);
    // The child records the parent's class and skin as its owner, as set up by MakeParent.
    EXPECT_EQ(wave->GetOwnerClassName(), WString(u"Test.Parent"));
    EXPECT_EQ(wave->GetOwnerSkinName(), WString(u"ParentSkin"));
    EXPECT_EQ(Announced(), 2);
}

TEST_F(StringPanelCommands, ANamedSkinIsAPrivateCopyOfTheRegisteredOne) {
    const RCPtr<Panel> panel = Open(u"children");
    ASSERT_TRUE(panel);
    const RCPtr<LControlDescriptor> parent = MakeParent({});
    ASSERT_EQ(panel->LoadChildControls(parent), S_OK);
    // Picks the registered skin row "Default" instead of letting an internal skin be made.
    AnswerChildDialog(u"Framework.Button", u"okButton", u"Default");
    Click(*panel, u"buttonAddChild");
    const RCPtr<LControlDescriptor> ok = (*parent->GetSkin()->GetSubControls())[0];
    ASSERT_TRUE(ok->GetSkin());
    EXPECT_EQ(ok->GetSkin()->GetSkinName(), WString(u"Default"));
    EXPECT_EQ(ok->GetSkin()->GetOwnerClass(), WString(u"Framework.Button"));
    // Looks up the registered skin by the child's skin identifier; the child's skin is a different
    // object, so it is a copy and not the registered skin itself.
    const RCPtr<LSkinDescriptor> registered = LSkinDescriptor::FindByIdentifier(ok->GetSkin()->GetSkinIdentifier());
    EXPECT_NE(ok->GetSkin().Get(), registered.Get());
}

TEST_F(StringPanelCommands, ARenamedChildMovesToWhereItsNewNamePlacesIt) {
    const RCPtr<Panel> panel = Open(u"children");
    ASSERT_TRUE(panel);
    const RCPtr<LControlDescriptor> parent =
        MakeParent({{"Framework.Button", "beta", 1}, {"Framework.Button", "gamma", 1}});
    ASSERT_EQ(panel->LoadChildControls(parent), S_OK);
    // Selects "gamma", the second row.
    Table(*panel)->SelectItemRange(1, -1, true);

    // Changes only the name box to "alpha", then accepts.
    app->AnswerNextDialog({u"dialogAddEditChildControl",
                           [&](LDialog& shown) { Box(shown, u"textBoxControlName")->SetText(WString(u"alpha")); }, 1});
    Click(*panel, u"buttonEditChild");
    // The renamed child sorts ahead of "beta" (both have order 1), and "gamma" no longer exists in
    // the parent's skin.
    EXPECT_EQ(Rows(*Table(*panel)), (Texts{"Framework.Button|alpha|1|1|1", "Framework.Button|beta|1|1|1"}));
    EXPECT_EQ(parent->GetSkin()->FindSubControl(WString(u"gamma")), -1);
    // The selection stays at index 1, which now holds "beta" and not the renamed child.
    EXPECT_EQ(Table(*panel)->GetSelectedIndex(), 1);
}

}  // namespace
}  // namespace Orvo::Testing

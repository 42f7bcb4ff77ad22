// LComboBox made by the real factory from a skin and driven through the root window: where the list opens,
// picking items with the mouse and keys, the selection and the text kept in step, typed text, and the
// create parameters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Application/ControlRegistrations.h"
#include "BasicControlSkin.h"
#include "ControlBase/LayoutDescriptor.h"
#include "support/ThrownMessage.h"

namespace Orvo {
namespace {

using Testing::BasicControlSkin;
using Testing::ControlKit;
using Testing::KitControl;
using Testing::KitCreateParams;
using Testing::KitLayout;
using Testing::KitRecorder;
using Testing::KitStrings;

constexpr int kComboX = 10;
constexpr int kComboWidth = 120;
constexpr int kComboHeight = 20;
// The height of one list row; OverRow and the expected list heights count in multiples of it.
constexpr int kRowHeight = 14;
// Virtual-key codes for Down and Escape; 0x0D, used for Enter below, is from the same set.
constexpr uint8_t kDownKey = 0x28;
constexpr uint8_t kEscapeKey = 0x1B;
// This falls inside the "other" button Make places at (300, 10) with size 40 by 20: x 300 to 340,
// y 10 to 30.
constexpr PointL kOverButton{320, 20};

// What a test may change of the window and the combo box.
struct ComboSetup {
    int windowHeight = 300;
    int comboY = 10;
    // 0 passes no list height limit from the skin, as in the "no skin limit" opening cases.
    int maxListHeight = 0;
    bool editable = false;
    // A negative tab stop keeps the list out of the tab order, as the shipped skins do.
    int listTabStop = 0;
    // The program's own registrations instead of the test's.
    bool realRegistrations = false;
    // A null Json here leaves the combo's stringTable and createParams out; Make copies them only
    // when they are set.
    Json strings;
    Json createParams;
};

class ComboBoxTest : public ::testing::Test {
protected:
    // Each call replaces the kit with a 400 by windowHeight window and adds the combo skins. It
    // registers either the program's classes or the test's, then makes a main panel holding the
    // combo and an "other" button. It returns null when the main panel cannot be made or no
    // LComboBox named "combo" is found.
    RCPtr<LComboBox> Make(const ComboSetup& setup = {}) {
        // Kept so that OverCombo, OverArrow and OverRow follow the combo's y position.
        comboY = setup.comboY;
        kit = std::make_unique<ControlKit>(400, setup.windowHeight);
        skin.AddComboBoxSkins(setup.maxListHeight, kComboWidth, setup.listTabStop);
        if (setup.realRegistrations) {
            for (const ControlRegistration& registration : GetFrameworkControlRegistrations()) {
                kit->Register(registration.skinClassName, registration.create);
            }
        } else {
            BasicControlSkin::RegisterComboBoxClasses(*kit);
        }
        Json combo = KitControl("combo", setup.editable ? "Framework.ComboTextBox" : "Framework.ComboBox", "Default",
                                KitLayout(kComboX, setup.comboY, kComboWidth, kComboHeight));
        if (!setup.strings.is_null()) {
            combo["stringTable"] = setup.strings;
        }
        if (!setup.createParams.is_null()) {
            combo["createParams"] = setup.createParams;
        }
        // Clicks on this button move the focus away from the combo.
        Json other = KitControl("other", "Framework.Button", "Default", KitLayout(300, 10, 40, 20));
        if (!skin.MakeMain(*kit, Json::array({combo, other}))) {
            return nullptr;
        }
        combo_ = kit->Find<LComboBox>(u"combo");
        if (combo_) {
            // Only NID_SELECTION_CHANGE from this combo is recorded, so SelectionChanges counts
            // its announcements alone.
            recorder->Listen(ConstRCPtr<LNotificationDistributor>(combo_), NID_SELECTION_CHANGE);
        }
        return combo_;
    }
    // Every notification the recorder listened to is unregistered when each test ends.
    void TearDown() override { recorder->UnregisterAllNotifications(); }

    void AddItems(std::initializer_list<const char16_t*> texts) {
        for (const char16_t* text : texts) {
            combo_->AddItem(WString(text));
        }
    }
    void AddNumberedItems(int count) {
        for (int i = 0; i < count; ++i) {
            combo_->AddItem(WString(("item " + std::to_string(i)).c_str()));
        }
    }
    // 30 pixels in from the left edge and halfway down the 20 pixel combo: (40, 20) when comboY is
    // 10.
    PointL OverCombo() const { return {kComboX + 30, comboY + 10}; }
    // Right of the text box of an editable combo box.
    PointL OverArrow() const { return {kComboX + kComboWidth - 10, comboY + 10}; }
    // The middle of the open list's row slot in window coordinates.
    PointL OverRow(int slot) const {
        const RCPtr<LListBox> list = combo_->GetListBox();
        const PointD origin = list->GetPositionInRoot();
        // Slots count from the list's top. With the list at root y 40, slot 2 maps to 40 + 28 + 7
        // = 75, the middle of the third row, 20 pixels in from the list's left edge.
        return {static_cast<int32_t>(origin.x) + 20, static_cast<int32_t>(origin.y) + kRowHeight * slot + 7};
    }
    int SelectionChanges() const { return recorder->Count(NID_SELECTION_CHANGE); }
    std::u16string Text() const { return std::u16string(combo_->GetText().View()); }
    std::u16string BoxText() const { return std::u16string(combo_->GetTextBox()->GetText().View()); }

    std::unique_ptr<ControlKit> kit;
    BasicControlSkin skin;
    RCPtr<LComboBox> combo_;
    int comboY = 10;
    const RCPtr<KitRecorder> recorder = KitRecorder::Make();
};

// ---- Where the list opens ----

struct OpenCase {
    const char* what;
    int windowHeight;
    int comboY;
    int maxListHeight;
    // True when the list is expected below the combo at y 20 relative to it; otherwise it sits
    // above at y -height.
    bool down;
    // The list's height and its layout's maximum height once open.
    double height;
    double maximum;
};

class ComboBoxOpening : public ComboBoxTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(ComboBoxOpening, OpensWhereThereIsRoomWithTheHeightItNeedsOrHas) {
    const OpenCase& c = GetParam();
    ComboSetup setup;
    setup.windowHeight = c.windowHeight;
    setup.comboY = c.comboY;
    setup.maxListHeight = c.maxListHeight;
    ASSERT_TRUE(Make(setup));
    AddNumberedItems(10);  // 140 pixels of rows
    ASSERT_EQ(combo_->ShowDropDown(true), S_OK);
    ASSERT_TRUE(combo_->IsDropDownOpen()) << c.what;
    const RCPtr<LListBox> list = combo_->GetListBox();
    // Traced from the table. With a 200 high window and the combo at 95, the room below is 200 -
    // 115 - 5 = 80 and above it is 90. The skin limit of 100 fits neither, so the list opens above
    // and 90 snaps down to 6 rows, 84. With window 120 and top 50, both sides have 45; the list
    // opens below and 45 snaps down to 42.
    EXPECT_EQ(list->GetRect().height, c.height) << c.what;
    // The list's rect is relative to the combo: below, it starts at the combo's 20 pixel height;
    // above, it ends at 0.
    EXPECT_EQ(list->GetRect().y, c.down ? kComboHeight : -c.height) << c.what;
    LSizeLimitPlacement minimum{};
    LSizeLimitPlacement maximum{};
    ASSERT_EQ(list->GetAxisSizeLimits(LLayoutDescriptor::AXIS_Y, minimum, maximum), S_OK);
    // The table expects 0 when the rows fit without any limit. Otherwise it expects the snapped
    // limit, for example a skin limit of 100 turned into 7 rows, 98.
    EXPECT_EQ(maximum.absOffset, c.maximum) << c.what;
    EXPECT_TRUE(list->HasFocus()) << c.what;
}

// The room below is the window height - (top + 20) - 5 and above it top - 5. Limits snap to whole rows.
INSTANTIATE_TEST_SUITE_P(
    Table, ComboBoxOpening,
    ::testing::Values(OpenCase{"room below, no skin limit", 300, 10, 0, true, 140, 0},
                      OpenCase{"too little room below, no skin limit", 300, 240, 0, false, 140, 0},
                      OpenCase{"no room either way: the larger side, limited to it", 120, 50, 0, true, 42, 42},
                      OpenCase{"room below for the skin limit", 300, 10, 100, true, 98, 98},
                      OpenCase{"room only above for the skin limit", 300, 200, 100, false, 98, 98},
                      OpenCase{"neither side fits the skin limit: the larger", 200, 95, 100, false, 84, 84}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(ComboBoxTest, OpeningSelectsTheFirstItemShowingTheTextExactlyElseTheFirstItem) {
    ASSERT_TRUE(Make());
    AddItems({u"b", u"a", u"A", u"a"});
    // Item 3, "a", is selected, yet opening highlights index 1, the first item whose text is
    // exactly "a". Index 2, "A", differs in case.
    combo_->SetSelectedIndex(3);
    combo_->ShowDropDown(true);
    const RCPtr<LListBox> list = combo_->GetListBox();
    EXPECT_EQ(list->GetSelectedIndices().GetCount(), 1u);
    EXPECT_TRUE(list->IsItemSelected(1));
    combo_->ShowDropDown(false);

    // Text that matches no item clears the selection, so the open list falls back to row 0 without
    // copying that row's text.
    EXPECT_EQ(combo_->SetText(WString(u"zzz")), S_OK);
    EXPECT_EQ(combo_->GetSelectedIndex(), -1);
    combo_->ShowDropDown(true);
    EXPECT_TRUE(list->IsItemSelected(0));
    EXPECT_EQ(Text(), u"zzz") << "opening only shows a choice";
}

TEST_F(ComboBoxTest, ListenersMayFillTheListAsItOpens) {
    ASSERT_TRUE(Make());
    struct Filler : LNotificationClient {
        void Receive(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) override {
            for (const char16_t* text : {u"kick", u"snare", u"hat"}) {
                combo->AddItem(WString(text));
            }
        }
        LComboBox* combo = nullptr;
    };
    const RCPtr<Filler> filler(new Filler());
    filler->combo = combo_.Get();
    filler->RegisterNotification(ConstRCPtr<LNotificationDistributor>(combo_), NID_DROPDOWN_OPENING);
    combo_->ShowDropDown(true);
    filler->UnregisterAllNotifications();
    // The list is sized after the opening listeners run: three rows of 14 make 42.
    EXPECT_EQ(combo_->GetListBox()->GetRect().height, 3 * kRowHeight) << "placed for the items it was given";
    EXPECT_TRUE(combo_->GetListBox()->IsItemSelected(0));
}

TEST_F(ComboBoxTest, AnEmptyListOpensWithoutItems) {
    ASSERT_TRUE(Make());
    // With no rows, opening still returns S_OK, and nothing is selected in either the list or the
    // combo.
    EXPECT_EQ(combo_->ShowDropDown(true), S_OK);
    EXPECT_EQ(combo_->GetListBox()->GetSelectedCount(), 0);
    EXPECT_EQ(combo_->GetSelectedIndex(), -1);
}

// ---- Mouse and keys ----

TEST_F(ComboBoxTest, AClickOpensAndAClickOnAnItemPicksItAndCloses) {
    ASSERT_TRUE(Make());
    AddNumberedItems(5);
    kit->Click(OverCombo());
    ASSERT_TRUE(combo_->IsDropDownOpen());
    EXPECT_EQ(combo_->GetActiveLookIndex(), LComboBox::COMBO_OPEN_HOVER_FOCUSED);
    // Clearing here makes the count below start from the click on the row.
    recorder->Clear();
    kit->Click(OverRow(2));
    EXPECT_FALSE(combo_->IsDropDownOpen());
    EXPECT_EQ(combo_->GetSelectedIndex(), 2);
    EXPECT_EQ(Text(), u"item 2");
    EXPECT_EQ(SelectionChanges(), 1);

    // The same item again changes nothing.
    kit->Click(OverCombo());
    kit->Click(OverRow(2));
    EXPECT_EQ(combo_->GetSelectedIndex(), 2);
    // Picking the already selected row 2 sends no second NID_SELECTION_CHANGE.
    EXPECT_EQ(SelectionChanges(), 1);
}

TEST_F(ComboBoxTest, APressOnTheOpenComboBoxClosesItAndTheNextOpensIt) {
    ASSERT_TRUE(Make());
    AddNumberedItems(3);
    kit->Click(OverCombo());
    ASSERT_TRUE(combo_->IsDropDownOpen());
    // A second click on the open combo closes it without picking anything.
    kit->Click(OverCombo());
    EXPECT_FALSE(combo_->IsDropDownOpen());
    kit->Click(OverCombo());
    EXPECT_TRUE(combo_->IsDropDownOpen());
    EXPECT_EQ(combo_->GetSelectedIndex(), -1) << "nothing was picked";
}

TEST_F(ComboBoxTest, PressingDraggingIntoTheListAndReleasingPicksAnItem) {
    ASSERT_TRUE(Make());
    AddNumberedItems(5);
    kit->MoveTo(OverCombo());
    kit->Press(OverCombo());
    ASSERT_TRUE(combo_->IsDropDownOpen());
    kit->MoveTo(OverRow(1));
    kit->MoveTo(OverRow(3));
    // The press alone opened the list. The drag over rows 1 and 3 and the release on row 3 pick
    // item 3 without a second press.
    kit->Release(OverRow(3));
    EXPECT_FALSE(combo_->IsDropDownOpen());
    EXPECT_EQ(combo_->GetSelectedIndex(), 3);
    EXPECT_EQ(Text(), u"item 3");
}

TEST_F(ComboBoxTest, ReleasingAHeldPressOutsideTheListAndTheComboBoxClosesWithoutPicking) {
    ASSERT_TRUE(Make());
    AddNumberedItems(5);
    kit->MoveTo(OverCombo());
    kit->Press(OverCombo());
    ASSERT_TRUE(combo_->IsDropDownOpen());
    // This point is far below the five rows: with comboY 10 the list starts at root y 30, and five
    // 14 pixel rows end at 100.
    kit->MoveTo({250, 250});
    kit->Release({250, 250});
    EXPECT_FALSE(combo_->IsDropDownOpen());
    EXPECT_EQ(combo_->GetSelectedIndex(), -1);
    EXPECT_EQ(SelectionChanges(), 0);

    // Released over the combo box itself, the list stays open.
    kit->Press(OverCombo());
    kit->Release(OverCombo());
    EXPECT_TRUE(combo_->IsDropDownOpen());
}

TEST_F(ComboBoxTest, LosingTheFocusClosesTheList) {
    ASSERT_TRUE(Make());
    AddNumberedItems(3);
    kit->Click(OverCombo());
    ASSERT_TRUE(combo_->IsDropDownOpen());
    // The click lands on the other button, which takes the focus from the combo and the list.
    kit->Click(kOverButton);
    EXPECT_FALSE(combo_->IsDropDownOpen());
    EXPECT_FALSE(combo_->HasOrContainsFocus());
    // Closed, unfocused and with the pointer over the button, the combo shows its plain closed
    // look.
    EXPECT_EQ(combo_->GetActiveLookIndex(), LComboBox::COMBO_CLOSED);
}

TEST_F(ComboBoxTest, DownOpensEscapeClosesAndTheListsKeysPick) {
    ASSERT_TRUE(Make());
    AddNumberedItems(4);
    ASSERT_GE(combo_->SetFocus(true), 0);
    EXPECT_EQ(combo_->GetActiveLookIndex(), LComboBox::COMBO_CLOSED_FOCUSED);
    kit->Key(kDownKey);
    ASSERT_TRUE(combo_->IsDropDownOpen());
    EXPECT_EQ(combo_->GetActiveLookIndex(), LComboBox::COMBO_OPEN_FOCUSED);
    // Escape closes without picking, so the selection stays -1.
    kit->Key(kEscapeKey);
    EXPECT_FALSE(combo_->IsDropDownOpen());
    EXPECT_EQ(combo_->GetSelectedIndex(), -1);

    // Open, Down moves the list's choice, Enter picks it.
    kit->Key(kDownKey);
    kit->Key(kDownKey);
    // The first Down opens the list with row 0 chosen because there is no text to match. The
    // second Down moves to row 1, and Enter (0x0D) picks it.
    kit->Key(0x0D);
    EXPECT_FALSE(combo_->IsDropDownOpen());
    EXPECT_EQ(combo_->GetSelectedIndex(), 1);
}

// A list outside the tab order still holds the focus while open: refused, the focus fell back on the combo
// box, which closed the list as soon as it opened.
struct OutsideTabOrderCase {
    const char* what;
    bool editable;
};

class ComboBoxListOutsideTabOrder : public ComboBoxTest, public ::testing::WithParamInterface<OutsideTabOrderCase> {
protected:
    RCPtr<LComboBox> MakeOutside() {
        ComboSetup setup;
        setup.editable = GetParam().editable;
        // A tab stop of -1 passed to the combo skins puts the list outside the tab order.
        setup.listTabStop = -1;
        return Make(setup);
    }
};

TEST_P(ComboBoxListOutsideTabOrder, StaysOpenUntilAClickPicksAnItem) {
    ASSERT_TRUE(MakeOutside());
    AddNumberedItems(5);
    kit->Click(OverArrow());
    ASSERT_TRUE(combo_->IsDropDownOpen()) << GetParam().what;
    EXPECT_TRUE(combo_->GetListBox()->HasFocus());
    kit->Click(OverRow(2));
    EXPECT_FALSE(combo_->IsDropDownOpen());
    EXPECT_EQ(combo_->GetSelectedIndex(), 2);
    EXPECT_EQ(Text(), u"item 2");
    EXPECT_TRUE(combo_->GetListBox()->IsNotFocusableFlag()) << "closed, the list is out of the tab order again";

    kit->Click(OverArrow());
    ASSERT_TRUE(combo_->IsDropDownOpen());
    kit->Click(OverArrow());
    EXPECT_FALSE(combo_->IsDropDownOpen()) << "a press on the open combo box closes it";
}

TEST_P(ComboBoxListOutsideTabOrder, DownOpensAndTheListsKeysPick) {
    ASSERT_TRUE(MakeOutside());
    AddNumberedItems(4);
    kit->Click(OverArrow());
    // Picking row 1 leaves "item 1" as the combo's text, which the list matches when it opens
    // again below.
    kit->Click(OverRow(1));
    ASSERT_FALSE(combo_->IsDropDownOpen());
    // An editable combo box hands the focus on to its text box, which passes Down on.
    kit->Key(kDownKey);
    ASSERT_TRUE(combo_->IsDropDownOpen()) << GetParam().what;
    EXPECT_TRUE(combo_->GetListBox()->HasFocus());
    // Opening selected row 1, the row showing the text; this Down moves to row 2, and Enter picks
    // it.
    kit->Key(kDownKey);
    kit->Key(0x0D);
    EXPECT_FALSE(combo_->IsDropDownOpen());
    EXPECT_EQ(combo_->GetSelectedIndex(), 2);
    EXPECT_EQ(Text(), u"item 2");
}

INSTANTIATE_TEST_SUITE_P(Table, ComboBoxListOutsideTabOrder,
                         ::testing::Values(OutsideTabOrderCase{"drop-down list", false},
                                           OutsideTabOrderCase{"editable combo box", true}));

TEST_F(ComboBoxTest, TheLookFollowsHoverFocusAndTheEnabledState) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(combo_->GetActiveLookIndex(), LComboBox::COMBO_CLOSED);
    kit->MoveTo(OverCombo());
    EXPECT_EQ(combo_->GetActiveLookIndex(), LComboBox::COMBO_CLOSED_HOVER);
    ASSERT_GE(combo_->SetFocus(true), 0);
    EXPECT_EQ(combo_->GetActiveLookIndex(), LComboBox::COMBO_CLOSED_HOVER_FOCUSED);
    combo_->SetEnabled(false);
    // Disabling gives COMBO_DISABLED even though the pointer is still over the combo.
    EXPECT_EQ(combo_->GetActiveLookIndex(), LComboBox::COMBO_DISABLED);
    // GetLookIndexName turns a look index into its enumerator's name as text.
    EXPECT_EQ(combo_->GetLookIndexName(LComboBox::COMBO_OPEN_HOVER_FOCUSED), WString(u"COMBO_OPEN_HOVER_FOCUSED"));
}

// ---- Selection, items and text ----

TEST_F(ComboBoxTest, SelectingCopiesTheItemTextAndAnnouncesOnlyChanges) {
    // Designated initializers set only editable; the other ComboSetup fields keep their defaults.
    ASSERT_TRUE(Make({.editable = true}));
    AddItems({u"kick", u"snare", u"hat"});
    recorder->Clear();
    EXPECT_EQ(combo_->SetSelectedIndex(1), 1);
    EXPECT_EQ(Text(), u"snare");
    // In an editable combo, the text box shows the picked item's text as well.
    EXPECT_EQ(BoxText(), u"snare");
    // Selecting the already selected row returns its index again but announces nothing.
    EXPECT_EQ(combo_->SetSelectedIndex(1), 1);
    EXPECT_EQ(SelectionChanges(), 1);

    // Clearing the selection keeps the text and says nothing; an index the list refuses selects nothing.
    EXPECT_EQ(combo_->SetSelectedIndex(-1), -1);
    EXPECT_EQ(Text(), u"snare");
    EXPECT_EQ(combo_->GetListBox()->GetSelectedCount(), 0);
    // Index 7 is past the three items: the call returns -1, and the count shows it announced
    // nothing.
    EXPECT_EQ(combo_->SetSelectedIndex(7), -1);
    EXPECT_EQ(SelectionChanges(), 1);
}

TEST_F(ComboBoxTest, InsertingBeforeTheSelectionKeepsTheSameItemSelected) {
    ASSERT_TRUE(Make());
    AddItems({u"kick", u"snare"});
    combo_->SetSelectedIndex(1);
    recorder->Clear();
    // InsertItem returns the new row's index, 0. The selected "snare" moves from 1 to 2 with no
    // selection change announced.
    EXPECT_EQ(combo_->InsertItem(0, MakeStringItem(WString(u"hat"))), 0);
    EXPECT_EQ(combo_->GetSelectedIndex(), 2);
    EXPECT_TRUE(combo_->GetListBox()->IsItemSelected(2));
    EXPECT_EQ(Text(), u"snare");
    EXPECT_EQ(SelectionChanges(), 0);
    // A null item and an index past the end (9, with three items) are both refused with
    // E_INVALIDARG.
    EXPECT_EQ(combo_->InsertItem(0, nullptr), E_INVALIDARG);
    EXPECT_EQ(combo_->InsertItem(9, MakeStringItem(WString(u"x"))), E_INVALIDARG);
}

TEST_F(ComboBoxTest, AnAddedItemShowingTheTextIsSelectedWhenNothingIs) {
    ASSERT_TRUE(Make());
    // With nothing selected, the text "snare" makes the later AddItem of "snare" select index 1,
    // announced once.
    combo_->SetText(WString(u"snare"));
    ASSERT_EQ(combo_->GetSelectedIndex(), -1);
    AddItems({u"kick", u"snare"});
    EXPECT_EQ(combo_->GetSelectedIndex(), 1);
    EXPECT_EQ(SelectionChanges(), 1);
}

TEST_F(ComboBoxTest, ShrinkingTheListPastTheSelectionClearsIt) {
    ASSERT_TRUE(Make());
    AddNumberedItems(5);
    combo_->SetSelectedIndex(4);
    // SetItemCount returns the new count, 3. The selected index 4 no longer exists, so the
    // selection becomes -1.
    EXPECT_EQ(combo_->SetItemCount(3), 3);
    EXPECT_EQ(combo_->GetSelectedIndex(), -1);
    EXPECT_EQ(combo_->GetItemCount(), 3);
}

// A choice list whose own text names the current choice.
class ChoiceList : public LListBox::ItemArray {
public:
    explicit ChoiceList(const char16_t* current) : m_current(current) {}
    // The combo reads the current choice from this text when the array is assigned.
    WString ToString() const override { return m_current; }

private:
    WString m_current;
};

TEST_F(ComboBoxTest, SetItemsSelectsTheItemTheArrayNames) {
    ASSERT_TRUE(Make());
    const RCPtr<ChoiceList> choices(new ChoiceList(u"SNARE"));
    for (const char16_t* text : {u"kick", u"snare", u"hat"}) {
        choices->Add(MakeStringItem(WString(text)));
    }
    // The array's three items become the combo's. "SNARE" selects "snare" at index 1 whatever the
    // case, and the combo shows the item's own text.
    EXPECT_EQ(combo_->AssignItems(ConstRCPtr<LRefCountedObject>(choices)), S_OK);
    EXPECT_EQ(combo_->GetItemCount(), 3);
    EXPECT_EQ(combo_->GetSelectedIndex(), 1);
    EXPECT_EQ(Text(), u"snare");
    // A null array and an object that is no item array are both refused with E_INVALIDARG.
    EXPECT_EQ(combo_->SetItems(nullptr), E_INVALIDARG);
    EXPECT_EQ(combo_->AssignItems(ConstRCPtr<LRefCountedObject>(MakeStringItem(WString(u"x")))), E_INVALIDARG);
}

TEST_F(ComboBoxTest, TypedTextSelectsItsItemWhateverTheLetterCase) {
    ASSERT_TRUE(Make({.editable = true}));
    AddItems({u"Kick", u"Snare"});
    const RCPtr<LTextBox> box = combo_->GetTextBox();
    recorder->Clear();
    box->SetText(WString(u"snare"), false);
    // Validate commits the text set above. "snare" selects "Snare", and both the combo's text and
    // the text box take the item's own spelling.
    box->Validate();
    EXPECT_EQ(combo_->GetSelectedIndex(), 1);
    EXPECT_EQ(Text(), u"Snare");
    EXPECT_EQ(BoxText(), u"Snare");
    EXPECT_EQ(SelectionChanges(), 1);

    // A text of no item selects nothing and adds nothing.
    box->SetText(WString(u"hat"), false);
    box->Validate();
    // Unknown text clears the selection, and with autoAdd off the count stays at 2.
    EXPECT_EQ(combo_->GetSelectedIndex(), -1);
    EXPECT_EQ(combo_->GetItemCount(), 2);
}

TEST_F(ComboBoxTest, WithAutoAddTypedUnknownTextBecomesASelectedItemButEmptyTextNever) {
    ASSERT_TRUE(Make({.editable = true}));
    AddItems({u"Kick"});
    // autoAdd is a public field, and setting it after creation applies to the next validated text.
    combo_->autoAdd = true;
    const RCPtr<LTextBox> box = combo_->GetTextBox();
    box->SetText(WString(u"hat"), false);
    box->Validate();
    EXPECT_EQ(combo_->GetItemCount(), 2);
    EXPECT_EQ(combo_->GetSelectedIndex(), 1);
    EXPECT_EQ(Text(), u"hat");

    box->SetText(WString(u""), false);
    // Empty text, even with autoAdd on, adds no item and clears the selection.
    box->Validate();
    EXPECT_EQ(combo_->GetItemCount(), 2);
    EXPECT_EQ(combo_->GetSelectedIndex(), -1);
}

TEST_F(ComboBoxTest, TheTextBoxsValidationReachesTheComboBoxsListenersWhoMayRefuseIt) {
    ASSERT_TRUE(Make({.editable = true}));
    AddItems({u"Kick", u"Snare"});
    struct Refuser : LNotificationClient {
        void Receive(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>& n) override {
            // The validating payload carries the text and a valid flag that a listener may clear;
            // only "snare" is refused here.
            auto* params = dynamic_cast<LTextValidationParams*>(const_cast<LRefCountedObject*>(n->payload.Get()));
            if (params != nullptr && params->text == WString(u"snare")) {
                params->valid = false;
            }
        }
    };
    const RCPtr<Refuser> refuser(new Refuser());
    // The refuser is registered on the combo, not on its text box.
    refuser->RegisterNotification(ConstRCPtr<LNotificationDistributor>(combo_), NID_TEXTBOX_VALIDATING);
    const RCPtr<LTextBox> box = combo_->GetTextBox();
    box->SetText(WString(u"snare"), false);
    box->Validate();
    EXPECT_EQ(combo_->GetSelectedIndex(), -1) << "the refused text selects nothing";
    refuser->UnregisterAllNotifications();
}

TEST_F(ComboBoxTest, TheTextBoxTakingTheFocusClosesTheList) {
    ASSERT_TRUE(Make({.editable = true}));
    AddItems({u"Kick", u"Snare"});
    combo_->ShowDropDown(true);
    ASSERT_TRUE(combo_->IsDropDownOpen());
    // Focus moving to the combo's own text box still closes the open list.
    combo_->GetTextBox()->SetFocus(true);
    EXPECT_FALSE(combo_->IsDropDownOpen());
}

// ---- Creation ----

class ComboBoxRegistered : public ComboBoxTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ComboBoxRegistered, TheProgramsRegistrationsMakeTheComboBoxOfEitherSkinClass) {
    ComboSetup setup;
    setup.realRegistrations = true;
    setup.editable = GetParam();
    ASSERT_TRUE(Make(setup));
    EXPECT_EQ(combo_->HasTextBox(), GetParam());
    // SetReadOnly works only with a text box: it returns S_OK for the editable skin class and
    // E_FAIL for the drop-down one.
    EXPECT_EQ(combo_->SetReadOnly(true), GetParam() ? S_OK : E_FAIL);
    AddItems({u"kick", u"snare"});
    kit->Click(OverArrow());
    ASSERT_TRUE(combo_->IsDropDownOpen());
    kit->Click(OverRow(1));
    EXPECT_EQ(Text(), u"snare");
}

// Bool() runs the test once with editable false and once with editable true.
INSTANTIATE_TEST_SUITE_P(Editable, ComboBoxRegistered, ::testing::Bool());

struct InitialCase {
    const char* what;
    const char* parameter;  // null: none
    int selected;
};

class ComboBoxInitialSelection : public ComboBoxTest, public ::testing::WithParamInterface<InitialCase> {};

TEST_P(ComboBoxInitialSelection, SelectsTheInitialItemOfItsStringTableQuietly) {
    const InitialCase& c = GetParam();
    ComboSetup setup;
    setup.editable = true;
    setup.strings = KitStrings({{"ITEM.0", "one"}, {"ITEM.1", "two"}, {"ITEM.2", "three"}});
    if (c.parameter != nullptr) {
        // INITIAL_SELECTED_INDEX arrives as text. The table shows that "2" selects row 2, that "5"
        // (past three rows) and "-1" select nothing, and that "x" or no parameter at all select
        // row 0.
        setup.createParams = KitCreateParams({{"INITIAL_SELECTED_INDEX", c.parameter}});
    }
    ASSERT_TRUE(Make(setup));
    EXPECT_EQ(combo_->GetItemCount(), 3) << c.what;
    EXPECT_EQ(combo_->GetSelectedIndex(), c.selected) << c.what;
    const char16_t* names[] = {u"one", u"two", u"three"};
    // With a selection of -1, the combo's text is empty.
    EXPECT_EQ(Text(), c.selected >= 0 ? names[c.selected] : u"") << c.what;
    EXPECT_EQ(BoxText(), u"") << c.what << ": the text box shows only what is typed or picked";
    EXPECT_FALSE(combo_->IsDropDownOpen()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, ComboBoxInitialSelection,
                         ::testing::Values(InitialCase{"no parameter", nullptr, 0}, InitialCase{"2", "2", 2},
                                           InitialCase{"past the items", "5", -1},
                                           InitialCase{"negative", "-1", -1}, InitialCase{"not a number", "x", 0}),
                         [](const ::testing::TestParamInfo<InitialCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

TEST_F(ComboBoxTest, TheListIsAtLeastAsWideAsTheComboBoxAndOneRowHigh) {
    ASSERT_TRUE(Make());
    LSizeLimitPlacement minimum{};
    LSizeLimitPlacement maximum{};
    const RCPtr<LListBox> list = combo_->GetListBox();
    ASSERT_EQ(list->GetAxisSizeLimits(LLayoutDescriptor::AXIS_X, minimum, maximum), S_OK);
    // The list's minimum width is the combo's 120, and its minimum height is one 14 pixel row.
    EXPECT_EQ(minimum.absOffset, kComboWidth);
    ASSERT_EQ(list->GetAxisSizeLimits(LLayoutDescriptor::AXIS_Y, minimum, maximum), S_OK);
    EXPECT_EQ(minimum.absOffset, kRowHeight);
    EXPECT_TRUE(list->IsDropDownMode());
}

TEST_F(ComboBoxTest, ASkinWithoutItsListCannotMakeAComboBox) {
    // The combo skin is given a look but no children, so there is no list child for the combo to
    // bind.
    skin.skin.AddControlSkin("Framework.ComboBox", "Default", {"plain"});
    kit = std::make_unique<ControlKit>();
    BasicControlSkin::RegisterComboBoxClasses(*kit);
    const Json combo = KitControl("combo", "Framework.ComboBox", "Default", KitLayout(10, 10, 120, 20));
    // ThrownMessage runs the lambda and returns the message it throws; the expected message names
    // the missing child control.
    const std::string message = OrvoTest::ThrownMessage([&] { skin.MakeMain(*kit, Json::array({combo})); });
    EXPECT_NE(message.find("Null Pointer : Child Control Not Found"), std::string::npos) << message;
}

}  // namespace
}  // namespace Orvo

// LTextBox made from a skin: setting the text, the caret and selection model, limits, validation, the
// looks, scrolling to the caret and the caret's blinking (characters measured 7 pixels wide).
#include <gtest/gtest.h>

#include "TextBoxSkin.h"
#include "support/FakeClipboardService.h"

namespace Orvo {
namespace {

using Testing::ControlKit;
using Testing::KitRecorder;
using Testing::KitStrings;
using Testing::TextBoxSkin;

// Each test builds one box through Make and keeps it in box. kit holds the environment the tests
// drive: the clock, the pointer, the window services, painting, and a second box named "other"
// that takes the focus away. Members are destroyed in reverse order, so box is released before
// skin and kit.
class TextBoxTest : public ::testing::Test {
protected:
    // Builds a fresh box of the given width from the skin, with an optional string table that
    // supplies, for example, the hint or the tool tip. It stores the box for the test body and
    // also returns it, so that ASSERT_TRUE(Make()) stops a test whose box could not be made.
    RCPtr<LTextBox> Make(int width = 200, const Json& strings = Json()) {
        box = skin.MakeBox(kit, width, strings);
        return box;
    }

    ControlKit kit;
    TextBoxSkin skin;
    RCPtr<LTextBox> box;
};

// A validation handler that refuses, rewrites or accepts, as the test sets it.
class Validator : public LNotificationClient {
public:
    // The handler is reference counted, so it is handed out only through an RCPtr.
    static RCPtr<Validator> Make() { return RCPtr<Validator>(new Validator()); }
    // The payload arrives const, but the box reads valid and text back from the same object after
    // the pass. That is why the cast drops const before writing. Notifications whose payload is
    // not validation parameters are ignored and not counted.
    void Receive(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>& notification) override {
        auto* params = dynamic_cast<LTextValidationParams*>(const_cast<LRefCountedObject*>(notification->payload.Get()));
        if (params == nullptr) {
            return;
        }
        // Counts every pass, refused ones included.
        ++passes;
        // Keeps the text the box offered as its last valid one, so a test can check which text the
        // handler was shown.
        seenPrevious = params->previousText;
        // Refusal wins over a replacement. An empty replacement means "accept unchanged", so this
        // handler can never rewrite the text to an empty one.
        if (refuse) {
            params->valid = false;
        } else if (!replacement.IsEmpty()) {
            params->text = replacement;
        }
    }
    bool refuse = false;
    WString replacement;
    WString seenPrevious;
    int passes = 0;
};

// Setting text from outside puts the caret at 0 and clears the selection. It also makes the new
// text the last valid one, with no Validate call.
TEST_F(TextBoxTest, SettingTextFromOutsideResetsCaretAndSelectionAndCountsAsValid) {
    ASSERT_TRUE(Make());
    const RCPtr<KitRecorder> recorder = KitRecorder::Make();
    // The recorder listens before the first SetText, so both the "abcdef" and the "xyz" change are
    // counted, which gives the 2 below.
    recorder->Listen(ConstRCPtr<LNotificationDistributor>(box), NID_TEXTBOX_TEXT_CHANGE);
    EXPECT_EQ(box->SetText(WString(u"abcdef")), S_OK);
    box->SetCaretPosition(4, false);
    box->SetSelection(1, 2);
    EXPECT_EQ(box->SetText(WString(u"xyz")), S_OK);
    EXPECT_EQ(box->GetCaretPosition(), 0);
    EXPECT_EQ(box->GetSelectionLength(), 0);
    EXPECT_EQ(box->GetLastValidText(), u"xyz");
    EXPECT_EQ(recorder->Count(NID_TEXTBOX_TEXT_CHANGE), 2);
    // The same text again changes nothing and tells nobody.
    EXPECT_EQ(box->SetText(WString(u"xyz")), S_FALSE);
    // The false form is the edit path used in the next test. It also answers S_FALSE and stays
    // silent for an unchanged text.
    EXPECT_EQ(box->SetText(WString(u"xyz"), false), S_FALSE);
    EXPECT_EQ(recorder->Count(NID_TEXTBOX_TEXT_CHANGE), 2);
}

// The edit form of SetText keeps the caret where it was. It only clamps the caret to the new
// length.
TEST_F(TextBoxTest, AnEditKeepsTheCaretButNeverPastTheEnd) {
    ASSERT_TRUE(Make());
    box->SetText(WString(u"abcdef"));
    box->SetCaretPosition(5, false);
    box->SetText(WString(u"abcdefgh"), false);
    EXPECT_EQ(box->GetCaretPosition(), 5);
    // A shorter text (a validation handler's, say) pulls caret and anchor back inside it.
    box->SetText(WString(u"ab"), false);
    EXPECT_EQ(box->GetCaretPosition(), 2);
    EXPECT_EQ(box->GetAnchor(), 2);
    // S_OK here shows that the clamped caret really sits at 2 and not at a stale 5.
    EXPECT_EQ(box->SetCaretPosition(1, false), S_OK);
}

// Valid caret positions run from 0 to the length inclusive: 0..3 for "abc". A move to the caret's
// present place answers S_FALSE even when it extends. The anchor stays on 3, so no selection
// appears.
TEST_F(TextBoxTest, CaretPositionsOutsideTheTextAreRefused) {
    ASSERT_TRUE(Make());
    box->SetText(WString(u"abc"));
    EXPECT_EQ(box->SetCaretPosition(-1, false), E_INVALIDARG);
    EXPECT_EQ(box->SetCaretPosition(4, false), E_INVALIDARG);
    EXPECT_EQ(box->SetCaretPosition(3, false), S_OK);
    EXPECT_EQ(box->SetCaretPosition(3, false), S_FALSE);
    EXPECT_EQ(box->SetCaretPosition(3, true), S_FALSE);
    EXPECT_EQ(box->GetAnchor(), 3);
}

// first and last are passed to SetSelection as they are. start and length are the selection
// expected afterwards.
struct SelectionCase {
    int32_t first;
    int32_t last;
    int32_t start;
    int32_t length;
};

class TextBoxSelection : public TextBoxTest, public ::testing::WithParamInterface<SelectionCase> {};

// On "abcdef" with the characters 1..2 selected before.
TEST_P(TextBoxSelection, SetSelectionOrdersClearsSelectsAllOrIgnores) {
    ASSERT_TRUE(Make());
    box->SetText(WString(u"abcdef"));
    box->SetSelection(1, 2);
    const SelectionCase& c = GetParam();
    // The selection is taken from the parameter after a known earlier selection (start 1, length
    // 2). An ignored call is therefore visible as that earlier selection surviving.
    box->SetSelection(c.first, c.last);
    EXPECT_EQ(box->GetSelectionStart(), c.start);
    EXPECT_EQ(box->GetSelectionLength(), c.length);
}

// Both ends are inclusive and their order does not matter: {4, 2} and {2, 4} both give start 2,
// length 3. A first of -1 clears the selection, and {0, -1} selects all six characters. Any other
// negative first, and any end at 6 or beyond, is ignored, which leaves start 1, length 2. {5, 5}
// selects only the last character.
INSTANTIATE_TEST_SUITE_P(Ranges, TextBoxSelection,
                         ::testing::Values(SelectionCase{4, 2, 2, 3}, SelectionCase{2, 4, 2, 3},
                                           SelectionCase{-1, 3, 0, 0}, SelectionCase{0, -1, 0, 6},
                                           SelectionCase{-2, 3, 1, 2}, SelectionCase{6, 6, 1, 2},
                                           SelectionCase{2, 6, 1, 2}, SelectionCase{5, 5, 5, 1}));

// ExtendSelectionTo moves only the caret. The selection always spans from the anchor to the caret,
// with the caret end excluded: anchor 2 and caret 5 give start 2, length 3. Going back to the
// anchor empties the selection.
TEST_F(TextBoxTest, ExtendingFromTheAnchorSelectsBetweenAnchorAndCaret) {
    ASSERT_TRUE(Make());
    box->SetText(WString(u"abcdef"));
    box->SetCaretPosition(2, false);
    box->ExtendSelectionTo(5);
    EXPECT_EQ(box->GetSelectionStart(), 2);
    EXPECT_EQ(box->GetSelectionLength(), 3);
    EXPECT_EQ(box->GetCaretPosition(), 5);
    EXPECT_EQ(box->GetAnchor(), 2);
    box->ExtendSelectionTo(0);
    EXPECT_EQ(box->GetSelectionStart(), 0);
    EXPECT_EQ(box->GetSelectionLength(), 2);
    EXPECT_EQ(box->GetAnchor(), 2);
    box->ExtendSelectionTo(2);
    EXPECT_EQ(box->GetSelectionLength(), 0);
    EXPECT_EQ(box->GetCaretPosition(), 2);
}

struct WordCase {
    const char16_t* text;
    int32_t caret;
    int32_t next;
    int32_t previous;
};

class TextBoxWords : public TextBoxTest, public ::testing::WithParamInterface<WordCase> {};

// The caret is placed with extend set. ASSERT_GE also accepts S_FALSE, which is what comes back
// for the case whose caret is already at 0. Both searches start from the same caret.
TEST_P(TextBoxWords, WordStartsAroundTheCaret) {
    ASSERT_TRUE(Make());
    const WordCase& c = GetParam();
    box->SetText(WString(c.text));
    ASSERT_GE(box->SetCaretPosition(c.caret, true), 0);
    EXPECT_EQ(box->FindNextWordStart(), c.next);
    EXPECT_EQ(box->FindPreviousWordStart(), c.previous);
}

// In "abc def", a caret on the word "abc" finds 4 next, but a caret on the space (3) skips the
// whole of "def" and finds 7, the end. The previous start is 0 from 3 and from 4, and 4 from 5 and
// 7, so a word starting at the caret is not its own previous start. Leading spaces behave like the
// separator: "  abc" from 0 gives 5. A tab separates as a space does, and an empty text answers 0
// both ways.
INSTANTIATE_TEST_SUITE_P(Texts, TextBoxWords,
                         ::testing::Values(WordCase{u"abc def", 0, 4, 0}, WordCase{u"abc def", 3, 7, 0},
                                           WordCase{u"abc def", 4, 7, 0}, WordCase{u"abc def", 5, 7, 4},
                                           WordCase{u"abc def", 7, 7, 4}, WordCase{u"  abc", 0, 5, 0},
                                           WordCase{u"a\tb", 1, 3, 0}, WordCase{u"", 0, 0, 0}));

// DeleteRange removes first..last inclusive: (1, 2) removes "bc" and puts the caret on 1. A range
// that ends past the text, such as 3..5 on the four-character "adef", is refused with S_FALSE. A
// read-only box refuses every deletion the same way.
TEST_F(TextBoxTest, DeleteRangeRemovesAndPlacesTheCaretButNotWhenReadOnly) {
    ASSERT_TRUE(Make());
    box->SetText(WString(u"abcdef"));
    EXPECT_EQ(box->DeleteRange(1, 2), S_OK);
    EXPECT_EQ(box->GetText(), u"adef");
    EXPECT_EQ(box->GetCaretPosition(), 1);
    EXPECT_EQ(box->DeleteRange(3, 5), S_FALSE);
    EXPECT_EQ(box->GetText(), u"adef");
    box->SetReadOnly(true);
    EXPECT_EQ(box->DeleteRange(0, 1), S_FALSE);
    EXPECT_EQ(box->GetText(), u"adef");
}

// Lowering the limit cuts the present text and moves the caret to the new end. A limit of 0 cuts
// nothing. A limited SetText stores the cut text as the last valid one, not the text that was
// passed.
TEST_F(TextBoxTest, MaximumLengthCutsTheTextAndPutsTheCaretAtItsEnd) {
    ASSERT_TRUE(Make());
    box->SetText(WString(u"abcdef"));
    box->SetMaxLength(3);
    EXPECT_EQ(box->GetText(), u"abc");
    EXPECT_EQ(box->GetCaretPosition(), 3);
    box->SetMaxLength(0);
    EXPECT_EQ(box->GetText(), u"abc");
    // A text set from outside keeps to the limit too.
    box->SetMaxLength(4);
    box->SetText(WString(u"123456"));
    EXPECT_EQ(box->GetText(), u"1234");
    EXPECT_EQ(box->GetLastValidText(), u"1234");
}

TEST_F(TextBoxTest, ValidationAcceptsRewritesOrRefuses) {
    ASSERT_TRUE(Make());
    box->SetText(WString(u"old"));
    const RCPtr<Validator> validator = Validator::Make();
    validator->RegisterNotification(ConstRCPtr<LNotificationDistributor>(box), NID_TEXTBOX_VALIDATING);
    const RCPtr<KitRecorder> recorder = KitRecorder::Make();
    recorder->Listen(ConstRCPtr<LNotificationDistributor>(box), NID_TEXTBOX_VALIDATED);
    recorder->Listen(ConstRCPtr<LNotificationDistributor>(box), NID_TEXTBOX_TEXT_CHANGE);

    // Edit form: the text changes but the last valid text stays "old" until Validate accepts.
    box->SetText(WString(u"typed"), false);
    validator->refuse = true;
    EXPECT_FALSE(box->Validate()->valid);
    EXPECT_EQ(box->GetText(), u"typed");
    EXPECT_EQ(box->GetLastValidText(), u"old");
    EXPECT_EQ(validator->seenPrevious, u"old");
    EXPECT_EQ(recorder->Count(NID_TEXTBOX_VALIDATED), 0);

    validator->refuse = false;
    validator->replacement = WString(u"ok");
    // Cleared so that the order check below sees only the accepted pass: first the change to "ok",
    // then the validation notice.
    recorder->Clear();
    box->SetCaretPosition(5, false);
    EXPECT_TRUE(box->Validate()->valid);
    EXPECT_EQ(box->GetText(), u"ok");
    EXPECT_EQ(box->GetLastValidText(), u"ok");
    EXPECT_EQ(recorder->names, (std::vector<std::u16string>{NID_TEXTBOX_TEXT_CHANGE, NID_TEXTBOX_VALIDATED}));
    // The shortened text does not leave the caret past its end.
    EXPECT_EQ(box->GetCaretPosition(), 2);
}

// Moving the focus to the other box validates this one first. A refusal makes the other box's
// SetFocus fail and leaves the focus where it was. After the refusal is lifted, the same move
// succeeds.
TEST_F(TextBoxTest, ARefusedTextKeepsTheFocusInTheBox) {
    ASSERT_TRUE(Make());
    const RCPtr<LTextBox> other = kit.Find<LTextBox>(u"other");
    ASSERT_TRUE(other);
    ASSERT_GE(box->SetFocus(true), 0);
    const RCPtr<Validator> validator = Validator::Make();
    validator->RegisterNotification(ConstRCPtr<LNotificationDistributor>(box), NID_TEXTBOX_VALIDATING);
    validator->refuse = true;
    EXPECT_EQ(other->SetFocus(true), E_FAIL);
    EXPECT_TRUE(box->HasFocus());
    validator->refuse = false;
    EXPECT_GE(other->SetFocus(true), 0);
    EXPECT_TRUE(other->HasFocus());
}

// Characters are 7 pixels wide from the text area's x of 4. The caret for position 3 therefore
// sits one pixel left of 4 + 3 × 7, at 24, and is 1 wide. Character 2 starts at 4 + 2 × 7 = 18 and
// is 6 wide. An index past the text gives an empty rectangle.
TEST_F(TextBoxTest, CaretRectFollowsTheMeasuredTextInsideTheTextArea) {
    ASSERT_TRUE(Make());
    box->SetText(WString(u"abcdef"));
    EXPECT_EQ(box->GetTextArea().x, 4.0);
    box->SetCaretPosition(3, false);
    EXPECT_EQ(box->GetCaretRect().x, 4.0 + 21.0 - 1.0);
    EXPECT_EQ(box->GetCaretRect().width, 1.0);
    const RectD c = box->GetCharacterRect(2);
    EXPECT_EQ(c.x, 4.0 + 14.0);
    EXPECT_EQ(c.width, 6.0);
    EXPECT_EQ(box->GetCharacterRect(7).width, 0.0);
}

struct HitCase {
    double x;
    int32_t index;
};

class TextBoxHits : public TextBoxTest, public ::testing::WithParamInterface<HitCase> {};

// "abcdef" from x = 4: character i covers 4 + 7 i .. 4 + 7 i + 6; its left half gives i, its right half i + 1.
TEST_P(TextBoxHits, PointsFindTheNearestCaretPosition) {
    ASSERT_TRUE(Make());
    box->SetText(WString(u"abcdef"));
    EXPECT_EQ(box->GetCharacterIndexAt({GetParam().x, 10}), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Points, TextBoxHits,
                         ::testing::Values(HitCase{0, 0}, HitCase{4, 0}, HitCase{6.9, 0}, HitCase{7.5, 1},
                                           HitCase{18, 2}, HitCase{22, 3}, HitCase{45, 6}, HitCase{190, 6}));

TEST_F(TextBoxTest, CaretMovesScrollTheTextToKeepTheCaretInView) {
    // A 60-pixel box: the text area runs from 4 to 56.
    ASSERT_TRUE(Make(60));
    box->SetAutoScroll(false, true);
    box->SetText(WString(u"abcdefghijklmnopqrst"));
    box->SetCaretPosition(20, false);
    // Caret x = 4 + 140 - 1 = 143; it ends 3 pixels inside the right edge.
    EXPECT_EQ(box->GetScrollOffset().x, 143.0 + 1.0 + 3.0 - 56.0);
    box->SetCaretPosition(2, false);
    // The caret for position 2 is at 4 + 14 − 1 = 17. Keeping it 3 pixels inside the left edge
    // scrolls to 14. For position 0 the same rule gives 4 − 1 − 3 = 0.
    EXPECT_EQ(box->GetScrollOffset().x, 4.0 + 14.0 - 1.0 - 3.0);
    box->SetCaretPosition(0, false);
    EXPECT_EQ(box->GetScrollOffset().x, 0.0);
    // Without the flag the view stays.
    box->SetAutoScroll(false, false);
    box->SetCaretPosition(20, false);
    EXPECT_EQ(box->GetScrollOffset().x, 0.0);
}

// When the focus leaves, the box scrolls back to 0 and hides the caret. The caret position itself
// is kept.
TEST_F(TextBoxTest, LosingTheFocusScrollsBackAndHidesTheCaret) {
    ASSERT_TRUE(Make(60));
    box->SetAutoScroll(false, true);
    ASSERT_GE(box->SetFocus(true), 0);
    box->SetText(WString(u"abcdefghijklmnopqrst"));
    box->SetCaretPosition(20, false);
    ASSERT_GT(box->GetScrollOffset().x, 0.0);
    ASSERT_GE(kit.Find<LTextBox>(u"other")->SetFocus(true), 0);
    EXPECT_EQ(box->GetScrollOffset().x, 0.0);
    EXPECT_FALSE(box->IsCaretShown());
    EXPECT_EQ(box->GetCaretPosition(), 20);
}

// The desktop's input method composes for the box that holds the focus: the box tells its window when it takes
// the focus and when it gives it up.
TEST_F(TextBoxTest, TextInputIsWantedWhileTheBoxHoldsTheFocus) {
    ASSERT_TRUE(Make());
    using State = std::pair<bool, int32_t>;
    // Cleared so that only the reports caused by the two focus changes below are compared.
    kit.services.textInputStates.clear();
    ASSERT_GE(box->SetFocus(true), 0);
    EXPECT_EQ(kit.services.textInputStates, (std::vector<State>{{true, 0}}));
    ASSERT_GE(kit.Find<LTextBox>(u"other")->SetFocus(true), 0);
    // Handing the focus over makes this box report that text input is no longer wanted. The other
    // box then reports that it wants it.
    EXPECT_EQ(kit.services.textInputStates, (std::vector<State>{{true, 0}, {false, 0}, {true, 0}}));
}

// The pointer at (50, 20) lies over the box and (300, 200) does not. Hover and focus combine into
// the four looks checked here. A disabled box shows the disabled look.
TEST_F(TextBoxTest, LooksFollowFocusHoverSelectionAndEnabling) {
    ASSERT_TRUE(Make());
    box->SetText(WString(u"abcdef"));
    EXPECT_EQ(box->GetActiveLookIndex(), LTextBox::LOOK_NORMAL);
    kit.MoveTo({50, 20});
    EXPECT_EQ(box->GetActiveLookIndex(), LTextBox::LOOK_HOVER);
    ASSERT_GE(box->SetFocus(true), 0);
    EXPECT_EQ(box->GetActiveLookIndex(), LTextBox::LOOK_FOCUSED_HOVER);
    kit.MoveTo({300, 200});
    EXPECT_EQ(box->GetActiveLookIndex(), LTextBox::LOOK_FOCUSED);
    // Characters 1..2 selected: the selection look shows over x 11 .. 24 only.
    box->SetSelection(1, 2);
    EXPECT_EQ(box->GetLookWeight(LTextBox::LOOK_SELECTION), 1.0f);
    const RectD selected = box->GetSelectionRect();
    // The selection covers characters 1..2: it starts at 4 + 7 = 11 and spans 2 × 7 − 1 = 13
    // pixels.
    EXPECT_EQ(selected.x, 11.0);
    EXPECT_EQ(selected.width, 13.0);
    EXPECT_EQ(box->GetColorAtPoint({15, 10}, LTextBox::LOOK_SELECTION), Testing::TextBoxLookColor(10));
    box->ClearSelection();
    EXPECT_EQ(box->GetLookWeight(LTextBox::LOOK_SELECTION), 0.0f);
    box->SetEnabled(false);
    EXPECT_EQ(box->GetActiveLookIndex(), LTextBox::LOOK_DISABLED);
}

// The LABEL string becomes the hint. An empty box without the focus shows the hint background and
// the hint at full weight. Taking the focus switches to the focused look and drops the hint.
TEST_F(TextBoxTest, AnEmptyUnfocusedBoxShowsItsHint) {
    ASSERT_TRUE(Make(200, KitStrings({{"LABEL", "Name"}})));
    EXPECT_EQ(box->GetText(), u"");
    EXPECT_EQ(box->GetHintText(), u"Name");
    EXPECT_EQ(box->GetLastValidText(), u"");
    EXPECT_EQ(box->GetActiveLookIndex(), LTextBox::LOOK_HINT_BACKGROUND);
    EXPECT_EQ(box->GetLookWeight(LTextBox::LOOK_HINT), 1.0f);
    ASSERT_GE(box->SetFocus(true), 0);
    EXPECT_EQ(box->GetActiveLookIndex(), LTextBox::LOOK_FOCUSED);
    EXPECT_EQ(box->GetLookWeight(LTextBox::LOOK_HINT), 0.0f);
}

// In a 60-pixel box the text area is 52 wide. "abc" needs 21 pixels and fits, so the TOOLTIP
// string is shown. The twenty-character text needs 140 and is cut off, so the text itself becomes
// the tool tip. A multi-line box goes back to the string.
TEST_F(TextBoxTest, ACutOffSingleLineTextIsItsOwnToolTip) {
    ASSERT_TRUE(Make(60, KitStrings({{"TOOLTIP", "Output name"}})));
    box->SetText(WString(u"abc"));
    EXPECT_EQ(box->GetToolTipText(), u"Output name");
    box->SetText(WString(u"abcdefghijklmnopqrst"));
    EXPECT_EQ(box->GetToolTipText(), u"abcdefghijklmnopqrst");
    box->SetMultiLine(true);
    EXPECT_EQ(box->GetToolTipText(), u"Output name");
}

// Times add up on the manual clock. The caret is still shown at 400 ms, hidden by 600, shown again
// by 950 and hidden by 1500. A caret move then shows it at once.
TEST_F(TextBoxTest, TheCaretBlinksWhileFocusedAndAMoveShowsItAgain) {
    ASSERT_TRUE(Make());
    box->SetText(WString(u"abc"));
    ASSERT_GE(box->SetFocus(true), 0);
    box->SetCaretPosition(1, false);
    EXPECT_TRUE(box->IsCaretShown());
    kit.Step(400);
    EXPECT_TRUE(box->IsCaretShown());
    kit.Step(200);
    EXPECT_FALSE(box->IsCaretShown());
    kit.Step(350);
    EXPECT_TRUE(box->IsCaretShown());
    kit.Step(550);
    EXPECT_FALSE(box->IsCaretShown());
    box->SetCaretPosition(2, false);
    EXPECT_TRUE(box->IsCaretShown());
}

TEST_F(TextBoxTest, TheCaretIsDrawnInAColourThatStandsOutFromTheLook) {
    ASSERT_TRUE(Make());
    box->SetText(WString(u"abc"));
    ASSERT_GE(box->SetFocus(true), 0);
    kit.MoveTo({300, 200});
    box->SetCaretPosition(1, false);
    // Look 3 is grey 0x383838: dark, so the caret is white.
    bool found = false;
    // Each DrawLine record is taken as the caret. found makes sure a paint that drew no line fails
    // instead of passing with no checks.
    for (const auto& record : kit.Paint()) {
        if (record.op == RecordingRenderer::Op::DrawLine) {
            found = true;
            EXPECT_EQ(record.color.red, 1.0f);
        }
    }
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace Orvo

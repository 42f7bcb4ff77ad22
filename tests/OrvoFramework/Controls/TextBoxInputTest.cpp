// LTextBox input through the root window: the key table (caret keys, selection keys, deleting, Enter),
// typing with the character filter and the maximum length, and selecting with the mouse.
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Window/VirtualKeys.h"
#include "TextBoxSkin.h"

namespace Orvo {
namespace {

using namespace Platform;
using Testing::CharacterPoint;
using Testing::ControlKit;
using Testing::TextBoxSkin;

// One key press with its modifier flags; modifiers default to none.
struct Stroke {
    uint8_t key;
    uint32_t modifiers = 0;
};

constexpr uint32_t kCtrl = KEYCODE_CTRL;
constexpr uint32_t kShift = KEYCODE_SHIFT;

class TextBoxInputTest : public ::testing::Test {
protected:
    // Returns null when the skin does not load or focus or caret cannot be set; width is the box's
    // pixel width, which the scrolling tests narrow to 60.
    RCPtr<LTextBox> Make(const char16_t* text, int32_t caret, int width = 200) {
        box = skin.MakeBox(kit, width);
        if (!box) {
            return nullptr;
        }
        box->SetText(WString(text));
        if (box->SetFocus(true) < 0 || box->SetCaretPosition(caret, true) < 0) {
            return nullptr;
        }
        return box;
    }
    void Type(const std::u16string& characters) {
        // Each UTF-16 unit is sent through the window as its own character key, so a character
        // beyond the first plane arrives as two keys.
        for (const char16_t c : characters) {
            kit.window->OnKey(KeyCode::FromCharacter(c, 0));
        }
    }
    // The box's own answer to a key, without the window passing it on.
    ORVORESULT Answer(uint8_t key, uint32_t modifiers = 0) {
        // Sent straight to the box, so the result shows whether the box took the key (S_OK) or
        // leaves it for others (S_FALSE).
        return box->ProcessKey(LKeyParam::Create(ControlKit::PressedKey(key, modifiers), true));
    }
    // A left press and release at point with the modifier word held, the press marked a double click or not.
    void ClickWith(PointL point, int32_t modifiers, bool doubleClick = false) {
        // The fake services' cursor and button bit 1 are set before the press and cleared before
        // the release, so anything asking the services for button state sees it match the event.
        kit.services.cursor = point;
        kit.services.buttons |= 1u;
        kit.window->OnMouseDown(1, point, modifiers, doubleClick);
        kit.services.buttons &= ~1u;
        kit.window->OnMouseUp(1, point, modifiers);
    }
    // Like Answer, but for a character key.
    ORVORESULT AnswerCharacter(char16_t c) { return box->ProcessKey(LKeyParam::Create(KeyCode::FromCharacter(c, 0), true)); }

    ControlKit kit;
    TextBoxSkin skin;
    RCPtr<LTextBox> box;
};

// One row: starting text and caret, the strokes, then the expected text, caret, selection start
// and selection length; the start is checked only when the length is above zero.
struct KeyCase {
    const char* name;
    const char16_t* text;
    int32_t caret;
    std::vector<Stroke> strokes;
    const char16_t* result;
    int32_t caretAfter;
    int32_t selectionStart;
    int32_t selectionLength;
};

class TextBoxKeys : public TextBoxInputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TextBoxKeys, KeysMoveSelectAndDelete) {
    const KeyCase& c = GetParam();
    ASSERT_TRUE(Make(c.text, c.caret));
    for (const Stroke& stroke : c.strokes) {
        // kit.Key sends each stroke through the window, the way a user's key arrives.
        kit.Key(stroke.key, stroke.modifiers);
    }
    EXPECT_EQ(box->GetText(), c.result);
    EXPECT_EQ(box->GetCaretPosition(), c.caretAfter);
    EXPECT_EQ(box->GetSelectionLength(), c.selectionLength);
    if (c.selectionLength > 0) {
        EXPECT_EQ(box->GetSelectionStart(), c.selectionStart);
    }
}

// Worked rows: ShiftRightThriceThenLeft goes from caret 1 to 4 and back to 3, leaving start 1
// length 2; CtrlRight from the space at 3 passes "def" to 7; U+1F600 takes two UTF-16 units, so
// stepping over it moves the caret from 1 to 3, and Ctrl+Shift+Left from 6 in the last row stops
// at 2 with four units selected.
INSTANTIATE_TEST_SUITE_P(
    Table, TextBoxKeys,
    ::testing::Values(
        KeyCase{"Home", u"abc def", 5, {{VK_HOME}}, u"abc def", 0, 0, 0},
        KeyCase{"End", u"abc def", 2, {{VK_END}}, u"abc def", 7, 0, 0},
        KeyCase{"LeftAtStartStays", u"abc", 0, {{VK_LEFT}}, u"abc", 0, 0, 0},
        KeyCase{"RightAtEndStays", u"abc", 3, {{VK_RIGHT}}, u"abc", 3, 0, 0},
        KeyCase{"CtrlRightToNextWord", u"abc def", 0, {{VK_RIGHT, kCtrl}}, u"abc def", 4, 0, 0},
        KeyCase{"CtrlRightFromSpacePastNextWord", u"abc def", 3, {{VK_RIGHT, kCtrl}}, u"abc def", 7, 0, 0},
        KeyCase{"CtrlLeftToWordStart", u"abc def", 6, {{VK_LEFT, kCtrl}}, u"abc def", 4, 0, 0},
        KeyCase{"CtrlLeftFromWordStart", u"abc def", 4, {{VK_LEFT, kCtrl}}, u"abc def", 0, 0, 0},
        KeyCase{"ShiftRightThriceThenLeft", u"abcdef", 1,
                {{VK_RIGHT, kShift}, {VK_RIGHT, kShift}, {VK_RIGHT, kShift}, {VK_LEFT, kShift}}, u"abcdef", 3, 1, 2},
        KeyCase{"ShiftLeftGrowsAtStart", u"abcdef", 4, {{VK_LEFT, kShift}, {VK_LEFT, kShift}}, u"abcdef", 2, 2, 2},
        KeyCase{"ShiftBackAcrossAnchorEmpties", u"abcdef", 2, {{VK_RIGHT, kShift}, {VK_LEFT, kShift}}, u"abcdef", 2,
                2, 0},
        KeyCase{"ShiftLeftThenRightShrinksAtStart", u"abcdef", 4,
                {{VK_LEFT, kShift}, {VK_LEFT, kShift}, {VK_RIGHT, kShift}}, u"abcdef", 3, 3, 1},
        KeyCase{"LeftWithSelectionStepsFromCaret", u"abcdef", 1,
                {{VK_RIGHT, kShift}, {VK_RIGHT, kShift}, {VK_RIGHT, kShift}, {VK_LEFT}}, u"abcdef", 3, 0, 0},
        KeyCase{"CtrlShiftRightSelectsWord", u"abc def", 0, {{VK_RIGHT, kCtrl | kShift}}, u"abc def", 4, 0, 4},
        KeyCase{"CtrlShiftLeftSelectsWord", u"abc def", 7, {{VK_LEFT, kCtrl | kShift}}, u"abc def", 4, 4, 3},
        KeyCase{"ShiftHomeSelectsToStart", u"abcdef", 4, {{VK_HOME, kShift}}, u"abcdef", 0, 0, 4},
        KeyCase{"ShiftEndSelectsToEnd", u"abcdef", 2, {{VK_END, kShift}}, u"abcdef", 6, 2, 4},
        KeyCase{"CtrlASelectsAllAndKeepsCaret", u"abcdef", 2, {{VK_A, kCtrl}}, u"abcdef", 2, 0, 6},
        KeyCase{"BackspaceDeletesBefore", u"abc", 2, {{VK_BACK}}, u"ac", 1, 0, 0},
        KeyCase{"BackspaceAtStartDoesNothing", u"abc", 0, {{VK_BACK}}, u"abc", 0, 0, 0},
        KeyCase{"ShiftDeleteDeletesBefore", u"abc", 2, {{VK_DELETE, kShift}}, u"ac", 1, 0, 0},
        KeyCase{"DeleteDeletesAfter", u"abc", 1, {{VK_DELETE}}, u"ac", 1, 0, 0},
        KeyCase{"DeleteAtEndDoesNothing", u"abc", 3, {{VK_DELETE}}, u"abc", 3, 0, 0},
        KeyCase{"CtrlDeleteDeletesToEnd", u"abcdef", 2, {{VK_DELETE, kCtrl}}, u"ab", 2, 0, 0},
        KeyCase{"DeleteRemovesSelection", u"abcdef", 1, {{VK_RIGHT, kShift}, {VK_RIGHT, kShift}, {VK_DELETE}},
                u"adef", 1, 0, 0},
        KeyCase{"BackspaceRemovesSelection", u"abcdef", 5, {{VK_LEFT, kShift}, {VK_LEFT, kShift}, {VK_BACK}},
                u"abcf", 3, 0, 0},
        // A surrogate pair (U+1F600 between a and b) is one character to every key.
        KeyCase{"RightStepsOverAPair", u"a\U0001F600b", 1, {{VK_RIGHT}}, u"a\U0001F600b", 3, 0, 0},
        KeyCase{"LeftStepsOverAPair", u"a\U0001F600b", 3, {{VK_LEFT}}, u"a\U0001F600b", 1, 0, 0},
        KeyCase{"BackspaceDeletesAWholePair", u"a\U0001F600b", 3, {{VK_BACK}}, u"ab", 1, 0, 0},
        KeyCase{"ShiftDeleteDeletesAWholePair", u"a\U0001F600b", 3, {{VK_DELETE, kShift}}, u"ab", 1, 0, 0},
        KeyCase{"DeleteDeletesAWholePair", u"a\U0001F600b", 1, {{VK_DELETE}}, u"ab", 1, 0, 0},
        KeyCase{"ShiftRightSelectsAWholePair", u"a\U0001F600b", 1, {{VK_RIGHT, kShift}}, u"a\U0001F600b", 3,
                1, 2},
        KeyCase{"ShiftLeftSelectsAWholePair", u"a\U0001F600b", 3, {{VK_LEFT, kShift}}, u"a\U0001F600b", 1, 1,
                2},
        KeyCase{"ShiftRightPastAPairThenBack", u"a\U0001F600b", 0,
                {{VK_RIGHT, kShift}, {VK_RIGHT, kShift}, {VK_LEFT, kShift}}, u"a\U0001F600b", 1, 0, 1},
        KeyCase{"ShiftLeftPastAPairThenForward", u"a\U0001F600b", 4,
                {{VK_LEFT, kShift}, {VK_LEFT, kShift}, {VK_RIGHT, kShift}}, u"a\U0001F600b", 3, 3, 1},
        KeyCase{"ShiftLeftShrinksAPairAtTheEnd", u"ab\U0001F600", 1,
                {{VK_RIGHT, kShift}, {VK_RIGHT, kShift}, {VK_LEFT, kShift}}, u"ab\U0001F600", 2, 1, 1},
        KeyCase{"CtrlShiftLeftSelectsAWordOfPairs", u"a \U0001F600\U0001F601", 6, {{VK_LEFT, kCtrl | kShift}},
                u"a \U0001F600\U0001F601", 2, 2, 4}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(TextBoxInputTest, UnhandledKeysTravelOnAndCharacterKeysAreConsumed) {
    ASSERT_TRUE(Make(u"abc", 1));
    // Keys a single-line box has no use for return S_FALSE so the window can pass them on.
    EXPECT_EQ(Answer(VK_UP), S_FALSE);
    EXPECT_EQ(Answer(VK_DOWN, kShift), S_FALSE);
    EXPECT_EQ(Answer(VK_TAB), S_FALSE);
    EXPECT_EQ(Answer(VK_ESCAPE), S_FALSE);
    EXPECT_EQ(Answer(0x58, kCtrl), S_FALSE);  // Ctrl+X goes on to the hot keys.
    EXPECT_EQ(Answer(0x58), S_OK);            // X: its character follows.
    EXPECT_EQ(Answer(VK_SPACE), S_OK);
    EXPECT_EQ(Answer(VK_LEFT), S_OK);
    // Once multi-line, Up is the box's own.
    box->SetMultiLine(true);
    EXPECT_EQ(Answer(VK_UP), S_OK);
    // Tab and carriage return characters pass on, while the backspace character is consumed.
    EXPECT_EQ(AnswerCharacter(u'\t'), S_FALSE);
    EXPECT_EQ(AnswerCharacter(u'\b'), S_OK);
    EXPECT_EQ(AnswerCharacter(u'\r'), S_FALSE);
}

// A validator that refuses every text.
class Refuser : public LNotificationClient {
public:
    // Marks the payload of a validation notification invalid; notifications whose payload is not
    // an LTextValidationParams are ignored.
    void Receive(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>& notification) override {
        if (auto* params = dynamic_cast<LTextValidationParams*>(const_cast<LRefCountedObject*>(notification->payload.Get()))) {
            params->valid = false;
        }
    }
};

TEST_F(TextBoxInputTest, EnterPassesOnAnAcceptedTextAndStopsARefusedOne) {
    ASSERT_TRUE(Make(u"abc", 1));
    // With no validator, Enter passes on.
    EXPECT_EQ(Answer(VK_RETURN), S_FALSE);
    const RCPtr<Refuser> refuser(new Refuser());
    // Registered on the box for NID_TEXTBOX_VALIDATING, the refuser makes validation fail, and
    // Enter is then consumed.
    refuser->RegisterNotification(ConstRCPtr<LNotificationDistributor>(box), NID_TEXTBOX_VALIDATING);
    EXPECT_EQ(Answer(VK_RETURN), S_OK);
}

TEST_F(TextBoxInputTest, TypingInsertsAtTheCaretAndReplacesTheSelection) {
    ASSERT_TRUE(Make(u"ac", 1));
    // "b" goes in at caret 1 and the caret moves past it to 2.
    Type(u"b");
    EXPECT_EQ(box->GetText(), u"abc");
    EXPECT_EQ(box->GetCaretPosition(), 2);
    box->SetSelection(0, 1);
    // X replaces the selected "ab", then Y goes in after it: "XYc" with the caret at 2.
    Type(u"XY");
    EXPECT_EQ(box->GetText(), u"XYc");
    EXPECT_EQ(box->GetCaretPosition(), 2);
    EXPECT_EQ(box->GetSelectionLength(), 0);
}

// allows true lets in only the listed characters and false keeps them out; an empty filter with
// allows true lets everything in.
struct FilterCase {
    const char16_t* filter;
    bool allows;
    const char16_t* typed;
    const char16_t* result;
};

class TextBoxFilter : public TextBoxInputTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(TextBoxFilter, TheFilterDecidesWhichCharactersGetIn) {
    const FilterCase& c = GetParam();
    ASSERT_TRUE(Make(u"", 0));
    box->SetCharacterFilter(WString(c.filter), c.allows);
    Type(c.typed);
    EXPECT_EQ(box->GetText(), c.result);
    // Refused characters leave no gap: the caret ends at the end of what got in.
    EXPECT_EQ(box->GetCaretPosition(), static_cast<int32_t>(box->GetTextLength()));
}

INSTANTIATE_TEST_SUITE_P(Filters, TextBoxFilter,
                         ::testing::Values(FilterCase{u"0123456789", true, u"1a2", u"12"},
                                           FilterCase{u"0123456789", false, u"a5b", u"ab"},
                                           FilterCase{u"", true, u"a5/", u"a5/"},
                                           FilterCase{u"/\\:*?\"<>|", false, u"a/b:c", u"abc"},
                                           FilterCase{u"", true, u"\x00e9\x3042", u"\x00e9\x3042"}));

TEST_F(TextBoxInputTest, TypingStopsAtTheMaximumLengthButMayReplaceASelection) {
    ASSERT_TRUE(Make(u"abc", 3));
    box->SetMaxLength(3);
    // At the limit the extra character is dropped and the caret stays at 3.
    Type(u"d");
    EXPECT_EQ(box->GetText(), u"abc");
    EXPECT_EQ(box->GetCaretPosition(), 3);
    box->SetSelection(1, 1);
    // Replacing the selected "b" keeps the length at 3, so it is allowed.
    Type(u"X");
    EXPECT_EQ(box->GetText(), u"aXc");
    EXPECT_EQ(box->GetCaretPosition(), 2);
}

// A character beyond the first plane arrives as two keys and goes in whole or not at all; a longer text is
// cut before a pair rather than through it.
TEST_F(TextBoxInputTest, TypingAndTheMaximumLengthKeepPairsWhole) {
    ASSERT_TRUE(Make(u"ab", 1));
    // The limit counts UTF-16 units.
    box->SetMaxLength(5);
    // The pair takes two units at caret 1: length 4, caret 1 + 2 = 3.
    Type(u"\U0001F600");
    EXPECT_EQ(box->GetText(), u"a\U0001F600b");
    EXPECT_EQ(box->GetCaretPosition(), 3);
    Type(u"\U0001F601");
    EXPECT_EQ(box->GetText(), u"a\U0001F600b") << "one unit of room is no room for a pair";
    // One unit of room still takes a single character: length 5.
    Type(u"c");
    EXPECT_EQ(box->GetText(), u"a\U0001F600cb");
    box->SetMaxLength(3);
    // Four units against a limit of 3: the text is cut to "ab" rather than through the pair.
    box->SetText(WString(u"ab\U0001F600"));
    EXPECT_EQ(box->GetText(), u"ab");
}

TEST_F(TextBoxInputTest, AReadOnlyBoxRefusesTypingAndDeletingButStillMovesTheCaret) {
    ASSERT_TRUE(Make(u"abc", 2));
    box->SetReadOnly(true);
    Type(u"x");
    // Deleting keys are refused as well.
    kit.Key(VK_BACK);
    kit.Key(VK_DELETE);
    EXPECT_EQ(box->GetText(), u"abc");
    kit.Key(VK_HOME);
    EXPECT_EQ(box->GetCaretPosition(), 0);
}

// ---- Mouse ----

TEST_F(TextBoxInputTest, APressPlacesTheCaretAndShiftPressExtends) {
    ASSERT_TRUE(Make(u"hello world", 0));
    // A plain click at character 3 places the caret there with nothing selected.
    kit.Click(CharacterPoint(3));
    EXPECT_EQ(box->GetCaretPosition(), 3);
    EXPECT_EQ(box->GetSelectionLength(), 0);
    kit.MoveTo(CharacterPoint(8));
    // The pointer is moved first so it is over the point; the shift press extends from the caret
    // at 3 to 8, giving start 3, length 5.
    ClickWith(CharacterPoint(8), KEYMOD_SHIFT);
    EXPECT_EQ(box->GetCaretPosition(), 8);
    EXPECT_EQ(box->GetSelectionStart(), 3);
    EXPECT_EQ(box->GetSelectionLength(), 5);
}

TEST_F(TextBoxInputTest, DraggingSelectsFromThePressToThePointer) {
    ASSERT_TRUE(Make(u"hello world", 0));
    kit.MoveTo(CharacterPoint(2));
    kit.Press(CharacterPoint(2));
    kit.MoveTo(CharacterPoint(5));
    // While held, the selection runs from the press at 2 to the pointer at 7: length 5.
    kit.MoveTo(CharacterPoint(7));
    EXPECT_EQ(box->GetSelectionStart(), 2);
    EXPECT_EQ(box->GetSelectionLength(), 5);
    // Back across the press point.
    kit.MoveTo(CharacterPoint(1));
    kit.Release(CharacterPoint(1));
    EXPECT_EQ(box->GetSelectionStart(), 1);
    EXPECT_EQ(box->GetSelectionLength(), 1);
    EXPECT_EQ(box->GetCaretPosition(), 1);
}

// at is the character position clicked, ctrl picks a Ctrl+click over a double click, and start and
// length are the expected word.
struct WordClickCase {
    int32_t at;
    bool ctrl;
    int32_t start;
    int32_t length;
};

class TextBoxWordClick : public TextBoxInputTest, public ::testing::WithParamInterface<WordClickCase> {};

// In "hello world": inside "world" (between 'w' and 'o'), just before 'w', and inside "hello".
TEST_P(TextBoxWordClick, DoubleClickOrCtrlClickSelectsAWord) {
    const WordClickCase& c = GetParam();
    ASSERT_TRUE(Make(u"hello world", 0));
    kit.MoveTo(CharacterPoint(c.at));
    if (c.ctrl) {
        ClickWith(CharacterPoint(c.at), KEYMOD_CTRL);
    } else {
        // A double click is sent as a plain click followed by a press marked as a double click.
        kit.Click(CharacterPoint(c.at));
        ClickWith(CharacterPoint(c.at), 0, true);
    }
    EXPECT_EQ(box->GetSelectionStart(), c.start);
    EXPECT_EQ(box->GetSelectionLength(), c.length);
}

// Position 6 gives "hello" (0, 5), not "world".
INSTANTIATE_TEST_SUITE_P(Words, TextBoxWordClick,
                         ::testing::Values(WordClickCase{7, false, 6, 5}, WordClickCase{7, true, 6, 5},
                                           WordClickCase{6, false, 0, 5}, WordClickCase{2, false, 0, 5}));

TEST_F(TextBoxInputTest, DraggingPastTheRightEdgeScrollsWhileTheButtonIsHeld) {
    // 60 pixels wide: the text area ends at x 56 (window 66).
    ASSERT_TRUE(Make(u"abcdefghijklmnopqrst", 0, 60));
    // 20 characters at 7 pixels make 140 pixels of text, far wider than the 60-pixel box, so there
    // is room to scroll.
    box->SetAutoScroll(false, true);
    kit.MoveTo(CharacterPoint(1));
    kit.Press(CharacterPoint(1));
    // Moving 70 pixels right of the press point leaves the pointer past the box's right edge,
    // which starts auto-scrolling while the button is held.
    kit.MoveTo({kit.services.cursor.x + 70, Testing::kBoxY + 10});
    EXPECT_TRUE(box->IsAutoScrolling(0));
    for (int i = 0; i < 40; ++i) {
        // Forty steps of 50 each let the scroll run to its limit, where it stops by itself.
        kit.Step(50);
    }
    // Scrolled to its limit: the end of the text is in view and selected up to.
    EXPECT_EQ(box->GetScrollOffset().x, box->GetTextScrollLimit(0));
    EXPECT_FALSE(box->IsAutoScrolling(0));
    EXPECT_EQ(box->GetSelectionStart(), 1);
    // The caret follows the scroll to the end of the text, 20, while the selection still starts at
    // the press point 1.
    EXPECT_EQ(box->GetCaretPosition(), 20);
    kit.Release({kit.services.cursor.x, Testing::kBoxY + 10});
    EXPECT_FALSE(box->IsAutoScrolling(0));
}

TEST_F(TextBoxInputTest, DraggingPastTheLeftEdgeScrollsBackToTheStart) {
    ASSERT_TRUE(Make(u"abcdefghijklmnopqrst", 0, 60));
    box->SetAutoScroll(false, true);
    // End scrolls the view to show the end of the text, so the offset is above zero.
    kit.Key(VK_END);
    ASSERT_GT(box->GetScrollOffset().x, 0.0);
    const PointL inside{Testing::kBoxX + 50, Testing::kBoxY + 10};
    kit.MoveTo(inside);
    kit.Press(inside);
    // kBoxX + 2 is inside the box but left of the text inset, so dragging there scrolls back at a
    // negative speed.
    kit.MoveTo({Testing::kBoxX + 2, Testing::kBoxY + 10});
    EXPECT_TRUE(box->IsAutoScrolling(0));
    EXPECT_LT(box->GetAutoScrollSpeed(0), 0.0);
    for (int i = 0; i < 40; ++i) {
        kit.Step(50);
    }
    // At the start the scroll stops at offset 0, and the caret and selection start reach 0.
    EXPECT_EQ(box->GetScrollOffset().x, 0.0);
    EXPECT_FALSE(box->IsAutoScrolling(0));
    EXPECT_EQ(box->GetCaretPosition(), 0);
    EXPECT_EQ(box->GetSelectionStart(), 0);
    kit.Release({Testing::kBoxX + 2, Testing::kBoxY + 10});
}

}  // namespace
}  // namespace Orvo

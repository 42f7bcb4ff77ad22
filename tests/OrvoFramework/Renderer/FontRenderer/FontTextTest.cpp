#include "Renderer/FontRenderer/FontText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FakeFrameworkApp.h"
#include "support/RecordingRenderer.h"

namespace Orvo {
namespace {

using Lines = std::vector<std::u16string>;

// Measures every text as one given rectangle, for measurements the recording renderer never makes.
class FixedMeasureRenderer : public RecordingRenderer {
public:
    // Ignores the text and the font and returns whatever the test stored in measured.
    RectF MeasureText(const WString&, const ConstRCPtr<LFont>&) override { return measured; }
    RectF measured;
};

Lines ToLines(const StringArray& array) {
    Lines lines;
    for (int32_t i = 0; i < array.GetCount(); ++i) {
        // Copies each entry into a std::u16string, so whole line lists compare with EXPECT_EQ and
        // print on failure.
        lines.emplace_back(array[static_cast<uint32_t>(i)].View());
    }
    return lines;
}

// Every character is 7 px wide and a line is 14 px high (the recording renderer's measure).
class FontTextTest : public ::testing::Test {
protected:
    // Layouts and fonts both measure with the application's measurement renderer.
    void SetUp() override { m_app.SetMeasurementRenderer(m_renderer); }

    // Every layout shares the fixture font, and wrapping is off unless asked for.
    RCPtr<LFontText> MakeText(const char16_t* text, bool wrap = false) {
        RCPtr<LFontText> layout(new LFontText(WString(text), m_font));
        layout->SetWrap(wrap);
        return layout;
    }

    // From here on, every text measures as that rectangle.
    void MeasureEveryTextAs(const RectF& rect) {
        m_fixed->measured = rect;
        // Only measurements made after this call use the fixed rectangle.
        m_app.SetMeasurementRenderer(m_fixed);
    }

    Lines Wrap(const char16_t* text, int32_t width) {
        StringArray lines;
        // The recording renderer is passed in directly, so these wraps always measure 7 px a
        // character, whatever renderer the app holds.
        MakeText(text)->WrapLines(m_renderer.GetRaw(), width, lines);
        return ToLines(lines);
    }

    Testing::FakeFrameworkApp m_app;
    RCPtr<RecordingRenderer> m_renderer{new RecordingRenderer};
    RCPtr<FixedMeasureRenderer> m_fixed{new FixedMeasureRenderer};
    // A face that no other test uses, shared by every layout this fixture makes.
    RCPtr<LFont> m_font = LFont::Create(WString(u"FontTextTestFace"), 10.0f, 0);
};

// One row of the wrap table: a name that becomes the test name, the text, the box width in pixels,
// and the lines expected.
struct WrapCase {
    const char* name;
    const char16_t* text;
    int32_t width;
    Lines lines;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const WrapCase& wrapCase, std::ostream* out) { *out << wrapCase.name; }

class FontTextWrapping : public FontTextTest, public ::testing::WithParamInterface<WrapCase> {};

// A run fits only while it is strictly narrower than the width: at 28 px, "abc" (21) fits but
// "abcd" (28) does not. In "abc(def" at 35 px, four characters fit (28 px), and the opening
// bracket is moved down to start the next line. In "a(bcdef", the bracket is not at the cut, so
// the line is cut after four characters.
TEST_P(FontTextWrapping, BreaksLinesWhereTheyStopFitting) {
    EXPECT_EQ(Wrap(GetParam().text, GetParam().width), GetParam().lines);
}

// A width that holds no character (5, 0 or -20) still takes one character a line, so wrapping
// always moves forward. A lone "(" that fits at 10 px still goes on the next line by itself.
INSTANTIATE_TEST_SUITE_P(
    Table, FontTextWrapping,
    ::testing::Values(
        WrapCase{"WideEnoughKeepsParagraphs", u"one two\n\nthree", 1000, {u"one two", u"", u"three"}},
        // Only "one two t" fits (63 px of 70).
        WrapCase{"SpaceStaysOnTheLineItEnds", u"one two three", 70, {u"one two ", u"three"}},
        WrapCase{"HyphenStaysOnTheLineItEnds", u"well-known", 56, {u"well-", u"known"}},
        WrapCase{"LongWordIsCutWhereItStopsFitting", u"abcdefghij", 30, {u"abcd", u"efgh", u"ij"}},
        WrapCase{"TextExactlyAsWideAsTheBoxDoesNotFit", u"abcd", 28, {u"abc", u"d"}},
        WrapCase{"OpeningParenthesisMovesToTheNextLine", u"abc(def", 35, {u"abc", u"(def"}},
        WrapCase{"OpeningSquareBracketMovesToTheNextLine", u"abc[def", 35, {u"abc", u"[def"}},
        WrapCase{"OpeningCurlyBracketMovesToTheNextLine", u"abc{def", 35, {u"abc", u"{def"}},
        WrapCase{"FullwidthParenthesisMovesToTheNextLine", u"abc\uFF08def", 35, {u"abc", u"\uFF08def"}},
        WrapCase{"ClosingBracketStaysAtTheEnd", u"abc)def", 35, {u"abc)", u"def"}},
        WrapCase{"BracketInsideTheLineStays", u"a(bcdef", 35, {u"a(bc", u"def"}},
        // Only "one  " fits: its spaces stay, the third starts the next line and is dropped.
        WrapCase{"SpacesBeyondTheBreakAreDropped", u"one   two", 40, {u"one  ", u"two"}},
        WrapCase{"TrailingSpacesThatDoNotFitFormALine", u"ab   ", 30, {u"ab  ", u" "}},
        WrapCase{"TabIsNoBreakButIsSkippedAfterOne", u"ab \tcdef", 35, {u"ab ", u"cdef"}},
        WrapCase{"EveryParagraphWrapsOnItsOwn", u"one two\nthree four", 49, {u"one ", u"two", u"three ", u"four"}},
        WrapCase{"EmptyParagraphsAndTrailingFeedGiveEmptyLines", u"a\n\nb\n", 100, {u"a", u"", u"b", u""}},
        WrapCase{"EmptyTextIsOneEmptyLine", u"", 100, {u""}},
        // Not even the first character fits: each line still takes one, so wrapping ends.
        WrapCase{"NothingFitsStillOneCharacterALine", u"abc", 5, {u"a", u"b", u"c"}},
        WrapCase{"ZeroWidthStillOneCharacterALine", u"ab", 0, {u"a", u"b"}},
        WrapCase{"NegativeWidthStillOneCharacterALine", u"ab", -20, {u"a", u"b"}},
        WrapCase{"LoneFittingBracketStillMovesOn", u"(abc", 10, {u"(", u"a", u"b", u"c"}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

struct BreakCase {
    const char* name;
    char16_t character;
    bool breaks;
};

void PrintTo(const BreakCase& breakCase, std::ostream* out) { *out << breakCase.name; }

class FontTextBreakCharacters : public FontTextTest, public ::testing::WithParamInterface<BreakCase> {};

// "abXcdef" at 35 px fits "abXc": a break character X ends the line after itself, any other character
// leaves the hard cut after the last fitting character.
TEST_P(FontTextBreakCharacters, EndTheLineAfterThemselves) {
    // Builds "ab", then the character under test, then "cdef".
    const std::u16string text = std::u16string(u"ab") + GetParam().character + u"cdef";
    // At 35 px four characters fit (28 px). A break character ends the line just after itself at
    // three characters, and any other character gives the hard cut at four.
    const std::u16string first = GetParam().breaks ? text.substr(0, 3) : text.substr(0, 4);
    EXPECT_EQ(Wrap(text.c_str(), 35).front(), first);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FontTextBreakCharacters,
    ::testing::Values(BreakCase{"Space", u' ', true}, BreakCase{"FigureDash", u'\u2012', true},
                      BreakCase{"EnDash", u'\u2013', true}, BreakCase{"EmDash", u'\u2014', true},
                      BreakCase{"TwoEmDash", u'\u2E3A', true}, BreakCase{"ThreeEmDash", u'\u2E3B', true},
                      BreakCase{"HyphenMinus", u'-', true}, BreakCase{"Hyphen", u'\u2010', true},
                      BreakCase{"SmallHyphenMinus", u'\uFE63', true},
                      BreakCase{"FullwidthExclamation", u'\uFF01', true},
                      BreakCase{"FullwidthComma", u'\uFF0C', true}, BreakCase{"FullwidthAt", u'\uFF20', true},
                      BreakCase{"FullwidthRightSquareBracket", u'\uFF3D', true},
                      BreakCase{"FullwidthGrave", u'\uFF40', true}, BreakCase{"FullwidthTilde", u'\uFF5E', true},
                      BreakCase{"FullwidthRightWhiteParenthesis", u'\uFF60', true},
                      BreakCase{"Tab", u'\t', false}, BreakCase{"CarriageReturn", u'\r', false},
                      BreakCase{"Slash", u'/', false}, BreakCase{"FullwidthCapitalA", u'\uFF21', false},
                      BreakCase{"FullwidthSmallA", u'\uFF41', false},
                      BreakCase{"IdeographicFullStop", u'\u3002', false}),
    [](const ::testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

TEST_F(FontTextTest, BreakCharacterListHoldsFiftyThreeUnitsInItsOrder) {
    const Array<char16_t>& list = LFontText::GetBreakCharacters();
    // Only the count and six positions are pinned. Adding or reordering entries shifts them and
    // fails this test.
    ASSERT_EQ(list.GetCount(), 53);
    EXPECT_EQ(list[0], u' ');
    EXPECT_EQ(list[8], u'\uFE63');
    EXPECT_EQ(list[9], u'\uFF01');
    EXPECT_EQ(list[40], u'\uFF20');
    EXPECT_EQ(list[41], u'\uFF3B');
    EXPECT_EQ(list[52], u'\uFF60');
}

TEST_F(FontTextTest, FindLineBreakCountsTheCharactersOfTheFirstLine) {
    RCPtr<LFontText> layout = MakeText(u"");
    // At 70 px "one two " is 8 characters (56 px), and the "t" after it would still fit, but the
    // line breaks after the space. At 92 px all 13 characters (91 px) fit.
    EXPECT_EQ(layout->FindLineBreak(m_renderer.GetRaw(), 70, WString(u"one two three")), 8u);
    EXPECT_EQ(layout->FindLineBreak(m_renderer.GetRaw(), 92, WString(u"one two three")), 13u);
    // 0 means nothing fits at all, or only an opening bracket fits and moves on.
    EXPECT_EQ(layout->FindLineBreak(m_renderer.GetRaw(), 5, WString(u"abc")), 0u);
    EXPECT_EQ(layout->FindLineBreak(m_renderer.GetRaw(), 10, WString(u"(abc")), 0u);
}

TEST_F(FontTextTest, LayoutSplitsAtLineFeedsWithoutWrap) {
    RCPtr<LFontText> layout = MakeText(u"a\n\nb");
    // Without wrap the box width is ignored, and lines split only at line feeds.
    layout->SetBoxSize(10, 10);  // narrower than the text, which matters only with wrap
    EXPECT_EQ(layout->UpdateLayout(), 3u);
    EXPECT_EQ(ToLines(layout->GetLines()), (Lines{u"a", u"", u"b"}));
    // Three lines, the empty one included, each 14 px high.
    EXPECT_EQ(layout->GetTextHeight(10), 3 * RecordingRenderer::kLineHeight);
}

TEST_F(FontTextTest, EmptyTextIsOneLineHigh) {
    RCPtr<LFontText> layout = MakeText(u"", true);
    // Empty text still lays out as one line, so it has one line's height.
    EXPECT_EQ(layout->UpdateLayout(), 1u);
    EXPECT_EQ(layout->GetTextHeight(100), RecordingRenderer::kLineHeight);
}

TEST_F(FontTextTest, TextHeightWrapsAtTheGivenWidthAndLeavesTheKeptLinesAlone) {
    RCPtr<LFontText> layout = MakeText(u"one two three", true);
    EXPECT_EQ(layout->GetTextHeight(70), 2 * RecordingRenderer::kLineHeight);
    EXPECT_EQ(layout->GetTextHeight(1000), RecordingRenderer::kLineHeight);
    // 13 characters a line each would be 13 lines. The two spaces that would start a line are
    // dropped, leaving 11.
    EXPECT_EQ(layout->GetTextHeight(5), 11 * RecordingRenderer::kLineHeight);  // one letter a line
    // GetTextHeight wraps only to measure and stores no lines.
    EXPECT_EQ(layout->GetLines().GetCount(), 0);
    layout->SetFont(nullptr);
    // With no font, both the height and the widest line come out as 0.
    EXPECT_EQ(layout->GetTextHeight(70), 0);
    EXPECT_EQ(layout->GetWidestLineWidth(), 0);
}

TEST_F(FontTextTest, LayoutWrapsAtTheBoxWidth) {
    RCPtr<LFontText> layout = MakeText(u"one two three", true);
    layout->SetBoxSize(70, 100);
    EXPECT_EQ(layout->UpdateLayout(), 2u);
    EXPECT_EQ(ToLines(layout->GetLines()), (Lines{u"one two ", u"three"}));
    // Trailing spaces are measured with their line.
    EXPECT_EQ(layout->GetLineRects()[0].width, 56.0f);
}

// Horizontal and vertical factors, then the x and y expected for each of the two lines.
struct AlignmentCase {
    const char* name;
    float horizontal;
    float vertical;
    float x[2];
    float y[2];
};

void PrintTo(const AlignmentCase& alignment, std::ostream* out) { *out << alignment.name; }

class FontTextAlignment : public FontTextTest, public ::testing::WithParamInterface<AlignmentCase> {};

// Lines "abc" (21 px) and "abcdef" (42 px) in a box of 100 by 50: the free width of each line and the free
// height of the block (50 - 28) are shared out by the factors.
TEST_P(FontTextAlignment, PlacesEachLineByItsFreeWidthAndTheBlockByItsFreeHeight) {
    // x = (100 - line width) * horizontal: 79 * h for the first line and 58 * h for the second. y
    // = (50 - 28) * vertical, plus 14 for the second line. For 0.5 that gives x 39.5 and 29, and y
    // 11 and 25.
    RCPtr<LFontText> layout = MakeText(u"abc\nabcdef");
    layout->SetBoxSize(100, 50);
    layout->SetAlignment(GetParam().horizontal, GetParam().vertical);
    ASSERT_EQ(layout->UpdateLayout(), 2u);
    for (uint32_t i = 0; i < 2; ++i) {
        const RectF& rect = layout->GetLineRects()[i];
        EXPECT_FLOAT_EQ(rect.x, GetParam().x[i]) << "line " << i;
        EXPECT_FLOAT_EQ(rect.y, GetParam().y[i]) << "line " << i;
        EXPECT_FLOAT_EQ(rect.width, 21.0f * (i + 1)) << "line " << i;
        EXPECT_FLOAT_EQ(rect.height, 14.0f) << "line " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FontTextAlignment,
    ::testing::Values(AlignmentCase{"LeftTop", 0.0f, 0.0f, {0.0f, 0.0f}, {0.0f, 14.0f}},
                      AlignmentCase{"CentreMiddle", 0.5f, 0.5f, {39.5f, 29.0f}, {11.0f, 25.0f}},
                      AlignmentCase{"RightBottom", 1.0f, 1.0f, {79.0f, 58.0f}, {22.0f, 36.0f}},
                      AlignmentCase{"QuarterFromLeft", 0.25f, 0.0f, {19.75f, 14.5f}, {0.0f, 14.0f}}),
    [](const ::testing::TestParamInfo<AlignmentCase>& info) { return std::string(info.param.name); });

TEST_F(FontTextTest, BlockTallerThanTheBoxStartsAboveIt) {
    RCPtr<LFontText> layout = MakeText(u"a\nb\nc");
    layout->SetBoxSize(50, 20);
    layout->SetAlignment(0.0f, 1.0f);
    layout->UpdateLayout();
    // The block is 42 px in a 20 px box, so the free height is -22. Bottom alignment puts the
    // first line at -22 and the third at -22 + 28 = 6.
    EXPECT_FLOAT_EQ(layout->GetLineRects()[0].y, -22.0f);
    EXPECT_FLOAT_EQ(layout->GetLineRects()[2].y, 6.0f);
}

TEST_F(FontTextTest, SettersForgetOnlyWhatTheyMakeStale) {
    RCPtr<LFontText> layout = MakeText(u"one two three", true);
    layout->SetBoxSize(70, 50);
    layout->UpdateLayout();
    layout->SetAlignment(1.0f, 0.0f);
    EXPECT_EQ(layout->GetLines().GetCount(), 2);
    // Alignment moves lines but does not rewrap, so the lines stay and only the rectangles are
    // dropped.
    EXPECT_EQ(layout->GetLineRects().GetCount(), 0);
    layout->UpdateLayout();
    // Right-aligned "three" is 35 px in a 70 px box, so it starts at 35.
    EXPECT_FLOAT_EQ(layout->GetLineRects()[1].x, 35.0f);

    layout->SetBoxSize(1000, 50);
    // The width decides the wrapping, so changing the box drops the lines themselves.
    EXPECT_EQ(layout->GetLines().GetCount(), 0);
    EXPECT_EQ(layout->UpdateLayout(), 1u);
    layout->SetText(WString(u"one\ntwo"));
    EXPECT_EQ(layout->UpdateLayout(), 2u);
    layout->SetWrap(false);
    // Changing the wrap drops the rectangles, which are rebuilt by the next UpdateLayout.
    EXPECT_EQ(layout->GetLineRects().GetCount(), 0);
}

TEST_F(FontTextTest, UnknownLineHeightCountsAsNoHeight) {
    m_app.SetMeasurementRenderer(nullptr);  // nothing can tell this font's metrics
    RCPtr<LFont> unmeasured = LFont::Create(WString(u"FontTextUnmeasuredFace"), 10.0f, 0);
    // With no measurement renderer the font cannot tell its line height and reports -1.
    ASSERT_EQ(unmeasured->GetLineHeight(), -1);
    RCPtr<LFontText> layout(new LFontText(WString(u"a\nb\nc"), unmeasured));
    layout->SetBoxSize(100, 50);
    layout->SetAlignment(0.0f, 1.0f);
    ASSERT_EQ(layout->UpdateLayout(), 3u);
    for (uint32_t i = 0; i < 3; ++i) {
        // The line height counts as 0, so the block has no height. Bottom alignment puts every
        // line at the box's bottom edge, y = 50.
        EXPECT_FLOAT_EQ(layout->GetLineRects()[i].y, 50.0f) << "line " << i;
    }
    EXPECT_EQ(layout->GetTextHeight(100), 0);
}

TEST_F(FontTextTest, MeasuredLeftEdgeIsFoldedIntoTheWidth) {
    MeasureEveryTextAs(RectF{3.0f, 0.0f, 21.0f, 14.0f});
    RCPtr<LFontText> layout = MakeText(u"abc");
    layout->SetBoxSize(100, 50);
    layout->SetAlignment(1.0f, 0.0f);
    layout->UpdateLayout();
    EXPECT_FLOAT_EQ(layout->GetLineRects()[0].x, 76.0f);
    // The measured left edge of 3 is added to the width of 21, giving 24, and right alignment
    // places the line at 100 - 24 = 76.
    EXPECT_FLOAT_EQ(layout->GetLineRects()[0].width, 24.0f);
    EXPECT_EQ(layout->GetWidestLineWidth(), 24);
}

TEST_F(FontTextTest, WidestLineWidthRoundsUpFromAHundredthOfAPixel) {
    RCPtr<LFontText> layout = MakeText(u"any text");
    const struct {
        float width;
        int32_t expected;
    } cases[] = {{40.5f, 41}, {40.0f, 40}, {40.005f, 40}, {40.02f, 41}, {0.0f, 0}};
    for (const auto& item : cases) {
        MeasureEveryTextAs(RectF{0.0f, 0.0f, item.width, 14.0f});
        EXPECT_EQ(layout->GetWidestLineWidth(), item.expected) << item.width;
    }
}

TEST_F(FontTextTest, WidestLineWidthIsThatOfTheWidestParagraphWhateverTheWrap) {
    RCPtr<LFontText> layout = MakeText(u"ab\nabcdef\nabc", true);
    layout->SetBoxSize(10, 10);
    // Measured per paragraph without wrapping: "abcdef" is 42 px, even though the 10 px box would
    // wrap it.
    EXPECT_EQ(layout->GetWidestLineWidth(), 42);
}

TEST_F(FontTextTest, ExtentIsTheUnionOfTheOriginAndTheLines) {
    MeasureEveryTextAs(RectF{0.0f, 0.0f, 20.0f, 12.0f});
    RCPtr<LFontText> layout = MakeText(u"line");
    layout->SetBoxSize(40, 24);
    // The line is measured 20 by 12. The block height uses the font's 14 px line, so x = (40 - 20)
    // * 0.5 = 10, y = (24 - 14) * 0.5 = 5, and the extent is 10 + 20 = 30 by 5 + 12 = 17.
    layout->SetAlignment(0.5f, 0.5f);  // the line at x 10, y 5
    const Pair<int32_t, int32_t> extent = layout->GetTextExtent();
    EXPECT_EQ(extent.first, 30);
    EXPECT_EQ(extent.second, 17);

    // A line wider than its box reaches left of the origin: the extent spans both sides.
    RCPtr<LFontText> wide = MakeText(u"abcdef");
    m_app.SetMeasurementRenderer(m_renderer);
    wide->SetBoxSize(10, 14);
    wide->SetAlignment(1.0f, 0.0f);
    // The 42 px line, right-aligned in a 10 px box, starts at -32, and the extent runs from -32 to
    // 10, which is 42.
    EXPECT_EQ(wide->GetTextExtent().first, 42);
}

TEST_F(FontTextTest, ExtentIsHeldToTheRangeOfWholeFloatPixels) {
    MeasureEveryTextAs(RectF{0.0f, 0.0f, 1.0e12f, 14.0f});
    RCPtr<LFontText> layout = MakeText(u"huge");
    // The 1.0e12 px width is held to 8388608, which is 2 to the 23rd.
    EXPECT_EQ(layout->GetTextExtent().first, 8388608);
}

}  // namespace
}  // namespace Orvo

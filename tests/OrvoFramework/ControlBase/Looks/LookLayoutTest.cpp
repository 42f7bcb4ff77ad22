// Laying a look out: client rectangle, docked parts, text box and text placement, and what the setters
// keep or invalidate.
#include <gtest/gtest.h>

#include "OrvoFramework/ControlBase/LookFixture.h"

namespace Orvo {
namespace {

using namespace LookTesting;

class LookLayoutTest : public LookFixture {};

// One row of the client-rectangle table: the client part's offsets from each edge of a 100 by 40
// look, the scale applied to them, and the rectangle expected as x, y, width, height.
struct ClientCase {
    const char* name;
    int32_t left, top, right, bottom;
    float scale;
    RectL expected;
};

class LookClientRect : public LookLayoutTest, public ::testing::WithParamInterface<ClientCase> {};

// Scale is set before size, so the single SetSize lays the look out with scaled offsets. The child
// clip rectangle must equal the client rectangle, and no stencil is made.
TEST_P(LookClientRect, LiesBetweenTheScaledOffsetsWithinTheLook) {
    const ClientCase& c = GetParam();
    RCPtr<LLook> look(LLook::Create(Entry(ClientDocked(ColorPart(0xFF00FF00u, 4, 4), c.left, c.top, c.right, c.bottom)),
                                    false));
    look->SetScale(c.scale);
    look->SetSize(100, 40);
    EXPECT_EQ(look->GetClientRect(), c.expected);
    EXPECT_EQ(look->GetChildClipRect(), c.expected);
    EXPECT_FALSE(look->GetChildStencil());
}

// Worked rows: an inset of 2, 3, -4, -5 gives x 2, y 3, width 100 - 2 - 4 = 94 and height 40 - 3 -
// 5 = 32. At scale 1.5 the offsets 3 and -3 become 4.5 and -4.5, truncated to 4 and -4, so width
// is 100 - 4 - 4 = 92. Edges are held inside the look, so a left of 150 puts x at 100 with no
// width left.
INSTANTIATE_TEST_SUITE_P(
    Table, LookClientRect,
    ::testing::Values(ClientCase{"NegativeRightMovesTheRightEdgeIn", 0, 0, -8, 0, 1.0f, {0, 0, 92, 40}},
                      ClientCase{"PositiveRightIsHeldToTheLook", 0, 0, 8, 0, 1.0f, {0, 0, 100, 40}},
                      ClientCase{"LeftPastTheLookLeavesNoWidth", 150, 0, 0, 0, 1.0f, {100, 0, 0, 40}},
                      ClientCase{"InsetOnAllSides", 2, 3, -4, -5, 1.0f, {2, 3, 94, 32}},
                      ClientCase{"ScaledOffsetsTruncateTowardZero", 3, 0, -3, -3, 1.5f, {4, 0, 92, 36}},
                      ClientCase{"NegativeLeftIsHeldAtZero", -5, -5, 0, 0, 1.0f, {0, 0, 100, 40}}),
    [](const auto& info) { return info.param.name; });

// One docked-part row: its edge flags and offsets, the part's own size, the look's size, and the
// rectangle expected as x, y, width, height.
struct DockCase {
    const char* name;
    int32_t flags;
    int32_t left, top, right, bottom;
    int32_t partWidth, partHeight;
    int32_t lookWidth, lookHeight;
    RectL expected;
};

class LookDockedPart : public LookLayoutTest, public ::testing::WithParamInterface<DockCase> {};

// The docked part is the only non-client part. Besides its rectangle, the part drawn for it must
// be the drawable made from the docked part's own descriptor.
TEST_P(LookDockedPart, IsPlacedByItsEdgesAndCentredOnAFreeAxis) {
    const DockCase& c = GetParam();
    const RCPtr<LDockedPart> docked =
        Docked(ColorPart(0xFF0000FFu, c.partWidth, c.partHeight), c.flags, c.left, c.top, c.right, c.bottom);
    RCPtr<LLook> look = MakeLook(Entry(ClientDocked(ColorPart(0xFF00FF00u, 4, 4)), NonClient({docked})), c.lookWidth,
                                 c.lookHeight);
    ASSERT_EQ(look->GetNonClientRects().GetCount(), 1);
    EXPECT_EQ(look->GetNonClientRects()[0], c.expected);
    ASSERT_TRUE(look->GetNonClientParts()[0]);
    EXPECT_EQ(look->GetNonClientParts()[0].Get(), docked->GetVisualPart()->GetVisualPart().Get());
}

INSTANTIATE_TEST_SUITE_P(
    Table, LookDockedPart,
    ::testing::Values(
        DockCase{"LeftRightBottomSpansAlongTheBottom", 13, 0, 0, 0, 0, 5, 1, 100, 40, {0, 39, 100, 1}},
        DockCase{"LeftOnlyIsCentredVertically", 1, 0, 0, 0, 0, 20, 20, 100, 40, {0, 10, 20, 20}},
        DockCase{"NoEdgesIsCentredOnBothAxes", 0, 0, 0, 0, 0, 10, 10, 101, 41, {45, 15, 10, 10}},
        DockCase{"RightTopKeepsItsSizeFromTheCorner", 6, 0, 2, -3, 0, 8, 6, 100, 40, {89, 2, 8, 6}},
        DockCase{"AllEdgesSpanBetweenTheOffsets", 15, 1, 2, -3, -4, 1, 1, 100, 40, {1, 2, 96, 34}},
        DockCase{"OffsetsMayPushPastTheLook", 9, -5, 0, 0, 6, 10, 2, 100, 40, {-5, 44, 10, 2}}),
    [](const auto& info) { return info.param.name; });

TEST_F(LookLayoutTest, DockedSizeOfItsOwnBeatsThePartsAndIsScaled) {
    DockingRecord record;
    record.flags = DOCK_LEFT | DOCK_TOP;
    record.hasWidth = true;
    record.width = 20;
    record.hasHeight = true;
    record.height = 3;
    const RCPtr<LDockedPart> docked = LDockedPart::Create(ColorPart(0xFF0000FFu, 7, 7), record);
    RCPtr<LLook> look(LLook::Create(Entry(ClientDocked(ColorPart(0xFF00FF00u, 4, 4)), NonClient({docked})), false));
    look->SetScale(1.5f);
    look->SetSize(100, 40);
    EXPECT_EQ(look->GetNonClientRects()[0], (RectL{0, 0, 30, 4}));
}

// Before the first SetSize the look has zero width, an empty client rectangle, and one non-client
// slot that holds no part yet. Sizing creates the part, and with every edge docked and no offsets
// it fills the whole 50 by 20.
TEST_F(LookLayoutTest, LookIsNotLaidOutBeforeItsFirstSize) {
    const RCPtr<LDockedPart> docked = Docked(ColorPart(0xFF0000FFu, 7, 7), DOCK_ALL);
    RCPtr<LLook> look(LLook::Create(Entry(ClientDocked(ColorPart(0xFF00FF00u, 4, 4)), NonClient({docked})), false));
    EXPECT_EQ(look->GetWidth(), 0);
    EXPECT_EQ(look->GetClientRect(), (RectL{}));
    ASSERT_EQ(look->GetNonClientParts().GetCount(), 1);
    EXPECT_FALSE(look->GetNonClientParts()[0]);
    EXPECT_EQ(look->SetSize(50, 20), 1);
    EXPECT_TRUE(look->GetNonClientParts()[0]);
    EXPECT_EQ(look->GetNonClientRects()[0], (RectL{0, 0, 50, 20}));
}

// Offsets are kept unscaled, so raising the scale to 2 re-lays the look with a left inset of 20
// and a width of 100 - 20 = 80. The width given to SetSize stays 100.
TEST_F(LookLayoutTest, ScaleChangeReLaysTheLookOut) {
    RCPtr<LLook> look = MakeLook(Entry(ClientDocked(ColorPart(0xFF00FF00u, 4, 4), 10, 0, 0, 0)), 100, 40);
    EXPECT_EQ(look->SetScale(1.0f), 1);
    EXPECT_EQ(look->SetScale(2.0f), 0);
    EXPECT_EQ(look->GetClientRect(), (RectL{20, 0, 80, 40}));
    EXPECT_EQ(look->GetWidth(), 100);
}

// One text row: the text box's absolute offsets, its alignments, the scale, the look size, the
// label, the expected box origin and box size, and the first-line point. In the centred row the
// box is 100 - 4 - 4 = 92 wide and "Hello" is 35 wide, so the line starts at (92 - 35) / 2 = 28.5,
// given as 29, and (40 - 14) / 2 = 13 down. At scale 1.5 the offsets 22, 2 and -8 become 33, 3 and
// -12, leaving a 200 - 33 - 12 = 155 by 37 box. A 14-high line centred in a 10-high box starts at
// -2.
struct TextCase {
    const char* name;
    int32_t leftAbs, topAbs, rightAbs, bottomAbs;
    float xAlignment, yAlignment;
    float scale;
    int32_t lookWidth, lookHeight;
    const char16_t* text;
    PointL origin;
    int32_t boxWidth, boxHeight;
    PointL firstLine;  // where the first line is drawn, relative to the text box
};

class LookTextPlacement : public LookLayoutTest, public ::testing::WithParamInterface<TextCase> {};

// Scale and size are set before font and text, so the box is known when the text block is filled.
// The draw record must carry the look's text origin as doubles, apart from the line's own point.
TEST_P(LookTextPlacement, PutsTheBoxAndAlignsTheLinesInIt) {
    const TextCase& c = GetParam();
    const RCPtr<LLookTextDescriptor> text =
        TextBox(ColorPart(0xFF000000u, 1, 1), c.leftAbs, c.topAbs, c.rightAbs, c.bottomAbs, c.xAlignment, c.yAlignment);
    RCPtr<LLook> look(LLook::Create(Entry(ClientDocked(ColorPart(0xFF00FF00u, 4, 4)), nullptr, text), false));
    look->SetScale(c.scale);
    look->SetSize(c.lookWidth, c.lookHeight);
    look->SetFont(m_font);
    look->SetText(WString(c.text));
    EXPECT_EQ(look->GetTextOrigin(), c.origin);
    EXPECT_EQ(look->GetTextBlock()->GetBoxWidth(), c.boxWidth);
    EXPECT_EQ(look->GetTextBlock()->GetBoxHeight(), c.boxHeight);

    m_renderer->ClearRecords();
    EXPECT_EQ(look->DrawLabelText(Renderer(), m_repaint, {0, 0}), 0);
    const auto drawn = m_renderer->RecordsOf(RecordingRenderer::Op::DrawText);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0].point, c.firstLine);
    EXPECT_EQ(drawn[0].origin, (PointD{static_cast<double>(c.origin.x), static_cast<double>(c.origin.y)}));
}

// Every character is 7 px wide, every line 14 px high.
INSTANTIATE_TEST_SUITE_P(
    Table, LookTextPlacement,
    ::testing::Values(
        TextCase{"LeftTop", 22, 0, -8, 0, 0.0f, 0.0f, 1.0f, 200, 40, u"abc", {22, 0}, 170, 40, {0, 0}},
        TextCase{"Centred", 4, 0, -4, 0, 0.5f, 0.5f, 1.0f, 100, 40, u"Hello", {4, 0}, 92, 40, {29, 13}},
        TextCase{"RightBottom", 0, 2, 0, -2, 1.0f, 1.0f, 1.0f, 100, 40, u"ab", {0, 2}, 100, 36, {86, 22}},
        TextCase{"ScaledAbsoluteOffsets", 22, 2, -8, 0, 0.0f, 0.0f, 1.5f, 200, 40, u"a", {33, 3}, 155, 37, {0, 0}},
        TextCase{"TallerThanTheBoxStartsAbove", 0, 0, 0, 0, 0.0f, 0.5f, 1.0f, 50, 10, u"a", {0, 0}, 50, 10, {0, -2}}),
    [](const auto& info) { return info.param.name; });

// Each edge is a fraction of the given size plus a scaled absolute offset. Left is 0.25 * 200 + 2
// * 2 = 54 and right is 0.75 * 200 - 4 = 146, so the width is 92. Top is 0 + 2 = 2 and bottom is
// 50 - 2 = 48, so the height is 46. The relative size is the difference of the fractions: 0.5 and
// 1.
TEST_F(LookLayoutTest, TextRectAndRelativeSizeFollowTheDescriptor) {
    TextLayoutRecord record;
    record.leftRel = 0.25f;
    record.leftAbs = 2;
    record.rightRel = 0.75f;
    record.rightAbs = -2;
    record.topRel = 0.0f;
    record.topAbs = 1;
    record.bottomRel = 1.0f;
    record.bottomAbs = -1;
    const RCPtr<LLookTextDescriptor> text(new LLookTextDescriptor(record, ColorPart(0xFF000000u, 1, 1), nullptr));
    RCPtr<LLook> look = MakeLook(Entry(ClientDocked(ColorPart(0xFF00FF00u, 4, 4)), nullptr, text), 10, 10);
    look->SetScale(2.0f);
    EXPECT_EQ(look->GetTextRect(200.0f, 50.0f), (RectF{54.0f, 2.0f, 92.0f, 46.0f}));
    EXPECT_EQ(look->GetTextRelativeSize(), (PointF{0.5f, 1.0f}));
}

// With one laid-out line, a count of 1 shows the lines were kept and 0 shows they were cleared.
// Repeating the size, the text, or a font of the same face and size keeps them. New text, a new
// font size, dropping the font or a narrower box clears them. UpdateLayout runs between steps so
// each clear is seen on its own.
TEST_F(LookLayoutTest, UnchangedSizeTextOrFontKeepsTheLaidOutLines) {
    const RCPtr<LLookTextDescriptor> text = TextBox(ColorPart(0xFF000000u, 1, 1), 0, 0, 0, 0, 0.0f, 0.0f);
    RCPtr<LLook> look = MakeLook(Entry(ClientDocked(ColorPart(0xFF00FF00u, 4, 4)), nullptr, text), 100, 40);
    EXPECT_EQ(look->SetFont(m_font), 1);
    EXPECT_EQ(look->SetText(WString(u"one")), 1);
    LFontText& block = *look->GetTextBlock();
    ASSERT_EQ(block.UpdateLayout(), 1u);

    EXPECT_EQ(look->SetSize(100, 40), 1);
    EXPECT_EQ(look->SetText(WString(u"one")), 0);
    // A separately created font object with this face and size is still treated as unchanged.
    EXPECT_EQ(look->SetFont(LFont::Create(WString(u"LookTestFace"), 10.0f, 0)), 0);
    EXPECT_EQ(block.GetLines().GetCount(), 1) << "nothing changed, so the lines stay";

    EXPECT_EQ(look->SetText(WString(u"two")), 1);
    EXPECT_EQ(block.GetLines().GetCount(), 0);
    block.UpdateLayout();
    EXPECT_EQ(look->SetFont(LFont::Create(WString(u"LookTestFace"), 12.0f, 0)), 1);
    EXPECT_EQ(block.GetLines().GetCount(), 0);
    block.UpdateLayout();
    EXPECT_EQ(look->SetFont(nullptr), 1);
    EXPECT_EQ(look->SetFont(nullptr), 0);
    look->SetFont(m_font);
    ASSERT_EQ(block.UpdateLayout(), 1u);
    look->SetSize(90, 40);
    EXPECT_EQ(block.GetLines().GetCount(), 0) << "a new box width invalidates the lines";
}

// Without a text descriptor, SetText and SetFont still answer 1, and drawing the label answers 1
// with no text drawn.
TEST_F(LookLayoutTest, LookWithoutTextIgnoresTextAndFont) {
    RCPtr<LLook> look = MakeLook(Entry(ClientDocked(ColorPart(0xFF00FF00u, 4, 4))), 100, 40);
    EXPECT_FALSE(look->GetTextBlock());
    EXPECT_EQ(look->SetText(WString(u"label")), 1);
    EXPECT_EQ(look->SetFont(m_font), 1);
    EXPECT_EQ(look->DrawLabelText(Renderer(), m_repaint, {0, 0}), 1);
    EXPECT_EQ(m_renderer->CountOf(RecordingRenderer::Op::DrawText), 0);
}

// The fourth MakeLook argument switches wrapping on, and the descriptor's alignments reach the
// text block unchanged.
TEST_F(LookLayoutTest, WrapFlagAndAlignmentReachTheTextBlock) {
    const RCPtr<LLookTextDescriptor> text = TextBox(ColorPart(0xFF000000u, 1, 1), 0, 0, 0, 0, 0.25f, 0.75f);
    RCPtr<LLook> look = MakeLook(Entry(ClientDocked(ColorPart(0xFF00FF00u, 4, 4)), nullptr, text), 100, 40, true);
    EXPECT_TRUE(look->GetTextBlock()->GetWrap());
    EXPECT_EQ(look->GetTextBlock()->GetHorizontalAlignment(), 0.25f);
    EXPECT_EQ(look->GetTextBlock()->GetVerticalAlignment(), 0.75f);
}

// Overrides set on the entry win over the parts it was built with. The inset client gives 5, 5,
// 100 - 10 = 90, 40 - 10 = 30, and the default non-client list yields no frame parts. A null text
// override keeps the entry's own text.
TEST_F(LookLayoutTest, EntryOverridesReplaceTheDefinitionsParts) {
    const RCPtr<LDockedPart> client = ClientDocked(ColorPart(0xFF00FF00u, 4, 4));
    const RCPtr<LDockedPart> inset = ClientDocked(ColorPart(0xFF00FF00u, 4, 4), 5, 5, -5, -5);
    const RCPtr<LLookTextDescriptor> text = TextBox(ColorPart(0xFF000000u, 1, 1), 0, 0, 0, 0, 0.0f, 0.0f);
    RCPtr<LLookDescriptor> entry = Entry(client, NonClient({Docked(ColorPart(0xFF0000FFu, 2, 2), DOCK_LEFT)}), text);
    entry->SetOverrides(inset, LNonClientList::GetDefault(), nullptr);
    RCPtr<LLook> look = MakeLook(entry, 100, 40);
    EXPECT_EQ(look->GetClientRect(), (RectL{5, 5, 90, 30}));
    EXPECT_EQ(look->GetNonClientRects().GetCount(), 0) << "the no-frame list stands for none";
    EXPECT_EQ(look->GetTextDescriptor(), text) << "no text override: the definition's text";
    EXPECT_TRUE(look->GetTextBlock());
}

// The shared empty text descriptor, unlike null, removes the definition's text, so neither a
// descriptor nor a text block is left. It is the same object on each call and carries no part.
TEST_F(LookLayoutTest, EmptyTextOverrideHidesTheDefinitionsText) {
    const RCPtr<LLookTextDescriptor> text = TextBox(ColorPart(0xFF000000u, 1, 1), 0, 0, 0, 0, 0.0f, 0.0f);
    RCPtr<LLookDescriptor> entry = Entry(ClientDocked(ColorPart(0xFF00FF00u, 4, 4)), nullptr, text);
    entry->SetOverrides(nullptr, nullptr, EmptyLookTextDescriptor());
    RCPtr<LLook> look = MakeLook(entry, 100, 40);
    EXPECT_FALSE(look->GetTextDescriptor());
    EXPECT_FALSE(look->GetTextBlock());
    EXPECT_EQ(EmptyLookTextDescriptor().Get(), EmptyLookTextDescriptor().Get());
    EXPECT_FALSE(EmptyLookTextDescriptor()->part);
}

}  // namespace
}  // namespace Orvo

// Drawing a look's three layers, the colour query, and the renderer's state after a look that fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "OrvoFramework/ControlBase/LookFixture.h"
#include "support/ThrownMessage.h"

namespace Orvo {
namespace {

using namespace LookTesting;
using Op = RecordingRenderer::Op;
using Record = RecordingRenderer::Record;

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kBlack = 0xFF000000u;

PointD At(double x, double y) { return {x, y}; }

// The look of most tests, 100 x 40: a red client part inset by 2, a blue bar 2 wide down the left edge,
// a green line 1 high along the bottom, and a black label centred between 4 px margins.
class LookDrawingTest : public LookFixture {
protected:
    // The client offsets 2, 2, -2, -2 give the 96 x 36 client rectangle (100 - 2 - 2 by 40 - 2 -
    // 2). At (2, 2) in the look, it is drawn at (12, 22) once the look is placed at (10, 20).
    RCPtr<LLook> FramedLook(const char16_t* label = u"Hello") {
        const RCPtr<LDockedPart> leftBar = Docked(ColorPart(kBlue, 2, 1), DOCK_LEFT | DOCK_TOP | DOCK_BOTTOM);
        const RCPtr<LDockedPart> bottomLine = Docked(ColorPart(kGreen, 5, 1), DOCK_LEFT | DOCK_RIGHT | DOCK_BOTTOM);
        const RCPtr<LLookTextDescriptor> text = TextBox(ColorPart(kBlack, 1, 1), 4, 0, -4, 0, 0.5f, 0.5f);
        RCPtr<LLook> look =
            MakeLook(Entry(ClientDocked(ColorPart(kRed, 4, 4), 2, 2, -2, -2), NonClient({leftBar, bottomLine}), text),
                     100, 40);
        look->SetFont(m_font);
        look->SetText(WString(label));
        return look;
    }

    // The three layers in the control's order, with the look's top left corner at (10, 20) of the target.
    void DrawAt10And20(const LLook& look) {
        // The translation stays pushed after drawing. It is the one saved state the tests expect
        // afterwards, which shows that the look popped every state it pushed.
        m_renderer->PushTranslation({10, 20});
        // Cleared after the push, so the records hold only the look's own calls.
        m_renderer->ClearRecords();
        EXPECT_EQ(look.DrawClientPart(Renderer(), m_repaint), 0);
        EXPECT_EQ(look.DrawNonClientParts(Renderer(), m_repaint), 0);
        EXPECT_EQ(look.DrawLabelText(Renderer(), m_repaint, {0, 0}), 0);
    }

    std::vector<Record> Drawn() const {
        std::vector<Record> drawn;
        for (const Record& record : m_renderer->GetRecords()) {
            // Keeps only painting calls and drops clip and state changes, so counts and indices
            // refer to painted items alone.
            if (record.op == Op::FillRect || record.op == Op::DrawText || record.op == Op::DrawBitmap) {
                drawn.push_back(record);
            }
        }
        return drawn;
    }

    // The clips under which the records were drawn, left to right.
    static std::vector<RectD> ClipsOf(std::vector<Record> records) {
        std::vector<RectD> clips;
        for (const Record& record : records) {
            clips.push_back(record.clip);
        }
        // Sorted by x because the tests do not fix the order the records were drawn in.
        std::sort(clips.begin(), clips.end(), [](const RectD& a, const RectD& b) { return a.x < b.x; });
        return clips;
    }
};

TEST_F(LookDrawingTest, LayersDrawInOrderEachMovedToItsRectangleAndClippedToIt) {
    RCPtr<LLook> look = FramedLook();
    // These rectangles are in look coordinates; the loop below expects them moved by (10, 20) on
    // the target.
    const Array<RectL>& rects = look->GetNonClientRects();
    ASSERT_EQ(rects.GetCount(), 2);
    DrawAt10And20(*look);

    const std::vector<Record> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].op, Op::FillRect);
    EXPECT_EQ(drawn[0].color.ToARGB(), kRed);
    EXPECT_EQ(drawn[0].rect, (RectL{0, 0, 96, 36}));
    EXPECT_EQ(drawn[0].origin, At(12, 22));
    EXPECT_EQ(drawn[0].clip, (RectD{0, 0, 96, 36}));
    // Record 1 + i belongs to non-client part i. Each is checked against that part's colour and
    // rectangle, and drawn at its rectangle's own origin with a clip of its size.
    for (uint32_t i = 0; i < 2; ++i) {
        const Record& part = drawn[1 + i];
        const RectL& rect = rects[i];
        EXPECT_EQ(part.op, Op::FillRect);
        EXPECT_EQ(part.color.ToARGB(), look->GetNonClientParts()[i]->GetColorAtPoint(0, 0));
        EXPECT_EQ(part.rect, (RectL{0, 0, rect.width, rect.height}));
        EXPECT_EQ(part.origin, At(10 + rect.x, 20 + rect.y));
        EXPECT_EQ(part.clip, (RectD{0, 0, double(rect.width), double(rect.height)}));
    }
    // Whichever rectangle is not the 2 x 40 left bar must be the bottom line: 100 wide, 1 high, at
    // y 39.
    EXPECT_EQ(look->GetNonClientRects()[0] == (RectL{0, 0, 2, 40}) ? rects[1] : rects[0], (RectL{0, 39, 100, 1}));
    const Record& label = drawn[3];
    EXPECT_EQ(label.op, Op::DrawText);
    EXPECT_TRUE(label.text == u"Hello");
    EXPECT_EQ(label.font, m_font.Get());
    EXPECT_EQ(label.color.ToARGB(), kBlack);
    // The label box is inset 4 px on each side: origin 10 + 4 = 14, top 20 + 0. Its width is 100 -
    // 4 - 4 = 92, which is also its clip.
    EXPECT_EQ(label.origin, At(14, 20));
    EXPECT_EQ(label.clip, (RectD{0, 0, 92, 40}));
    EXPECT_EQ(label.point, (PointL{29, 13}));  // (92 - 5 * 7) / 2 rounded away from zero, (40 - 14) / 2

    EXPECT_EQ(SavedStates(), 1u) << "every push of the look is popped";
    EXPECT_EQ(m_context->state.origin, At(10, 20));
}

TEST_F(LookDrawingTest, TextOffsetScrollsTheLinesInsideTheBox) {
    RCPtr<LLook> look = FramedLook(u"Two\nlines");
    // The offset (5, -3) is subtracted from each line's point. "Two" is centred at (92 - 21) / 2 =
    // 35.5, which becomes 36, and the 28 px block starts at (40 - 14 * 2) / 2 = 6. "lines" goes to
    // (92 - 35) / 2 = 28.5, which becomes 29, at y 6 + 14 = 20.
    EXPECT_EQ(look->DrawLabelText(Renderer(), m_repaint, {5, -3}), 0);
    const auto lines = m_renderer->RecordsOf(Op::DrawText);
    ASSERT_EQ(lines.size(), 2u);
    // "Two" is 21 px, "lines" 35 px wide in a box 92 x 40; the block of two lines is 28 px high.
    EXPECT_EQ(lines[0].point, (PointL{36 - 5, 6 + 3}));
    EXPECT_TRUE(lines[1].text == u"lines");
    EXPECT_EQ(lines[1].point, (PointL{29 - 5, 20 + 3}));
}

// The repaint rectangles are left, top, right, bottom in target coordinates. With the client at
// (12, 22), the strip from x 10 to 30 leaves client x 0 to 18 (width 18), and the strip from 60 to
// 80 leaves x 48, width 20. Rows 20 to 60 cover the client's full 36 rows.
TEST_F(LookDrawingTest, ClientPartDrawsOncePerRectangleToRepaintClippedToIt) {
    RCPtr<LLook> look = FramedLook();
    RectRegion twoStrips;
    twoStrips.AddRect({10, 20, 30, 60});
    twoStrips.AddRect({60, 20, 80, 60});
    m_renderer->PushTranslation({10, 20});
    EXPECT_EQ(look->DrawClientPart(Renderer(), twoStrips), 0);
    const auto fills = m_renderer->RecordsOf(Op::FillRect);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].rect, (RectL{0, 0, 96, 36})) << "the part fills its whole rectangle under the clip";
    EXPECT_EQ(ClipsOf(fills), (std::vector<RectD>{{0, 0, 18, 36}, {48, 0, 20, 36}}));
}

TEST_F(LookDrawingTest, LooksOwnRegionLimitsEveryLayer) {
    RCPtr<LLook> look = FramedLook();
    // The look's region is left, top, right, bottom in look coordinates. The red client from (2,
    // 2) keeps 1 x 8 inside it; the blue bar from (0, 0) keeps 2 x 10.
    look->GetRegion().AddRect({0, 0, 3, 10});
    DrawAt10And20(*look);
    const std::vector<Record> drawn = Drawn();
    // The bottom line and the label's box lie outside the region.
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].color.ToARGB(), kRed);
    EXPECT_EQ(drawn[0].clip, (RectD{0, 0, 1, 8}));
    EXPECT_EQ(drawn[1].color.ToARGB(), kBlue);
    EXPECT_EQ(drawn[1].clip, (RectD{0, 0, 2, 10}));
}

TEST_F(LookDrawingTest, NothingIsDrawnOutsideTheCurrentClipOrWithoutTarget) {
    RCPtr<LLook> look = FramedLook();
    // The pushed clip lies away from every rectangle of the look at (10, 20), so no layer paints.
    m_renderer->PushClipRect({0, 0, 400, 300}, {200, 200, 10, 10}, nullptr, true);
    DrawAt10And20(*look);
    EXPECT_TRUE(Drawn().empty());

    // This renderer was never started, so it has no target; drawing through it records nothing and
    // still returns 0.
    RCPtr<RecordingRenderer> idle(new RecordingRenderer());
    EXPECT_EQ(look->DrawClientPart(ConstRCPtr<LRenderer>(idle), m_repaint), 0);
    EXPECT_EQ(look->DrawLabelText(ConstRCPtr<LRenderer>(idle), m_repaint, {0, 0}), 0);
    EXPECT_TRUE(idle->GetRecords().empty());
}

TEST_F(LookDrawingTest, RunTimeBitmapDrawsOverOrInsteadOfTheClientPart) {
    RCPtr<LLook> look = FramedLook();
    const ConstRCPtr<LBitmap> bitmap = LBitmap::CreateFilledBitmap({4, 4}, ColorF(0xFF123456u));
    // With false, the client part stays: the red fill is drawn first, then the bitmap over the
    // same 96 x 36 rectangle.
    EXPECT_EQ(look->SetBitmap(bitmap, RESIZE_TILE, false), 0);
    look->DrawClientPart(Renderer(), m_repaint);
    std::vector<Record> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].op, Op::FillRect);
    EXPECT_EQ(drawn[1].op, Op::DrawBitmap);
    EXPECT_EQ(drawn[1].bitmap, bitmap.Get());
    EXPECT_EQ(drawn[1].rect, (RectL{0, 0, 96, 36}));
    EXPECT_EQ(drawn[1].resizeType, RESIZE_TILE);

    // With true, the bitmap replaces the client fill.
    EXPECT_EQ(look->SetBitmap(bitmap, RESIZE_STRETCH, true), 0);
    m_renderer->ClearRecords();
    look->DrawClientPart(Renderer(), m_repaint);
    drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].op, Op::DrawBitmap);

    // Removing the bitmap returns 0 the first time. Once it is gone, the client fill draws again
    // even though the replace flag stays set.
    EXPECT_EQ(look->SetBitmap(nullptr, RESIZE_STRETCH, false), 0);
    EXPECT_EQ(look->SetBitmap(nullptr, RESIZE_STRETCH, false), 1) << "no bitmap part left to remove";
    EXPECT_TRUE(look->GetBitmapReplacesClient()) << "removing leaves the flag";
    m_renderer->ClearRecords();
    look->DrawClientPart(Renderer(), m_repaint);
    ASSERT_EQ(Drawn().size(), 1u);
    EXPECT_EQ(Drawn()[0].op, Op::FillRect);
}

TEST_F(LookDrawingTest, ColourQueryAsksBordersFirstThenBitmapThenClient) {
    const RCPtr<LDockedPart> leftBar = Docked(ColorPart(kBlue, 2, 1), DOCK_LEFT | DOCK_TOP | DOCK_BOTTOM);
    // glass has zero alpha, so the client's colour shows through where it lies; tint has alpha
    // 0x80 and is docked to the top right.
    const RCPtr<LDockedPart> glass = Docked(ColorPart(0x00FFFF00u, 10, 10), 0);
    const RCPtr<LDockedPart> tint = Docked(ColorPart(0x80102030u, 4, 4), DOCK_RIGHT | DOCK_TOP);
    RCPtr<LLook> look = MakeLook(Entry(ClientDocked(ColorPart(kRed, 4, 4)), NonClient({leftBar, glass, tint})), 100, 40);

    EXPECT_EQ(look->GetColorAtPoint(1, 5), kBlue) << "an opaque border wins over the opaque client";
    EXPECT_EQ(look->GetColorAtPoint(50, 20), kRed) << "a transparent part lets the client through";
    // (97, 1) lies in the 4 x 4 tint at the top right corner (x 96 to 99), and its colour comes
    // back unblended.
    EXPECT_EQ(look->GetColorAtPoint(97, 1), 0x80102030u);
    // Points outside the 100 x 40 look on either side give kNoColor.
    EXPECT_EQ(look->GetColorAtPoint(150, 20), LVisualPart::kNoColor);
    EXPECT_EQ(look->GetColorAtPoint(-1, 20), LVisualPart::kNoColor);

    // The replace flag does not matter to the query: the bitmap answers before the client.
    look->SetBitmap(LBitmap::CreateFilledBitmap({4, 4}, ColorF(0xFF123456u)), RESIZE_STRETCH, false);
    EXPECT_EQ(look->GetColorAtPoint(50, 20), 0xFF123456u);
    EXPECT_EQ(look->GetColorAtPoint(1, 5), kBlue);
}

TEST_F(LookDrawingTest, PartWithoutItsImageDrawsNothingAndIsTransparent) {
    // The image file does not exist. Even with a colorizer passed, the part paints nothing, pushes
    // no state and reports no colour.
    const ConstRCPtr<LVisualPartDescriptor> missing = LVisualPartDescriptor::CreateImagePart(
        NamedRect{WString(u"no-such-image.png"), 0, 0, 8, 8}, RESIZE_STRETCH, Solid(kRed), 1.0f, NamedRect());
    RCPtr<LLook> look = MakeLook(Entry(ClientDocked(missing)), 100, 40);
    EXPECT_EQ(look->DrawClientPart(Renderer(), m_repaint), 0);
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(look->GetColorAtPoint(4, 4), LVisualPart::kNoColor);
    // The fixture's context had no pushes before this draw, so 0 means the look left none behind.
    EXPECT_EQ(SavedStates(), 0u);
}

TEST_F(LookDrawingTest, EmptyTextPartGivesTransparentWhiteAndColourlessPartNoText) {
    RCPtr<LLook> look = FramedLook();
    // A colour part 0 x 0 in size: the label is still drawn, with kNoColor as its colour.
    look->SetTextPart(ColorPart(kBlack, 0, 0)->GetVisualPart());
    look->DrawLabelText(Renderer(), m_repaint, {0, 0});
    auto lines = m_renderer->RecordsOf(Op::DrawText);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].color.ToARGB(), LVisualPart::kNoColor);

    // An image part whose image is missing has neither bitmap nor colour.
    look->SetTextPart(LVisualPartDescriptor::CreateImagePart(NamedRect{WString(u"no-such-image.png"), 0, 0, 8, 8},
                                                             RESIZE_STRETCH, nullptr, 1.0f, NamedRect())
                          ->GetVisualPart());
    m_renderer->ClearRecords();
    EXPECT_EQ(look->DrawLabelText(Renderer(), m_repaint, {0, 0}), 0);
    EXPECT_EQ(m_renderer->CountOf(Op::DrawText), 0);
    EXPECT_EQ(SavedStates(), 0u);
}

// A recording renderer that throws from one chosen call: the n-th fill, or the n-th clip change.
class FailingRenderer : public RecordingRenderer {
public:
    // 1-based index of the fill that throws. 0 never matches, because the counter is incremented
    // before the comparison.
    int32_t failingFill = 0;
    int32_t failingClip = 0;

    void FillRect(const RectL& rect, const ColorF& color, bool blend) override {
        if (++m_fills == failingFill) {
            throw std::runtime_error("fill failed");
        }
        RecordingRenderer::FillRect(rect, color, blend);
    }
    void SetClipRect(const RectD& clip) override {
        if (++m_clips == failingClip) {
            throw std::runtime_error("clip failed");
        }
        RecordingRenderer::SetClipRect(clip);
    }

private:
    int32_t m_fills = 0;
    int32_t m_clips = 0;
};

TEST_F(LookDrawingTest, FailureInTheMiddleOfALookLeavesTheStateStackAsItWas) {
    RCPtr<LLook> look = FramedLook();
    struct Case {
        const char* name;
        int32_t failingFill;
        int32_t failingClip;
    };
    // The second non-client part's fill; the clip of the second part's push; the clip of the pop after
    // the first part (the pop's own state is already off the stack).
    for (const Case& c : {Case{"fill", 2, 0}, Case{"push", 0, 3}, Case{"pop", 0, 2}}) {
        // A new renderer for each case, so the call counters start at zero. Its single pushed
        // translation must be the only saved state after the throw.
        RCPtr<FailingRenderer> failing(new FailingRenderer());
        failing->failingFill = c.failingFill;
        failing->failingClip = c.failingClip;
        ConstRCPtr<LRenderContextInfo> context = failing->CreateContext({0, 0, 400, 300});
        failing->RenderStart(context);
        failing->PushTranslation({10, 20});
        const RenderState before = context->state;
        EXPECT_THROW(look->DrawNonClientParts(ConstRCPtr<LRenderer>(failing), m_repaint), std::runtime_error)
            << c.name;
        EXPECT_EQ(context->savedStates.size(), 1u) << c.name;
        EXPECT_EQ(context->state.origin, before.origin) << c.name;
        // Pops the case's translation and finishes rendering, so the next case starts with an
        // empty stack.
        failing->PopRenderState();
        failing->RenderFinish(context);
    }
}

TEST_F(LookDrawingTest, TextPartShowingABitmapIsADomainErrorThatUnwindsTheClips) {
    RCPtr<LLook> look = FramedLook();
    const ConstRCPtr<LBitmap> bitmap = LBitmap::CreateFilledBitmap({4, 4}, ColorF(kBlack));
    // A bitmap part as the text foreground makes the label draw throw a domain error.
    look->SetTextPart(LVisualPartDescriptor::CreateBitmapPart(bitmap, RESIZE_STRETCH, 1.0f, NamedRect())->GetVisualPart());
    m_renderer->PushTranslation({10, 20});
    EXPECT_EQ(OrvoTest::ThrownMessage([&] { look->DrawLabelText(Renderer(), m_repaint, {0, 0}); }),
              "Domain Error : Bitmap fill for text foreground part not yet implemented. : "
              "Orvo::LLook::DrawLabelText : OrvoFramework\\ControlBase\\Look : Line 297");
    // The look had pushed clips before the throw, yet only the test's translation remains, at its
    // original origin.
    EXPECT_EQ(SavedStates(), 1u);
    EXPECT_EQ(m_context->state.origin, At(10, 20));
    EXPECT_EQ(m_renderer->CountOf(Op::DrawText), 0);
}

}  // namespace
}  // namespace Orvo

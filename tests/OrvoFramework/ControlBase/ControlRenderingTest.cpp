// A control tree painted through the real 2D renderer into an off-screen context: the looks' parts land on the pixels
// the layout gives them, children are cut to their parent's client area, and a label measured by the same renderer is
// sized to hold all the ink it draws.
#include <gtest/gtest.h>

#include <cmath>

#include "Application/RootWindow.h"
#include "LookFixture.h"
#include "OrvoFramework/ControlBase/PlacedControl.h"
#include "OrvoFramework/Renderer/Gdi/GDIRendererFixture.h"
#include "Renderer/Gdi/GDIRenderContextInfo.h"

// The real renderer finds its fonts through fontconfig, which keeps what it allocates while it reads its configuration
// until the end of the run: that is its own and bounded. The allocations come straight from the library, so the quick
// unwinding the rest of these tests run with still sees it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace Orvo {
namespace {

using namespace LookTesting;
using namespace GDIRendererTesting;
using Testing::PlacedControl;

constexpr uint32_t kBlack = 0xFF000000u;
// A client part that draws nothing.
RCPtr<LDockedPart> Clear() { return ClientDocked(ColorPart(kTransparent, 4, 4)); }

constexpr int32_t kWidth = 140;
constexpr int32_t kHeight = 100;

class ControlRendering : public ::testing::Test {
protected:
    ControlRendering() {
        EXPECT_EQ(m_renderer->InitRenderContextInfo({0, 0, kWidth, kHeight}, nullptr, true, m_context), S_OK);
        m_app.SetMeasurementRenderer(m_renderer);
        m_window->SetRenderer(m_renderer);
        m_region.AddRect({0, 0, kWidth, kHeight});
    }

    // A control under parent showing one look made from entry, placed at rect.
    static RCPtr<PlacedControl> WithLook(const RCPtr<LControl>& parent, const char16_t* name, RectD at,
                                         const RCPtr<LLookDescriptor>& entry) {
        const RCPtr<PlacedControl> control = PlacedControl::Make(parent, name, {0, 0, 0, 0});
        control->AddLook(LLook::Create(entry, false));
        control->SetLookWeight(0, 1.0f, false);
        control->SetRect({at.x, at.y}, {at.width, at.height});
        return control;
    }

    // One paint pass of the tree under top over the whole context, as the root window paints it.
    void Paint(const RCPtr<LControl>& top) {
        ASSERT_EQ(m_renderer->RenderStart(m_context), S_OK);
        m_window->Paint(top, m_region, false);
        EXPECT_EQ(m_context->savedStates.size(), 0u) << "every pushed state is popped";
        ASSERT_EQ(m_renderer->RenderFinish(m_context), S_OK);
    }
    const LGDIRendererOffscreenSurface& Front() const {
        return *RCPtr<LGDIRenderContextInfo>(m_context)->GetFrontSurface();
    }
    uint32_t Pixel(int32_t x, int32_t y) const { return PixelOf(Front(), x, y); }

    Testing::FakeFrameworkApp m_app;
    const RCPtr<LRenderer> m_renderer = LRenderer::Create(LRenderer::RENDERER_GDIPLUS, nullptr);
    ConstRCPtr<LRenderContextInfo> m_context;
    const RCPtr<LRootWindow> m_window{new LRootWindow()};
    RectRegion m_region;
};

TEST_F(ControlRendering, LooksAndChildrenLandOnTheirPixelsAndNothingOutsideTheControl) {
    // A red client area inset 4 px on every side, under blue bars along the left and top edges.
    const RCPtr<LDockedPart> left = Docked(ColorPart(kBlue, 4, 1), DOCK_LEFT | DOCK_TOP | DOCK_BOTTOM);
    const RCPtr<LDockedPart> top = Docked(ColorPart(kBlue, 1, 4), DOCK_LEFT | DOCK_TOP | DOCK_RIGHT);
    const RCPtr<PlacedControl> panel =
        WithLook(nullptr, u"panel", {10, 10, 100, 60},
                 Entry(ClientDocked(ColorPart(kRed, 4, 4), 4, 4, -4, -4), NonClient({left, top})));
    // A green child whose far corner reaches past the client area (which ends at 106, 66 on the surface).
    WithLook(panel, u"child", {60, 30, 50, 40}, Entry(ClientDocked(ColorPart(kGreen, 4, 4))));

    Paint(panel);
    EXPECT_EQ(InkedBox(Front()), (Box{10, 10, 100, 60})) << "nothing is drawn outside the control";
    EXPECT_TRUE(ColoursNear(Pixel(11, 50), kBlue));
    EXPECT_TRUE(ColoursNear(Pixel(60, 11), kBlue));
    EXPECT_TRUE(ColoursNear(Pixel(14, 14), kRed)) << "the client area starts after the bars";
    // The child's corner sits at the client origin plus its position.
    EXPECT_TRUE(ColoursNear(Pixel(74, 44), kGreen));
    EXPECT_TRUE(ColoursNear(Pixel(73, 44), kRed));
    EXPECT_TRUE(ColoursNear(Pixel(74, 43), kRed));
    EXPECT_TRUE(ColoursNear(Pixel(105, 65), kGreen));
    // Past the client area, inside the control, no part draws and the child is cut.
    EXPECT_EQ(Pixel(106, 65), kTransparent);
    EXPECT_EQ(Pixel(105, 66), kTransparent);
}

TEST_F(ControlRendering, ALabelMeasuredByTheRendererGrowsToHoldAllTheInkItDraws) {
    const RCPtr<LFont> font = LFont::Create(WString(u"Arial"), 10.0f, LFont::STYLE_REGULAR);
    const WString text(u"Convert");
    const RCPtr<PlacedControl> top = WithLook(nullptr, u"top", {0, 0, kWidth, kHeight}, Entry(Clear()));
    // Black text in a box from 22 px in to 8 px before the right edge, on a clear client part.
    const RCPtr<LLookDescriptor> entry = Entry(Clear(), nullptr, TextBox(ColorPart(kBlack, 1, 1), 22, 0, -8, 0, 0, 0));
    const RCPtr<PlacedControl> label = WithLook(top, u"label", {0, 0, 0, 0}, entry);
    label->GiveLayout().xSize = {SIZE_REFERENCE_SELF, WString(), 0, 20};
    label->GiveLayout().ySize = {SIZE_REFERENCE_SELF, WString(), 0, 10};
    label->SetTextOverflow(LFontDescriptor::OVERFLOW_EXPAND, LFontDescriptor::OVERFLOW_EXPAND);
    label->SetFont(font);
    label->SetText(text);

    const RectF measured = m_renderer->MeasureText(text, font);
    ASSERT_GT(measured.width, 20.0f);
    EXPECT_EQ(label->GetRect().width, std::ceil(measured.width) + 30) << "the text box is 30 px narrower";
    int32_t lineHeight = 0, above = 0, below = 0;
    ASSERT_EQ(m_renderer->GetFontMetrics(font, lineHeight, above, below), S_OK);
    EXPECT_EQ(label->GetRect().height, lineHeight) << "grown from 10 px to one line";
    EXPECT_FALSE(label->IsTextTruncated());
    label->SetRect({30, 20}, {label->GetRect().width, label->GetRect().height});
    const RectD at = label->GetRect();

    Paint(top);
    const Box ink = InkedBox(Front());
    ASSERT_GT(ink.count, 20) << "the text was drawn";
    EXPECT_GE(ink.x, at.x + 22);
    EXPECT_GE(ink.y, at.y);
    EXPECT_LE(ink.x + ink.width, at.x + at.width - 8);
    EXPECT_LE(ink.y + ink.height, at.y + at.height);
    EXPECT_GT(ink.width, measured.width / 2);

    // The renderer draws the same text on its own, away from every edge: the label cut none of it.
    ConstRCPtr<LRenderContextInfo> plain;
    ASSERT_EQ(m_renderer->InitRenderContextInfo({0, 0, kWidth, kHeight}, nullptr, true, plain), S_OK);
    ASSERT_EQ(m_renderer->RenderStart(plain), S_OK);
    m_renderer->DrawText(text, font, {40, 40}, ColorF(kBlack));
    ASSERT_EQ(m_renderer->RenderFinish(plain), S_OK);
    const Box alone = InkedBox(*RCPtr<LGDIRenderContextInfo>(plain)->GetFrontSurface());
    EXPECT_EQ(ink.count, alone.count);
    EXPECT_EQ(ink.width, alone.width);
    EXPECT_EQ(ink.height, alone.height);
}

}  // namespace
}  // namespace Orvo

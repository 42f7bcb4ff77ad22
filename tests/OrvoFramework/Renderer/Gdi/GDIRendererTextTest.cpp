// Text drawn by the 2D renderer lies where its measuring says, in any script the skins show.
#include <gtest/gtest.h>

#include <string>

#include "GDIRendererFixture.h"
#include "Platform/Kernel/Utf.h"
#include "Renderer/Gdi/GDIRenderer.h"

namespace Orvo {
namespace {

using namespace GDIRendererTesting;

// A surface wide enough for a line of text.
class GDIRendererTextLine : public GDIRendererTest {
protected:
    static constexpr int32_t kTextWidth = 240;
    static constexpr int32_t kTextHeight = 40;

    void SetUp() override {
        GDIRendererTest::SetUp();
        m_context = MakeContext({0, 0, kTextWidth, kTextHeight}, true);
    }

    void StartText() {
        m_context->updateRegion.Clear();
        m_context->updateRegion.AddRect({0, 0, kTextWidth, kTextHeight});
        ASSERT_EQ(m_renderer->RenderStart(m_context), S_OK);
    }
};

class GDIRendererText : public GDIRendererTextLine, public ::testing::WithParamInterface<std::u16string> {};

// Layout places a line by its measured box (x 0, y the top offset from the baseline, the width, the line
// height); what is drawn at a point must stay inside that box put at the point, however the font leans.
TEST_P(GDIRendererText, InkStaysInsideTheMeasuredBox) {
    const WString text(GetParam().c_str());
    for (const int32_t style : {LFont::STYLE_REGULAR, LFont::STYLE_BOLD | LFont::STYLE_ITALIC}) {
        const RCPtr<LFont> font = LFont::Create(WString(u"Arial"), 11, style);
        const RectF box = m_renderer->MeasureText(text, font);
        ASSERT_GT(box.width, 0);
        StartText();
        const PointL at{6, 5};
        m_renderer->DrawText(text, font, at, ColorF(0xFF000000u));
        const Box inked = Inked();
        EXPECT_GT(inked.count, 20) << "glyphs were drawn, not nothing or empty boxes";
        EXPECT_GE(inked.x, at.x);
        EXPECT_LE(inked.x + inked.width, at.x + static_cast<int32_t>(box.width));
        // The line's box runs from one pixel above the point (where the text is drawn) for a line height.
        EXPECT_GE(inked.y, at.y - 1);
        EXPECT_LE(inked.y + inked.height, at.y - 1 + static_cast<int32_t>(box.height));
        Finish();
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, GDIRendererText,
                         ::testing::Values(u"Wolf fjord Qy", u"Größe der Ausgabedatei",
                                           u"変換が完了しました", u"변환이 완료되었습니다", u"转换已完成"),
                         [](const auto& info) { return std::to_string(info.index); });

// On a screen at another resolution the controls' fonts grow with it; the renderer still draws every line
// inside the width it measured for it, or layout cuts off its last letters.
class GDIRendererTextAtDpi : public GDIRendererTextLine, public ::testing::WithParamInterface<int32_t> {
protected:
    static constexpr int32_t kWideText = 1400;

    void SetUp() override {
        GDIRendererTextLine::SetUp();
        m_renderer = RCPtr<LGDIRenderer>(new LGDIRenderer(&TestClock, GetParam()));
        m_context = MakeContext({0, 0, kWideText, kTextHeight}, true);
    }
    void StartWideText() {
        m_context->updateRegion.Clear();
        m_context->updateRegion.AddRect({0, 0, kWideText, kTextHeight});
        ASSERT_EQ(m_renderer->RenderStart(m_context), S_OK);
    }
};

TEST_P(GDIRendererTextAtDpi, InkStaysInsideTheMeasuredWidth) {
    const float scale = static_cast<float>(GetParam()) / 96.0f;
    // The converter's own texts, and some of their German.
    const char16_t* const texts[] = {
        u"About", u"Apply To All", u"Clear All", u"Convert...", u"Drag And Drop Samples Here!",
        u"Drag and drop files below, then press Convert", u"Exit", u"File Exists", u"File", u"Help",
        u"Input File Path", u"OK", u"Output File Name", u"Overwrite", u"Skip", u"Status", u"Tessaly",
        u"The File %s exists in the selected folder, Would you like to Replace the old file with the new one?",
        u"https://tessaly.example.org/support", u"Wolf fjord Qy", u"Größe der Ausgabedatei",
        u"Datei existiert bereits", u"Überschreiben", u"Alle übernehmen", u"Abbrechen"};
    for (const float points : {8.0f, 9.0f, 10.0f, 12.0f, 14.0f}) {
        for (const int32_t style : {LFont::STYLE_REGULAR, LFont::STYLE_BOLD, LFont::STYLE_ITALIC}) {
            const RCPtr<LFont> font = LFont::Create(WString(u"Arial"), points * scale, style);
            for (const char16_t* text : texts) {
                const RectF box = m_renderer->MeasureText(WString(text), font);
                StartWideText();
                const PointL at{2, 5};
                m_renderer->DrawText(WString(text), font, at, ColorF(0xFF000000u));
                const Box inked = Inked();
                EXPECT_LE(inked.x + inked.width, at.x + static_cast<int32_t>(box.width))
                    << Platform::Utf16ToUtf8(text) << " at " << points << " pt, style " << style;
                Finish();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, GDIRendererTextAtDpi, ::testing::Values(92, 96, 120, 144, 192));

// A skin may name a face this system does not have: its text is measured and drawn in the default family
// rather than left out, and by the same rule.
TEST_F(GDIRendererTextLine, TextOfAFaceNotInstalledIsStillMeasuredAndDrawn) {
    const RCPtr<LFont> font = LFont::Create(WString(u"No Such Skin Face"), 11, LFont::STYLE_REGULAR);
    int32_t lineHeight = 0;
    int32_t topOffset = 0;
    int32_t bottomOffset = 0;
    ASSERT_EQ(m_renderer->GetFontMetrics(font, lineHeight, topOffset, bottomOffset), S_OK);
    EXPECT_GT(lineHeight, 0);
    EXPECT_LT(topOffset, 0);
    EXPECT_GT(bottomOffset, 0);
    const WString text(u"Fallback text");
    const RectF box = m_renderer->MeasureText(text, font);
    ASSERT_GT(box.width, 20);
    StartText();
    const PointL at{6, 5};
    m_renderer->DrawText(text, font, at, ColorF(0xFF000000u));
    const Box inked = Inked();
    EXPECT_GT(inked.count, 20) << "glyphs were drawn";
    EXPECT_GE(inked.x, at.x);
    EXPECT_LE(inked.x + inked.width, at.x + static_cast<int32_t>(box.width));
    Finish();
}

TEST_F(GDIRendererTest, TextIsDrawnInItsColourAndClipped) {
    const RCPtr<LFont> font = LFont::Create(WString(u"Arial"), 14, LFont::STYLE_BOLD);
    Start();
    m_renderer->PushClipRect({0, 0, 8, kHeight}, {0, 0, 8, kHeight}, nullptr, true);
    m_renderer->DrawText(WString(u"MMMM"), font, {0, 4}, ColorF(kBlue));
    m_renderer->PopRenderState();
    const Box inked = Inked();
    EXPECT_GT(inked.count, 10);
    EXPECT_LE(inked.x + inked.width, 8);
    int32_t solid = 0;
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            solid += Pixel(x, y) == kBlue ? 1 : 0;
        }
    }
    EXPECT_GT(solid, 5) << "fully covered pixels show the colour itself";
    EXPECT_FLOAT_EQ(m_renderer->GetTextScale(), 1.0f);
}

}  // namespace
}  // namespace Orvo

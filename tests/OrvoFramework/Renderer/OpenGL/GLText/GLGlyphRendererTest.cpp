#include "Renderer/OpenGL/GLGlyphRenderer.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/FakeFrameworkApp.h"
#include "support/OffscreenGLFixture.h"
#include "support/RecordingRenderer.h"
#include "TextDrawingState.h"

namespace Orvo {
namespace {

using Atlas = LGLGlyphRenderer::LCachedFont;

// A glyph as a font renderer hands it over: a bitmap of one coverage value and a box of the bitmap's size.
GlyphInfo MakeGlyph(int32_t character, int32_t width, int32_t height, uint8_t coverage = 200, float penX = 0,
                    int32_t advance = 448) {
    GlyphInfo glyph;
    glyph.character = character;
    glyph.glyphIndex = character + 1000;
    glyph.penX = penX;
    glyph.box = {0, static_cast<int16_t>(-height), static_cast<int16_t>(width), 0};
    glyph.advance = advance;
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height), coverage);
    glyph.bitmap = RCPtr<LPixelBuffer<uint8_t>>(new LPixelBuffer<uint8_t>(width, height, width, pixels.data()));
    return glyph;
}

// Asks for the glyph and places it as a font renderer does: as found when known, else as given (with its
// bitmap). FindGlyph's answer.
int32_t PlaceAfterFind(LGLGlyphRenderer& glyphs, const GlyphInfo& glyph) {
    GlyphInfo asked = glyph;
    const int32_t answer = glyphs.FindGlyph(asked);
    glyphs.PlaceGlyph(answer == 0 ? asked : glyph);
    return answer;
}

// Each test asks for fonts of its own, so none arrives with an atlas or metrics from another test. Font
// metrics come from the recording renderer: top offset -11.
class GlyphAtlas : public ::testing::Test {
protected:
    void SetUp() override { app.SetMeasurementRenderer(RCPtr<LMeasurementRenderer>(new RecordingRenderer())); }

    static RCPtr<LFont> Font(const char16_t* face, float size = 12.0f) { return LFont::Create(WString(face), size, 0); }

    int32_t Place(const GlyphInfo& glyph) { return PlaceAfterFind(*glyphs, glyph); }
    static uint8_t AtlasAt(const Atlas& atlas, int32_t x, int32_t y) { return *atlas.pixels->GetPixel(x, y); }

    Testing::FakeFrameworkApp app;
    RCPtr<LGLGlyphRenderer> glyphs{new LGLGlyphRenderer()};
};

TEST_F(GlyphAtlas, PacksGlyphsInRowsAndGrowsDownwardsKeepingTheirPlaces) {
    glyphs->BeginText(Font(u"Atlas Rows Face"), LGlyphProcessor::MODE_BOUNDS);
    const Atlas& atlas = *glyphs->GetCurrentAtlas();
    // The first row is at least the font size high.
    EXPECT_EQ(atlas.pixels->GetWidth(), 512);
    EXPECT_EQ(atlas.pixels->GetHeight(), 16);
    EXPECT_EQ(atlas.rowHeight, 12);

    EXPECT_EQ(Place(MakeGlyph('a', 7, 9, 201)), LGlyphProcessor::NEED_GLYPH);
    EXPECT_EQ(atlas.cursorX, 9);
    EXPECT_EQ(AtlasAt(atlas, 1, 1), 201);
    EXPECT_EQ(AtlasAt(atlas, 7, 9), 201);
    EXPECT_EQ(AtlasAt(atlas, 0, 0), 0);  // the border stays empty
    EXPECT_EQ(AtlasAt(atlas, 8, 1), 0);

    // This cell would reach column 511: it opens a row below, which needs more height than there is.
    Place(MakeGlyph('b', 501, 14, 202));
    EXPECT_EQ(atlas.rowY, 12);
    EXPECT_EQ(atlas.cursorX, 503);
    EXPECT_EQ(atlas.pixels->GetHeight(), 32);
    EXPECT_EQ(atlas.dirty, (RectF{0, 0, 512, 32}));
    EXPECT_EQ(AtlasAt(atlas, 1, 13), 202);
    EXPECT_EQ(AtlasAt(atlas, 1, 1), 201);
    EXPECT_EQ(AtlasAt(atlas, 7, 9), 201);

    // Both are kept and answered from the atlas from now on.
    GlyphInfo again;
    again.character = 'b';
    EXPECT_EQ(glyphs->FindGlyph(again), 0);
    EXPECT_EQ(again.glyphIndex, 'b' + 1000);
    EXPECT_EQ(again.box.right, 501);
    EXPECT_EQ(again.advance, 448);
    glyphs->EndText();
    EXPECT_FALSE(glyphs->GetCurrentAtlas());
}

TEST_F(GlyphAtlas, CharacterZeroIsNeverFoundAndNoAtlasAnswersNothing) {
    GlyphInfo glyph = MakeGlyph('x', 3, 3);
    EXPECT_EQ(glyphs->FindGlyph(glyph), 0);  // no text begun
    glyphs->PlaceGlyph(glyph);

    glyphs->BeginText(Font(u"Atlas Zero Face"), LGlyphProcessor::MODE_BOUNDS);
    EXPECT_EQ(Place(MakeGlyph(0, 3, 3)), LGlyphProcessor::NEED_GLYPH);
    EXPECT_EQ(Place(MakeGlyph(0, 3, 3)), LGlyphProcessor::NEED_GLYPH);
    EXPECT_EQ(glyphs->GetCurrentAtlas()->cursorX, 10);
}

TEST_F(GlyphAtlas, BoundsStartAtTheOriginAndTakeBoxesAndWholePixelAdvances) {
    glyphs->BeginText(Font(u"Atlas Bounds Face"), LGlyphProcessor::MODE_MEASURE);
    EXPECT_EQ(glyphs->GetTextBounds().right, 0.0f);
    GlyphInfo glyph = MakeGlyph('a', 5, 9, 255, 3.0f, 448);
    glyph.box = {1, -9, 6, 0};
    Place(glyph);
    const TextBounds bounds = glyphs->GetTextBounds();
    EXPECT_EQ(bounds.left, 0.0f);
    EXPECT_EQ(bounds.top, -9.0f);
    EXPECT_EQ(bounds.right, 10.0f);
    EXPECT_EQ(bounds.bottom, 0.0f);

    // A negative advance of -1/64 pixel is a whole pixel back; a new text starts from empty bounds.
    glyphs->BeginText(Font(u"Atlas Bounds Face"), LGlyphProcessor::MODE_MEASURE);
    Place(MakeGlyph('b', 2, 2, 255, -4.0f, 0xFFFF));
    EXPECT_EQ(glyphs->GetTextBounds().left, -4.0f);
    EXPECT_EQ(glyphs->GetTextBounds().right, 0.0f);
}

// A glyph whose cell is wider than a row, or that would make the atlas taller than it may grow, is not
// kept: it is asked for again next time, draws nothing, and still counts for the bounds. Glyphs after it
// are kept as usual.
struct OversizedCase {
    const char* name;
    int32_t width;
    int32_t height;
};

class OversizedGlyph : public GlyphAtlas, public ::testing::WithParamInterface<OversizedCase> {};

TEST_P(OversizedGlyph, IsSkippedWhileTheTextGoesOn) {
    glyphs->BeginText(Font(u"Atlas Oversized Face"), LGlyphProcessor::MODE_MEASURE);
    const Atlas& atlas = *glyphs->GetCurrentAtlas();
    GlyphInfo big = MakeGlyph('W', GetParam().width, GetParam().height, 255, 0.0f, 40 * 64);
    EXPECT_EQ(Place(big), LGlyphProcessor::NEED_GLYPH);
    EXPECT_EQ(atlas.cursorX, 0);
    EXPECT_EQ(atlas.pixels->GetHeight(), 16);
    EXPECT_EQ(Place(big), LGlyphProcessor::NEED_GLYPH);
    EXPECT_EQ(glyphs->GetTextBounds().right, 40.0f);

    EXPECT_EQ(Place(MakeGlyph('i', 2, 8, 255, 40.0f, 3 * 64)), LGlyphProcessor::NEED_GLYPH);
    EXPECT_EQ(glyphs->GetTextBounds().right, 43.0f);
    GlyphInfo kept;
    kept.character = 'i';
    EXPECT_EQ(glyphs->FindGlyph(kept), 0);
    EXPECT_EQ(atlas.cursorX, 4);
}

INSTANTIATE_TEST_SUITE_P(Table, OversizedGlyph,
                         ::testing::Values(OversizedCase{"WiderThanARow", 510, 4},
                                           OversizedCase{"TallerThanTheAtlasMayGrow", 1, 16383}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlyphAtlas, SeventeenthFontReplacesTheLeastRecentlyUsedAtlas) {
    const RCPtr<LFont> first = Font(u"Atlas Cache Face", 10.0f);
    glyphs->BeginText(first, LGlyphProcessor::MODE_BOUNDS);
    Place(MakeGlyph('a', 3, 3));
    glyphs->EndText();
    std::vector<RCPtr<LFont>> others;
    for (int i = 0; i < LGLGlyphRenderer::kFontCacheSize; ++i) {
        others.push_back(Font(u"Atlas Cache Face", 11.0f + static_cast<float>(i)));
        glyphs->BeginText(others.back(), LGlyphProcessor::MODE_BOUNDS);
        glyphs->EndText();
    }
    glyphs->BeginText(first, LGlyphProcessor::MODE_BOUNDS);
    GlyphInfo glyph;
    glyph.character = 'a';
    EXPECT_EQ(glyphs->FindGlyph(glyph), LGlyphProcessor::NEED_GLYPH);
}

// Drawing needs an OpenGL context: OSMesa, set up as the OpenGL renderer sets up its contexts.
class GlyphDrawing : public OrvoTest::OffscreenGLFixture {
protected:
    void SetUp() override {
        OffscreenGLFixture::SetUp();
        app.SetMeasurementRenderer(RCPtr<LMeasurementRenderer>(new RecordingRenderer()));
        OrvoTest::UseTextDrawingState();
    }

    int32_t Place(const GlyphInfo& glyph) { return PlaceAfterFind(*glyphs, glyph); }
    // The atlas texture as OpenGL holds it.
    static std::vector<uint8_t> TextureContent(const Atlas& atlas) {
        std::vector<uint8_t> content(static_cast<size_t>(atlas.textureWidth * atlas.textureHeight));
        glBindTexture(GL_TEXTURE_2D, atlas.name);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, content.data());
        return content;
    }
    static std::vector<uint8_t> AtlasContent(const Atlas& atlas) {
        const uint8_t* first = atlas.pixels->GetPixel(0, 0);
        return std::vector<uint8_t>(first, first + 512 * atlas.pixels->GetHeight());
    }
    static void ClearTexture(const Atlas& atlas) {
        const std::vector<uint8_t> zeros(static_cast<size_t>(atlas.textureWidth * atlas.textureHeight), 0);
        glBindTexture(GL_TEXTURE_2D, atlas.name);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(atlas.textureWidth),
                        static_cast<GLsizei>(atlas.textureHeight), GL_ALPHA, GL_UNSIGNED_BYTE, zeros.data());
    }

    Testing::FakeFrameworkApp app;
    RCPtr<LGLGlyphRenderer> glyphs{new LGLGlyphRenderer()};
};

TEST_F(GlyphDrawing, GlyphIsDrawnBelowTheTextTopAtItsBox) {
    glyphs->BeginText(LFont::Create(WString(u"Draw Quad Face"), 12.0f, 0), LGlyphProcessor::MODE_RENDER);
    GlyphInfo glyph = MakeGlyph('a', 5, 9, 255, 3.0f);
    glyph.box = {1, -9, 6, 0};
    Place(glyph);
    glyphs->EndText();
    // Top offset -11: the quad goes from (4, 2) to (9, 11).
    EXPECT_EQ(Pixel(4, 2), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(8, 10), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(3, 2), 0xFF000000u);
    EXPECT_EQ(Pixel(9, 2), 0xFF000000u);
    EXPECT_EQ(Pixel(4, 1), 0xFF000000u);
    EXPECT_EQ(Pixel(4, 11), 0xFF000000u);
}

TEST_F(GlyphDrawing, AtlasIsUploadedOnlyWhenAGlyphJoinsIt) {
    const RCPtr<LFont> font = LFont::Create(WString(u"Upload Count Face"), 12.0f, 0);
    glyphs->BeginText(font, LGlyphProcessor::MODE_RENDER);
    const RCPtr<Atlas> atlas = glyphs->GetCurrentAtlas();
    Place(MakeGlyph('a', 4, 6, 180));
    glyphs->EndText();
    ASSERT_NE(atlas->name, LGLTexture::kNoName);
    EXPECT_EQ(TextureContent(*atlas), AtlasContent(*atlas));
    EXPECT_EQ(atlas->dirty, RectF{});

    // With the texture wiped, a text of known glyphs draws from it without sending the atlas again.
    ClearTexture(*atlas);
    glyphs->BeginText(font, LGlyphProcessor::MODE_RENDER);
    EXPECT_EQ(Place(MakeGlyph('a', 4, 6, 180)), 0);
    EXPECT_EQ(TextureContent(*atlas), std::vector<uint8_t>(512 * 16, 0));
    // A new glyph sends the whole atlas, the earlier glyph with it.
    EXPECT_EQ(Place(MakeGlyph('b', 4, 6, 90)), LGlyphProcessor::NEED_GLYPH);
    glyphs->EndText();
    EXPECT_EQ(TextureContent(*atlas), AtlasContent(*atlas));
    EXPECT_EQ(*atlas->pixels->GetPixel(1, 1), 180);
}

TEST_F(GlyphDrawing, MeasuringKeepsGlyphsButTouchesNoTexture) {
    glyphs->BeginText(LFont::Create(WString(u"Measure Only Face"), 12.0f, 0), LGlyphProcessor::MODE_MEASURE);
    const RCPtr<Atlas> atlas = glyphs->GetCurrentAtlas();
    Place(MakeGlyph('a', 20, 9, 255, 0.0f));
    glyphs->EndText();
    EXPECT_EQ(atlas->name, LGLTexture::kNoName);
    EXPECT_EQ(*atlas->pixels->GetPixel(1, 1), 255);
    EXPECT_EQ(Pixel(5, 5), 0xFF000000u);
}

}  // namespace
}  // namespace Orvo

/*
 * Checks how LFreetypeFontRenderer lays out, measures, caches and draws text, using FreeType
 * called directly on one face (ReferenceFace) as the reference. FT_Get_Char_Index and
 * FT_Load_Glyph are replaced by counting wrappers that pass each call on to FreeType's own
 * definition. FreetypeText passes a CountingProcessor, wrapping an LGLGlyphRenderer, twice to the
 * font renderer's constructor. It also installs a FontRendererMeasurer first, so fonts get their
 * metrics from that same renderer, and gives each test a temporary folder for copied font files.
 * FreetypeDrawing draws into an offscreen OpenGL surface and compares the lit pixels with the
 * measured box and the glyph atlas.
 */
#include "Renderer/FontRenderer/FreetypeFontRenderer.h"

#include <GL/gl.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Renderer/FontRenderer/FontFileInfo.h"
#include "Renderer/OpenGL/GLGlyphRenderer.h"
#include "Renderer/MeasurementRenderer.h"
#include "support/FakeFrameworkApp.h"
#include "support/FontCollectionFile.h"
#include "support/OffscreenGLFixture.h"
#include "TextDrawingState.h"

// FreeType's look-up and loading calls, counted on their way to FreeType: the renderer's calls bind to these.
namespace {
// Never reset: tests read them before and after a call and compare the difference. ReferenceFace's
// own calls are counted as well.
int g_charIndexCalls = 0;
int g_loadGlyphCalls = 0;

// With RTLD_NEXT, dlsym finds the next definition of the name after this one in lookup order,
// which is FreeType's own. It returns null if there is none.
template <class Function>
Function NextDefinition(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}
}  // namespace

// Defined with C linkage so calls to FT_Get_Char_Index resolve here. The static pointer is looked
// up once, on the first call, and every call is then forwarded to it.
extern "C" FT_UInt FT_Get_Char_Index(FT_Face face, FT_ULong charcode) {
    static const auto next = NextDefinition<FT_UInt (*)(FT_Face, FT_ULong)>("FT_Get_Char_Index");
    ++g_charIndexCalls;
    return next(face, charcode);
}

extern "C" FT_Error FT_Load_Glyph(FT_Face face, FT_UInt glyph_index, FT_Int32 load_flags) {
    static const auto next = NextDefinition<FT_Error (*)(FT_Face, FT_UInt, FT_Int32)>("FT_Load_Glyph");
    ++g_loadGlyphCalls;
    return next(face, glyph_index, load_flags);
}

namespace Orvo {
namespace {

namespace fs = std::filesystem;

const char* const kLiberationSans = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
const char* const kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The OpenGL glyph renderer, counting what passes through it and keeping a copy of every placed glyph.
class CountingProcessor : public LGlyphProcessor {
public:
    // Clearing here leaves only the glyphs of the latest text in placed.
    void BeginText(const ConstRCPtr<LFont>& font, int32_t mode) override {
        ++begins;
        placed.clear();
        inner->BeginText(font, mode);
    }
    void EndText() override { inner->EndText(); }
    // A nonzero answer means the glyph was not cached: "abca" counts three misses, because the
    // second a is found.
    int32_t FindGlyph(GlyphInfo& glyph) override {
        const int32_t answer = inner->FindGlyph(glyph);
        misses += answer != 0 ? 1 : 0;
        return answer;
    }
    void PlaceGlyph(const GlyphInfo& glyph) override {
        placed.push_back(glyph);
        inner->PlaceGlyph(glyph);
    }
    TextBounds GetTextBounds() const override { return inner->GetTextBounds(); }

    RCPtr<LGLGlyphRenderer> inner{new LGLGlyphRenderer()};
    int begins = 0;
    int misses = 0;
    std::vector<GlyphInfo> placed;
};

// The font renderer as the application's measurement renderer, so that fonts take their metrics from it as
// they do in a program drawing with OpenGL.
class FontRendererMeasurer : public LMeasurementRenderer {
public:
    explicit FontRendererMeasurer(const RCPtr<LFontRenderer>& renderer) : m_renderer(renderer) {}
    ORVORESULT GetFontMetrics(const ConstRCPtr<LFont>& font, int32_t& lineHeight, int32_t& topOffset,
                              int32_t& bottomOffset) override {
        return m_renderer->GetFontMetrics(font, lineHeight, topOffset, bottomOffset);
    }
    RectF MeasureText(const WString& text, const ConstRCPtr<LFont>& font) override {
        return m_renderer->MeasureText(text, font);
    }

private:
    RCPtr<LFontRenderer> m_renderer;
};

// FreeType used directly on one face, as the reference the renderer's layout is checked against. A face that
// cannot be opened fails the test that asked for it and answers nothing.
class ReferenceFace {
public:
    // The size goes to FreeType in 26.6 fixed point at 96 dpi: 14 points gives 896. On a failed
    // open m_face stays null, and every query then answers zero or an empty box.
    ReferenceFace(const char* path, float size) {
        EXPECT_EQ(FT_Init_FreeType(&m_library), 0);
        if (FT_New_Face(m_library, path, 0, &m_face) != 0) {
            m_face = nullptr;
            ADD_FAILURE() << "the font file " << path << " cannot be opened";
            return;
        }
        EXPECT_EQ(FT_Set_Char_Size(m_face, 0, static_cast<FT_F26Dot6>(size * 64), 96, 96), 0);
    }
    // The library is always released; the face only if it was opened.
    ~ReferenceFace() {
        if (m_face != nullptr) {
            FT_Done_Face(m_face);
        }
        FT_Done_FreeType(m_library);
    }

    bool IsOpen() const { return m_face != nullptr; }

    // The pen position after the text, in pixels: advances plus, when asked, the kerning of each pair.
    float Advance(const std::u16string& text, bool kerned) const {
        if (!IsOpen()) {
            return 0;
        }
        FT_Pos pen = 0;
        FT_UInt previous = 0;
        for (char16_t unit : text) {
            const FT_UInt index = FT_Get_Char_Index(m_face, unit);
            EXPECT_EQ(FT_Load_Glyph(m_face, index, FT_LOAD_DEFAULT), 0);
            if (kerned && previous != 0) {
                FT_Vector kern{};
                FT_Get_Kerning(m_face, previous, index, FT_KERNING_DEFAULT, &kern);
                pen += kern.x;
            }
            pen += m_face->glyph->advance.x;
            previous = index;
        }
        return static_cast<float>(pen) / 64.0f;
    }
    const FT_Size_Metrics& Metrics() const {
        // Zero metrics stand in for a face that failed to open, so callers can still take a
        // reference.
        static const FT_Size_Metrics kNone{};
        return IsOpen() ? m_face->size->metrics : kNone;
    }
    // The glyph's box in whole pixels, y up.
    FT_BBox Box(char16_t unit) const {
        if (!IsOpen()) {
            return {};
        }
        EXPECT_EQ(FT_Load_Glyph(m_face, FT_Get_Char_Index(m_face, unit), FT_LOAD_DEFAULT), 0);
        FT_Glyph glyph = nullptr;
        EXPECT_EQ(FT_Get_Glyph(m_face->glyph, &glyph), 0);
        FT_BBox box{};
        FT_Glyph_Get_CBox(glyph, FT_GLYPH_BBOX_PIXELS, &box);
        FT_Done_Glyph(glyph);
        return box;
    }

private:
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
};

// Reads the low 16 bits of advance as a signed 26.6 value: 0x0280 is 640, which is 10 pixels.
float LowHalfAdvance(const GlyphInfo& glyph) {
    return static_cast<float>(static_cast<int16_t>(glyph.advance & 0xFFFF)) / 64.0f;
}

class FreetypeText : public ::testing::Test {
protected:
    // The measurement renderer goes in before any font is made. The folder is named after the
    // process id, so parallel runs do not share one.
    void SetUp() override {
        app.SetMeasurementRenderer(RCPtr<LMeasurementRenderer>(new FontRendererMeasurer(renderer)));
        m_folder = fs::path(::testing::TempDir()) / ("freetype-text-" + std::to_string(getpid()));
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    static RCPtr<LFont> Font(const char16_t* face, float size, int32_t style = 0) {
        return LFont::Create(WString(face), size, style);
    }
    RectF Measure(const char16_t* text, const RCPtr<LFont>& font) { return renderer->MeasureText(WString(text), font); }
    // Copies a font file into the test's folder.
    std::string Copy(const char* from, const std::string& name) {
        const std::string to = (m_folder / name).string();
        fs::copy_file(from, to);
        return to;
    }
    // Registers exactly these files with the font index. A failed ASSERT here only ends this
    // helper, not the calling test.
    static void Index(const std::vector<std::string>& paths) {
        StringArray list;
        for (const std::string& path : paths) {
            list.Add(WString(path.c_str()));
        }
        ASSERT_EQ(LFontFileInfo::ScanFontFiles(list), S_OK);
    }

    Testing::FakeFrameworkApp app;
    RCPtr<CountingProcessor> processor{new CountingProcessor()};
    RCPtr<LFreetypeFontRenderer> renderer{new LFreetypeFontRenderer(processor, processor)};
    fs::path m_folder;
};

// Expects the width to be the kerned advance plus one pixel. The top and bottom are the ascender
// and descender, shifted right by six bits to give whole pixels.
TEST_F(FreetypeText, MeasuresAKernedLineAsFreeTypeLaysItOut) {
    const std::u16string text = u"AVATAR Type";
    const ReferenceFace reference(kLiberationSans, 14.0f);
    const float advance = reference.Advance(text, true);
    ASSERT_NE(advance, reference.Advance(text, false));  // the text has kerned pairs

    const RectF rect = Measure(text.c_str(), Font(u"Liberation Sans", 14.0f));
    EXPECT_EQ(rect.x, 0.0f);
    EXPECT_EQ(rect.width, advance + 1);
    const FT_Size_Metrics& metrics = reference.Metrics();
    EXPECT_EQ(rect.y, static_cast<float>(-(metrics.ascender >> 6)));
    EXPECT_EQ(rect.y + rect.height, static_cast<float>(-(metrics.descender >> 6)));
}

// Expects the line height to be the largest of FreeType's height, the point size in pixels at 96
// dpi and the ascent plus descent. For example, 7.5 points gives 96 × 7.5 / 72 = 10 pixels, and
// 20.5 points gives 27.
TEST_F(FreetypeText, MetricsAreFreeTypesSizeMetricsWithAtLeastThePointSizeAsLineHeight) {
    for (const float size : {7.5f, 9.0f, 12.0f, 20.5f}) {
        const ReferenceFace reference(kLiberationSans, size);
        const FT_Size_Metrics& metrics = reference.Metrics();
        int32_t lineHeight = 0;
        int32_t top = 0;
        int32_t bottom = 0;
        ASSERT_EQ(renderer->GetFontMetrics(Font(u"Liberation Sans", size), lineHeight, top, bottom), S_OK);
        EXPECT_EQ(top, -(metrics.ascender >> 6)) << size;
        EXPECT_EQ(bottom, -(metrics.descender >> 6)) << size;
        const auto points = static_cast<int32_t>(96 * size / 72);
        EXPECT_EQ(lineHeight, std::max({static_cast<int32_t>(metrics.height >> 6), points, bottom - top})) << size;
        EXPECT_GE(lineHeight, points) << size;
    }
}

// Empty text still begins a text once and places nothing. The result is one pixel wide and spans
// the font's top to bottom offsets.
TEST_F(FreetypeText, EmptyTextIsOneWideAndAsHighAsTheFont) {
    const RCPtr<LFont> font = Font(u"Liberation Sans", 12.0f);
    const RectF rect = Measure(u"", font);
    EXPECT_EQ(processor->begins, 1);
    EXPECT_TRUE(processor->placed.empty());
    EXPECT_EQ(rect, (RectF{0, static_cast<float>(font->GetTopOffset()), 1,
                           static_cast<float>(font->GetBottomOffset() - font->GetTopOffset())}));
}

TEST_F(FreetypeText, KnownGlyphsAreNotRasterizedAgain) {
    const RCPtr<LFont> font = Font(u"Liberation Sans", 11.0f);
    // RenderText returns the number of glyphs placed, and the state argument, 7 here, is carried
    // into each placed glyph.
    EXPECT_EQ(renderer->RenderText(WString(u"abca"), font, processor, 7, 0.0f, LGlyphProcessor::MODE_MEASURE), 4);
    EXPECT_EQ(processor->misses, 3);
    ASSERT_EQ(processor->placed.size(), 4u);
    EXPECT_EQ(processor->placed[0].state, 7);
    const float firstWidth = processor->GetTextBounds().right;

    // On the second run nothing misses, the width matches, and a known glyph is placed without a
    // bitmap.
    EXPECT_EQ(renderer->RenderText(WString(u"abca"), font, processor, 0, 0.0f, LGlyphProcessor::MODE_MEASURE), 4);
    EXPECT_EQ(processor->misses, 3);
    EXPECT_EQ(processor->GetTextBounds().right, firstWidth);
    EXPECT_FALSE(processor->placed[3].bitmap);
}

// Kerned pairs, and glyphs from a fallback face beside them: laid out again from the processor's cache, they
// cost no FreeType look-up or load and land where they landed the first time.
TEST_F(FreetypeText, KnownGlyphsCostNoFreeTypeCallButKerning) {
    const RCPtr<LFont> font = Font(u"Liberation Sans", 13.0f);
    const WString text(u"AVATAR 日本 To");
    renderer->RenderText(text, font, processor, 0, 0.0f, LGlyphProcessor::MODE_MEASURE);
    const std::vector<GlyphInfo> first = processor->placed;
    ASSERT_EQ(first.size(), text.GetLength());

    // Counts are taken after the first layout, so the second run must do no look-up or load at
    // all. Kerning calls are not counted.
    const int charIndexCalls = g_charIndexCalls;
    const int loadGlyphCalls = g_loadGlyphCalls;
    renderer->RenderText(text, font, processor, 0, 0.0f, LGlyphProcessor::MODE_MEASURE);
    EXPECT_EQ(g_charIndexCalls - charIndexCalls, 0);
    EXPECT_EQ(g_loadGlyphCalls - loadGlyphCalls, 0);
    ASSERT_EQ(processor->placed.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(processor->placed[i].penX, first[i].penX) << i;
    }
}

// At 40 points j reaches left of its pen. Only as the first glyph is it shifted right by -xMin.
// The second j keeps that shift plus the first j's kerned advance. In "Tj" nothing moves, because
// T does not reach left.
TEST_F(FreetypeText, OnlyAFirstGlyphReachingLeftOfTheStartIsMovedRight) {
    const ReferenceFace reference(kLiberationSans, 40.0f);
    const FT_BBox j = reference.Box(u'j');
    ASSERT_LT(j.xMin, 0);
    const RCPtr<LFont> font = Font(u"Liberation Sans", 40.0f);
    Measure(u"jj", font);
    ASSERT_EQ(processor->placed.size(), 2u);
    EXPECT_EQ(processor->placed[0].penX, static_cast<float>(-j.xMin));
    EXPECT_EQ(processor->placed[1].penX, -j.xMin + reference.Advance(u"jj", true) - reference.Advance(u"j", false));
    Measure(u"Tj", font);
    EXPECT_EQ(processor->placed[0].penX, 0.0f);
}

TEST_F(FreetypeText, CharactersWithoutAGlyphTakeNoRoom) {
    const RCPtr<LFont> font = Font(u"Liberation Sans", 12.0f);
    const float plain = Measure(u"AV", font).width;
    // U+E000 is missing from the face, so it adds no width and is not placed.
    EXPECT_EQ(Measure(u"A\uE000V", font).width, plain);  // a private-use character the face lacks
    EXPECT_EQ(processor->placed.size(), 2u);
}

TEST_F(FreetypeText, SizesBelowEightPointsAreRasterizedWithoutAntiAliasing) {
    struct Case {
        float size;
        bool monochrome;
    };
    for (const Case c : {Case{7.5f, true}, Case{8.0f, false}}) {
        Measure(u"ag", Font(u"Liberation Sans", c.size));
        std::set<uint8_t> values;
        for (const GlyphInfo& glyph : processor->placed) {
            ASSERT_TRUE(glyph.bitmap);
            for (int32_t y = 0; y < glyph.bitmap->GetHeight(); ++y) {
                for (int32_t x = 0; x < glyph.bitmap->GetWidth(); ++x) {
                    values.insert(*glyph.bitmap->GetPixel(x, y));
                }
            }
        }
        // Every pixel value is collected. A value from 1 to 254 means anti-aliasing, and below 8
        // points only 0 and 255 may appear.
        const bool partial = values.lower_bound(1) != values.lower_bound(255);
        EXPECT_EQ(partial, !c.monochrome) << c.size;
        EXPECT_EQ(values.count(255) != 0 || partial, true) << c.size;  // something was drawn
    }
}

TEST_F(FreetypeText, UnderlineAndStrikeoutDoNotChangeTheFace) {
    const char16_t* text = u"Wide Words";
    // Bold changes the width, so matching widths below show that underline and strikeout leave the
    // face as it is.
    const float regular = Measure(text, Font(u"Liberation Sans", 12.0f, 0)).width;
    const float bold = Measure(text, Font(u"Liberation Sans", 12.0f, LFont::STYLE_BOLD)).width;
    ASSERT_NE(regular, bold);
    const std::pair<int32_t, float> cases[] = {
        {LFont::STYLE_UNDERLINE, regular},
        {LFont::STYLE_STRIKEOUT, regular},
        {LFont::STYLE_UNDERLINE | LFont::STYLE_STRIKEOUT, regular},
        {LFont::STYLE_BOLD | LFont::STYLE_UNDERLINE, bold},
        {LFont::STYLE_BOLD | LFont::STYLE_STRIKEOUT, bold},
    };
    for (const auto& [style, width] : cases) {
        EXPECT_EQ(Measure(text, Font(u"Liberation Sans", 12.0f, style)).width, width) << style;
    }
}

TEST_F(FreetypeText, LargeGlyphsKeepTheirBoxes) {
    // 300 points at 96 dpi is 400 pixels. The H box must survive values beyond a signed byte.
    const ReferenceFace reference(kLiberationSans, 300.0f);
    const FT_BBox box = reference.Box(u'H');
    ASSERT_GT(box.yMax, 127);  // more than a signed byte holds
    const RectF rect = Measure(u"H", Font(u"Liberation Sans", 300.0f));
    ASSERT_EQ(processor->placed.size(), 1u);
    const GlyphInfo& glyph = processor->placed[0];
    EXPECT_EQ(glyph.box.top, -box.yMax);
    EXPECT_EQ(glyph.box.right, box.xMax);
    EXPECT_EQ(rect.width, reference.Advance(u"H", false) + 1);
}

TEST_F(FreetypeText, MeasuringAfterAFailedSizeLookupStartsFromEmptyBounds) {
    // Liberation Sans is indexed from a copy that is then deleted, so its face can no longer be
    // opened. The earlier DejaVu measurement leaves bounds behind that must not carry over.
    const std::string gone = Copy(kLiberationSans, "gone.ttf");
    Index({gone, Copy(kDejaVuSans, "kept.ttf")});
    EXPECT_GT(Measure(u"Hello", Font(u"DejaVu Sans", 13.25f)).width, 20.0f);
    fs::remove(gone);

    const RCPtr<LFont> missing = Font(u"Liberation Sans", 13.25f);
    int32_t lineHeight = 5;
    int32_t top = 6;
    int32_t bottom = 7;
    // On failure the output arguments keep the values they had. MeasureText then returns {0, 0, 1,
    // 0} without beginning a text.
    EXPECT_EQ(renderer->GetFontMetrics(missing, lineHeight, top, bottom), E_FAIL);
    EXPECT_EQ(lineHeight, 5);
    EXPECT_EQ(top, 6);
    EXPECT_EQ(bottom, 7);
    const int begins = processor->begins;
    EXPECT_EQ(Measure(u"Hello", missing), (RectF{0, 0, 1, 0}));
    EXPECT_EQ(processor->begins, begins);
}

TEST_F(FreetypeText, FaceInACollectionIsOpenedAtItsOwnIndex) {
    // The collection holds Liberation Sans at index 0 and DejaVu Sans at index 1. Each family must
    // measure like its own file, which it does only if its index is used.
    const std::string collection = (m_folder / "pair.ttc").string();
    OrvoTest::WriteFontFile(collection, OrvoTest::MakeFontCollection({OrvoTest::ReadFontFile(kLiberationSans),
                                                                      OrvoTest::ReadFontFile(kDejaVuSans)}));
    Index({collection});
    const char16_t* text = u"Hello";
    const float dejaVu = ReferenceFace(kDejaVuSans, 12.0f).Advance(text, true) + 1;
    const float liberation = ReferenceFace(kLiberationSans, 12.0f).Advance(text, true) + 1;
    ASSERT_NE(dejaVu, liberation);
    EXPECT_EQ(Measure(text, Font(u"DejaVu Sans", 12.0f)).width, dejaVu);
    EXPECT_EQ(Measure(text, Font(u"Liberation Sans", 12.0f)).width, liberation);
}

// A second renderer is made and destroyed in the inner scope. The first must still open new faces
// and measure the old text the same.
TEST_F(FreetypeText, RendererGoingLeavesTheFontTablesToTheOthers) {
    const float before = Measure(u"Hello", Font(u"Liberation Sans", 12.0f)).width;
    {
        const RCPtr<LGLGlyphRenderer> glyphs(new LGLGlyphRenderer());
        const RCPtr<LFreetypeFontRenderer> second(new LFreetypeFontRenderer(glyphs, glyphs));
        EXPECT_GT(second->MeasureText(WString(u"Dialog"), Font(u"DejaVu Sans", 10.0f)).width, 10.0f);
    }
    // A font this renderer has not met yet still finds its face.
    EXPECT_GT(Measure(u"New text", Font(u"DejaVu Serif", 13.0f)).width, 20.0f);
    EXPECT_EQ(Measure(u"Hello", Font(u"Liberation Sans", 12.0f)).width, before);
}

// The test expects fontconfig to map the name Arial to Liberation Sans on the test machine.
TEST_F(FreetypeText, FaceNamedByAnAliasIsTheOneFontconfigGivesIt) {
    const float liberation = ReferenceFace(kLiberationSans, 12.0f).Advance(u"Hello World", true) + 1;
    EXPECT_EQ(Measure(u"Hello World", Font(u"Arial", 12.0f)).width, liberation);
}

// Index 8 of "Slanted fly" is the f.
TEST_F(FreetypeText, ObliqueFaceIsDrawnForItalic) {
    const char* const oblique = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf";
    const std::u16string text = u"Slanted fly";
    const ReferenceFace reference(oblique, 16.0f);
    ASSERT_TRUE(reference.IsOpen()) << "the oblique face comes with the package fonts-dejavu-extra";
    Measure(text.c_str(), Font(u"DejaVu Sans", 16.0f, LFont::STYLE_ITALIC));
    ASSERT_EQ(processor->placed.size(), text.size());
    // The slanted f reaches further right than the upright one.
    EXPECT_EQ(processor->placed[8].box.right, reference.Box(u'f').xMax);
}

// Characters of scripts the face lacks come from the face the font configuration falls back to, as in the
// 2D renderer; Latin text beside them keeps its own face and kerning.
TEST_F(FreetypeText, CharactersTheFaceLacksComeFromTheFallbackFace) {
    // Each of these characters must get a real glyph, more than 5 pixels wide, with an advance
    // above 10 pixels.
    const std::u16string foreign = u"日本語中文한국어";
    const RectF latin = Measure(u"AV", Font(u"Liberation Sans", 12.0f));
    const RectF mixed = Measure((u"AV" + foreign).c_str(), Font(u"Liberation Sans", 12.0f));
    ASSERT_EQ(processor->placed.size(), 2 + foreign.size());
    for (size_t i = 2; i < processor->placed.size(); ++i) {
        const GlyphInfo& glyph = processor->placed[i];
        SCOPED_TRACE(i);
        EXPECT_NE(glyph.glyphIndex, 0);
        EXPECT_GT(glyph.box.right - glyph.box.left, 5);
        EXPECT_GT(LowHalfAdvance(glyph), 10.0f);
    }
    // The V's pen equals the width of "AV" less the V's advance and the extra pixel, so the
    // fallback glyphs do not move the Latin ones.
    EXPECT_EQ(processor->placed[1].penX, Measure(u"AV", Font(u"Liberation Sans", 12.0f)).width -
                                             LowHalfAdvance(processor->placed[1]) - 1);
    EXPECT_GT(mixed.width, latin.width + 10.0f * static_cast<float>(foreign.size()));
    // Known now, they are measured again from the atlas alike.
    EXPECT_EQ(Measure((u"AV" + foreign).c_str(), Font(u"Liberation Sans", 12.0f)).width, mixed.width);
}

// Text drawn through the glyph atlas into an OSMesa surface set up as the OpenGL renderer sets up its
// contexts: white glyphs on black.
class FreetypeDrawing : public OrvoTest::OffscreenGLFixture {
protected:
    // The measurement renderer is installed as in FreetypeText, so fonts made here take their
    // metrics from the drawing renderer.
    void SetUp() override {
        OffscreenGLFixture::SetUp();
        app.SetMeasurementRenderer(RCPtr<LMeasurementRenderer>(new FontRendererMeasurer(renderer)));
        OrvoTest::UseTextDrawingState();
    }

    Testing::FakeFrameworkApp app;
    RCPtr<LGLGlyphRenderer> glyphs{new LGLGlyphRenderer()};
    RCPtr<LFreetypeFontRenderer> renderer{new LFreetypeFontRenderer(glyphs, glyphs)};
};

TEST_F(FreetypeDrawing, GlyphsAppearInsideTheMeasuredBoxBelowTheOrigin) {
    const RCPtr<LFont> font = LFont::Create(WString(u"Liberation Sans"), 12.0f, 0);
    const WString text(u"Hi");
    const RectF rect = renderer->MeasureText(text, font);
    constexpr float kX = 5;
    constexpr float kY = 10;
    // Moves the text's origin to (5, 10). Any pixel with a nonzero RGB value counts as lit.
    glTranslatef(kX, kY, 0);
    EXPECT_EQ(renderer->RenderText(text, font, glyphs, 0, 0.0f, LGlyphProcessor::MODE_RENDER), 2);

    // The text's top is at the origin: every lit pixel lies in the measured box moved there.
    int lit = 0;
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            if ((Pixel(x, y) & 0xFFFFFFu) == 0) {
                continue;
            }
            ++lit;
            EXPECT_GE(x, kX + rect.x);
            EXPECT_LT(x, kX + rect.x + rect.width);
            EXPECT_GE(y, kY);
            EXPECT_LT(y, kY + rect.height);
        }
    }
    EXPECT_GT(lit, 20);

    // The first glyph shows its coverage one to one at its box, below the font's top.
    glyphs->BeginText(font, LGlyphProcessor::MODE_BOUNDS);
    // Looks up H in the atlas between BeginText and EndText, in bounds mode.
    const RCPtr<LGLGlyphRenderer::LCachedFont> atlas = glyphs->GetCurrentAtlas();
    const LGlyphProcessor::SCachedGlyph h = atlas->glyphs.Lookup(u'H', {});
    glyphs->EndText();
    ASSERT_EQ(h.character, u'H');
    const int32_t left = static_cast<int32_t>(kX) + h.box.left;
    // The top offset is the negative ascent, so subtracting it moves from the text's top down to
    // the baseline. Adding box.top, which is negative above the baseline, then reaches the glyph's
    // first row.
    const int32_t top = static_cast<int32_t>(kY) + h.box.top - font->GetTopOffset();
    for (int32_t j = 0; j < h.box.bottom - h.box.top; ++j) {
        for (int32_t i = 0; i < h.box.right - h.box.left; ++i) {
            const int32_t coverage = *atlas->pixels->GetPixel(h.atlasX + i, h.atlasY + j);
            // White glyphs on black: the red channel alone carries the coverage.
            const int32_t red = static_cast<int32_t>((Pixel(left + i, top + j) >> 16) & 0xFF);
            EXPECT_NEAR(red, coverage, 1) << i << "," << j;
        }
    }
}

}  // namespace
}  // namespace Orvo

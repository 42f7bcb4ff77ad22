// Times one window-sized frame (1024 by 768) of a typical skin's work: a gradient background, gradient
// panels, tiled bars, stretched button images with frames, and 200 lines of text in five languages, each
// measured and then drawn under its own clip. The frame is drawn through the 2D renderer into an off-screen
// context, and the same frame with direct cairo and Pango calls: once shaping every line anew each frame,
// as a program without caches does, and once with every line shaped before the run, the best direct calls
// can do. Frames of the three kinds take turns, so that a busy machine weighs on each alike; the median
// frame time of each and the renderer's ratio to both direct kinds are printed.
//
//   RendererBench [frames] [--write-frames FOLDER]
//
// With --write-frames the last frame of each kind is written as a PNG image, to compare them by eye.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/Graphics/ImageDrawing.h"
#include "Platform/Kernel/Utf.h"
#include "Renderer/GDIRenderer.h"

using namespace Orvo;

namespace {

constexpr int32_t kWidth = 1024;
constexpr int32_t kHeight = 768;
constexpr int32_t kLines = 200;
constexpr int32_t kColumns = 4;
constexpr int32_t kColumnWidth = kWidth / kColumns;
constexpr int32_t kLineStep = 15;
constexpr int32_t kTextTop = 8;
constexpr int32_t kButtons = 20;
constexpr int32_t kPanels = 8;
constexpr float kFontPoints = 9.0f;
constexpr double kFontPixels = kFontPoints * 96.0 / 72.0;

// Colours as the skin gives them, 0xAARRGGBB.
constexpr uint32_t kBackgroundTop = 0xFF20304Au;
constexpr uint32_t kBackgroundBottom = 0xFF0A0F18u;
constexpr uint32_t kPanelTop = 0xC0506A90u;
constexpr uint32_t kPanelBottom = 0xC0202838u;
constexpr uint32_t kFrameColour = 0xFF8090B0u;
constexpr uint32_t kTextColour = 0xFFE8ECF4u;

struct Rect {
    int32_t x, y, width, height;
};

std::u16string LineText(int32_t index) {
    const std::u16string number = Platform::Utf8ToUtf16(std::to_string(index + 1));
    switch (index % 5) {
        case 0:
            return u"Converting sample file " + number + u" of 200 to WAV";
        case 1:
            return u"サンプルファイル " + number + u" を変換しています…";
        case 2:
            return u"샘플 파일 " + number + u" 을(를) 변환하는 중입니다";
        case 3:
            return u"正在转换样本文件 " + number + u"，请稍候片刻";
        default:
            return u"Konvertiere Sampledatei " + number + u" – Größe prüfen";
    }
}

Rect LineBox(int32_t index) {
    const int32_t column = index / (kLines / kColumns);
    const int32_t row = index % (kLines / kColumns);
    return {column * kColumnWidth + 4, kTextTop + row * kLineStep, kColumnWidth - 8, kLineStep};
}

Rect PanelBox(int32_t index) { return {220 + (index % 4) * 200, 60 + (index / 4) * 340, 180, 300}; }
Rect ButtonBox(int32_t index) { return {230 + (index % 5) * 158, 700 - (index / 5) * 36 + 20, 120, 28}; }

// Pixels of a 16 by 16 tile and a 32 by 32 button face, straight 0xAARRGGBB.
uint32_t TilePixel(int32_t x, int32_t y) { return ((x / 4 + y / 4) % 2) ? 0xFF303848u : 0xFF283040u; }
uint32_t ButtonPixel(int32_t x, int32_t y) {
    const uint32_t shade = static_cast<uint32_t>(0x60 + y * 3 + (x == 0 || x == 31 ? 0x20 : 0));
    return 0xFF000000u | shade << 16 | shade << 8 | std::min(shade + 0x20u, 0xFFu);
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// ---- through the renderer

ConstRCPtr<LBitmap> MakeBitmap(int32_t width, int32_t height, uint32_t (*pixel)(int32_t, int32_t)) {
    ConstRCPtr<LBitmap> bitmap = LBitmap::CreateFilledBitmap({width, height}, ColorF(0u));
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            Platform::Graphics::BitmapSetPixel(bitmap->GetGdiplusBitmap(), x, y, pixel(x, y));
        }
    }
    return bitmap;
}

class RendererScene {
public:
    RendererScene()
        : m_renderer(LRenderer::Create(LRenderer::RENDERER_GDIPLUS, nullptr)),
          m_font(LFont::Create(WString(u"Arial"), kFontPoints, LFont::STYLE_REGULAR)),
          m_background(LBitmap::CreateGradientFilledBitmap({1, 64}, ColorF(kBackgroundTop), ColorF(kBackgroundBottom),
                                                            {0, 0}, {0, 64}, false)),
          m_panel(LBitmap::CreateGradientFilledBitmap({1, 32}, ColorF(kPanelTop), ColorF(kPanelBottom), {0, 0},
                                                      {0, 32}, false)),
          m_tile(MakeBitmap(16, 16, TilePixel)),
          m_button(MakeBitmap(32, 32, ButtonPixel)) {
        m_renderer->InitRenderContextInfo({0, 0, kWidth, kHeight}, nullptr, true, m_context);
        for (int32_t i = 0; i < kLines; ++i) {
            m_lines.push_back(WString(LineText(i).c_str()));
        }
    }

    void DrawFrame() {
        LRenderer& r = *m_renderer;
        r.RenderStart(m_context);
        r.DrawBitmap(m_background, {0, 0, kWidth, kHeight}, 0);
        r.DrawBitmap(m_tile, {0, 0, kWidth, 40}, 1);
        r.DrawBitmap(m_tile, {0, 40, 200, kHeight - 40}, 1);
        for (int32_t i = 0; i < kPanels; ++i) {
            const Rect box = PanelBox(i);
            r.DrawBitmap(m_panel, {box.x, box.y, box.width, box.height}, 0);
        }
        for (int32_t i = 0; i < kButtons; ++i) {
            const Rect box = ButtonBox(i);
            r.DrawBitmap(m_button, {box.x, box.y, box.width, box.height}, 0);
            r.DrawRect({box.x, box.y, box.width - 1, box.height - 1}, ColorF(kFrameColour), 1.0f);
        }
        for (int32_t i = 0; i < kLines; ++i) {
            const Rect box = LineBox(i);
            // What a label does: measure for its layout, then draw clipped to its rectangle.
            const RectF measured = r.MeasureText(m_lines[static_cast<size_t>(i)], m_font);
            const double width = std::min<double>(measured.width, box.width);
            r.PushClipRect({double(box.x), double(box.y), width, double(box.height)}, {0, 0, width, double(box.height)},
                           nullptr, false);
            r.DrawText(m_lines[static_cast<size_t>(i)], m_font, {0, 1}, ColorF(kTextColour));
            r.PopRenderState();
        }
        r.RenderFinish(m_context);
    }

    void WritePng(const std::string& path) const {
        Platform::Graphics::Image* image =
            RCPtr<LGDIRenderContextInfo>(m_context)->GetFrontSurface()->GetBitmap();
        cairo_surface_t* flat = nullptr;
        if (Platform::Graphics::CreateFlattenedSurface(image, 0xFFFFFFFFu, &flat) == Platform::Graphics::Status::Ok) {
            cairo_surface_write_to_png(flat, path.c_str());
            cairo_surface_destroy(flat);
        }
    }

private:
    RCPtr<LRenderer> m_renderer;
    ConstRCPtr<LRenderContextInfo> m_context;
    RCPtr<LFont> m_font;
    ConstRCPtr<LBitmap> m_background, m_panel, m_tile, m_button;
    std::vector<WString> m_lines;
};

// ---- with direct cairo and Pango calls

cairo_surface_t* MakeSurface(int32_t width, int32_t height, uint32_t (*pixel)(int32_t, int32_t)) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    for (int32_t y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * cairo_image_surface_get_stride(surface));
        for (int32_t x = 0; x < width; ++x) {
            row[x] = pixel(x, y);  // opaque: premultiplied is the same
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

void SetArgb(cairo_pattern_t* pattern, double offset, uint32_t argb) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                                      (argb & 0xFF) / 255.0, (argb >> 24) / 255.0);
}

class DirectScene {
public:
    explicit DirectScene(bool keepLayouts)
        : m_keepLayouts(keepLayouts),
          m_target(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight)),
          m_tile(MakeSurface(16, 16, TilePixel)),
          m_button(MakeSurface(32, 32, ButtonPixel)),
          m_context(pango_font_map_create_context(pango_cairo_font_map_get_default())),
          m_font(pango_font_description_from_string("Arial")) {
        pango_font_description_set_absolute_size(m_font, kFontPixels * PANGO_SCALE);
        for (int32_t i = 0; i < kLines; ++i) {
            m_texts.push_back(Platform::Utf16ToUtf8(LineText(i)));
            if (m_keepLayouts) {
                m_layouts.push_back(Shape(m_texts.back()));
            }
        }
    }
    ~DirectScene() {
        for (PangoLayout* layout : m_layouts) {
            g_object_unref(layout);
        }
        pango_font_description_free(m_font);
        g_object_unref(m_context);
        cairo_surface_destroy(m_button);
        cairo_surface_destroy(m_tile);
        cairo_surface_destroy(m_target);
    }

    void DrawFrame() {
        cairo_t* cr = cairo_create(m_target);
        DrawGradient(cr, {0, 0, kWidth, kHeight}, kBackgroundTop, kBackgroundBottom);
        DrawTiles(cr, {0, 0, kWidth, 40});
        DrawTiles(cr, {0, 40, 200, kHeight - 40});
        for (int32_t i = 0; i < kPanels; ++i) {
            DrawGradient(cr, PanelBox(i), kPanelTop, kPanelBottom);
        }
        for (int32_t i = 0; i < kButtons; ++i) {
            DrawButton(cr, ButtonBox(i));
        }
        for (int32_t i = 0; i < kLines; ++i) {
            DrawLine(cr, i);
        }
        cairo_destroy(cr);
        cairo_surface_flush(m_target);
    }

    void WritePng(const std::string& path) const { cairo_surface_write_to_png(m_target, path.c_str()); }

private:
    PangoLayout* Shape(const std::string& text) const {
        PangoLayout* layout = pango_layout_new(m_context);
        pango_layout_set_font_description(layout, m_font);
        pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
        return layout;
    }

    static void DrawGradient(cairo_t* cr, const Rect& box, uint32_t top, uint32_t bottom) {
        cairo_pattern_t* gradient = cairo_pattern_create_linear(0, box.y, 0, box.y + box.height);
        SetArgb(gradient, 0, top);
        SetArgb(gradient, 1, bottom);
        cairo_set_source(cr, gradient);
        cairo_rectangle(cr, box.x, box.y, box.width, box.height);
        cairo_fill(cr);
        cairo_pattern_destroy(gradient);
    }

    void DrawTiles(cairo_t* cr, const Rect& box) const {
        cairo_set_source_surface(cr, m_tile, box.x, box.y);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
        cairo_rectangle(cr, box.x, box.y, box.width, box.height);
        cairo_fill(cr);
    }

    void DrawButton(cairo_t* cr, const Rect& box) const {
        cairo_save(cr);
        cairo_rectangle(cr, box.x, box.y, box.width, box.height);
        cairo_clip(cr);
        cairo_translate(cr, box.x, box.y);
        cairo_scale(cr, box.width / 32.0, box.height / 32.0);
        cairo_set_source_surface(cr, m_button, 0, 0);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_set_line_width(cr, 1);
        cairo_set_source_rgba(cr, ((kFrameColour >> 16) & 0xFF) / 255.0, ((kFrameColour >> 8) & 0xFF) / 255.0,
                              (kFrameColour & 0xFF) / 255.0, 1);
        cairo_rectangle(cr, box.x + 0.5, box.y + 0.5, box.width - 1, box.height - 1);
        cairo_stroke(cr);
    }

    void DrawLine(cairo_t* cr, int32_t index) const {
        const Rect box = LineBox(index);
        PangoLayout* layout = m_keepLayouts ? m_layouts[static_cast<size_t>(index)]
                                            : Shape(m_texts[static_cast<size_t>(index)]);
        PangoRectangle logical;
        pango_layout_get_pixel_extents(layout, nullptr, &logical);
        const int32_t width = std::min(logical.width + 3, box.width);
        cairo_save(cr);
        cairo_rectangle(cr, box.x, box.y, width, box.height);
        cairo_clip(cr);
        cairo_set_source_rgba(cr, ((kTextColour >> 16) & 0xFF) / 255.0, ((kTextColour >> 8) & 0xFF) / 255.0,
                              (kTextColour & 0xFF) / 255.0, 1);
        cairo_move_to(cr, box.x + 2, box.y);
        pango_cairo_show_layout(cr, layout);
        cairo_restore(cr);
        if (!m_keepLayouts) {
            g_object_unref(layout);
        }
    }

    bool m_keepLayouts;
    cairo_surface_t* m_target;
    cairo_surface_t* m_tile;
    cairo_surface_t* m_button;
    PangoContext* m_context;
    PangoFontDescription* m_font;
    std::vector<std::string> m_texts;
    std::vector<PangoLayout*> m_layouts;
};

struct Timings {
    const char* name;
    std::vector<double> frames;
};

}  // namespace

int main(int argc, char** argv) {
    int32_t frames = 200;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--write-frames") == 0 && i + 1 < argc) {
            folder = argv[++i];
        } else {
            frames = std::max(1, std::atoi(argv[i]));
        }
    }

    RendererScene renderer;
    DirectScene direct(false);
    DirectScene directKept(true);
    // Warm up: fonts loaded, glyphs rasterized, images pre-rendered, lines shaped where they are kept.
    for (int32_t i = 0; i < 5; ++i) {
        renderer.DrawFrame();
        direct.DrawFrame();
        directKept.DrawFrame();
    }

    Timings timings[] = {{"renderer", {}}, {"direct, lines shaped each frame", {}}, {"direct, lines shaped once", {}}};
    for (int32_t i = 0; i < frames; ++i) {
        auto start = std::chrono::steady_clock::now();
        renderer.DrawFrame();
        timings[0].frames.push_back(MillisecondsSince(start));
        start = std::chrono::steady_clock::now();
        direct.DrawFrame();
        timings[1].frames.push_back(MillisecondsSince(start));
        start = std::chrono::steady_clock::now();
        directKept.DrawFrame();
        timings[2].frames.push_back(MillisecondsSince(start));
    }

    std::printf("frame %dx%d, %d lines of text, %d frames of each kind\n", kWidth, kHeight, kLines, frames);
    const double rendererMedian = Median(timings[0].frames);
    for (const Timings& timing : timings) {
        const double median = Median(timing.frames);
        std::printf("%-34s median %7.3f ms   renderer / this %5.2f\n", timing.name, median, rendererMedian / median);
    }
    if (!folder.empty()) {
        renderer.WritePng(folder + "/renderer.png");
        direct.WritePng(folder + "/direct.png");
    }
    return 0;
}

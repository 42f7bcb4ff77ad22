// Times one window-sized frame of a typical skin's work (SkinFrame.h). The frame is drawn through the 2D renderer into an off-screen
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
#include "Renderer/Gdi/GDIRenderer.h"
#include "SkinFrame.h"

using namespace Orvo;

namespace {

using namespace SkinFrame;

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy, so sorting leaves the timing order alone. An even count averages the two middle
// values: {1, 3, 2, 4} sorts to 1, 2, 3, 4 and gives 2.5.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// ---- through the renderer

class RendererScene {
public:
    // An off-screen context of the frame's size, the same kind the window paints through.
    RendererScene() : m_renderer(LRenderer::Create(LRenderer::RENDERER_GDIPLUS, nullptr)) {
        m_renderer->InitRenderContextInfo({0, 0, kWidth, kHeight}, nullptr, true, m_context);
    }

    void DrawFrame() { m_scene.Draw(*m_renderer, m_context); }

    // Flattens the front surface's bitmap into a cairo surface and writes it. If flattening fails,
    // no file is written and nothing is reported.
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
    Scene m_scene;
};

// ---- with direct cairo and Pango calls

cairo_surface_t* MakeSurface(int32_t width, int32_t height, uint32_t (*pixel)(int32_t, int32_t)) {
    // Fills an ARGB32 surface one pixel at a time from the callback. Rows are addressed by cairo's
    // stride, which can exceed the width times 4. cairo_surface_mark_dirty is needed after writing
    // the data directly, before cairo draws from the surface.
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

// Splits a packed 0xAARRGGBB value into cairo's 0 to 1 channels: 0x80FF0000 gives red 1, green 0,
// blue 0 and alpha 128/255, about 0.502.
void SetArgb(cairo_pattern_t* pattern, double offset, uint32_t argb) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                                      (argb & 0xFF) / 255.0, (argb >> 24) / 255.0);
}

class DirectScene {
public:
    // The texts are turned to UTF-8 once. Layouts are shaped here only when kept, so the other
    // kind pays for shaping inside every frame. The font size is in absolute pixels scaled by
    // PANGO_SCALE.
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
    // Kept layouts are unreferenced here; per-frame layouts are freed in DrawLine.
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

    // The same order as the skin frame: background, tiles along a 40-pixel top strip and a
    // 200-pixel left column below it, then panels, buttons and text. The flush finishes the
    // surface's pixels before the frame's time is taken.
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
    // Returns a new layout that the caller must unreference.
    PangoLayout* Shape(const std::string& text) const {
        PangoLayout* layout = pango_layout_new(m_context);
        pango_layout_set_font_description(layout, m_font);
        pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
        return layout;
    }

    // A vertical gradient from the box's top edge to its bottom edge.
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
        // Placing the source at the box corner aligns the repeated tiles to each box instead of to
        // the surface origin.
        cairo_set_source_surface(cr, m_tile, box.x, box.y);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
        cairo_rectangle(cr, box.x, box.y, box.width, box.height);
        cairo_fill(cr);
    }

    // The 32-pixel image is scaled to the box inside a clip. PAD repeats the edge pixels, so
    // scaled edges do not fade into transparency.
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
        // Set after cairo_restore, so it stays in effect for the rest of the frame's cairo
        // drawing.
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_set_line_width(cr, 1);
        cairo_set_source_rgba(cr, ((kFrameColour >> 16) & 0xFF) / 255.0, ((kFrameColour >> 8) & 0xFF) / 255.0,
                              (kFrameColour & 0xFF) / 255.0, 1);
        // The half-pixel offset puts the 1-pixel stroke on whole pixels just inside the box.
        cairo_rectangle(cr, box.x + 0.5, box.y + 0.5, box.width - 1, box.height - 1);
        cairo_stroke(cr);
    }

    void DrawLine(cairo_t* cr, int32_t index) const {
        const Rect box = LineBox(index);
        // Either reuses the layout shaped in the constructor or shapes the line now, which is the
        // cost the two direct kinds differ by.
        PangoLayout* layout = m_keepLayouts ? m_layouts[static_cast<size_t>(index)]
                                            : Shape(m_texts[static_cast<size_t>(index)]);
        PangoRectangle logical;
        pango_layout_get_pixel_extents(layout, nullptr, &logical);
        // The clip is the text's width plus 3, up to the box's width. For example, text 120 wide
        // in a 200-wide box is clipped at 123.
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
    // Any argument other than the flag is read as the frame count. A trailing "--write-frames"
    // with no folder fails the first test, is read by atoi as 0, and sets frames to 1.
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
    // The three kinds take turns within each iteration, so a slow stretch on the machine lands on
    // all of them.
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
        // The renderer's own row always shows 1.00. A ratio above 1 means the renderer's frame
        // took longer than that kind.
        std::printf("%-34s median %7.3f ms   renderer / this %5.2f\n", timing.name, median, rendererMedian / median);
    }
    if (!folder.empty()) {
        renderer.WritePng(folder + "/renderer.png");
        direct.WritePng(folder + "/direct.png");
    }
    return 0;
}

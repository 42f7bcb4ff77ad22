#include "Platform/Graphics/TextLine.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Graphics/ImageSurface.h"
#include "Platform/Kernel/Utf.h"

namespace Platform::Graphics {

namespace {

// Room before the first glyph, so that overhangs to the left (italics, accents) stay inside the box.
constexpr float kLeadingPadPerEm = 1.0f / 6.0f;
// Beyond this em a single glyph image would take hundreds of megabytes.
constexpr float kLargestEmPixels = 4096.0f;

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using ContextPtr = std::unique_ptr<PangoContext, GObjectUnref>;

// One shaping context per raster mode and thread (Pango's font maps are per thread). Every context
// places glyphs the same way: metrics are never hinted, so a mode changes only how glyphs are rasterized.
PangoContext* ContextFor(TextRasterMode mode) {
    thread_local std::vector<std::pair<TextRasterMode, ContextPtr>> contexts;
    for (const auto& [known, context] : contexts) {
        if (known.antialias == mode.antialias && known.gridFit == mode.gridFit) {
            return context.get();
        }
    }
    ContextPtr context(pango_font_map_create_context(pango_cairo_font_map_get_default()));
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, mode.antialias);
    cairo_font_options_set_hint_style(options, mode.gridFit ? CAIRO_HINT_STYLE_SLIGHT : CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context.get(), options);
    cairo_font_options_destroy(options);
    contexts.emplace_back(mode, std::move(context));
    return contexts.back().second.get();
}

PangoFontDescription* DescribeFont(const Font& font, float emPixels) {
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, font.GetFamily().GetName().c_str());
    pango_font_description_set_weight(description,
                                      (font.GetStyle() & FontStyleBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description,
                                     (font.GetStyle() & FontStyleItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(description, emPixels * PANGO_SCALE);
    return description;
}

void AddLineDecorations(PangoLayout* layout, int32_t style) {
    PangoAttrList* attributes = pango_attr_list_new();
    if (style & FontStyleUnderline) {
        pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    }
    if (style & FontStyleStrikeout) {
        pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
    }
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
}

// A carriage return inside a line (skin strings can hold one) ends nothing and shows nothing; Pango would
// draw it as a box.
std::string ShownText(std::u16string_view text) {
    std::u16string shown(text);
    std::erase(shown, u'\r');
    return Utf16ToUtf8(shown);
}

PangoLayout* ShapeLine(const Font& font, std::u16string_view text, float emPixels, TextRasterMode mode) {
    PangoLayout* layout = pango_layout_new(ContextFor(mode));
    PangoFontDescription* description = DescribeFont(font, emPixels);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    AddLineDecorations(layout, font.GetStyle());
    // One paragraph without a width: line feeds are drawn, never followed, and nothing wraps.
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    const std::string utf8 = ShownText(text);
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    return layout;
}

}  // namespace

Status TextLine::Create(const Font& font, std::u16string_view text, float dpi, TextRasterMode mode,
                        std::unique_ptr<TextLine>& line) {
    if (!std::isfinite(dpi) || dpi <= 0) {
        return Status::InvalidParameter;
    }
    const float emPixels = font.GetEmPixels(dpi);
    if (!(emPixels <= kLargestEmPixels)) {
        return Status::ValueOverflow;
    }
    const FontDesignMetrics& metrics = font.GetDesignMetrics();
    PangoLayout* layout = ShapeLine(font, text, emPixels, mode);
    line.reset(new (std::nothrow) TextLine(layout, emPixels * kLeadingPadPerEm,
                                           font.ToPixels(metrics.cellAscent, dpi),
                                           font.ToPixels(metrics.lineSpacing, dpi)));
    if (!line) {
        g_object_unref(layout);
        return Status::OutOfMemory;
    }
    return Status::Ok;
}

TextLine::TextLine(PangoLayout* layout, float leadingPad, float ascent, float lineHeight)
    : m_layout(layout), m_leadingPad(leadingPad), m_ascent(ascent), m_lineHeight(lineHeight) {}

TextLine::~TextLine() { g_object_unref(m_layout); }

RectF TextLine::GetBounds() const {
    if (pango_layout_get_character_count(m_layout) == 0) {
        return RectF{};
    }
    PangoRectangle logical;
    pango_layout_get_extents(m_layout, nullptr, &logical);
    const float advance = static_cast<float>(logical.x + logical.width) / PANGO_SCALE;
    return RectF{m_leadingPad, 0, advance, m_lineHeight};
}

Status TextLine::Draw(cairo_t* cr, float x, float y, uint32_t argb) const {
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        return StatusOfCairo(cairo_status(cr));
    }
    cairo_save(cr);
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                          (argb >> 24) / 255.0);
    // Pango places the layout by its top; the font's cell, not Pango's, decides where the baseline goes.
    const double layoutBaseline = static_cast<double>(pango_layout_get_baseline(m_layout)) / PANGO_SCALE;
    cairo_move_to(cr, x + m_leadingPad, y + m_ascent - layoutBaseline);
    pango_cairo_show_layout(cr, m_layout);
    cairo_restore(cr);
    return StatusOfCairo(cairo_status(cr));
}

}  // namespace Platform::Graphics

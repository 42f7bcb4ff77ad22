/*
 * Entry points that turn a UTF-16 pointer and length into a view, fetch the shaped line from the
 * calling thread's ShapedLineCache, and then measure or draw it. DrawString wraps the same path
 * that DrawTextLine takes with the graphics' resolution, raster mode and status recording.
 */
#include "Platform/Graphics/TextFunctions.h"

#include <cmath>
#include <memory>
#include <string_view>

#include "Platform/Graphics/GraphicsFunctions.h"
#include "Platform/Graphics/ShapedLineCache.h"

namespace Platform::Graphics {

namespace {

Status ViewText(const char16_t* text, int32_t length, std::u16string_view& view) {
    // Lengths below -1 are rejected; a length of 0 gives an empty view.
    if (text == nullptr || length < -1) {
        return Status::InvalidParameter;
    }
    view = length == -1 ? std::u16string_view(text) : std::u16string_view(text, static_cast<size_t>(length));
    return Status::Ok;
}

// Measuring and drawing go through here alike, and share the lines shaped lately.
Status ShapeText(const Font* font, const char16_t* text, int32_t length, float dpi, TextRasterMode mode,
                 std::shared_ptr<const TextLine>& line) {
    std::u16string_view view;
    // A null font is InvalidParameter before the text is looked at.
    Status status = font ? ViewText(text, length, view) : Status::InvalidParameter;
    if (status == Status::Ok) {
        status = ShapedLineCache::ForThisThread().Find(*font, view, dpi, mode, line);
    }
    return status;
}

// How the graphics' text rendering hint rasterizes glyphs; placement never depends on it.
TextRasterMode RasterModeOf(TextRenderingHint hint) {
    switch (hint) {
        case TextRenderingHint::SingleBitPerPixelGridFit:
            return TextRasterMode{CAIRO_ANTIALIAS_NONE, true};
        case TextRenderingHint::SingleBitPerPixel:
            return TextRasterMode{CAIRO_ANTIALIAS_NONE, false};
        case TextRenderingHint::AntiAlias:
            return TextRasterMode{CAIRO_ANTIALIAS_GRAY, false};
        // Any other hint gets the default mode: grey antialiasing with grid fitting.
        default:
            return TextRasterMode{};
    }
}

}  // namespace

Status MeasureTextLine(const Font* font, const char16_t* text, int32_t length, float dpi, RectF* bounds) {
    if (bounds == nullptr) {
        return Status::InvalidParameter;
    }
    std::shared_ptr<const TextLine> line;
    // Measuring always uses the default mode. The mode is part of the cache key, so a line later
    // drawn in another mode is shaped again under its own key.
    const Status status = ShapeText(font, text, length, dpi, TextRasterMode{}, line);
    if (status == Status::Ok) {
        *bounds = line->GetBounds();
    }
    return status;
}

Status DrawTextLine(cairo_t* cr, const Font* font, const char16_t* text, int32_t length, float dpi, float x, float y,
                    uint32_t argb, TextRasterMode mode) {
    if (cr == nullptr || !std::isfinite(x) || !std::isfinite(y)) {
        return Status::InvalidParameter;
    }
    std::shared_ptr<const TextLine> line;
    const Status status = ShapeText(font, text, length, dpi, mode, line);
    return status == Status::Ok ? line->Draw(cr, x, y, argb) : status;
}

Status DrawString(Graphics* graphics, const char16_t* text, int32_t length, const Font* font, float x, float y,
                  uint32_t argb) {
    if (graphics == nullptr) {
        return Status::InvalidParameter;
    }
    if (!AreFinite({x, y})) {
        return graphics->Record(Status::InvalidParameter);
    }
    float dpi = 0;
    // The status of GetDpiX is not checked; if dpi stays 0, TextLine::Create turns it into
    // InvalidParameter, which is recorded below.
    GetDpiX(graphics, &dpi);
    std::shared_ptr<const TextLine> line;
    const Status status = ShapeText(font, text, length, dpi, RasterModeOf(graphics->Modes().textRendering), line);
    if (status != Status::Ok) {
        return graphics->Record(status);
    }
    Status drawn = Status::Ok;
    const Status outcome = graphics->Draw([&](cairo_t* cr) { drawn = line->Draw(cr, x, y, argb); });
    // An error from drawing the line is recorded and wins. Otherwise the outcome of Draw itself is
    // returned, which also covers a callback that never ran.
    return drawn == Status::Ok ? outcome : graphics->Record(drawn);
}

}  // namespace Platform::Graphics

#include "Platform/Graphics/TextFunctions.h"

#include <cmath>
#include <memory>
#include <string_view>

namespace Platform::Graphics {

namespace {

Status ViewText(const char16_t* text, int32_t length, std::u16string_view& view) {
    if (text == nullptr || length < -1) {
        return Status::InvalidParameter;
    }
    view = length == -1 ? std::u16string_view(text) : std::u16string_view(text, static_cast<size_t>(length));
    return Status::Ok;
}

// Measuring and drawing go through here alike.
Status ShapeText(const Font* font, const char16_t* text, int32_t length, float dpi, TextRasterMode mode,
                 std::unique_ptr<TextLine>& line) {
    std::u16string_view view;
    Status status = font ? ViewText(text, length, view) : Status::InvalidParameter;
    if (status == Status::Ok) {
        status = TextLine::Create(*font, view, dpi, mode, line);
    }
    return status;
}

}  // namespace

Status MeasureTextLine(const Font* font, const char16_t* text, int32_t length, float dpi, RectF* bounds) {
    if (bounds == nullptr) {
        return Status::InvalidParameter;
    }
    std::unique_ptr<TextLine> line;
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
    std::unique_ptr<TextLine> line;
    const Status status = ShapeText(font, text, length, dpi, mode, line);
    return status == Status::Ok ? line->Draw(cr, x, y, argb) : status;
}

}  // namespace Platform::Graphics

#pragma once
// The lines of text shaped lately, kept so that a line measured for layout and then drawn, or drawn frame
// after frame, is shaped once: shaping costs far more than drawing a shaped line. Measuring and drawing
// take their lines from here alike, so both keep following the one rule of TextLine. A line is known by
// what decides its shape and its box: the font's family, style and size in pixels, the resolution, the
// raster mode and the text. The cache holds a bounded number of lines and lets the least recently used go.
// Pango's shaping objects belong to one thread, and so does each cache.
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/GraphicsStatus.h"
#include "Platform/Graphics/TextLine.h"

namespace Platform::Graphics {

class ShapedLineCache {
public:
    static constexpr size_t kDefaultCapacity = 512;

    explicit ShapedLineCache(size_t capacity = kDefaultCapacity);
    ShapedLineCache(const ShapedLineCache&) = delete;
    ShapedLineCache& operator=(const ShapedLineCache&) = delete;

    // The calling thread's cache, which the text functions use.
    static ShapedLineCache& ForThisThread();

    // The line for the font, text, dpi and mode, shaped now when the cache does not hold it; the statuses
    // of TextLine::Create. A line handed out stays valid while the caller holds it, even once let go here.
    Status Find(const Font& font, std::u16string_view text, float dpi, TextRasterMode mode,
                std::shared_ptr<const TextLine>& line);

    size_t GetCount() const { return m_lines.size(); }
    size_t GetCapacity() const { return m_capacity; }
    void Clear();

private:
    struct Kept {
        std::string key;
        std::shared_ptr<const TextLine> line;
    };
    using Order = std::list<Kept>;

    static std::string MakeKey(const Font& font, std::u16string_view text, float dpi, TextRasterMode mode);

    size_t m_capacity;
    // Most recently used first.
    Order m_lines;
    std::unordered_map<std::string_view, Order::iterator> m_index;
};

}  // namespace Platform::Graphics

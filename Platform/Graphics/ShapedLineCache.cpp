/*
 * A least-recently-used cache of shaped TextLines. A list holds the entries, most recent first,
 * and a hash map keyed by string_views into the list's own key strings finds them. Find builds a
 * byte key and moves a hit to the front. On a miss it shapes the line, evicts the oldest entry
 * when full, and inserts the new one at the front.
 */
#include "Platform/Graphics/ShapedLineCache.h"

#include <algorithm>
#include <cstring>

namespace Platform::Graphics {

namespace {

template <class T>
void AppendBytes(std::string& key, const T& value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    key.append(bytes, sizeof(T));
}

}  // namespace

// A capacity of 0 becomes 1, so there is always room for the line just shaped.
ShapedLineCache::ShapedLineCache(size_t capacity) : m_capacity(std::max<size_t>(capacity, 1)) {}

ShapedLineCache& ShapedLineCache::ForThisThread() {
    thread_local ShapedLineCache cache;
    return cache;
}

// The fixed-size fields first, then the family name, then the text: no two different lines share a key.
std::string ShapedLineCache::MakeKey(const Font& font, std::u16string_view text, float dpi, TextRasterMode mode) {
    const std::string& family = font.GetFamily().GetName();
    std::string key;
    key.reserve(32 + family.size() + text.size() * sizeof(char16_t));
    AppendBytes(key, font.GetEmPixels(dpi));
    AppendBytes(key, dpi);
    AppendBytes(key, font.GetStyle());
    AppendBytes(key, mode.antialias);
    AppendBytes(key, mode.gridFit);
    // The family length keeps family and text apart: family "Ab" with text "c" and family "A" with
    // text "bc" give different keys.
    AppendBytes(key, family.size());
    key.append(family);
    key.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
    return key;
}

Status ShapedLineCache::Find(const Font& font, std::u16string_view text, float dpi, TextRasterMode mode,
                             std::shared_ptr<const TextLine>& line) {
    std::string key = MakeKey(font, text, dpi, mode);
    if (const auto found = m_index.find(key); found != m_index.end()) {
        // splice relinks the node without copying it, so the index's iterator and its view into
        // the key stay valid.
        m_lines.splice(m_lines.begin(), m_lines, found->second);
        line = found->second->line;
        return Status::Ok;
    }
    std::unique_ptr<TextLine> shaped;
    const Status status = TextLine::Create(font, text, dpi, mode, shaped);
    if (status != Status::Ok) {
        return status;
    }
    line = std::shared_ptr<const TextLine>(std::move(shaped));
    if (m_lines.size() >= m_capacity) {
        // The index entry goes first, because its key views the string inside the node that
        // pop_back frees.
        m_index.erase(m_lines.back().key);
        m_lines.pop_back();
    }
    m_lines.push_front(Kept{std::move(key), line});
    // The view is taken from the key once it sits in the list node, so it lives as long as the
    // entry.
    m_index.emplace(m_lines.front().key, m_lines.begin());
    return Status::Ok;
}

void ShapedLineCache::Clear() {
    m_index.clear();
    m_lines.clear();
}

}  // namespace Platform::Graphics

/*
 * Converts the placement record to and from its 44 stored bytes, and does the span arithmetic
 * behind the header's geometry templates. Encoding turns the record into eleven 32-bit fields and
 * writes them as little-endian bytes. Decoding reads the bytes back the same way, then checks the
 * length field and the normal rectangle before returning the record.
 */
#include "Platform/Window/WindowPlacement.h"

#include <limits>

#include "Platform/Shell/IProfileStore.h"

namespace Platform {

namespace {

// 44 / 4 gives 11 fields, in the order ToFields lists them.
constexpr size_t kFieldCount = WindowPlacement::kSize / 4;

std::array<uint32_t, kFieldCount> ToFields(const WindowPlacement& p) {
    // Signed fields are stored by their bit pattern, so -1 becomes 0xFFFFFFFF, and FromFields
    // turns it back.
    const auto u = [](int32_t value) { return static_cast<uint32_t>(value); };
    const WindowPlacement::Edges& n = p.normalPosition;
    return {p.length,           p.flags,           p.showCmd,       u(p.minPosition.x), u(p.minPosition.y),
            u(p.maxPosition.x), u(p.maxPosition.y), u(n.left),      u(n.top),           u(n.right),
            u(n.bottom)};
}

WindowPlacement FromFields(const std::array<uint32_t, kFieldCount>& f) {
    const auto s = [](uint32_t value) { return static_cast<int32_t>(value); };
    WindowPlacement p;
    p.length = f[0];
    p.flags = f[1];
    p.showCmd = f[2];
    p.minPosition = {s(f[3]), s(f[4])};
    p.maxPosition = {s(f[5]), s(f[6])};
    p.normalPosition = {s(f[7]), s(f[8]), s(f[9]), s(f[10])};
    return p;
}

bool HasUsableSize(const WindowPlacement::Edges& n) {
    constexpr int64_t kLargest = std::numeric_limits<int32_t>::max();
    // Computed in 64 bits: left -2147483648 and right 2147483647 give a width of 4294967295, which
    // is rejected rather than wrapped.
    const int64_t width = int64_t{n.right} - n.left;
    const int64_t height = int64_t{n.bottom} - n.top;
    return width > 0 && height > 0 && width <= kLargest && height <= kLargest;
}

}  // namespace

std::array<uint8_t, WindowPlacement::kSize> EncodeWindowPlacement(const WindowPlacement& placement) {
    std::array<uint8_t, WindowPlacement::kSize> bytes{};
    const std::array<uint32_t, kFieldCount> fields = ToFields(placement);
    for (size_t i = 0; i < kFieldCount; ++i) {
        for (size_t b = 0; b < 4; ++b) {
            // Lowest byte first, so a length of 44 is stored as 44, 0, 0, 0.
            bytes[i * 4 + b] = static_cast<uint8_t>(fields[i] >> (8 * b));
        }
    }
    return bytes;
}

std::optional<WindowPlacement> DecodeWindowPlacement(std::span<const uint8_t> bytes) {
    // An entry that is short, long or empty is refused before any byte is read.
    if (bytes.size() != WindowPlacement::kSize) {
        return std::nullopt;
    }
    std::array<uint32_t, kFieldCount> fields{};
    for (size_t i = 0; i < kFieldCount; ++i) {
        for (size_t b = 0; b < 4; ++b) {
            fields[i] |= uint32_t{bytes[i * 4 + b]} << (8 * b);
        }
    }
    const WindowPlacement placement = FromFields(fields);
    // A record whose length field is not 44, or whose normal rectangle is empty or inverted, is
    // not applied.
    if (placement.length != WindowPlacement::kSize || !HasUsableSize(placement.normalPosition)) {
        return std::nullopt;
    }
    return placement;
}

ORVORESULT WriteSavedWindowPlacement(IProfileStore& store, std::u16string_view section,
                                     const WindowPlacement& placement) {
    const std::array<uint8_t, WindowPlacement::kSize> bytes = EncodeWindowPlacement(placement);
    return store.WriteBinary(section, kWindowPlacementEntry, bytes);
}

std::optional<WindowPlacement> ReadWindowPlacementEntry(const IProfileStore& store, std::u16string_view section) {
    const std::optional<std::vector<uint8_t>> bytes = store.GetBinary(section, kWindowPlacementEntry);
    // A missing entry gives nullopt, as a malformed one does.
    if (!bytes) {
        return std::nullopt;
    }
    return DecodeWindowPlacement(*bytes);
}

namespace PlacementDetail {

bool Overlaps(Span64 ax, Span64 ay, Span64 bx, Span64 by) {
    const auto overlaps = [](Span64 a, Span64 b) {
        // Spans are half-open: [0, 100) and [100, 200) only touch and do not overlap, and an empty
        // span overlaps nothing.
        return a.size > 0 && b.size > 0 && a.start < b.start + b.size && b.start < a.start + a.size;
    };
    return overlaps(ax, bx) && overlaps(ay, by);
}

Span64 ShrinkSpan(Span64 window, Span64 area) {
    if (window.size <= area.size) {
        return window;
    }
    // For area 0..1920, a window at 100 that is 2500 wide ends at the area's edge with 1820. A
    // window at 2000 gets a cut of -80 and one at -500 a cut of 2420, so both take 1920.
    const int64_t cut = area.start + area.size - window.start;
    window.size = cut > 0 && cut <= area.size ? cut : area.size;
    return window;
}

Span64 HoldSpan(Span64 window, Span64 area) {
    const int64_t areaEnd = area.start + area.size;
    if (window.start < area.start) {
        window.start = area.start;
    }
    if (window.start + window.size > areaEnd) {
        // For area 0..1920, a 400-wide window at 1800 moves to 1520, and a 2000-wide one goes to 0
        // so that its left edge stays on screen.
        window.start = window.size > area.size ? area.start : areaEnd - window.size;
    }
    return window;
}

}  // namespace PlacementDetail

}  // namespace Platform

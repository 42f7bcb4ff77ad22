#include "Application/MainWindowPlacement.h"

#include <algorithm>

namespace Orvo {

namespace {

void PutInt(std::vector<uint8_t>& out, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<uint8_t>(bits >> shift));
    }
}

int32_t GetInt(std::span<const uint8_t> record, size_t index) {
    uint32_t bits = 0;
    for (size_t i = 0; i < 4; ++i) {
        bits |= static_cast<uint32_t>(record[index * 4 + i]) << (8 * i);
    }
    return static_cast<int32_t>(bits);
}

bool Intersects(const RectL& a, const RectL& b) {
    return int64_t{a.x} < int64_t{b.x} + b.width && int64_t{b.x} < int64_t{a.x} + a.width &&
           int64_t{a.y} < int64_t{b.y} + b.height && int64_t{b.y} < int64_t{a.y} + a.height;
}

bool LiesOnADisplay(const RectL& rect, const ScreenLayout& screens) {
    return std::any_of(screens.displays.begin(), screens.displays.end(),
                       [&](const RectL& display) { return Intersects(rect, display); });
}

}  // namespace

std::vector<uint8_t> EncodePlacement(const StoredPlacement& placement) {
    std::vector<uint8_t> out;
    out.reserve(kPlacementRecordSize);
    PutInt(out, static_cast<int32_t>(kPlacementRecordSize));
    PutInt(out, 0);
    PutInt(out, placement.showCommand);
    for (int i = 0; i < 4; ++i) {
        PutInt(out, -1);  // minimized and maximized positions: left to the system
    }
    const RectL& r = placement.normal;
    PutInt(out, r.x);
    PutInt(out, r.y);
    PutInt(out, r.x + r.width);
    PutInt(out, r.y + r.height);
    return out;
}

std::optional<StoredPlacement> DecodePlacement(std::span<const uint8_t> record) {
    if (record.size() != kPlacementRecordSize || GetInt(record, 0) != static_cast<int32_t>(kPlacementRecordSize)) {
        return std::nullopt;
    }
    const int64_t left = GetInt(record, 7);
    const int64_t top = GetInt(record, 8);
    const int64_t right = GetInt(record, 9);
    const int64_t bottom = GetInt(record, 10);
    if (right <= left || bottom <= top || right - left > INT32_MAX || bottom - top > INT32_MAX) {
        return std::nullopt;
    }
    StoredPlacement placement;
    placement.showCommand = GetInt(record, 2);
    placement.normal = {static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right - left),
                        static_cast<int32_t>(bottom - top)};
    return placement;
}

RectL KeepInsideArea(RectL rect, const RectL& area) {
    const auto keep = [](int32_t& position, int32_t size, int32_t start, int32_t extent) {
        if (position < start) {
            position = start;
        }
        if (int64_t{position} + size > int64_t{start} + extent) {
            position = size > extent ? start : start + extent - size;
        }
    };
    keep(rect.x, rect.width, area.x, area.width);
    keep(rect.y, rect.height, area.y, area.height);
    return rect;
}

RectL ChooseMainWindowRect(const std::optional<std::vector<uint8_t>>& record, const RectL& current,
                           const ScreenLayout& screens, const std::function<void(RectL&)>& constrain,
                           bool* maximize) {
    RectL area = screens.virtualScreen;
    RectL rect = current;
    std::optional<StoredPlacement> stored;
    if (record) {
        stored = DecodePlacement(*record);
    }
    if (stored && LiesOnADisplay(stored->normal, screens)) {
        rect = stored->normal;
        if (maximize != nullptr) {
            *maximize = stored->showCommand == kShowMaximized;
        }
    } else {
        area = screens.workArea;
    }
    rect.width = std::min(rect.width, area.width);
    rect.height = std::min(rect.height, area.height);
    if (constrain) {
        constrain(rect);
    }
    return KeepInsideArea(rect, area);
}

}  // namespace Orvo

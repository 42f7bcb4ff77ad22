#include "support/FakeWindowServices.h"

namespace Orvo::Testing {

FakeWindowServices::FakeWindowServices(int32_t width, int32_t height, PointL origin)
    : m_clientSize{width, height}, m_origin(origin) {}

void FakeWindowServices::SetTitle(const WString& text) { titles.emplace_back(text.View()); }

void FakeWindowServices::SetWindowRect(const RectL& rect) {
    windowRects.push_back(rect);
    m_origin = {rect.x, rect.y};
    m_clientSize = {rect.width, rect.height};
}

}  // namespace Orvo::Testing

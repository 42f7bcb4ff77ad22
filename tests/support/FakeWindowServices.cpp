/*
 * Turns window moves into the reported client geometry and runs modal loops as scripted steps.
 */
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

int32_t FakeWindowServices::RunModalLoop() {
    ++modalLoopsRun;
    modal = true;
    // Only EndModal calls made during this loop end it, not results already in endModalResults.
    // The check comes after idlePass, so idle work can end the loop too.
    const size_t endsBefore = endModalResults.size();
    for (size_t step = 0; step < modalSteps.size(); ++step) {
        modalSteps[step]();
        if (idlePass) {
            idlePass();
        }
        if (endModalResults.size() > endsBefore) {
            return endModalResults.back();
        }
    }
    modal = false;
    return -1;
}

}  // namespace Orvo::Testing

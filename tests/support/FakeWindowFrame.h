#pragma once
// A window manager's frame for tests: none until the test gives one, as a window manager tells it late.
#include <optional>

#include "Platform/Window/WindowFrame.h"

namespace Platform::Testing {

class FakeWindowFrame final : public IWindowFrameSource {
public:
    bool GetFrameExtents(SDL_Window*, FrameExtents& extents) override {
        if (frame) {
            extents = *frame;
        }
        return frame.has_value();
    }

    std::optional<FrameExtents> frame;
};

}  // namespace Platform::Testing

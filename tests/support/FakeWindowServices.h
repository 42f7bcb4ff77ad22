#pragma once
// A native window for tests: it reports the client size, screen position, DPI, held buttons, cursor,
// activation and focus the test gives, and records the titles, repaint requests, window moves, focus
// requests and text-input states it is asked for. It is active and without the focus unless the test says
// otherwise.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Application/IWindowOSServices.h"

namespace Orvo::Testing {

class FakeWindowServices : public IWindowOSServices {
public:
    // A window whose client area lies at screen (origin) and measures (width, height).
    FakeWindowServices(int32_t width = 800, int32_t height = 600, PointL origin = {100, 50});

    void SetTitle(const WString& text) override;
    RectL GetClientRect() override { return {0, 0, m_clientSize.x, m_clientSize.y}; }
    PointL ClientToScreen(const PointL& point) override { return {point.x + m_origin.x, point.y + m_origin.y}; }
    PointL ScreenToClient(const PointL& point) override { return {point.x - m_origin.x, point.y - m_origin.y}; }
    ORVORESULT Invalidate() override {
        ++wholeInvalidations;
        return S_OK;
    }
    void InvalidateRect(const RectL& rect) override { invalidated.push_back(rect); }
    ORVORESULT Redraw() override {
        ++redraws;
        return S_OK;
    }
    PointF GetDpi() override { return dpi; }
    uint32_t GetMouseButtons() override { return buttons; }
    PointL GetCursorPosition() override { return cursor; }
    // Moves and sizes the client area as the native window would.
    void SetWindowRect(const RectL& rect) override;

    int32_t SetCursor(int32_t newCursor) override {
        const int32_t previous = cursorShown;
        cursorShown = newCursor;
        return previous;
    }

    bool Show(int32_t command) override {
        showCommands.push_back(command);
        return false;
    }
    ORVORESULT BringToTop() override {
        ++broughtToTop;
        return S_OK;
    }
    bool IsActive() override { return active; }
    bool HasFocus() override { return focused; }
    ORVORESULT SetFocus() override {
        ++focusRequests;
        return S_OK;
    }
    void SetTextInputState(bool wanted, int32_t value) override { textInputStates.emplace_back(wanted, value); }

    void SetClientSize(int32_t width, int32_t height) { m_clientSize = {width, height}; }

    std::vector<std::u16string> titles;
    std::vector<int32_t> showCommands;
    int32_t broughtToTop = 0;
    std::vector<RectL> invalidated;
    std::vector<RectL> windowRects;
    PointF dpi{96.0f, 96.0f};
    uint32_t buttons = 0;
    PointL cursor;
    // The cursor handle SetCursor showed last.
    int32_t cursorShown = 0;
    bool active = true;
    bool focused = false;
    bool modal = false;
    int32_t wholeInvalidations = 0;
    int32_t redraws = 0;
    int32_t focusRequests = 0;
    std::vector<std::pair<bool, int32_t>> textInputStates;

    // ---- Modal dialogs ----
    // Each pass of the loop runs the next of modalSteps, then idlePass (a test wires the root window's idle
    // work there). The loop returns the result of EndModal once it was called, or -1, as when the
    // application quits, when the steps run out first.
    int32_t RunModalLoop() override;
    void EndModal(int32_t result) override {
        endModalResults.push_back(result);
        modal = false;
    }
    bool IsModal() override { return modal; }
    const void* GetParentHandle() override { return parentHandle; }

    std::vector<std::function<void()>> modalSteps;
    std::function<void()> idlePass;
    std::vector<int32_t> endModalResults;
    int32_t modalLoopsRun = 0;
    // The window that owns this one (for example another double's address); null: none.
    const void* parentHandle = nullptr;

private:
    PointL m_clientSize;
    PointL m_origin;
};

}  // namespace Orvo::Testing

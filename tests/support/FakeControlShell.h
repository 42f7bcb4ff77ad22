#pragma once
// The application shell as controls see it, for tests: installs itself for its lifetime and answers with the
// root windows, screen, cursor and global hot keys the test gives.
#include <string>
#include <vector>

#include "Application/ControlShellServices.h"
#include "Application/RootWindow.h"
#include "System/GlobalHotKeyManager.h"

namespace Orvo::Testing {

class FakeControlShell : public IControlShellServices {
public:
    FakeControlShell();
    ~FakeControlShell() override;
    FakeControlShell(const FakeControlShell&) = delete;
    FakeControlShell& operator=(const FakeControlShell&) = delete;

    RCPtr<LRootWindow> GetActiveRootWindow() override { return activeRootWindow; }
    RCPtr<LRootWindow> GetFirstRootWindow() override { return firstRootWindow; }
    RectL GetVirtualScreenRect() override { return virtualScreen; }
    PointL GetCursorScreenPosition() override { return cursorScreenPosition; }
    LGlobalHotKeyManager* GetGlobalHotKeyManager() override { return globalHotKeys.Get(); }
    uint32_t GetMilliseconds() override { return milliseconds; }
    double GetElapsedSeconds() override { return elapsedSeconds; }
    // Cursor n of the names in cursorNames is n + 1.
    int32_t GetApplicationCursor(const WString& cursorName) override;

    RCPtr<LRootWindow> activeRootWindow;
    RCPtr<LRootWindow> firstRootWindow;
    RectL virtualScreen{0, 0, 1920, 1080};
    PointL cursorScreenPosition;
    RCPtr<LGlobalHotKeyManager> globalHotKeys;
    // The manual clocks.
    uint32_t milliseconds = 0;
    double elapsedSeconds = 0.0;
    std::vector<std::u16string> cursorNames{u"UI_CURSOR_ARROW", u"UI_CURSOR_DROP_MOVE", u"UI_CURSOR_NO_DROP"};

private:
    IControlShellServices* m_previous;
};

}  // namespace Orvo::Testing

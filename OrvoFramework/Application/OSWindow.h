#pragma once
// OSWindow: the native window of the program, one SDL window that hosts exactly one root window. It owns
// the renderer that draws into it and the back buffer (an SDL texture) the frames are presented through,
// turns SDL's events into calls on its root window (keys as virtual-key codes, typed text as UTF-16 units,
// mouse buttons, double clicks and wheel steps, focus, size, moves, close requests and dropped files), and
// is the root window's IWindowOSServices. The application base creates it (CreateEx, then Initialize) and
// keeps it until it is destroyed.
#include <SDL.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "Application/DropPointerWait.h"
#include "Application/DropTarget.h"
#include "Application/IWindowOSServices.h"
#include "Application/RootWindow.h"
#include "Platform/Graphics/PresentTarget.h"
#include "Platform/Window/ApplicationLoop.h"
#include "Platform/Window/WheelAccumulator.h"
#include "Platform/Window/WindowFrame.h"

namespace Orvo {

class OSWindow : public IWindowOSServices,
                 public Platform::IWindowEventHandler,
                 public Platform::Graphics::IPresentTarget {
public:
    // The window class of every window that is not the main window.
    static constexpr char16_t kSecondaryWindowClass[] = u"OrvoFrameworkWindow";

    OSWindow();
    ~OSWindow() override;
    OSWindow(const OSWindow&) = delete;
    OSWindow& operator=(const OSWindow&) = delete;

    // Makes the SDL window, hidden, with its client area at rect (screen coordinates; an empty size gets a
    // small default); owner is the window it belongs to (null: none). false when SDL cannot make it.
    bool CreateEx(uint32_t extendedStyle, const WString& className, const WString& title, uint32_t style,
                  const RectL& rect, OSWindow* owner);
    // The renderer of the kind, then the root window. Throws the renderer's Domain Error for an unknown kind.
    int32_t Initialize(int32_t rendererKind);
    // A root window drawing with renderer, registered with the application. 0.
    int32_t CreateRootWindow(const RCPtr<LRenderer>& renderer);
    // The main window saves its placement first (the destroy hook); then the root window leaves the
    // application and the SDL window goes. The object stays, inert, until its owner deletes it.
    bool DestroyWindow();
    bool ShowWindow(bool show);

    bool IsCreated() const { return m_window != nullptr; }
    bool IsDestroyed() const { return m_destroyed; }
    SDL_Window* GetSdlWindow() const { return m_window; }
    const RCPtr<LRootWindow>& GetRootWindow() const { return m_rootWindow; }
    const RCPtr<LRenderer>& GetRenderer() const { return m_renderer; }
    const WString& GetClassName() const { return m_className; }
    uint32_t GetStyle() const { return m_style; }
    OSWindow* GetOwner() const { return m_owner; }

    // The whole window (frame included) in screen coordinates.
    RectL GetWindowRect() const;
    // Moves and sizes the whole window.
    void MoveWindow(const RectL& windowRect);
    // Limits a proposed whole-window rectangle to the root window's size limits; its left and top stay.
    void ConstrainWindowRect(RectL& windowRect);
    // Moves the window to a rectangle that includes the frame (a saved placement), fitted to the size limits and
    // held inside area. A window not yet shown has no frame to measure, and its limits are on the client area:
    // the rectangle is fitted, held and applied again once the window is shown with its frame.
    void PlaceOnceFramed(const RectL& windowRect, const RectL& area);
    // Holds the window inside area without changing its size, now and again once its frame is known.
    void HoldInsideAreaOnceFramed(const RectL& area);
    // The window rectangle the window returns to from maximised or minimised; the window rectangle otherwise.
    RectL GetNormalWindowRect() const;
    bool IsMaximized() const;
    // Maximises the window; one not yet shown is maximised once PlaceOnceFramed's rectangle is in place.
    void MaximizeOnceFramed();
    // A disabled window takes no input (its modal dialog is open).
    void EnableWindow(bool enable) { m_enabled = enable; }
    bool IsWindowEnabled() const { return m_enabled; }
    bool IsMinimized() const;
    void Restore();
    // The shown window owned by this one (directly or through another) that was active last; this window when
    // none is. A window brought back brings that one with it: a dialog left open stays over its owner.
    OSWindow* GetLastActivePopup();
    // The shown window that was active last, of all the program's; null when none is shown.
    static OSWindow* GetLastActivated();

    // Runs as the window is destroyed, before anything is let go of.
    void SetDestroyHook(std::function<void(OSWindow&)> hook) { m_destroyHook = std::move(hook); }
    // Runs after each frame was presented (the demonstration program reports its first frame).
    static void SetFramePresentedHook(std::function<void()> hook);

    // The mouse modifier word: Ctrl 0x001, Shift 0x008, Alt 0x040.
    static int32_t GetMouseModifiers(uint16_t sdlModifiers);
    // The button-press kind of SDL's click count: even counts are double clicks, as the second click of
    // each pair is on Windows.
    static int32_t PressKindFromClicks(uint8_t clicks);

    // ---- Events (IWindowEventHandler) ----
    void HandleEvent(const SDL_Event& event) override;
    bool PaintIfPending() override;
    // ---- Back buffer (IPresentTarget) ----
    void Present(cairo_surface_t* frame, std::span<const Platform::Graphics::Rect> rects) override;

    // ---- IWindowOSServices ----
    void SetTitle(const WString& text) override;
    ORVORESULT Invalidate() override;
    void InvalidateRect(const RectL& rect) override;
    RectL GetClientRect() override;
    PointL ScreenToClient(const PointL& point) override;
    PointL ClientToScreen(const PointL& point) override;
    void SetWindowRect(const RectL& rect) override;
    bool Show(int32_t command) override;
    ORVORESULT Redraw() override;
    ORVORESULT BringToTop() override;
    ORVORESULT SetTopMost(bool topMost) override;
    void EndModal(int32_t result) override;
    int32_t RunModalLoop() override;
    bool IsModal() override { return m_inModalLoop; }
    bool IsActive() override;
    bool HasFocus() override;
    ORVORESULT SetFocus() override;
    int32_t SetCursor(int32_t cursor) override;
    void SetTextInputState(bool wanted, int32_t value) override;
    PointL GetCursorPosition() override;
    // Where the pointer is now, in client coordinates.
    PointL GetPointerInClient();
    uint32_t GetMouseButtons() override;
    const void* GetNativeHandle() override { return m_window; }
    const void* GetParentHandle() override { return m_owner != nullptr ? m_owner->m_window : nullptr; }
    PointF GetDpi() override;

private:
    // A modal loop's state, set and undone by scope (OSWindow.cpp).
    class ModalLoopScope;

    // Event handlers (OSWindowInput.cpp).
    void OnButtonPress(int32_t button, int32_t kind, const PointL& point, int32_t modifiers);
    void OnButtonRelease(int32_t button, const PointL& point, int32_t modifiers);
    void OnMouseMove(const PointL& point, int32_t modifiers);
    void OnWheel(Platform::WheelAccumulator::Axis axis, int32_t delta, const PointL& point, int32_t modifiers);
    void OnKey(const SDL_KeyboardEvent& event);
    void OnText(const char* utf8);
    void DispatchCharacter(char16_t character, uint32_t modifiers);
    void OnMouseButtonEvent(const SDL_MouseButtonEvent& event);
    void OnWheelEvent(const SDL_MouseWheelEvent& event);
    void OnDropEvent(const SDL_DropEvent& event);
    static bool IsPointerEntry(const SDL_Event& event);
    void CompleteHeldDrop();
    // Window events (OSWindow.cpp).
    void OnWindowEvent(const SDL_WindowEvent& event);
    void OnSizeChange(int32_t width, int32_t height);
    void OnMove();
    void OnFocusLost();
    // The frame's widths, when the window manager has told them (the window is shown and framed).
    bool GetFrameExtents(Platform::FrameExtents& frame) const;
    bool IsShown() const;
    // The rectangle fitted to the size limits and held inside area.
    RectL FitAndHold(RectL windowRect, const RectL& area);
    // On a window event and a pass of the loop: applies the placement that waits for the frame, then a maximise
    // that waits for it.
    void ApplyPendingFramedRect();
    // A maximise that waits for its time goes, once no placement waits for the frame.
    void MaximizeWhenDue();
    void RememberNormalRect();
    void ForgetRectsOfTheMaximize();
    void OnMouseLeave();
    void OnCloseRequest();
    void ReportWorkArea();
    void ApplySizeLimits();
    bool IsFirstRootWindow() const;
    bool IsInputEvent(const SDL_Event& event) const;
    void ReleaseBackBuffer();
    // Paints the pending region now (OSWindowPaint.cpp).
    void PaintNow();
    static std::function<void()>& FramePresentedHookSlot();
    static void ReportFramePresented();
    void PresentAgainAtNewSize();

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_sdlRenderer = nullptr;
    SDL_Texture* m_backBuffer = nullptr;
    int32_t m_backBufferWidth = 0;
    int32_t m_backBufferHeight = 0;
    uint32_t m_windowId = 0;
    OSWindow* m_owner = nullptr;
    WString m_className;
    uint32_t m_style = 0;

    RCPtr<LRootWindow> m_rootWindow;
    RCPtr<LRenderer> m_renderer;
    RCPtr<LRenderContextInfo> m_renderContext;
    DropTarget m_dropTarget;
    DropPointerWait m_dropPointerWait;

    PointL m_lastMousePoint;
    uint32_t m_mouseButtons = 0;
    int32_t m_pressCount = 0;
    Platform::WheelAccumulator m_wheel;
    bool m_mouseCaptured = false;
    bool m_inModalLoop = false;
    int32_t m_modalResult = -1;
    bool m_outsideVirtualScreen = false;
    int32_t m_cursor = 0;
    bool m_enabled = true;
    bool m_destroyed = false;
    // The window has the keyboard focus, as the focus events last said.
    bool m_hasFocus = false;
    // When the window was last shown or given the focus, in the order of all windows' activations (0: never).
    uint64_t m_activation = 0;
    // A paint is due: the root window reported invalid rectangles, or the whole window is invalid.
    bool m_paintPending = false;
    bool m_wholeWindowInvalid = false;
    std::function<void(OSWindow&)> m_destroyHook;
    // What waits for the frame: a rectangle to fit and apply, an area to hold the window inside.
    std::optional<RectL> m_pendingFramedRect;
    std::optional<RectL> m_pendingHoldArea;
    bool m_maximizePending = false;
    // When the shown window began to wait for its frame.
    std::optional<uint32_t> m_frameWaitStart;
    uint32_t m_maximizeNotBefore = 0;
    // The last normal rectangles, newest last, with the time each was taken.
    struct NormalRect {
        RectL rect;
        uint32_t ticks = 0;
    };
    std::deque<NormalRect> m_normalRects;
};

}  // namespace Orvo

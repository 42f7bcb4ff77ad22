// OSWindow: creation, destruction, window events and the window services.
#include "Application/OSWindow.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Application/FrameworkApp.h"
#include "Notification/NotificationCenter.h"
#include "Platform/Graphics/ScreenDpi.h"
#include "Platform/Kernel/TickClock.h"
#include "Platform/Kernel/Utf.h"
#include "Platform/Window/ScreenAreas.h"
#include "Platform/Window/SystemCursors.h"
#include "Platform/Window/DialogFrame.h"
#include "Platform/Window/WindowPlacement.h"
#include "Platform/Window/WindowRendererSource.h"
#include "Platform/Window/WindowStyles.h"
#include "Renderer/Renderer.h"

namespace Orvo {

namespace {

// How long a shown window waits for its frame before its saved rectangle is taken as it is. A window manager
// tells it within a moment; one on a busy machine may take a good part of a second.
constexpr uint32_t kFrameWaitMs = 2000;
// How long a window to be maximised stays at its saved rectangle first, so that the window manager takes that
// rectangle as the one to restore to.
constexpr uint32_t kMaximizeDelayMs = 500;
// The normal rectangles a window remembers, and how long before its maximised state is reported the window
// manager may already move and size it.
constexpr size_t kNormalRectsKept = 8;
constexpr uint32_t kMaximizeSettleMs = 400;
// A window asked for without a size still gets one SDL accepts.
constexpr int32_t kDefaultSide = 200;
// Show commands of Show.
constexpr int32_t SW_HIDE = 0;
constexpr int32_t SW_SHOWNORMAL = 1;
constexpr int32_t SW_SHOWMINIMIZED = 2;
constexpr int32_t SW_SHOWMAXIMIZED = 3;
constexpr int32_t SW_RESTORE = 9;
// The largest size a window may be given when its root window sets no maximum.
constexpr int32_t kUnlimitedSide = 16384;

std::vector<OSWindow*>& LiveWindows() {
    static std::vector<OSWindow*> windows;
    return windows;
}

// The next stamp in the order in which windows were activated.
uint64_t NextActivation() {
    static uint64_t last = 0;
    return ++last;
}

RectL FromScreenRect(const Platform::ScreenRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

}  // namespace

OSWindow::OSWindow() { LiveWindows().push_back(this); }

OSWindow::~OSWindow() {
    DestroyWindow();
    std::erase(LiveWindows(), this);
}

std::function<void()>& OSWindow::FramePresentedHookSlot() {
    static std::function<void()> hook;
    return hook;
}

void OSWindow::SetFramePresentedHook(std::function<void()> hook) { FramePresentedHookSlot() = std::move(hook); }

bool OSWindow::CreateEx(uint32_t extendedStyle, const WString& className, const WString& title, uint32_t style,
                        const RectL& rect, OSWindow* owner) {
    (void)extendedStyle;
    if (m_window != nullptr || m_destroyed) {
        return false;
    }
    const int width = rect.width > 0 ? rect.width : kDefaultSide;
    const int height = rect.height > 0 ? rect.height : kDefaultSide;
    const std::string utf8Title = Platform::Utf16ToUtf8(title.View());
    // An application drawing with OpenGL presents every frame through the window's own OpenGL context.
    LFrameworkApp* app = LFrameworkApp::GetInstance();
    const bool openGL = app != nullptr && app->GetRendererType() == LRenderer::RENDERER_OPENGL;
    const uint32_t flags = Platform::SdlWindowFlagsFromStyle(style) | (openGL ? uint32_t{SDL_WINDOW_OPENGL} : 0u);
    // A window owned by another is a dialog to the window manager: it stays over its owner, and without a
    // minimise box or, when it is not sizable, a maximise box.
    const bool dialog = owner != nullptr && (style & (Platform::WS_MINIMIZEBOX | Platform::WS_MAXIMIZEBOX)) == 0;
    SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE, dialog ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_NORMAL");
    m_window = SDL_CreateWindow(utf8Title.c_str(), rect.x, rect.y, width, height, flags);
    if (m_window == nullptr) {
        std::fprintf(stderr, "Cannot create the window \"%s\": %s\n", utf8Title.c_str(), SDL_GetError());
        return false;
    }
    // A window that could never show a frame is no window: the caller learns it now, not the user later.
    if (!openGL) {
        m_sdlRenderer = Platform::GetWindowRendererSource().CreateRenderer(m_window);
        if (m_sdlRenderer == nullptr) {
            std::fprintf(stderr, "Cannot draw in the window \"%s\": %s\n", utf8Title.c_str(), SDL_GetError());
            SDL_DestroyWindow(m_window);
            m_window = nullptr;
            return false;
        }
    }
    m_className = className;
    m_style = style;
    m_owner = owner;
    if (owner != nullptr && owner->m_window != nullptr) {
        SDL_SetWindowModalFor(m_window, owner->m_window);
    }
    if (dialog) {
        Platform::GiveDialogFrame(m_window, (style & Platform::WS_THICKFRAME) != 0);
    }
    m_windowId = SDL_GetWindowID(m_window);
    m_hasFocus = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_INPUT_FOCUS) != 0;
    Platform::ApplicationLoop::Get().RegisterWindow(m_windowId, this);
    return true;
}

int32_t OSWindow::Initialize(int32_t rendererKind) {
    const RCPtr<LRenderer> renderer = LRenderer::Create(rendererKind, m_window);
    return CreateRootWindow(renderer);
}

int32_t OSWindow::CreateRootWindow(const RCPtr<LRenderer>& renderer) {
    if (renderer.Get() != m_renderer.Get()) {
        m_renderer = renderer;
    }
    const RectL client = GetClientRect();
    if (m_renderer) {
        ConstRCPtr<LRenderContextInfo> context;
        m_renderer->InitRenderContextInfo(client, m_window, false, context);
        m_renderContext = RCPtr<LRenderContextInfo>(const_cast<LRenderContextInfo*>(context.Get()));
    }
    m_rootWindow = LRootWindow::Create(m_renderer, this);
    m_dropTarget.SetRootWindow(m_rootWindow);
    if (LFrameworkApp* app = LFrameworkApp::GetInstance()) {
        app->AddRootWindow(m_rootWindow);
    }
    ReportWorkArea();
    return 0;
}

bool OSWindow::DestroyWindow() {
    if (m_destroyed) {
        return false;
    }
    m_destroyed = true;
    if (m_destroyHook) {
        m_destroyHook(*this);
    }
    // The drop handling ends with the window; it never kept the window itself alive.
    m_dropPointerWait.Stop();
    m_dropTarget.SetRootWindow(nullptr);
    m_inModalLoop = false;
    if (m_rootWindow) {
        // Whoever still holds the root window must not reach a native window that is gone.
        m_rootWindow->SetWindowServices(nullptr);
        if (LFrameworkApp* app = LFrameworkApp::GetInstance()) {
            app->RemoveRootWindow(m_rootWindow);
        }
    }
    m_renderContext = nullptr;
    m_renderer = nullptr;
    m_rootWindow = nullptr;
    for (OSWindow* other : LiveWindows()) {
        if (other->m_owner == this) {
            other->m_owner = nullptr;
        }
    }
    ReleaseBackBuffer();
    if (m_window != nullptr) {
        Platform::ApplicationLoop::Get().UnregisterWindow(m_windowId);
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    return true;
}

void OSWindow::ReleaseBackBuffer() {
    if (m_backBuffer != nullptr) {
        SDL_DestroyTexture(m_backBuffer);
        m_backBuffer = nullptr;
    }
    if (m_sdlRenderer != nullptr) {
        SDL_DestroyRenderer(m_sdlRenderer);
        m_sdlRenderer = nullptr;
    }
}

bool OSWindow::ShowWindow(bool show) { return Show(show ? 1 : SW_HIDE); }

// ---- Geometry ----

RectL OSWindow::GetWindowRect() const {
    if (m_window == nullptr) {
        return {};
    }
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    SDL_GetWindowPosition(m_window, &x, &y);
    SDL_GetWindowSize(m_window, &width, &height);
    Platform::FrameExtents frame;
    if (!GetFrameExtents(frame)) {
        frame = {};
    }
    return {x - frame.left, y - frame.top, width + frame.left + frame.right, height + frame.top + frame.bottom};
}

bool OSWindow::IsShown() const {
    return m_window != nullptr && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_SHOWN) != 0;
}

bool OSWindow::GetFrameExtents(Platform::FrameExtents& frame) const {
    // A hidden window has no frame yet: the window manager adds it when the window is mapped.
    return IsShown() && Platform::GetWindowFrameSource().GetFrameExtents(m_window, frame);
}

RectL OSWindow::FitAndHold(RectL windowRect, const RectL& area) {
    ConstrainWindowRect(windowRect);
    return Platform::HoldInsideArea(windowRect, area);
}

void OSWindow::PlaceOnceFramed(const RectL& windowRect, const RectL& area) {
    MoveWindow(FitAndHold(windowRect, area));
    Platform::FrameExtents frame;
    if (!GetFrameExtents(frame) && (m_style & Platform::WS_CAPTION) != 0) {
        m_pendingFramedRect = windowRect;
        m_pendingHoldArea = area;
    }
}

void OSWindow::HoldInsideAreaOnceFramed(const RectL& area) {
    MoveWindow(Platform::HoldInsideArea(GetWindowRect(), area));
    Platform::FrameExtents frame;
    if (!GetFrameExtents(frame) && (m_style & Platform::WS_CAPTION) != 0) {
        m_pendingHoldArea = area;
    }
}

void OSWindow::MaximizeOnceFramed() {
    if (m_window == nullptr) {
        return;
    }
    if (IsShown() && !m_pendingFramedRect) {
        SDL_MaximizeWindow(m_window);
        return;
    }
    // Maximised before its rectangle is in place, the window manager would restore it to a rectangle without
    // the frame.
    m_maximizePending = true;
}

void OSWindow::ApplyPendingFramedRect() {
    if (!m_pendingHoldArea || !IsShown()) {
        MaximizeWhenDue();
        return;
    }
    Platform::FrameExtents frame;
    const bool framed = GetFrameExtents(frame);
    // The window manager tells the frame a moment after the window shows; without one it never comes, and what
    // was applied already is the whole window.
    const uint32_t now = Platform::GetTickClock().Ticks();
    if (!m_frameWaitStart) {
        m_frameWaitStart = now;
    }
    if (!framed && now - *m_frameWaitStart < kFrameWaitMs) {
        return;
    }
    const std::optional<RectL> rect = m_pendingFramedRect;
    const RectL area = *m_pendingHoldArea;
    m_pendingFramedRect.reset();
    m_pendingHoldArea.reset();
    m_frameWaitStart.reset();
    if (framed) {
        MoveWindow(FitAndHold(rect.value_or(GetWindowRect()), area));
        // Maximised a moment later, once the window manager took the move: it restores the window there.
        m_maximizeNotBefore = now + kMaximizeDelayMs;
        return;
    }
    MaximizeWhenDue();
}

void OSWindow::MaximizeWhenDue() {
    if (m_maximizePending && !m_pendingFramedRect && IsShown() &&
        SDL_TICKS_PASSED(Platform::GetTickClock().Ticks(), m_maximizeNotBefore)) {
        m_maximizePending = false;
        SDL_MaximizeWindow(m_window);
    }
}

bool OSWindow::IsMaximized() const {
    return m_window != nullptr && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MAXIMIZED) != 0;
}

RectL OSWindow::GetNormalWindowRect() const {
    if (m_pendingFramedRect) {
        return *m_pendingFramedRect;
    }
    if ((IsMaximized() || IsMinimized()) && !m_normalRects.empty()) {
        return m_normalRects.back().rect;
    }
    return GetWindowRect();
}

void OSWindow::RememberNormalRect() {
    if (m_window == nullptr || IsMaximized() || IsMinimized() ||
        (SDL_GetWindowFlags(m_window) & SDL_WINDOW_SHOWN) == 0) {
        return;
    }
    const RectL rect = GetWindowRect();
    if (!m_normalRects.empty() && m_normalRects.back().rect == rect) {
        return;
    }
    m_normalRects.push_back({rect, Platform::GetTickClock().Ticks()});
    if (m_normalRects.size() > kNormalRectsKept) {
        m_normalRects.pop_front();
    }
}

void OSWindow::ForgetRectsOfTheMaximize() {
    // The window manager moves and sizes the window before it reports the state: those rectangles, of the last
    // moment, belong to the maximised window. The oldest one stays, whatever its age.
    const uint32_t now = Platform::GetTickClock().Ticks();
    while (m_normalRects.size() > 1 && now - m_normalRects.back().ticks < kMaximizeSettleMs) {
        m_normalRects.pop_back();
    }
}

void OSWindow::MoveWindow(const RectL& windowRect) {
    if (m_window == nullptr) {
        return;
    }
    // A rectangle given now replaces one still waiting for the frame.
    m_pendingFramedRect.reset();
    const RectL frame = GetWindowRect();
    const RectL client = GetClientRect();
    const PointL origin = ClientToScreen({0, 0});
    const int32_t left = origin.x - frame.x;
    const int32_t top = origin.y - frame.y;
    const int32_t frameWidth = frame.width - client.width;
    const int32_t frameHeight = frame.height - client.height;
    SDL_SetWindowPosition(m_window, windowRect.x + left, windowRect.y + top);
    SDL_SetWindowSize(m_window, std::max(1, windowRect.width - frameWidth), std::max(1, windowRect.height - frameHeight));
    Invalidate();
}

void OSWindow::ConstrainWindowRect(RectL& windowRect) {
    if (!m_rootWindow) {
        return;
    }
    const RectL frame = GetWindowRect();
    const RectL client = GetClientRect();
    const int32_t frameWidth = frame.width - client.width;
    const int32_t frameHeight = frame.height - client.height;
    PointL size{windowRect.width - frameWidth, windowRect.height - frameHeight};
    if (m_rootWindow->ConstrainSize(size)) {
        windowRect.width = size.x + frameWidth;
        windowRect.height = size.y + frameHeight;
    }
}

void OSWindow::ApplySizeLimits() {
    if (m_window == nullptr || !m_rootWindow || (m_style & Platform::WS_THICKFRAME) == 0) {
        return;
    }
    PointL smallest{1, 1};
    m_rootWindow->ConstrainSize(smallest);
    PointL largest{kUnlimitedSide, kUnlimitedSide};
    m_rootWindow->ConstrainSize(largest);
    SDL_SetWindowMinimumSize(m_window, std::max(1, smallest.x), std::max(1, smallest.y));
    SDL_SetWindowMaximumSize(m_window, std::max(smallest.x, largest.x), std::max(smallest.y, largest.y));
}

bool OSWindow::IsMinimized() const {
    return m_window != nullptr && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED) != 0;
}

void OSWindow::Restore() {
    if (m_window != nullptr) {
        SDL_RestoreWindow(m_window);
    }
}

RectL OSWindow::GetClientRect() {
    if (m_window == nullptr) {
        return {};
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    return {0, 0, width, height};
}

PointL OSWindow::ScreenToClient(const PointL& point) {
    const PointL origin = ClientToScreen({0, 0});
    return {point.x - origin.x, point.y - origin.y};
}

PointL OSWindow::ClientToScreen(const PointL& point) {
    int x = 0;
    int y = 0;
    if (m_window != nullptr) {
        SDL_GetWindowPosition(m_window, &x, &y);
    }
    return {point.x + x, point.y + y};
}

void OSWindow::SetWindowRect(const RectL& rect) {
    if (m_window == nullptr) {
        return;
    }
    m_pendingFramedRect.reset();
    SDL_SetWindowPosition(m_window, rect.x, rect.y);
    SDL_SetWindowSize(m_window, std::max(1, rect.width), std::max(1, rect.height));
    Invalidate();
}

// ---- Showing, activation and focus ----

bool OSWindow::Show(int32_t command) {
    if (m_window == nullptr) {
        return false;
    }
    const bool wasVisible = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_SHOWN) != 0;
    switch (command) {
        case SW_HIDE: SDL_HideWindow(m_window); return wasVisible;
        case SW_SHOWMINIMIZED: SDL_MinimizeWindow(m_window); break;
        case SW_SHOWMAXIMIZED: SDL_MaximizeWindow(m_window); break;
        case SW_RESTORE: SDL_RestoreWindow(m_window); break;
        default: break;
    }
    ApplySizeLimits();
    SDL_ShowWindow(m_window);
    // Shown windows are activated, as on the desktop the design comes from.
    SDL_RaiseWindow(m_window);
    m_activation = NextActivation();
    Invalidate();
    return wasVisible;
}

ORVORESULT OSWindow::BringToTop() {
    if (m_window == nullptr) {
        return E_FAIL;
    }
    SDL_RaiseWindow(m_window);
    return S_OK;
}

ORVORESULT OSWindow::SetTopMost(bool topMost) {
    if (m_window == nullptr) {
        return E_FAIL;
    }
    SDL_SetWindowAlwaysOnTop(m_window, topMost ? SDL_TRUE : SDL_FALSE);
    return S_OK;
}

bool OSWindow::HasFocus() { return m_window != nullptr && m_hasFocus; }

bool OSWindow::IsActive() {
    if (HasFocus()) {
        return true;
    }
    // A window stays active while a window it owns has the focus (its dialog is open).
    for (OSWindow* other : LiveWindows()) {
        for (OSWindow* owner = other->m_owner; owner != nullptr; owner = owner->m_owner) {
            if (owner == this && other->HasFocus()) {
                return true;
            }
        }
    }
    return false;
}

OSWindow* OSWindow::GetLastActivated() {
    OSWindow* last = nullptr;
    for (OSWindow* window : LiveWindows()) {
        if (window->IsShown() && (last == nullptr || window->m_activation > last->m_activation)) {
            last = window;
        }
    }
    return last;
}

OSWindow* OSWindow::GetLastActivePopup() {
    OSWindow* last = this;
    uint64_t lastActivation = 0;
    for (OSWindow* other : LiveWindows()) {
        if (other == this || !other->IsShown() || other->m_activation <= lastActivation) {
            continue;
        }
        for (OSWindow* owner = other->m_owner; owner != nullptr; owner = owner->m_owner) {
            if (owner == this) {
                last = other;
                lastActivation = other->m_activation;
                break;
            }
        }
    }
    return last;
}

ORVORESULT OSWindow::SetFocus() {
    if (m_window == nullptr) {
        return E_FAIL;
    }
    if ((SDL_GetWindowFlags(m_window) & SDL_WINDOW_SHOWN) != 0) {
        SDL_SetWindowInputFocus(m_window);
    }
    return S_OK;
}

void OSWindow::SetTitle(const WString& text) {
    if (m_window != nullptr) {
        SDL_SetWindowTitle(m_window, Platform::Utf16ToUtf8(text.View()).c_str());
    }
}

int32_t OSWindow::SetCursor(int32_t cursor) {
    const int32_t previous = m_cursor;
    m_cursor = cursor;
    if (cursor != 0) {
        Platform::ShowSystemCursor(cursor);
    }
    return previous;
}

PointL OSWindow::GetCursorPosition() {
    if (m_mouseCaptured) {
        return m_lastMousePoint;
    }
    return GetPointerInClient();
}

PointL OSWindow::GetPointerInClient() {
    int x = 0;
    int y = 0;
    // Over this window the pointer is where its last motion put it, also while the window refused the motion
    // (under a dialog); SDL's global position is kept only from the system's raw motion and may lag behind.
    if (m_window != nullptr && SDL_GetMouseFocus() == m_window) {
        SDL_GetMouseState(&x, &y);
        return {x, y};
    }
    SDL_GetGlobalMouseState(&x, &y);
    return ScreenToClient({x, y});
}

uint32_t OSWindow::GetMouseButtons() {
    if (m_mouseCaptured) {
        return m_mouseButtons;
    }
    const uint32_t state = SDL_GetGlobalMouseState(nullptr, nullptr);
    uint32_t buttons = 0;
    buttons |= (state & SDL_BUTTON_LMASK) != 0 ? BUTTON_LEFT : 0;
    buttons |= (state & SDL_BUTTON_MMASK) != 0 ? BUTTON_MIDDLE : 0;
    buttons |= (state & SDL_BUTTON_RMASK) != 0 ? BUTTON_RIGHT : 0;
    return buttons;
}

PointF OSWindow::GetDpi() {
    const float dpi = static_cast<float>(Platform::Graphics::GetScreenDpiX());
    return {dpi, dpi};
}

// ---- Modal loop ----

void OSWindow::EndModal(int32_t result) {
    if (m_inModalLoop) {
        m_modalResult = result;
        m_inModalLoop = false;
        return;
    }
    DestroyWindow();
}

// The modal state of a window and its owner's disabling, undone however the modal loop ends, an exception
// included: an owner left disabled would refuse all input for the rest of the run.
class OSWindow::ModalLoopScope {
public:
    explicit ModalLoopScope(OSWindow& window) : m_window(window) {
        if (m_window.m_owner != nullptr) {
            m_window.m_owner->EnableWindow(false);
        }
        m_window.m_inModalLoop = true;
        m_window.m_modalResult = -1;
    }
    ~ModalLoopScope() {
        // The owner may have gone meanwhile: DestroyWindow forgets an owner that goes.
        if (m_window.m_owner != nullptr) {
            m_window.m_owner->EnableWindow(true);
            m_window.m_owner->BringToTop();
        }
        m_window.m_inModalLoop = false;
    }
    ModalLoopScope(const ModalLoopScope&) = delete;
    ModalLoopScope& operator=(const ModalLoopScope&) = delete;

private:
    OSWindow& m_window;
};

int32_t OSWindow::RunModalLoop() {
    if (m_window == nullptr) {
        return -1;
    }
    bool ended = false;
    {
        const ModalLoopScope modal(*this);
        // A dialog is created hidden and shown by its modal loop; a window shown already stays as it is.
        if ((SDL_GetWindowFlags(m_window) & SDL_WINDOW_SHOWN) == 0) {
            Show(SW_SHOWNORMAL);
        }
        ended = Platform::ApplicationLoop::Get().RunUntil([this] { return !m_inModalLoop; });
    }
    const int32_t result = ended ? m_modalResult : -1;
    DestroyWindow();
    return result;
}

// ---- Window events ----

void OSWindow::OnWindowEvent(const SDL_WindowEvent& event) {
    // Every window event may come after the window manager told the frame.
    ApplyPendingFramedRect();
    switch (event.event) {
        case SDL_WINDOWEVENT_EXPOSED: Invalidate(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            RememberNormalRect();
            OnSizeChange(event.data1, event.data2);
            break;
        case SDL_WINDOWEVENT_MOVED:
            RememberNormalRect();
            OnMove();
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
            ForgetRectsOfTheMaximize();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            m_activation = NextActivation();
            // A press may have activated the window already and put the focus where it was pressed.
            if (!m_hasFocus && m_rootWindow) {
                m_hasFocus = true;
                m_rootWindow->RestoreFocus();
            }
            m_hasFocus = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST: OnFocusLost(); break;
        case SDL_WINDOWEVENT_LEAVE: OnMouseLeave(); break;
        case SDL_WINDOWEVENT_CLOSE:
            if (m_enabled) {
                OnCloseRequest();
            }
            break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            if (m_rootWindow) {
                const PointF dpi = GetDpi();
                m_rootWindow->SetDpi(static_cast<int32_t>(dpi.x), static_cast<int32_t>(dpi.y));
                m_rootWindow->UpdateWindowRect();
            }
            break;
        default: break;
    }
}

void OSWindow::OnSizeChange(int32_t width, int32_t height) {
    if (!m_rootWindow || IsMinimized()) {
        return;
    }
    m_rootWindow->ProcessWindowSizeChange({width, height});
    m_rootWindow->SetRepaintAll();
    if (m_renderContext) {
        m_renderContext->viewport = {0, 0, width, height};
    }
    m_wholeWindowInvalid = true;
    m_paintPending = true;
}

void OSWindow::OnMove() {
    if (!m_rootWindow) {
        return;
    }
    if (m_outsideVirtualScreen) {
        m_rootWindow->SetRepaintAll();
        m_outsideVirtualScreen = false;
        m_paintPending = true;
    }
    const Platform::ScreenRect screen = Platform::GetVirtualScreenRect();
    const RectL window = GetWindowRect();
    if (window.x < screen.x || window.y < screen.y || window.x + window.width > screen.x + screen.width ||
        window.y + window.height > screen.y + screen.height) {
        m_outsideVirtualScreen = true;
    }
    ReportWorkArea();
}

void OSWindow::ReportWorkArea() {
    if (!m_rootWindow) {
        return;
    }
    const RectL window = GetWindowRect();
    m_rootWindow->SetWorkArea(FromScreenRect(Platform::GetWorkAreaAt(window.x + window.width / 2,
                                                                     window.y + window.height / 2)));
}

void OSWindow::OnMouseLeave() {
    // SDL sends no move once the pointer is outside (unless a button is held), so the controls learn that
    // it left from one last move where it is now.
    if (m_mouseButtons != 0) {
        return;
    }
    int x = 0;
    int y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    OnMouseMove(ScreenToClient({x, y}), GetMouseModifiers(SDL_GetModState()));
}

void OSWindow::OnFocusLost() {
    m_hasFocus = false;
    m_mouseCaptured = false;
    m_pressCount = 0;
    if (m_rootWindow) {
        // The release that would end a capture goes to the window that took the focus.
        m_rootWindow->CancelCapture();
        m_rootWindow->CancelMouseState();
    }
}

bool OSWindow::IsFirstRootWindow() const {
    LFrameworkApp* app = LFrameworkApp::GetInstance();
    return app != nullptr && m_rootWindow && app->GetFirstRootWindow().Get() == m_rootWindow.Get();
}

void OSWindow::OnCloseRequest() {
    if (!m_rootWindow) {
        return;
    }
    if (IsFirstRootWindow()) {
        // The application decides in its next idle pass whether the program ends.
        if (const RCPtr<LNotificationCenter> center = GetApplicationCenter()) {
            center->Post(LNotification::Create(NID_APP_EXIT_REQ));
        }
        return;
    }
    m_rootWindow->Close();
}

}  // namespace Orvo

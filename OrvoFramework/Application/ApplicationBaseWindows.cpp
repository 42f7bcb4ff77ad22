// LApplicationBase: the native windows of the program: the main window, secondary root windows for skin
// descriptors, and windows for controls that code made (top-level or run modally).
#include <cmath>
#include <limits>

#include "Application/ApplicationBase.h"
#include "Application/OSWindow.h"
#include "Application/RootWindow.h"
#include "ControlBase/Control.h"
#include "ControlBase/LayoutDescriptor.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "ObjectBase/Exception.h"
#include "Platform/Window/WindowIcon.h"
#include "Platform/Window/WindowStyles.h"
#include "System/StringTable.h"

namespace Orvo {

namespace {

// Rounded half away from zero and held to the range of a 32-bit int.
int32_t ToWindowCoordinate(double value) {
    const double rounded = std::round(value);
    // The test is written negated so that a NaN, which compares false with everything, also gives
    // the minimum; so does any value at or below -2147483648, e.g. -3e9.
    if (!(rounded > std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    // 2147483647 itself and anything larger, e.g. 3e9, give the maximum, so the cast below only
    // sees integral values strictly inside the range.
    if (rounded >= std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(rounded);
}

// True when any of the four size limits has a nonzero reference; CreateRootWindow then lays the
// control out and takes the window's size from the result.
bool HasLimitReference(const RCPtr<LLayoutDescriptor>& layout) {
    return layout->xMinSize.reference != 0 || layout->yMinSize.reference != 0 || layout->xMaxSize.reference != 0 ||
           layout->yMaxSize.reference != 0;
}

}  // namespace

// The window is kept in m_windows only once CreateEx succeeds, and the pointer returned stays
// valid until ReapDestroyedWindows or DestroyAllWindows removes its entry.
OSWindow* LApplicationBase::MakeWindow(uint32_t extendedStyle, const WString& className, const WString& title,
                                       uint32_t style, const RectL& rect, OSWindow* owner) {
    auto window = std::make_unique<OSWindow>();
    // On failure the unique_ptr deletes the half-made window here, so m_windows is left unchanged.
    if (!window->CreateEx(extendedStyle, className, title, style, rect, owner)) {
        return nullptr;
    }
    // Skipped when GetApplicationIcon returns null; that method is virtual, so a derived class may
    // give another image.
    if (const Platform::Graphics::Image* icon = GetApplicationIcon()) {
        Platform::SetWindowIcon(window->GetSdlWindow(), *icon);
    }
    m_windows.push_back(std::move(window));
    return m_windows.back().get();
}

const Platform::Graphics::Image* LApplicationBase::GetApplicationIcon() { return Platform::GetApplicationIcon(); }

// Linear search of the owned windows; a null root matches none, and a root whose native window is
// not kept here also gives null.
OSWindow* LApplicationBase::FindWindowOf(const RCPtr<LRootWindow>& root) const {
    for (const std::unique_ptr<OSWindow>& window : m_windows) {
        if (root && window->GetRootWindow().Get() == root.Get()) {
            return window.get();
        }
    }
    return nullptr;
}

// The same choice as FindDialogOwnerWindow: the active root window, else the first; null only when
// both are null.
RCPtr<LRootWindow> LApplicationBase::FindParentRoot() {
    const RCPtr<LRootWindow> active = GetActiveRootWindow();
    return active ? active : GetFirstRootWindow();
}

// Initialising, scaling to the desktop and restoring the placement run in that order, so a saved
// placement wins over the scaled skin size, and without one the scaled size is what gets checked
// against the screen.
ORVORESULT LApplicationBase::CreateMainWindow(int32_t rendererType) {
    const ConstRCPtr<LControlDescriptor> descriptor =
        GetFactory() ? GetFactory()->FindTopLevelDescriptor(GetMainControlName(), nullptr) : nullptr;
    // A missing factory and an unknown main-control name both throw rather than return E_FAIL.
    if (!descriptor) {
        ORVO_THROW_RUNTIME_ERROR("Null Pointer : Invalid Control Name");
    }
    const RCPtr<LLayoutDescriptor>& layout = descriptor->GetLayout();
    bool resizable = false;
    bool unlimited = false;
    RectL rect{0, 0, 0, 0};
    // Without a layout the window starts not resizable and not unlimited, at 0,0 with zero size.
    if (layout) {
        resizable = IsRootLayoutResizable(layout);
        // Unlimited only when both maximum sizes have neither a reference nor an absolute offset.
        unlimited = layout->xMaxSize.reference == 0 && layout->xMaxSize.absOffset == 0.0 &&
                    layout->yMaxSize.reference == 0 && layout->yMaxSize.absOffset == 0.0;
        // The casts truncate toward zero, so an offset of 100.9 becomes 100.
        rect = {static_cast<int32_t>(layout->xPosition.absOffset), static_cast<int32_t>(layout->yPosition.absOffset),
                static_cast<int32_t>(layout->xSize.absOffset), static_cast<int32_t>(layout->ySize.absOffset)};
    }
    const uint32_t style = Platform::MainWindowStyle(resizable, unlimited);
    OSWindow* window = MakeWindow(0, GetApplicationID(), GetCompanyName(), style, rect, nullptr);
    if (window == nullptr) {
        return E_FAIL;
    }
    m_mainWindow = window;
    // SaveMainWindowPlacement ignores the hook unless the window is still the main one and its
    // root is the first root window; the destructor clears every hook before destroying windows,
    // so nothing is saved then.
    window->SetDestroyHook([this](OSWindow& destroyed) { SaveMainWindowPlacement(destroyed); });
    // Initialize's result is returned as it is, with the window already registered as main and its
    // placement already restored.
    const int32_t result = window->Initialize(rendererType);
    ScaleToDesktop(*window);
    RestoreMainWindowPlacement();
    return result;
}

// Keeps the client area's screen origin and sets a rectangle of the scaled client size, each side
// rounded half away from zero: e.g. 801x600 at scale 1.5 gives 1202x900. A scale of exactly 1, or
// no root window, leaves the window alone.
void LApplicationBase::ScaleToDesktop(OSWindow& window) {
    const RCPtr<LRootWindow>& root = window.GetRootWindow();
    const float scale = root ? root->GetScaleFactor() : 1.0f;
    if (scale == 1.0f) {
        return;
    }
    // The skin's size is at the design's scale, like its minimum size, which the root window scales.
    const RectL rect = window.GetClientRect();
    const PointL origin = window.ClientToScreen({0, 0});
    window.SetWindowRect({origin.x, origin.y, static_cast<int32_t>(std::lround(rect.width * scale)),
                          static_cast<int32_t>(std::lround(rect.height * scale))});
}

RCPtr<LRootWindow> LApplicationBase::CreateRootWindow(const ConstRCPtr<LControlDescriptor>& descriptor, bool topLevel,
                                                      bool systemMenu, bool minimizeBox, bool maximizeBox) {
    if (!descriptor) {
        ORVO_THROW_RUNTIME_ERROR("Null Pointer : Control descriptor is null");
    }
    const RCPtr<LLayoutDescriptor>& layout = descriptor->GetLayout();
    // Only a top-level window may be sizable; an owned window never is, whatever its layout.
    const bool sizable = topLevel && layout && IsRootLayoutResizable(layout);
    const uint32_t style = Platform::SecondaryWindowStyle(systemMenu, minimizeBox, maximizeBox, sizable);
    // The native window of the parent root may be null even when the root exists; an owned window
    // then gets no owner.
    const RCPtr<LRootWindow> parentRoot = FindParentRoot();
    OSWindow* parentWindow = FindWindowOf(parentRoot);
    // With no root window to take a renderer from, or no factory, null is returned before anything
    // is created.
    if (!parentRoot || !GetFactory()) {
        return nullptr;
    }
    WString title;
    // The title is the descriptor's LABEL string; without a string table it stays empty.
    if (const RCPtr<LStringTable>& strings = descriptor->GetStringTable()) {
        strings->GetString(u"LABEL", title);
    }
    RectL rect{0, 0, 0, 0};
    if (layout) {
        ComputeRootWindowRect(layout, rect);
    }
    OSWindow* window = MakeWindow(topLevel ? 0 : Platform::WS_EX_DLGMODALFRAME, WString(OSWindow::kSecondaryWindowClass),
                                  title, style, rect, topLevel ? nullptr : parentWindow);
    if (window == nullptr) {
        return nullptr;
    }
    // Success of CreateRootWindow is judged by the count: exactly one more root window must be
    // listed, or the native window is destroyed and null returned.
    const int32_t before = GetRootWindowList().GetCount();
    window->CreateRootWindow(parentRoot->GetRenderer());
    if (GetRootWindowList().GetCount() != before + 1) {
        window->DestroyWindow();
        return nullptr;
    }
    const RCPtr<LRootWindow> root = window->GetRootWindow();
    // If the control cannot be made, the new root is asked to close rather than the native window
    // being destroyed directly.
    const RCPtr<LControl> control = GetFactory()->CreateControlAndInitialize(descriptor, root);
    if (!control) {
        root->RequestClose(0);
        return nullptr;
    }
    // The placement queue is run with the largest int32 as its argument so the control has its
    // laid-out size; the window keeps its screen position and takes that width and height, rounded
    // and clamped.
    if (layout && HasLimitReference(layout)) {
        root->ProcessPlacementQueue(0x7FFFFFFF);
        const RectD laid = control->GetRect();
        const RectL screen = root->GetScreenRect();
        root->SetWindowRect({screen.x, screen.y, ToWindowCoordinate(laid.width), ToWindowCoordinate(laid.height)});
    }
    root->SetRootControl(control);
    // Centring comes after sizing so it uses the final client size, and KeepOnVirtualScreen comes
    // last so a centred dialog near a screen edge is pulled back on.
    if (!topLevel) {
        CentreOnOwner(*window, parentWindow);
    }
    KeepOnVirtualScreen(*window);
    return root;
}

// The control's own rectangle, rounded and clamped, becomes the window's. The result is the new
// root's index in the root window list, the count before creation: with two root windows listed
// the new one is index 2. Otherwise E_FAIL.
int32_t LApplicationBase::CreateWindowForControl(const RCPtr<LControl>& control, bool topLevel, bool systemMenu,
                                                 bool minimizeBox, bool maximizeBox) {
    if (!control) {
        return E_FAIL;
    }
    const int32_t before = GetRootWindowList().GetCount();
    bool sizable = false;
    // Only a top-level window reads the descriptor, and it must have one or this throws; a modal
    // window never reads it.
    if (topLevel) {
        const ConstRCPtr<LControlDescriptor>& descriptor = control->GetDescriptor();
        if (!descriptor) {
            ORVO_THROW_RUNTIME_ERROR("Null Pointer : Control descriptor is null");
        }
        sizable = descriptor->GetLayout() && IsRootLayoutResizable(descriptor->GetLayout());
    }
    const uint32_t style = Platform::SecondaryWindowStyle(systemMenu, minimizeBox, maximizeBox, sizable);
    const RectD at = control->GetRect();
    const RectL rect{ToWindowCoordinate(at.x), ToWindowCoordinate(at.y), ToWindowCoordinate(at.width),
                     ToWindowCoordinate(at.height)};
    // Unlike CreateRootWindow, no factory is needed, since the control already exists.
    const RCPtr<LRootWindow> parentRoot = FindParentRoot();
    if (!parentRoot) {
        return E_FAIL;
    }
    OSWindow* window = MakeWindow(topLevel ? 0 : Platform::WS_EX_DLGMODALFRAME,
                                  WString(OSWindow::kSecondaryWindowClass), control->GetText(), style, rect,
                                  topLevel ? nullptr : FindWindowOf(parentRoot));
    if (window == nullptr) {
        return E_FAIL;
    }
    // The rectangle is the client area the control needs; keep the whole window on the screen.
    if (!topLevel) {
        CentreOnOwner(*window, FindWindowOf(parentRoot));
    }
    KeepOnVirtualScreen(*window);
    // Here the window is placed before its root window exists, whereas CreateRootWindow places it
    // after making the control.
    window->CreateRootWindow(parentRoot->GetRenderer());
    if (GetRootWindowList().GetCount() != before + 1) {
        window->DestroyWindow();
        return E_FAIL;
    }
    // Returning before as the index relies on the new root being appended at the end of the list;
    // RunModal reads it back by that index.
    window->GetRootWindow()->SetRootControl(control);
    return before;
}

int32_t LApplicationBase::CreateTopLevelRootWindow(const RCPtr<LControl>& control, bool systemMenu, bool minimizeBox,
                                                   bool maximizeBox) {
    return CreateWindowForControl(control, true, systemMenu, minimizeBox, maximizeBox);
}

// Runs control in an owned, dialog-framed window without minimize or maximize boxes, and returns
// what RunModalLoop returns.
int32_t LApplicationBase::RunModal(const RCPtr<LControl>& control, bool systemMenu) {
    // Taken before the window is made, so it names the root that was active when RunModal was
    // called.
    const RCPtr<LRootWindow> owner = GetActiveRootWindow();
    const int32_t index = CreateWindowForControl(control, false, systemMenu, false, false);
    // A negative index means failure.
    if (index < 0) {
        return E_FAIL;
    }
    const RCPtr<LRootWindow> modal = GetRootWindowList()[static_cast<uint32_t>(index)];
    OSWindow* window = FindWindowOf(modal);
    if (window == nullptr) {
        return E_FAIL;
    }
    // With no active root, no modal child link is set or cleared.
    if (owner) {
        owner->SetModalChild(modal);
    }
    window->Show(1);
    // Blocks until the modal loop ends; the owner's link is cleared only after it returns.
    const int32_t result = window->RunModalLoop();
    if (owner) {
        owner->SetModalChild(nullptr);
    }
    return result;
}

// Made with an empty root window pointer, so the control belongs to no window until
// CreateTopLevelRootWindow or RunModal gives it one; null without a factory.
RCPtr<LControl> LApplicationBase::CreateTopLevelControl(const WString& name) {
    return GetFactory() ? GetFactory()->CreateTopLevelControl(name, RCPtr<LRootWindow>(), nullptr) : nullptr;
}

}  // namespace Orvo

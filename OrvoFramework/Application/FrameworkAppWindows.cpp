// LFrameworkApp: the root-window list, the idle pass, and the services that follow the active window
// (mouse, cursor, edit focus), the main window (status text) or the renderer (fonts and measuring).
#include "Application/FrameworkApp.h"
#include "Application/RootWindow.h"
#include "ControlBase/Control.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "Controls/StatusBar.h"
#include "Notification/NotificationCenterManager.h"
#include "Platform/Graphics/FontConfigLookup.h"
#include "Platform/Kernel/Utf.h"
#include "Renderer/Renderer.h"

namespace Orvo {

namespace {

// Virtual keys of the mouse buttons.
constexpr int32_t kVirtualKeyLeftButton = 1;
// The virtual key numbers differ from the BUTTON_* bits (right is 2 here but 4 there, middle the
// reverse), so GetMouseButtons pairs each key with its bit instead of using the key as a mask.
constexpr int32_t kVirtualKeyRightButton = 2;
constexpr int32_t kVirtualKeyMiddleButton = 4;
// Skins are designed at 9 points.
constexpr float kDefaultFontSize = 9.0f;

// A null window, or one whose services were taken away (OSWindow::DestroyWindow sets them to
// null), counts as inactive.
bool IsActive(const RCPtr<LRootWindow>& window) {
    IWindowOSServices* services = window ? window->GetWindowServices() : nullptr;
    return services != nullptr && services->IsActive();
}

}  // namespace

// ---- Root windows ----

int32_t LFrameworkApp::AddRootWindow(const RCPtr<LRootWindow>& window) {
    // Windows are matched by pointer, so a window already listed is not added a second time; its
    // index is returned instead.
    for (int32_t i = 0; i < m_rootWindows.GetCount(); ++i) {
        if (m_rootWindows[static_cast<uint32_t>(i)].Get() == window.Get()) {
            return i;
        }
    }
    m_rootWindows.Add(window);
    return m_rootWindows.GetCount();
}

// Only the first match is removed, which is enough because AddRootWindow never lists a window
// twice; an unlisted window gives -1.
int32_t LFrameworkApp::RemoveRootWindow(const RCPtr<LRootWindow>& window) {
    for (int32_t i = 0; i < m_rootWindows.GetCount(); ++i) {
        if (m_rootWindows[static_cast<uint32_t>(i)].Get() == window.Get()) {
            return m_rootWindows.RemoveRange(static_cast<uint32_t>(i), 1);
        }
    }
    return -1;
}

// Callers loop over the copy, so a window that removes itself meanwhile (OSWindow::DestroyWindow
// calls RemoveRootWindow) does not shift the entries under the loop.
void LFrameworkApp::SnapshotRootWindows(RCPtrArray<LRootWindow>& windows) const {
    windows.RemoveAll();
    for (int32_t i = 0; i < m_rootWindows.GetCount(); ++i) {
        windows.Add(m_rootWindows[static_cast<uint32_t>(i)]);
    }
}

void LFrameworkApp::GetRootWindows(RCPtrArray<LRootWindow>& windows) { SnapshotRootWindows(windows); }

// The search runs from the newest window to the oldest. An owner counts as active while its dialog
// has the focus, so both may be active; the dialog, added later, wins.
RCPtr<LRootWindow> LFrameworkApp::GetActiveRootWindow() {
    for (int32_t i = m_rootWindows.GetCount() - 1; i >= 0; --i) {
        const RCPtr<LRootWindow>& window = m_rootWindows[static_cast<uint32_t>(i)];
        if (IsActive(window)) {
            return window;
        }
    }
    return nullptr;
}

// The oldest root window is the main one: status text and measuring use it, and closing it asks
// the application to exit.
RCPtr<LRootWindow> LFrameworkApp::GetFirstRootWindow() {
    return m_rootWindows.GetCount() > 0 ? m_rootWindows[0] : nullptr;
}

RCPtr<LRootWindow> LFrameworkApp::CreateRootWindowFromSkin(const WString& controlName, const WString& skinName,
                                                           bool sizable, bool systemMenu, bool minimizeBox,
                                                           bool maximizeBox) {
    const RCPtr<LApplicationDescriptor> application =
        m_controlFactory ? m_controlFactory->GetApplicationDescriptor() : nullptr;
    if (!application) {
        return nullptr;
    }
    const LApplicationDescriptor::SkinList& skins = application->GetAppSkins();
    for (int32_t i = 0; i < skins.GetCount(); ++i) {
        const RCPtr<LAppSkin>& skin = skins[static_cast<uint32_t>(i)];
        // Named by its full name: "Main--Dark", or "Main" for a skin without suffixes.
        if (skin && skin->GetName().GetFullName() == skinName) {
            // Only the first skin with that full name is tried; if it has no descriptor for
            // controlName, the result is null.
            const ConstRCPtr<LControlDescriptor> descriptor =
                m_controlFactory->FindTopLevelDescriptor(controlName, ConstRCPtr<LAppSkin>(skin));
            return descriptor ? CreateRootWindow(descriptor, sizable, systemMenu, minimizeBox, maximizeBox) : nullptr;
        }
    }
    return nullptr;
}

RCPtr<LRootWindow> LFrameworkApp::CreateRootWindowByName(const WString& name, bool sizable, bool systemMenu,
                                                         bool minimizeBox, bool maximizeBox) {
    const ConstRCPtr<LControlDescriptor> descriptor =
        m_controlFactory ? m_controlFactory->FindTopLevelDescriptor(name, nullptr) : nullptr;
    return descriptor ? CreateRootWindow(descriptor, sizable, systemMenu, minimizeBox, maximizeBox) : nullptr;
}

// ---- The idle pass ----

bool LFrameworkApp::ProcessQueues(bool idle) {
    // More work is reported when any queue has some left. For example, the centre answers false
    // and one window answers true: the pass returns true.
    bool more = LNotificationCenterManager::GetInstance()->ProcessAllQueues(idle);
    // Every window runs its queues, also once work is known to be left.
    RCPtrArray<LRootWindow> windows;
    SnapshotRootWindows(windows);
    for (int32_t i = windows.GetCount() - 1; i >= 0; --i) {
        if (const RCPtr<LRootWindow>& window = windows[static_cast<uint32_t>(i)]) {
            // The call stands left of || so that a true already in more cannot skip it.
            more = window->ProcessQueues(idle) || more;
        }
    }
    return more;
}

// ---- Status text ----

RCPtr<LStatusBar> LFrameworkApp::GetStatusBar() { return nullptr; }

// E_FAIL before any root window exists or when there is no status bar; otherwise the text is set
// now or posted for later.
ORVORESULT LFrameworkApp::SetStatusText(const WString& text, bool immediate) {
    if (!GetFirstRootWindow()) {
        return E_FAIL;
    }
    const RCPtr<LStatusBar> bar = GetStatusBar();
    if (!bar) {
        return E_FAIL;
    }
    return immediate ? bar->SetStatusText(text) : bar->PostStatusText(text);
}

// The bar's current text is sent again through SetStatusText, so the same checks and the same
// immediate choice apply.
ORVORESULT LFrameworkApp::RefreshStatusText(bool immediate) {
    const RCPtr<LStatusBar> bar = GetFirstRootWindow() ? GetStatusBar() : nullptr;
    return bar ? SetStatusText(bar->GetStatusText(), immediate) : E_FAIL;
}

// ---- Mouse and cursor ----

uint32_t LFrameworkApp::GetMouseButtons() {
    // Without an active window the buttons come from GetKeyState; a failing call counts as not
    // held. For example, left and right held give 1 | 4 = 5.
    if (const RCPtr<LRootWindow> active = GetActiveRootWindow()) {
        return active->GetMouseButtons();
    }
    uint32_t buttons = 0;
    const auto addWhenDown = [&](int32_t virtualKey, uint32_t bit) {
        bool down = false;
        bool toggled = false;
        if (SUCCEEDED(GetKeyState(virtualKey, down, toggled)) && down) {
            buttons |= bit;
        }
    };
    addWhenDown(kVirtualKeyLeftButton, IWindowOSServices::BUTTON_LEFT);
    addWhenDown(kVirtualKeyMiddleButton, IWindowOSServices::BUTTON_MIDDLE);
    addWhenDown(kVirtualKeyRightButton, IWindowOSServices::BUTTON_RIGHT);
    return buttons;
}

PointL LFrameworkApp::GetCursorScreenPosition() {
    const RCPtr<LRootWindow> active = GetActiveRootWindow();
    if (!active) {
        return GetSystemCursorPosition();
    }
    // GetWindowServices is not null here, because IsActive only counts a window that has services.
    return active->GetWindowServices()->ClientToScreen(active->GetCursorPosition());
}

// ---- Factory, edit focus, fonts and measuring ----

IControlFactoryServices* LFrameworkApp::GetControlFactory() { return m_controlFactory.Get(); }

// Null when there is no active window, no focus control, or an edit target that is not an
// IEditTarget.
IEditTarget* LFrameworkApp::GetFocusEditTarget() {
    const RCPtr<LRootWindow> active = GetActiveRootWindow();
    if (!active || !active->GetFocusControl()) {
        return nullptr;
    }
    // The focus may rest in a child of the editable control: its own context menu while it shows.
    return dynamic_cast<IEditTarget*>(active->GetFocusControl()->GetEditTarget());
}

// The main window's renderer is preferred; without one, a windowless renderer is made once and
// kept for later calls.
RCPtr<LMeasurementRenderer> LFrameworkApp::GetMeasurementRenderer() {
    const RCPtr<LRootWindow> first = GetFirstRootWindow();
    if (first && first->GetRenderer()) {
        return RCPtr<LMeasurementRenderer>(first->GetRenderer().Get());
    }
    // The 2D renderer measures text without a window.
    if (!m_measurementRenderer) {
        m_measurementRenderer = RCPtr<LMeasurementRenderer>(LRenderer::Create(LRenderer::RENDERER_GDIPLUS, nullptr).Get());
    }
    return m_measurementRenderer;
}

// A face given by the caller keeps its style, and only the size is set to 9. An empty face gets
// the sans-serif family; if there is none, size and style become 0, the face stays empty and the
// result is E_FAIL.
ORVORESULT LFrameworkApp::GetDefaultFont(WString& face, float& size, int32_t& style) {
    if (face.IsEmpty()) {
        const std::optional<std::string> family =
            Platform::Graphics::FindGenericFamily(Platform::Graphics::GenericFontFamily::SansSerif);
        if (!family) {
            size = 0.0f;
            style = 0;
            return E_FAIL;
        }
        face = WString(family->c_str());
        style = 0;
    }
    size = kDefaultFontSize;
    return S_OK;
}

void LFrameworkApp::EnumerateFamilies(const std::function<void(const WString& fullName)>& report) {
    for (const std::string& family : Platform::Graphics::ListInstalledFamilies()) {
        report(WString(family.c_str()));
    }
}

// True when the face, converted to UTF-8, resolves to an installed family.
bool LFrameworkApp::ResolvesThroughAlias(const WString& face) {
    return Platform::Graphics::FindInstalledFamily(Platform::Utf16ToUtf8(face.View())).has_value();
}

}  // namespace Orvo

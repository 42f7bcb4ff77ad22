// OSWindow: mouse, wheel, keyboard, typed text and dropped files, turned into calls on the root window.
#include <cmath>

#include "Application/OSWindow.h"
#include "Notification/KeyParam.h"
#include "Platform/Kernel/Utf.h"
#include "Platform/Window/KeyMapping.h"
#include "Platform/Window/KeyboardState.h"
#include "Platform/Window/VirtualKeys.h"
#include "System/KeyCode.h"

namespace Orvo {

namespace {

using Platform::KEYMOD_ALT;
using Platform::KEYMOD_CMD;
using Platform::KEYMOD_CTRL;
using Platform::KEYMOD_SHIFT;

constexpr int32_t kMouseCtrl = 0x001;
constexpr int32_t kMouseShift = 0x008;
constexpr int32_t kMouseAlt = 0x040;

int32_t ButtonBitFromSdl(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return IWindowOSServices::BUTTON_LEFT;
        case SDL_BUTTON_MIDDLE: return IWindowOSServices::BUTTON_MIDDLE;
        case SDL_BUTTON_RIGHT: return IWindowOSServices::BUTTON_RIGHT;
        default: return 0;
    }
}

bool AnyMouseButtonDown() {
    Platform::IKeyboardState& state = Platform::GetKeyboardState();
    return state.IsVirtualKeyDown(Platform::VK_LBUTTON) || state.IsVirtualKeyDown(Platform::VK_RBUTTON) ||
           state.IsVirtualKeyDown(Platform::VK_MBUTTON);
}

}  // namespace

int32_t OSWindow::GetMouseModifiers(uint16_t sdlModifiers) {
    int32_t modifiers = 0;
    modifiers |= (sdlModifiers & KMOD_CTRL) != 0 ? kMouseCtrl : 0;
    modifiers |= (sdlModifiers & KMOD_SHIFT) != 0 ? kMouseShift : 0;
    modifiers |= (sdlModifiers & KMOD_ALT) != 0 ? kMouseAlt : 0;
    return modifiers;
}

int32_t OSWindow::PressKindFromClicks(uint8_t clicks) {
    return clicks >= 2 && clicks % 2 == 0 ? LRootWindow::MOUSE_DOUBLE_CLICK : LRootWindow::MOUSE_PRESS;
}

bool OSWindow::IsInputEvent(const SDL_Event& event) const {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_MOUSEMOTION:
        // Files dropped on a window under a dialog would be taken behind the dialog's back.
        case SDL_DROPBEGIN:
        case SDL_DROPFILE:
        case SDL_DROPTEXT:
        case SDL_DROPCOMPLETE: return true;
        default: return false;
    }
}

void OSWindow::HandleEvent(const SDL_Event& event) {
    if (m_destroyed) {
        return;
    }
    // A window under its modal dialog takes no input, except the release of a button pressed before the dialog
    // opened: dropped, it would leave the window believing the button still held.
    const bool heldRelease = event.type == SDL_MOUSEBUTTONUP &&
                             (m_mouseButtons & static_cast<uint32_t>(ButtonBitFromSdl(event.button.button))) != 0;
    if (!m_enabled && IsInputEvent(event) && !heldRelease) {
        return;
    }
    if (m_dropPointerWait.IsTimeOut(event) || (m_dropPointerWait.IsWaiting() && IsPointerEntry(event))) {
        CompleteHeldDrop();
    }
    const int32_t modifiers = GetMouseModifiers(SDL_GetModState());
    switch (event.type) {
        case SDL_WINDOWEVENT: OnWindowEvent(event.window); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: OnKey(event.key); break;
        case SDL_TEXTINPUT: OnText(event.text.text); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: OnMouseButtonEvent(event.button); break;
        case SDL_MOUSEMOTION: OnMouseMove({event.motion.x, event.motion.y}, modifiers); break;
        case SDL_MOUSEWHEEL: OnWheelEvent(event.wheel); break;
        case SDL_DROPBEGIN:
        case SDL_DROPFILE:
        case SDL_DROPTEXT:
        case SDL_DROPCOMPLETE: OnDropEvent(event.drop); break;
        default: break;
    }
}

// ---- Mouse ----

void OSWindow::OnMouseButtonEvent(const SDL_MouseButtonEvent& event) {
    const int32_t button = ButtonBitFromSdl(event.button);
    if (button == 0) {
        return;
    }
    const int32_t modifiers = GetMouseModifiers(SDL_GetModState());
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        OnButtonPress(button, PressKindFromClicks(event.clicks), {event.x, event.y}, modifiers);
    } else {
        OnButtonRelease(button, {event.x, event.y}, modifiers);
    }
}

void OSWindow::OnButtonPress(int32_t button, int32_t kind, const PointL& point, int32_t modifiers) {
    m_lastMousePoint = point;
    // A press on an inactive window activates it and then goes through, as on the desktop the design comes
    // from; the system's own focus event may come only after the press.
    if (!m_hasFocus) {
        m_hasFocus = true;
        SDL_RaiseWindow(m_window);
    }
    if (m_rootWindow && !m_rootWindow->GetFocusControl()) {
        SetFocus();
    }
    m_mouseButtons |= static_cast<uint32_t>(button);
    if (!m_rootWindow) {
        return;
    }
    // The capture is the window's own record: SDL already follows the mouse outside the window while a
    // button is held, so no grab of the desktop's pointer is taken.
    if (m_pressCount++ == 0 && !m_mouseCaptured) {
        m_mouseCaptured = true;
    }
    m_rootWindow->DispatchMouseButton(kind, button, modifiers, m_lastMousePoint, 0);
}

void OSWindow::OnButtonRelease(int32_t button, const PointL& point, int32_t modifiers) {
    m_lastMousePoint = point;
    m_mouseButtons &= ~static_cast<uint32_t>(button);
    if (!m_rootWindow) {
        return;
    }
    const RectL client = GetClientRect();
    const bool outside = point.x < 0 || point.y < 0 || point.x >= client.width || point.y >= client.height;
    if (outside && !AnyMouseButtonDown() && m_pressCount != 0) {
        m_pressCount = 0;
        m_mouseCaptured = false;
    }
    m_rootWindow->DispatchMouseButton(LRootWindow::MOUSE_RELEASE, button, modifiers, m_lastMousePoint, 0);
}

void OSWindow::OnMouseMove(const PointL& point, int32_t modifiers) {
    const RectL client = GetClientRect();
    const bool overClient = point.x >= 0 && point.y >= 0 && point.x < client.width && point.y < client.height;
    if (m_mouseCaptured) {
        if (!AnyMouseButtonDown() && !overClient) {
            m_mouseCaptured = false;
        }
    } else if (overClient && HasFocus()) {
        m_mouseCaptured = true;
    }
    m_lastMousePoint = point;
    if (m_rootWindow) {
        m_rootWindow->DispatchMouseMove(m_lastMousePoint, modifiers, 0);
    }
}

void OSWindow::OnWheelEvent(const SDL_MouseWheelEvent& event) {
    const int32_t sign = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
    const int32_t modifiers = GetMouseModifiers(SDL_GetModState());
    const PointL point{event.mouseX, event.mouseY};
    // Finer wheels report fractions of a notch; 120 units make one, as on Windows.
    const auto units = [sign](float precise) {
        return sign * static_cast<int32_t>(std::lround(precise * Platform::WheelAccumulator::kUnitsPerNotch));
    };
    if (event.preciseY != 0.0f) {
        OnWheel(Platform::WheelAccumulator::VERTICAL, units(event.preciseY), point, modifiers);
    }
    if (event.preciseX != 0.0f) {
        OnWheel(Platform::WheelAccumulator::HORIZONTAL, units(event.preciseX), point, modifiers);
    }
}

void OSWindow::OnWheel(Platform::WheelAccumulator::Axis axis, int32_t delta, const PointL& point,
                       int32_t modifiers) {
    const std::optional<int32_t> direction = m_wheel.Add(axis, delta);
    if (!direction) {
        return;
    }
    m_lastMousePoint = point;
    if (m_rootWindow) {
        m_rootWindow->DispatchMouseWheel(m_lastMousePoint, modifiers, *direction);
    }
}

// ---- Keyboard ----

void OSWindow::OnKey(const SDL_KeyboardEvent& event) {
    if (!m_rootWindow) {
        return;
    }
    const Platform::KeyEvent key = Platform::TranslateKeyEvent(event);
    if (key.virtualKey != 0) {
        m_rootWindow->DispatchKey(ConstRCPtr<LKeyParam>(
            LKeyParam::Create(KeyCode::FromKeyEvent(key.virtualKey, key.pressed, key.value, key.modifiers), true)));
    } else if ((key.modifiers & KEYMOD_ALT) != 0) {
        // A key without a virtual key still reaches the controls as a system key.
        m_rootWindow->DispatchKey(
            ConstRCPtr<LKeyParam>(LKeyParam::Create(KeyCode::FromCharacter(0, key.modifiers), true)));
    }
    // The characters Windows types for these keys never come as SDL text.
    if (const char16_t character = Platform::ControlCharacterFromKeyEvent(event); character != 0) {
        DispatchCharacter(character, key.modifiers);
    }
}

void OSWindow::OnText(const char* utf8) {
    const uint32_t modifiers = Platform::GetKeyboardState().GetModifierWord();
    for (const char16_t unit : Platform::TypedTextToUtf16(utf8)) {
        DispatchCharacter(unit, modifiers);
    }
}

void OSWindow::DispatchCharacter(char16_t character, uint32_t modifiers) {
    if (!m_rootWindow || (modifiers & KEYMOD_CMD) != 0) {
        return;
    }
    const uint32_t characterModifiers = modifiers & (KEYMOD_SHIFT | KEYMOD_CTRL | KEYMOD_ALT);
    m_rootWindow->DispatchKey(
        ConstRCPtr<LKeyParam>(LKeyParam::Create(KeyCode::FromCharacter(character, characterModifiers), true)));
}

// ---- Dropped files ----

bool OSWindow::IsPointerEntry(const SDL_Event& event) {
    return event.type == SDL_MOUSEMOTION ||
           (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_ENTER);
}

void OSWindow::CompleteHeldDrop() {
    if (m_dropPointerWait.Stop()) {
        m_dropTarget.CompleteDrop(ClientToScreen(GetPointerInClient()));
    }
}

void OSWindow::OnDropEvent(const SDL_DropEvent& event) {
    switch (event.type) {
        case SDL_DROPBEGIN:
            // A drop still held for the pointer's place ends where the pointer is now, before the next begins.
            CompleteHeldDrop();
            m_dropTarget.BeginDrop();
            break;
        case SDL_DROPFILE:
            if (event.file != nullptr) {
                m_dropTarget.AddDroppedFile(WString(std::u16string_view(Platform::Utf8ToUtf16(event.file))));
            }
            break;
        case SDL_DROPCOMPLETE:
            // A drop that names no window came while the pointer was away from every window (SDL's Wayland
            // driver): its place is where the pointer enters again.
            if (event.windowID == 0 && SDL_GetMouseFocus() != m_window && m_dropPointerWait.Start(m_windowId)) {
                break;
            }
            m_dropTarget.CompleteDrop(ClientToScreen(GetPointerInClient()));
            break;
        default: break;
    }
}

}  // namespace Orvo

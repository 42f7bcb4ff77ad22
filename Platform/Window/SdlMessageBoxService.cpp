#include "Platform/Window/SdlMessageBoxService.h"

#include "Platform/Kernel/Utf.h"
#include "Platform/Window/MessageBoxLayout.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
namespace {

bool IsHeadlessDriver(std::string_view driver) {
    const std::string_view first = driver.substr(0, driver.find(','));
    return first == "dummy" || first == "offscreen";
}

bool EnvironmentHasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

std::vector<SDL_MessageBoxButtonData> ButtonsFor(uint32_t type) {
    constexpr uint32_t kReturn = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    constexpr uint32_t kEscape = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL: return {{kReturn, IDOK, "OK"}, {kEscape, IDCANCEL, "Cancel"}};
        case MB_YESNOCANCEL:
            return {{kReturn, IDYES, "Yes"}, {0, IDNO, "No"}, {kEscape, IDCANCEL, "Cancel"}};
        case MB_YESNO: return {{kReturn, IDYES, "Yes"}, {kEscape, IDNO, "No"}};
        default: return {{kReturn | kEscape, IDOK, "OK"}};
    }
}

uint32_t IconFlagFor(uint32_t type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONERROR: return SDL_MESSAGEBOX_ERROR;
        case MB_ICONWARNING: return SDL_MESSAGEBOX_WARNING;
        case MB_ICONQUESTION:
        case MB_ICONINFORMATION: return SDL_MESSAGEBOX_INFORMATION;
        default: return 0;
    }
}

// The room of the display the owner is on (the first without an owner), short of what the desktop's panels take.
MessageBoxRoom RoomFor(SDL_Window* owner) {
    const int display = owner != nullptr ? std::max(0, SDL_GetWindowDisplayIndex(owner)) : 0;
    SDL_Rect usable{0, 0, 1024, 768};
    SDL_GetDisplayUsableBounds(display, &usable);
    return MessageBoxRoomOnScreen(usable.w, usable.h);
}

}  // namespace

bool SdlMessageBoxService::IsDisplayAvailable() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        const char* driver = SDL_GetCurrentVideoDriver();
        return driver != nullptr && !IsHeadlessDriver(driver);
    }
    // SDL would try the display directly; a requested headless driver says nobody is watching.
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (requested != nullptr && IsHeadlessDriver(requested)) return false;
    return EnvironmentHasDisplay();
}

int32_t SdlMessageBoxService::Show(SDL_Window* owner, std::u16string_view text,
                                   std::u16string_view caption, uint32_t type) {
    if (!IsDisplayAvailable()) return NegativeMessageBoxAnswer(type);
    const std::string title = Utf16ToUtf8(caption.substr(0, caption.find(u'\0')));
    const std::string message = FitMessageBoxText(Utf16ToUtf8(text.substr(0, text.find(u'\0'))), title, RoomFor(owner));
    const std::vector<SDL_MessageBoxButtonData> buttons = ButtonsFor(type);
    SDL_MessageBoxData data{};
    data.flags = IconFlagFor(type) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    data.window = owner;
    data.title = title.c_str();
    data.message = message.c_str();
    data.numbuttons = static_cast<int>(buttons.size());
    data.buttons = buttons.data();
    // On the calling thread, which is the one that owns the windows: SDL allows a box with an owner nowhere else.
    // It blocks that thread, so the program's windows wait until it is answered.
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        pressed = -1;
    }
    // A box closed without a button, or one SDL could not show, counts as the negative answer.
    return pressed < 0 ? NegativeMessageBoxAnswer(type) : pressed;
}

}  // namespace Platform

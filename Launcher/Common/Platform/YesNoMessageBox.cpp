/*
 * Asks a yes-or-no question in an SDL message box, with text and caption converted to UTF-8,
 * Return choosing Yes and Escape No. A box that fails to show, or any answer but Yes, gives IDNO,
 * and SDL is shut down before returning.
 */
#include "Launcher/Common/Platform/YesNoMessageBox.h"

#include "Launcher/Common/Platform/LauncherText.h"

#include <SDL.h>

namespace BramwickPlatform {

int32_t ShowYesNoMessageBox(const std::u16string& text, const std::u16string& caption) {
    const std::string message = ToUtf8(text);
    const std::string title = ToUtf8(caption);
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, "No"},
    };
    const SDL_MessageBoxData data = {0, nullptr, title.c_str(), message.c_str(), 2, buttons, nullptr};
    int answer = IDNO;
    if (SDL_ShowMessageBox(&data, &answer) != 0) answer = IDNO;
    SDL_Quit();
    return answer == IDYES ? IDYES : IDNO;
}

}  // namespace BramwickPlatform

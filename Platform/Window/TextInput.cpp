/*
 * Switches SDL's text input on or off, and reports it as on only while the video subsystem is
 * running.
 */
#include "Platform/Window/TextInput.h"

#include <SDL.h>

namespace Platform {

void SetTextInputActive(bool active) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    if (active) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

bool IsTextInputActive() { return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_IsTextInputActive() == SDL_TRUE; }

}  // namespace Platform

#pragma once
// Message boxes through SDL_ShowMessageBox, on the calling thread (the UI thread): the fallback where our dialog
// program cannot show them. Where no display can show one (no X11 or Wayland
// display, or SDL's dummy or offscreen video driver), and when SDL cannot show it, the box is
// answered at once with the negative answer, so nothing waits on a box nobody sees.
#include "Platform/Window/MessageBoxService.h"

namespace Platform {

class SdlMessageBoxService final : public IMessageBoxService {
public:
    int32_t Show(SDL_Window* owner, std::u16string_view text, std::u16string_view caption,
                 uint32_t type) override;

    // Whether a message box can be seen by anyone in this process's environment.
    static bool IsDisplayAvailable();
};

}  // namespace Platform

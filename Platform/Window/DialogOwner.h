#pragma once
// The window that the system dialogs of the moment belong to (the message boxes and the file dialogs, shown by
// our dialog program in a process of its own): they are transient for it and open centred on it. The application
// names it through a provider while its message loop runs; without one, dialogs belong to no window.
#include <functional>

struct SDL_Window;

namespace Platform {

using DialogOwnerProvider = std::function<SDL_Window*()>;

// Installs the provider (empty: none); returns the one installed before.
DialogOwnerProvider SetDialogOwnerProvider(DialogOwnerProvider provider);
// The provider's window now; null without a provider.
SDL_Window* GetDialogOwner();

// The X11 id of an SDL window, which the dialog program needs to tie its window to it; 0 for none or for a window
// that is not on X11.
unsigned long X11WindowIdOf(SDL_Window* window);

}  // namespace Platform

/*
 * Resolves the keyboard state callers see: an atomically swapped installed pointer when one is
 * set, else a single SDL state created on first call.
 */
#include "Platform/Window/KeyboardState.h"

#include "Platform/Window/SdlKeyboardState.h"

#include <atomic>

namespace Platform {
namespace {

std::atomic<IKeyboardState*> installedState{nullptr};

}  // namespace

IKeyboardState& GetKeyboardState() {
    static SdlKeyboardState sdlState;
    IKeyboardState* installed = installedState.load();
    return installed ? *installed : sdlState;
}

IKeyboardState* SetKeyboardState(IKeyboardState* state) {
    return installedState.exchange(state);
}

}  // namespace Platform

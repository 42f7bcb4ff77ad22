/*
 * Picks the clipboard: an installed service held in an atomic pointer, or else the one SDL
 * clipboard made on first use.
 */
#include "Platform/Window/ClipboardService.h"

#include "Platform/Window/SdlClipboardService.h"

#include <atomic>

namespace Platform {
namespace {

std::atomic<IClipboardService*> installedService{nullptr};

}  // namespace

IClipboardService& GetClipboardService() {
    static SdlClipboardService sdlClipboard;
    IClipboardService* installed = installedService.load();
    return installed ? *installed : sdlClipboard;
}

IClipboardService* SetClipboardService(IClipboardService* service) {
    // An atomic swap; after a null is installed, GetClipboardService returns the SDL clipboard.
    return installedService.exchange(service);
}

}  // namespace Platform

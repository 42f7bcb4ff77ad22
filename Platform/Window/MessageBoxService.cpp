#include "Platform/Window/MessageBoxService.h"

#include "Platform/Window/SdlMessageBoxService.h"

#include <atomic>

namespace Platform {
namespace {

std::atomic<IMessageBoxService*> installedService{nullptr};

}  // namespace

int32_t NegativeMessageBoxAnswer(uint32_t type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
        case MB_YESNOCANCEL: return IDCANCEL;
        case MB_YESNO: return IDNO;
        default: return IDOK;
    }
}

IMessageBoxService& GetMessageBoxService() {
    static SdlMessageBoxService sdlService;
    IMessageBoxService* installed = installedService.load();
    return installed ? *installed : sdlService;
}

IMessageBoxService* SetMessageBoxService(IMessageBoxService* service) {
    return installedService.exchange(service);
}

}  // namespace Platform

/*
 * Keeps the process's message-box service and pump as replaceable globals. The service pointer is
 * swapped atomically and falls back to a dialog-program service built on first use, while the pump
 * callback is replaced and copied under a mutex.
 */
#include "Platform/Window/MessageBoxService.h"

#include "Platform/Window/DialogMessageBoxService.h"

#include <atomic>
#include <mutex>

namespace Platform {
namespace {

std::atomic<IMessageBoxService*> installedService{nullptr};

std::mutex& PumpLock() {
    static std::mutex lock;
    return lock;
}

PumpCallback& InstalledPump() {
    static PumpCallback pump;
    return pump;
}

}  // namespace

int32_t NegativeMessageBoxAnswer(uint32_t type) {
    // Only the button bits decide: 0x11 (MB_OKCANCEL with MB_ICONERROR) masks to 0x1 and gives
    // IDCANCEL.
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
        case MB_YESNOCANCEL: return IDCANCEL;
        case MB_YESNO: return IDNO;
        default: return IDOK;
    }
}

IMessageBoxService& GetMessageBoxService() {
    static DialogMessageBoxService dialogService;
    IMessageBoxService* installed = installedService.load();
    return installed ? *installed : dialogService;
}

IMessageBoxService* SetMessageBoxService(IMessageBoxService* service) {
    return installedService.exchange(service);
}

PumpCallback SetMessageBoxPump(PumpCallback pump) {
    std::lock_guard<std::mutex> guard(PumpLock());
    PumpCallback previous = std::move(InstalledPump());
    InstalledPump() = std::move(pump);
    return previous;
}

PumpCallback GetMessageBoxPump() {
    std::lock_guard<std::mutex> guard(PumpLock());
    // Returns a copy, so the caller runs the pump after the lock is released.
    return InstalledPump();
}

}  // namespace Platform

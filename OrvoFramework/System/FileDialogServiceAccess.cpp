/*
 * Keeps the process-wide dialog service override and dialog pump behind one mutex. Getters read
 * under the lock, and each setter swaps its value under the lock and returns what it replaced.
 */
#include "System/FileDialogServiceAccess.h"

#include <mutex>

#include "Platform/Shell/FileDialogService.h"

namespace Orvo {

namespace {

std::mutex& AccessLock() {
    static std::mutex lock;
    return lock;
}

Platform::IFileDialogService* g_installedService = nullptr;

Platform::PumpCallback& InstalledPump() {
    static Platform::PumpCallback pump;
    return pump;
}

}  // namespace

Platform::IFileDialogService& GetFileDialogService() {
    // Built on the first call, even when an override is installed.
    static Platform::FileDialogService realService;
    std::lock_guard<std::mutex> guard(AccessLock());
    return g_installedService != nullptr ? *g_installedService : realService;
}

Platform::IFileDialogService* SetFileDialogService(Platform::IFileDialogService* service) {
    std::lock_guard<std::mutex> guard(AccessLock());
    Platform::IFileDialogService* previous = g_installedService;
    g_installedService = service;
    return previous;
}

Platform::PumpCallback SetDialogPump(Platform::PumpCallback pump) {
    std::lock_guard<std::mutex> guard(AccessLock());
    // Moved out before the new pump is stored, so the caller gets the old pump itself.
    Platform::PumpCallback previous = std::move(InstalledPump());
    InstalledPump() = std::move(pump);
    return previous;
}

Platform::PumpCallback GetDialogPump() {
    std::lock_guard<std::mutex> guard(AccessLock());
    // Returned by copy, so the caller runs the pump outside the lock.
    return InstalledPump();
}

}  // namespace Orvo

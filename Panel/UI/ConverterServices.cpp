/*
 * Keeps the process's one services pointer in an atomic function-local static, so reads and swaps
 * from any thread see a whole pointer. Set hands back the previous value so that it can be
 * restored.
 */
#include "Panel/UI/ConverterServices.h"

#include <atomic>

namespace Orvo {

namespace {

std::atomic<IConverterServices*>& InstalledServices() {
    static std::atomic<IConverterServices*> services{nullptr};
    return services;
}

}  // namespace

IConverterServices* GetConverterServices() { return InstalledServices().load(); }

IConverterServices* SetConverterServices(IConverterServices* services) { return InstalledServices().exchange(services); }

}  // namespace Orvo

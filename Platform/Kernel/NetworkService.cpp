#include "Platform/Kernel/NetworkService.h"

#include "Platform/Kernel/PosixNetworkService.h"

#include <atomic>

namespace Platform {
namespace {

std::atomic<INetworkService*> installedService{nullptr};

}  // namespace

INetworkService& GetNetworkService() {
    // Never destroyed: the debug channel may still send while static objects go down.
    static INetworkService* const system = new PosixNetworkService;
    INetworkService* installed = installedService.load();
    return installed != nullptr ? *installed : *system;
}

INetworkService* SetNetworkService(INetworkService* service) { return installedService.exchange(service); }

}  // namespace Platform

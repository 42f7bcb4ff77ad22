#pragma once
// The network service over POSIX sockets: getaddrinfo for look-ups (IPv4 only), gethostname, and an
// AF_INET datagram socket per destination.
#include "Platform/Kernel/NetworkService.h"

namespace Platform {

class PosixNetworkService final : public INetworkService {
public:
    std::optional<std::string> LookUpIPv4Address(const std::string& name) override;
    std::string GetLocalHostName() override;
    std::unique_ptr<IUdpSocket> OpenUdpSocket(const std::string& address, uint16_t port) override;
};

}  // namespace Platform

#pragma once
// The little networking the program does: the debug channel sends its lines as UDP datagrams to an IPv4
// host. Host names are looked up by the system's resolver; a socket sends to the one destination it was
// opened for. Tests install a double, or use the real service on the loopback address only.
#include "Platform/Window/ScopedService.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class IUdpSocket {
public:
    virtual ~IUdpSocket() = default;

    // Sends bytes as one datagram; false when it could not be sent.
    virtual bool Send(std::string_view bytes) = 0;
};

class INetworkService {
public:
    virtual ~INetworkService() = default;

    // The dotted IPv4 text ("127.0.0.1") of the first IPv4 address that name resolves to; nothing when
    // it does not resolve.
    virtual std::optional<std::string> LookUpIPv4Address(const std::string& name) = 0;
    // This computer's host name; empty when the system does not tell it.
    virtual std::string GetLocalHostName() = 0;
    // A UDP socket that sends to the dotted IPv4 address at port; null when none can be made.
    virtual std::unique_ptr<IUdpSocket> OpenUdpSocket(const std::string& address, uint16_t port) = 0;
};

// The current network service: the installed one, else the system's (POSIX sockets).
INetworkService& GetNetworkService();
// Installs a network service (null puts the system's back); returns the one installed before.
INetworkService* SetNetworkService(INetworkService* service);
using ScopedNetworkService = ScopedService<INetworkService, &SetNetworkService>;

}  // namespace Platform

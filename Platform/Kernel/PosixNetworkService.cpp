/*
 * The network service over POSIX calls. LookUpIPv4Address asks getaddrinfo for IPv4 datagram
 * addresses and prints the first as dotted text, and GetLocalHostName reads gethostname.
 * OpenUdpSocket parses a dotted address into a sockaddr_in and pairs it with a new datagram
 * socket. Each PosixUdpSocket owns its descriptor, closes it when destroyed and sends every
 * datagram to its stored destination.
 */
#include "Platform/Kernel/PosixNetworkService.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace Platform {
namespace {

class PosixUdpSocket final : public IUdpSocket {
public:
    PosixUdpSocket(int descriptor, const sockaddr_in& destination)
        : m_descriptor(descriptor), m_destination(destination) {}
    ~PosixUdpSocket() override { ::close(m_descriptor); }
    PosixUdpSocket(const PosixUdpSocket&) = delete;
    PosixUdpSocket& operator=(const PosixUdpSocket&) = delete;

    bool Send(std::string_view bytes) override {
        ssize_t sent;
        do {
            // MSG_NOSIGNAL keeps a send error from raising SIGPIPE; a call cut short by a signal
            // is retried.
            sent = ::sendto(m_descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL,
                            reinterpret_cast<const sockaddr*>(&m_destination), sizeof(m_destination));
        } while (sent < 0 && errno == EINTR);
        // Any count but the whole length, including -1, reports failure.
        return sent == static_cast<ssize_t>(bytes.size());
    }

private:
    int m_descriptor;
    sockaddr_in m_destination;
};

}  // namespace

std::optional<std::string> PosixNetworkService::LookUpIPv4Address(const std::string& name) {
    if (name.empty()) {
        return std::nullopt;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    // The hints limit results to IPv4, and only the first result is used.
    if (::getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> address;
    char text[INET_ADDRSTRLEN] = {};
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    if (::inet_ntop(AF_INET, &ipv4->sin_addr, text, sizeof(text)) != nullptr) {
        address = text;
    }
    ::freeaddrinfo(found);
    return address;
}

std::string PosixNetworkService::GetLocalHostName() {
    char name[256] = {};
    // One byte is held back, so the zeroed buffer still ends in a terminator when the name fills
    // the rest.
    if (::gethostname(name, sizeof(name) - 1) != 0) {
        return {};
    }
    return name;
}

std::unique_ptr<IUdpSocket> PosixNetworkService::OpenUdpSocket(const std::string& address, uint16_t port) {
    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    destination.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.c_str(), &destination.sin_addr) != 1) {
        return nullptr;
    }
    const int descriptor = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    if (descriptor < 0) {
        return nullptr;
    }
    return std::make_unique<PosixUdpSocket>(descriptor, destination);
}

}  // namespace Platform

/*
 * Opens a UDP socket bound to the loopback address on a port the system picks, and reads single
 * datagrams with a bounded wait. A failed open leaves the descriptor at -1 and the port at 0, and
 * Receive then returns nothing.
 */
#include "support/LocalUdpReceiver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Orvo::Testing {
namespace {

constexpr int kPatienceMilliseconds = 10000;

}  // namespace

LocalUdpReceiver::LocalUdpReceiver() {
    m_descriptor = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    if (m_descriptor < 0) {
        return;
    }
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname then reads back the port it chose.
    local.sin_port = 0;
    socklen_t length = sizeof(local);
    if (::bind(m_descriptor, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) != 0 ||
        ::getsockname(m_descriptor, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        ::close(m_descriptor);
        m_descriptor = -1;
        return;
    }
    m_port = ntohs(local.sin_port);
}

LocalUdpReceiver::~LocalUdpReceiver() {
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
    }
}

std::optional<std::string> LocalUdpReceiver::Receive() {
    pollfd ready{m_descriptor, POLLIN, 0};
    // poll returns 1 only when the socket is readable, and 0 once the 10-second wait runs out.
    if (m_descriptor < 0 || ::poll(&ready, 1, kPatienceMilliseconds) != 1) {
        return std::nullopt;
    }
    // 65536 bytes hold any UDP payload over IPv4.
    char buffer[65536];
    const ssize_t received = ::recv(m_descriptor, buffer, sizeof(buffer), 0);
    if (received < 0) {
        return std::nullopt;
    }
    return std::string(buffer, static_cast<size_t>(received));
}

}  // namespace Orvo::Testing

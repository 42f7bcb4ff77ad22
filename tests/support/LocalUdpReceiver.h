#pragma once
// A UDP socket on the loopback address (127.0.0.1, a port the system picks) that tests send to and read
// datagrams from. It never binds to any other address.
#include <cstdint>
#include <optional>
#include <string>

namespace Orvo::Testing {

class LocalUdpReceiver {
public:
    LocalUdpReceiver();
    ~LocalUdpReceiver();
    LocalUdpReceiver(const LocalUdpReceiver&) = delete;
    LocalUdpReceiver& operator=(const LocalUdpReceiver&) = delete;

    bool IsOpen() const { return m_descriptor >= 0; }
    uint16_t GetPort() const { return m_port; }
    // The next datagram; nothing when none arrives within a few seconds (a guard against a hang, not a
    // measure of speed).
    std::optional<std::string> Receive();

private:
    int m_descriptor = -1;
    uint16_t m_port = 0;
};

}  // namespace Orvo::Testing

#pragma once
// A network for tests: names resolve to the addresses the test gives (others do not resolve), the host
// name is the test's, and sockets keep what they are asked to send. Nothing leaves the process.
#include "Platform/Kernel/NetworkService.h"

#include <map>
#include <vector>

namespace Platform::Testing {

class FakeNetworkService final : public INetworkService {
public:
    struct Datagram {
        std::string address;
        uint16_t port;
        std::string bytes;
    };

    std::optional<std::string> LookUpIPv4Address(const std::string& name) override;
    std::string GetLocalHostName() override { return localHostName; }
    std::unique_ptr<IUdpSocket> OpenUdpSocket(const std::string& address, uint16_t port) override;

    // The texts of the datagrams sent, in order.
    std::vector<std::string> SentTexts() const;

    std::map<std::string, std::string> addresses;  // name -> dotted address
    std::string localHostName = "TESTHOST";
    bool socketsCanOpen = true;
    bool sendsSucceed = true;
    std::vector<std::string> lookUps;  // the names looked up, in order
    int32_t socketsOpened = 0;
    std::vector<Datagram> sent;
};

}  // namespace Platform::Testing

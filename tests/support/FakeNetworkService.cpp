/*
 * Records every lookup and datagram in the service's public fields. Sockets write into the service
 * that opened them, so the service must outlive its sockets.
 */
#include "support/FakeNetworkService.h"

namespace Platform::Testing {
namespace {

class FakeUdpSocket final : public IUdpSocket {
public:
    FakeUdpSocket(FakeNetworkService& network, std::string address, uint16_t port)
        : m_network(network), m_address(std::move(address)), m_port(port) {}

    bool Send(std::string_view bytes) override {
        // Read at each send, so a test can make an already open socket fail; a failed send records
        // nothing.
        if (!m_network.sendsSucceed) {
            return false;
        }
        m_network.sent.push_back({m_address, m_port, std::string(bytes)});
        return true;
    }

private:
    FakeNetworkService& m_network;
    std::string m_address;
    uint16_t m_port;
};

}  // namespace

std::optional<std::string> FakeNetworkService::LookUpIPv4Address(const std::string& name) {
    // Recorded before the lookup, so names that do not resolve are listed too.
    lookUps.push_back(name);
    const auto found = addresses.find(name);
    if (found == addresses.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::unique_ptr<IUdpSocket> FakeNetworkService::OpenUdpSocket(const std::string& address, uint16_t port) {
    if (!socketsCanOpen) {
        return nullptr;
    }
    // Counts only the sockets that actually opened.
    ++socketsOpened;
    return std::make_unique<FakeUdpSocket>(*this, address, port);
}

std::vector<std::string> FakeNetworkService::SentTexts() const {
    std::vector<std::string> texts;
    for (const Datagram& datagram : sent) {
        texts.push_back(datagram.bytes);
    }
    return texts;
}

}  // namespace Platform::Testing

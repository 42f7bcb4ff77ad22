/*
 * Implements the process's debug channel: one function-local instance whose two buffered streams
 * hand flushed text to WriteDebugText. That routes it either to the debugger's output or, once
 * ReadSwitches has stored a port, to a UDP socket opened on the first send. ReadSwitches must run
 * before the first flush for a network target to take effect; OpenConsole only points the current
 * streams at standard error and the console wide stream.
 */
#include "Application/DebugConsole.h"

#include <iostream>
#include <optional>

#include "Application/DebugConsoleSwitches.h"
#include "Platform/Kernel/DebugOutput.h"
#include "Platform/Kernel/NetworkService.h"
#include "Platform/Kernel/Utf.h"

namespace Orvo {
namespace {

constexpr const char* kLoopbackAddress = "127.0.0.1";
constexpr int32_t kHighestPort = 65535;

}  // namespace

// The streams get *this before the object is whole; their buffers only store the reference and use
// it when they flush.
DebugConsole::DebugConsole()
    : m_debugStream(*this),
      m_wideDebugStream(*this),
      m_currentStream(&m_debugStream),
      m_currentWideStream(&m_wideDebugStream) {}

DebugConsole::~DebugConsole() {
    // The buffers hand their text on when they go, but through this object: do it while it is whole.
    m_debugStream.flush();
    m_wideDebugStream.flush();
}

DebugConsole& DebugConsole::Get() {
    static DebugConsole console;
    return console;
}

void DebugConsole::ReadSwitches(std::u16string_view commandLine) {
    const DebugConsoleSwitches switches = ParseDebugConsoleSwitches(Platform::Utf16ToUtf8(commandLine));
    if (switches.openConsole) {
        OpenConsole();
    } else if (switches.hasTarget) {
        // An empty host keeps the host already stored; the port is stored even when it is 0 or
        // less, which keeps the output local.
        if (!switches.host.empty()) {
            m_host = switches.host;
        }
        m_port = switches.port;
    }
}

void DebugConsole::OpenConsole() {
    // Standard error is this process's console already and is unbuffered; the streams only change over.
    m_currentStream = &std::cerr;
    m_currentWideStream = &m_consoleWideStream;
    m_consoleOpen = true;
}

void DebugConsole::WriteDebugText(std::string_view text) {
    // m_port starts at -1, so text goes to the debugger's output until a valid target has been
    // read.
    if (m_port <= 0) {
        Platform::OutputDebugText(text);
    } else {
        // An empty host passes null, which OpenSocket resolves through the computer's own host
        // name.
        SendDatagram(m_host.empty() ? nullptr : m_host.c_str(), m_port, text);
    }
}

void DebugConsole::SendDatagram(const char* host, int32_t port, std::string_view text) {
    // A failed OpenSocket leaves m_socket null, so every later call tries again.
    if (!m_socket) {
        OpenSocket(host, port);
    }
    if (m_socket && !text.empty()) {
        m_socket->Send(text);  // Diagnostic text: a datagram that cannot be sent is dropped.
    }
}

void DebugConsole::OpenSocket(const char* host, int32_t port) {
    // Ports outside 1 to 65535 open nothing, so the uint16_t cast below never wraps.
    if (port <= 0 || port > kHighestPort) {
        return;
    }
    Platform::INetworkService& network = Platform::GetNetworkService();
    std::optional<std::string> found;
    if (host != nullptr) {
        found = network.LookUpIPv4Address(host);
    }
    if (!found) {
        // Fallback order: the given host, then the local host name, then the loopback address.
        found = network.LookUpIPv4Address(network.GetLocalHostName());
    }
    const std::string address = found.value_or(kLoopbackAddress);
    m_socket = network.OpenUdpSocket(address, static_cast<uint16_t>(port));
    if (m_socket) {
        // The banner goes through SendDatagram, which now finds m_socket set and only sends, so
        // there is no further recursion.
        SendDatagram(host, port, kBannerStart);
        SendDatagram(host, port, address);
        SendDatagram(host, port, kBannerEnd);
    }
}

}  // namespace Orvo

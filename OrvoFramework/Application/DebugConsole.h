#pragma once
// The process's debug channel: a narrow and a wide output stream for diagnostic text. Their text leaves
// the process in pieces of at most 1023 characters, each time a stream is flushed or its buffer is full:
// on the debugger's output (standard error), or, after "-DEBUG_CONSOLE:<port>[:<host>]", as one UDP
// datagram per piece. After "-DEBUG_CONSOLE" the current streams write to the console (standard error)
// directly instead. No lock: the switches are read during start-up, and writers on several threads must
// take turns themselves.
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "Application/DebugConsoleStreams.h"

namespace Platform {
class IUdpSocket;
}

namespace Orvo {

class DebugConsole {
public:
    // The announcement that opens the datagrams of a run, followed by the address and kBannerEnd.
    static constexpr std::string_view kBannerStart = "*** APPLICATION Launched on ";
    static constexpr std::string_view kBannerEnd = "***\n";

    DebugConsole();
    // Hands on what the streams still hold.
    ~DebugConsole();
    DebugConsole(const DebugConsole&) = delete;
    DebugConsole& operator=(const DebugConsole&) = delete;

    // The process's channel, made on first use and gone at exit.
    static DebugConsole& Get();

    // The streams to write debug text to: the debug streams, or the console's once it is open.
    std::ostream& GetCurrentStream() { return *m_currentStream; }
    std::basic_ostream<char16_t>& GetCurrentWideStream() { return *m_currentWideStream; }
    // The buffered debug streams themselves, whatever is current.
    basic_dostream<char>& GetDebugStream() { return m_debugStream; }
    basic_dostream<char16_t>& GetWideDebugStream() { return m_wideDebugStream; }

    // Reads the "-DEBUG_CONSOLE" switches from the command line (start-up, once): opens the console for
    // the plain switch, or stores the network target of the other form.
    void ReadSwitches(std::u16string_view commandLine);
    // Makes the console (standard error) the current streams' destination.
    void OpenConsole();
    bool IsConsoleOpen() const { return m_consoleOpen; }

    // The network target; a port of 0 or less keeps the output on the debugger's output.
    const std::string& GetHost() const { return m_host; }
    int32_t GetPort() const { return m_port; }

    // Sends text as one UDP datagram to host (null: the computer's own address, else the loopback
    // address) at port. The first call opens the socket and announces the run with three datagrams: the
    // banner start, the address and the banner end. A failed send is dropped; a socket that could not be
    // made is tried again on the next call. Empty text sends nothing (but still opens the socket).
    void SendDatagram(const char* host, int32_t port, std::string_view text);

    // Where a flushed piece of debug text (UTF-8) goes: a datagram when a port is set, else the debugger's
    // output. The stream buffers call it.
    void WriteDebugText(std::string_view text);

private:
    void OpenSocket(const char* host, int32_t port);

    // The target and the socket come first: the streams hand their last text on to them when they go.
    std::string m_host;
    int32_t m_port = -1;
    std::unique_ptr<Platform::IUdpSocket> m_socket;
    basic_dostream<char> m_debugStream;
    basic_dostream<char16_t> m_wideDebugStream;
    ConsoleWideStream m_consoleWideStream;
    std::ostream* m_currentStream;
    std::basic_ostream<char16_t>* m_currentWideStream;
    bool m_consoleOpen = false;
};

}  // namespace Orvo

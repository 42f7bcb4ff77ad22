#pragma once
// The command-line switches of the debug channel. "-DEBUG_CONSOLE" opens a console for the debug output;
// "-DEBUG_CONSOLE:<port>[:<host>]" sends every debug line as a UDP datagram instead. The command line is
// upper-cased before it is matched, so the switches match in any case and the host comes out upper-cased.
#include <cstdint>
#include <string>
#include <string_view>

namespace Orvo {

struct DebugConsoleSwitches {
    // The plain switch alone: open the console.
    bool openConsole = false;
    // The network form with a port text of at least two characters: port (and host) are to be stored.
    bool hasTarget = false;
    // The port text's leading number (atoi's reading); 0 when it has none or names no UDP port. A value of
    // 0 or less keeps the output on the debugger's output.
    int32_t port = -1;
    // Upper-cased; empty when none was given (the computer's own address is used then).
    std::string host;
};

// Reads the switches from the whole command line as UTF-8.
DebugConsoleSwitches ParseDebugConsoleSwitches(std::string_view commandLine);

}  // namespace Orvo

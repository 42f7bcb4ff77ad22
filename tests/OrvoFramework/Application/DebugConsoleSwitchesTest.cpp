#include <gtest/gtest.h>

#include "Application/DebugConsoleSwitches.h"

using namespace Orvo;

namespace {

struct SwitchCase {
    const char* commandLine;
    bool openConsole;
    bool hasTarget;
    int32_t port;
    const char* host;
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << '"' << c.commandLine << '"'; }

class DebugConsoleSwitchTable : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(DebugConsoleSwitchTable, ReadsTheSwitchesOfTheCommandLine) {
    const SwitchCase& expected = GetParam();
    const DebugConsoleSwitches switches = ParseDebugConsoleSwitches(expected.commandLine);
    EXPECT_EQ(switches.openConsole, expected.openConsole);
    EXPECT_EQ(switches.hasTarget, expected.hasTarget);
    if (expected.hasTarget) {
        EXPECT_EQ(switches.port, expected.port);
        EXPECT_EQ(switches.host, expected.host);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DebugConsoleSwitchTable,
    ::testing::Values(
        SwitchCase{"/usr/bin/tessaly", false, false, -1, ""},
        SwitchCase{"tessaly -debug_console", true, false, -1, ""},
        SwitchCase{"tessaly song.wav -Debug_Console other.wav", true, false, -1, ""},
        // The network form: the host comes out upper-cased; without a host the computer's own is used.
        SwitchCase{"tessaly -debug_console:5000:devbox", false, true, 5000, "DEVBOX"},
        SwitchCase{"tessaly -DEBUG_CONSOLE:5000", false, true, 5000, ""},
        SwitchCase{"tessaly -DEBUG_CONSOLE:5000:127.0.0.1 song.wav", false, true, 5000, "127.0.0.1"},
        SwitchCase{"tessaly -DEBUG_CONSOLE:5000: song.wav", false, true, 5000, ""},
        // With the network form anywhere, no console opens.
        SwitchCase{"tessaly -DEBUG_CONSOLE -DEBUG_CONSOLE:6000", false, true, 6000, ""},
        // A port of one character leaves the switch without effect.
        SwitchCase{"tessaly -DEBUG_CONSOLE:5:devbox", false, false, -1, ""},
        SwitchCase{"tessaly -DEBUG_CONSOLE:", false, false, -1, ""},
        SwitchCase{"tessaly -DEBUG_CONSOLE::devbox", false, false, -1, ""},
        // A port text without digits reads 0: the host is stored, the output stays where it was.
        SwitchCase{"tessaly -DEBUG_CONSOLE:abc:devbox", false, true, 0, "DEVBOX"},
        SwitchCase{"tessaly -DEBUG_CONSOLE:80x", false, true, 80, ""},
        // A colon in a later argument is not the switch's: the port text here is one character.
        SwitchCase{"tessaly -DEBUG_CONSOLE:5 c:song.wav", false, false, -1, ""},
        SwitchCase{"tessaly -DEBUG_CONSOLE:5000 c:song.wav", false, true, 5000, ""},
        // Numbers beyond the UDP ports name none (rather than wrapping round to another port).
        SwitchCase{"tessaly -DEBUG_CONSOLE:70000:devbox", false, true, 0, "DEVBOX"},
        SwitchCase{"tessaly -DEBUG_CONSOLE:99999999999999999999", false, true, 0, ""},
        SwitchCase{"tessaly -DEBUG_CONSOLE:65535", false, true, 65535, ""},
        SwitchCase{"tessaly -DEBUG_CONSOLE:-5000", false, true, -1, ""}));

}  // namespace

/*
 * Tests DebugConsole's two ways out. Buffered stream text leaves for the debugger output in pieces
 * of at most 1023 units. Once ReadSwitches reads the network form, the text goes as UDP datagrams
 * to a resolved address, preceded by a launch banner sent once. The fixture installs
 * FakeDebugOutput and FakeNetworkService through scoped installers, so every console built in a
 * test writes to doubles that record writes, look-ups and sends. Wide text is counted in UTF-16
 * units but leaves as UTF-8. The last test runs the whole path over real sockets to a loopback
 * receiver.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "Application/DebugConsole.h"
#include "support/FakeDebugOutput.h"
#include "support/FakeNetworkService.h"
#include "support/LocalUdpReceiver.h"

using namespace Orvo;
using Platform::Testing::FakeDebugOutput;
using Platform::Testing::FakeNetworkService;

namespace {

// A console whose debugger output and network are doubles.
class DebugConsoleFixture : public ::testing::Test {
protected:
    FakeDebugOutput output;
    FakeNetworkService network;
    // The installers are declared after the fakes they refer to, so they are destroyed first and
    // the fakes outlive their installation.
    Platform::ScopedDebugOutput useOutput{output};
    Platform::ScopedNetworkService useNetwork{network};
};

using DebugConsoleFlushes = DebugConsoleFixture;

TEST_F(DebugConsoleFlushes, LongTextLeavesIn1023CharacterPiecesAndTheRestWaitsForTheNextFlush) {
    DebugConsole console;
    // 2500 = 1023 + 1023 + 454: two full pieces leave during the write itself, and the remaining
    // 454 wait in the buffer.
    console.GetCurrentStream() << std::string(2500, 'n');
    ASSERT_EQ(output.writes.size(), 2u);
    EXPECT_EQ(output.writes[0], std::string(1023, 'n'));
    EXPECT_EQ(output.writes[1], std::string(1023, 'n'));
    EXPECT_EQ(console.GetDebugStream().GetDebugBuffer().GetPendingCount(), 454);

    // The explicit flush sends the 454 pending characters as a third write.
    console.GetCurrentStream().flush();
    ASSERT_EQ(output.writes.size(), 3u);
    EXPECT_EQ(output.writes[2], std::string(454, 'n'));
}

TEST_F(DebugConsoleFlushes, WideTextCountsUtf16UnitsAndLeavesAsUtf8) {
    DebugConsole console;
    console.GetCurrentWideStream() << std::u16string(2500, u'\u00e9');
    ASSERT_EQ(output.writes.size(), 2u);
    // Each U+00E9 is one UTF-16 unit but two UTF-8 bytes, so a piece of 1023 units is 2046 bytes.
    EXPECT_EQ(output.writes[0].size(), 2046u);  // 1023 units of two UTF-8 bytes each
    console.GetCurrentWideStream().flush();
    ASSERT_EQ(output.writes.size(), 3u);
    // 2500 - 2 × 1023 = 454 units remain, which is 908 UTF-8 bytes.
    EXPECT_EQ(output.writes[2].size(), 908u);
    EXPECT_EQ(output.writes[2].substr(0, 2), "\xC3\xA9");
}

TEST_F(DebugConsoleFlushes, CharacterByCharacterWritesAlsoLeaveInPiecesOfAtMost1023) {
    DebugConsole console;
    for (int i = 0; i < 2500; ++i) {
        // Single-character puts are cut at the same size; the last 454 stay pending because
        // nothing flushes them.
        console.GetCurrentStream().put('c');
    }
    ASSERT_EQ(output.writes.size(), 2u);
    EXPECT_EQ(output.writes[0].size(), 1023u);
    EXPECT_EQ(output.writes[1].size(), 1023u);
}

TEST_F(DebugConsoleFlushes, AUtf16PairAtThePieceBoundaryIsNotTornApart) {
    DebugConsole console;
    // After 1022 units the surrogate pair would straddle the 1023-unit limit, so the first piece
    // stops at 1022 and the pair leaves whole with "b" at the flush.
    console.GetCurrentWideStream() << std::u16string(1022, u'a') << u"\U0001F600b";
    console.GetCurrentWideStream().flush();
    ASSERT_EQ(output.writes.size(), 2u);
    EXPECT_EQ(output.writes[0], std::string(1022, 'a'));
    EXPECT_EQ(output.writes[1], "\xF0\x9F\x98\x80" "b");
}

TEST_F(DebugConsoleFlushes, PendingTextLeavesWhenTheConsoleGoes) {
    {
        DebugConsole console;
        console.GetCurrentStream() << "narrow";
        console.GetCurrentWideStream() << u"wide";
        // Both texts are under a piece long, so nothing is written until the console's destruction
        // flushes them.
        EXPECT_TRUE(output.writes.empty());
    }
    EXPECT_NE(output.GetText().find("narrow"), std::string::npos);
    EXPECT_NE(output.GetText().find("wide"), std::string::npos);
}

TEST_F(DebugConsoleFlushes, PendingTextStillReachesTheNetworkWhenTheConsoleGoes) {
    network.addresses["DEVBOX"] = "10.1.2.3";
    {
        DebugConsole console;
        // The host is upper-cased to DEVBOX, which the fake resolves to 10.1.2.3.
        console.ReadSwitches(u"Tessaly -DEBUG_CONSOLE:5000:devbox");
        console.GetCurrentWideStream() << u"last words";
    }
    ASSERT_FALSE(network.sent.empty());
    // The banner datagrams come first, so only the last send carries the flushed text.
    EXPECT_EQ(network.sent.back().bytes, "last words");
    EXPECT_EQ(network.sent.back().address, "10.1.2.3");
}

using DebugConsoleSwitchesRead = DebugConsoleFixture;

TEST_F(DebugConsoleSwitchesRead, ThePlainSwitchInLowerCaseOpensTheConsole) {
    DebugConsole console;
    console.ReadSwitches(u"/opt/tessaly/bin/Tessaly -debug_console");
    EXPECT_TRUE(console.IsConsoleOpen());
    // Opening the console makes the current narrow stream std::cerr itself.
    EXPECT_EQ(&console.GetCurrentStream(), &std::cerr);
    // The console writes at once, without waiting for a flush.
    console.GetCurrentWideStream() << u"caf\u00e9 \U0001F600";
    EXPECT_EQ(output.GetText(), "caf\xC3\xA9 \xF0\x9F\x98\x80");
    // The plain form sets no port, so it stays -1.
    EXPECT_EQ(console.GetPort(), -1);
}

TEST_F(DebugConsoleSwitchesRead, TheNetworkFormSendsEveryFlushToTheUpperCasedHost) {
    network.addresses["DEVBOX"] = "10.1.2.3";
    DebugConsole console;
    console.ReadSwitches(u"Tessaly -debug_console:5000:devbox");
    EXPECT_FALSE(console.IsConsoleOpen());
    console.GetCurrentStream() << "first line\n" << std::flush;
    console.GetCurrentStream() << "second line\n" << std::flush;

    // In the network form nothing reaches the debugger output.
    EXPECT_TRUE(output.writes.empty());
    ASSERT_FALSE(network.lookUps.empty());
    EXPECT_EQ(network.lookUps[0], "DEVBOX");
    // Three banner datagrams plus one per flushed line gives 5.
    ASSERT_EQ(network.sent.size(), 5u);
    EXPECT_EQ(network.sent[0].address, "10.1.2.3");
    EXPECT_EQ(network.sent[0].port, 5000);
    EXPECT_EQ(network.SentTexts(), (std::vector<std::string>{"*** APPLICATION Launched on ", "10.1.2.3", "***\n",
                                                             "first line\n", "second line\n"}));
}

TEST_F(DebugConsoleSwitchesRead, APortWithoutDigitsKeepsTheOutputOnTheDebuggerOutput) {
    network.addresses["DEVBOX"] = "10.1.2.3";
    DebugConsole console;
    console.ReadSwitches(u"Tessaly -DEBUG_CONSOLE:abc:devbox");
    // Port 0 keeps the host but opens no socket, so the line still goes to the debugger output.
    EXPECT_EQ(console.GetPort(), 0);
    EXPECT_EQ(console.GetHost(), "DEVBOX");
    console.GetCurrentStream() << "line\n" << std::flush;
    EXPECT_EQ(output.GetText(), "line\n");
    EXPECT_EQ(network.socketsOpened, 0);
}

TEST_F(DebugConsoleSwitchesRead, AOneCharacterPortChangesNothing) {
    DebugConsole console;
    console.ReadSwitches(u"Tessaly -DEBUG_CONSOLE:5:devbox");
    // A one-character port leaves port, host and console untouched.
    EXPECT_EQ(console.GetPort(), -1);
    EXPECT_TRUE(console.GetHost().empty());
    EXPECT_FALSE(console.IsConsoleOpen());
}

using DebugConsoleDatagrams = DebugConsoleFixture;

struct AddressCase {
    const char* host;  // null: none given
    bool hostResolves;
    bool localNameResolves;
    const char* expectedAddress;
};

class DebugConsoleAddressTable : public DebugConsoleFixture, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(DebugConsoleAddressTable, FallsBackFromTheHostToTheLocalNameToTheLoopbackAddress) {
    const AddressCase& c = GetParam();
    if (c.hostResolves) {
        network.addresses["DEVBOX"] = "10.1.2.3";
    }
    if (c.localNameResolves) {
        network.addresses["TESTHOST"] = "192.168.7.8";
    }
    DebugConsole console;
    console.SendDatagram(c.host, 5000, "text");
    // Four sends: three banner parts and the text. The banner's middle part names the same address
    // the datagrams go to.
    ASSERT_EQ(network.sent.size(), 4u);
    EXPECT_EQ(network.sent[1].bytes, c.expectedAddress);
    EXPECT_EQ(network.sent[3].address, c.expectedAddress);
    EXPECT_EQ(network.sent[3].bytes, "text");
}

INSTANTIATE_TEST_SUITE_P(Table, DebugConsoleAddressTable,
                         ::testing::Values(AddressCase{"DEVBOX", true, true, "10.1.2.3"},
                                           AddressCase{"DEVBOX", false, true, "192.168.7.8"},
                                           AddressCase{nullptr, true, true, "192.168.7.8"},
                                           AddressCase{"DEVBOX", false, false, "127.0.0.1"},
                                           AddressCase{nullptr, false, false, "127.0.0.1"}));

TEST_F(DebugConsoleDatagrams, TheBannerComesOnceAndASocketThatCouldNotBeMadeIsTriedAgain) {
    // While no socket can be made, the datagram is lost and no banner goes out. The next call
    // makes one socket, sends the banner once, and the socket is reused for "two".
    network.socketsCanOpen = false;
    DebugConsole console;
    console.SendDatagram(nullptr, 5000, "lost");
    EXPECT_TRUE(network.sent.empty());

    network.socketsCanOpen = true;
    console.SendDatagram(nullptr, 5000, "one");
    console.SendDatagram(nullptr, 5000, "two");
    EXPECT_EQ(network.socketsOpened, 1);
    EXPECT_EQ(network.SentTexts(),
              (std::vector<std::string>{"*** APPLICATION Launched on ", "127.0.0.1", "***\n", "one", "two"}));
}

TEST_F(DebugConsoleDatagrams, FailedSendsAreDroppedAndEmptyTextSendsNothing) {
    DebugConsole console;
    // The banner's sends fail here along with "dropped" and are not repeated, and empty text sends
    // nothing, so "kept" is the only text recorded.
    network.sendsSucceed = false;
    console.SendDatagram(nullptr, 5000, "dropped");
    network.sendsSucceed = true;
    console.SendDatagram(nullptr, 5000, "");
    console.SendDatagram(nullptr, 5000, "kept");
    EXPECT_EQ(network.SentTexts(), std::vector<std::string>{"kept"});
}

// The whole road without doubles: switch, stream, the system's sockets, a receiver on the loopback address.
TEST(DebugConsoleOverTheNetwork, ALocalReceiverGetsTheBannerThenEachFlushedLine) {
    Testing::LocalUdpReceiver receiver;
    ASSERT_TRUE(receiver.IsOpen());
    const std::string port = std::to_string(receiver.GetPort());
    DebugConsole console;
    // The switch is built from the receiver's own port so the datagrams reach it over the loopback
    // address.
    console.ReadSwitches(u"Tessaly -DEBUG_CONSOLE:" + std::u16string(port.begin(), port.end()) + u":127.0.0.1");
    console.GetCurrentStream() << "hello\n" << std::flush;
    console.GetCurrentWideStream() << u"gr\u00fc\u00dfe\n" << std::flush;

    // The wide line arrives as UTF-8: ü and ß are two bytes each.
    for (const char* expected :
         {"*** APPLICATION Launched on ", "127.0.0.1", "***\n", "hello\n", "gr\xC3\xBC\xC3\x9F" "e\n"}) {
        EXPECT_EQ(receiver.Receive(), std::optional<std::string>(expected));
    }
}

}  // namespace

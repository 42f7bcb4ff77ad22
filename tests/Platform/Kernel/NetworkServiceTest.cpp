/*
 * Checks the POSIX network service against a real UDP receiver on the loopback address. It also
 * checks that GetNetworkService and GetDebugOutput return the system implementations except within
 * the scope of a ScopedNetworkService or ScopedDebugOutput, which install a fake and put the
 * system one back when they end.
 */
#include <gtest/gtest.h>

#include "Platform/Kernel/DebugOutput.h"
#include "Platform/Kernel/NetworkService.h"
#include "Platform/Kernel/PosixNetworkService.h"
#include "support/FakeDebugOutput.h"
#include "support/FakeNetworkService.h"
#include "support/LocalUdpReceiver.h"

using namespace Platform;

TEST(PosixNetwork, ADatagramToTheLoopbackAddressArrivesWhole) {
    Orvo::Testing::LocalUdpReceiver receiver;
    ASSERT_TRUE(receiver.IsOpen());
    PosixNetworkService network;
    const std::optional<std::string> address = network.LookUpIPv4Address("127.0.0.1");
    ASSERT_EQ(address, std::optional<std::string>("127.0.0.1"));
    // The socket is aimed at the receiver's port, and each Send goes out as one datagram.
    std::unique_ptr<IUdpSocket> socket = network.OpenUdpSocket(*address, receiver.GetPort());
    ASSERT_NE(socket, nullptr);
    // 1023 bytes checks that a longer datagram is not cut, and the two sends arrive as two
    // separate messages in order.
    const std::string text(1023, 'd');
    EXPECT_TRUE(socket->Send(text));
    EXPECT_TRUE(socket->Send("second"));
    EXPECT_EQ(receiver.Receive(), std::optional<std::string>(text));
    EXPECT_EQ(receiver.Receive(), std::optional<std::string>("second"));
}

TEST(PosixNetwork, TextThatIsNoAddressOpensNoSocketAndNoNameResolvesToNothing) {
    PosixNetworkService network;
    EXPECT_EQ(network.OpenUdpSocket("not an address", 5000), nullptr);
    // An empty name looks up nothing rather than some default address.
    EXPECT_EQ(network.LookUpIPv4Address(""), std::nullopt);
}

TEST(CurrentNetworkAndDebugOutput, AreTheSystemsUntilADoubleIsInstalledAndAgainAfterItsScope) {
    EXPECT_NE(dynamic_cast<PosixNetworkService*>(&GetNetworkService()), nullptr);
    EXPECT_NE(dynamic_cast<StderrDebugOutput*>(&GetDebugOutput()), nullptr);
    {
        Testing::FakeNetworkService network;
        Testing::FakeDebugOutput output;
        ScopedNetworkService useNetwork(network);
        ScopedDebugOutput useOutput(output);
        EXPECT_EQ(&GetNetworkService(), &network);
        OutputDebugText("kept");
        // OutputDebugText goes to whichever output is current.
        EXPECT_EQ(output.writes, std::vector<std::string>{"kept"});
    }
    EXPECT_NE(dynamic_cast<PosixNetworkService*>(&GetNetworkService()), nullptr);
    EXPECT_NE(dynamic_cast<StderrDebugOutput*>(&GetDebugOutput()), nullptr);
}

TEST(StandardErrorOutput, WritesTheTextAsItIs) {
    // Standard error is captured so its exact bytes can be compared: the embedded line end is kept
    // and none is added.
    testing::internal::CaptureStderr();
    OutputDebugText("line one\nno line end");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "line one\nno line end");
}

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Kernel/Process.h"
#include "Platform/Kernel/SingleInstance.h"
#include "support/StandInProgram.h"

using namespace Platform;
using Start = SingleInstance::Start;
using Texts = std::vector<std::u16string>;

namespace {

// The address of a socket at path; a path longer than an address holds fails the test rather than being cut.
sockaddr_un AddressOf(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string& text = path.native();
    if (text.size() >= sizeof(address.sun_path)) {
        ADD_FAILURE() << "the socket path " << text << " is longer than a socket address holds";
        return address;
    }
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

class SingleInstanceFolder : public ::testing::Test {
protected:
    // The tests hand off through a socket in a scratch folder, which must be short enough to hold one (the test
    // run puts TMPDIR in a short folder of /tmp for that).
    void SetUp() override {
        const std::filesystem::path longest = folder.Path() / "Tessaly@:0.sock";  // the one of a display
        ASSERT_LT(longest.native().size(), sizeof(sockaddr_un::sun_path))
            << "the scratch folder " << folder.Path() << " is too deep for a socket; run the test with a shorter TMPDIR";
    }

    std::filesystem::path SocketPath() const { return folder.Path() / "Tessaly.sock"; }

    // Sends one datagram as it is, the way another program might.
    void SendRaw(const std::string& bytes) const {
        const int sender = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(sender, 0);
        const sockaddr_un address = AddressOf(SocketPath());
        const ssize_t sent = ::sendto(sender, bytes.data(), bytes.size(), 0,
                                      reinterpret_cast<const sockaddr*>(&address), sizeof(address));
        ::close(sender);
        ASSERT_EQ(sent, static_cast<ssize_t>(bytes.size()));
    }

    // A socket file that nobody listens on, as an instance that crashed leaves behind.
    void LeaveStaleSocket() const {
        const int stale = ::socket(AF_UNIX, SOCK_DGRAM, 0);
        const sockaddr_un address = AddressOf(SocketPath());
        ASSERT_EQ(::bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        ::close(stale);
    }

    OrvoTest::StandInFolder folder;
};

std::string Header(uint32_t tag, uint32_t count) {
    std::string bytes;
    for (uint32_t value : {tag, count}) {
        for (int b = 0; b < 4; ++b) {
            bytes.push_back(static_cast<char>(value >> (8 * b)));
        }
    }
    return bytes;
}

bool IsReadable(int fd) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, 0) == 1 && (entry.revents & POLLIN) != 0;
}

}  // namespace

TEST_F(SingleInstanceFolder, ASecondStartHandsItsCommandLineToTheFirst) {
    SingleInstance first(u"Tessaly", folder.Path());
    ASSERT_EQ(first.Claim(u"/opt/tessaly/Tessaly"), Start::First);
    ASSERT_GE(first.GetFileDescriptor(), 0);
    EXPECT_FALSE(IsReadable(first.GetFileDescriptor()));
    EXPECT_EQ(first.Poll(), Texts{});

    const std::u16string commandLine = u"/opt/tessaly/Tessaly \"/home/r\u00e9my/Samples/\U0001F3B8 take 2.wav\"";
    {
        SingleInstance second(u"Tessaly", folder.Path());
        EXPECT_EQ(second.Claim(commandLine), Start::HandedOff);
        EXPECT_EQ(second.GetFileDescriptor(), -1);
        SingleInstance third(u"Tessaly", folder.Path());
        EXPECT_EQ(third.Claim(u""), Start::HandedOff);
    }
    EXPECT_TRUE(IsReadable(first.GetFileDescriptor()));
    // The start without a command line still arrives, so the first instance can raise its window.
    EXPECT_EQ(first.Poll(), (Texts{commandLine, u""}));
    EXPECT_EQ(first.Poll(), Texts{});
    // The ended second instances took nothing with them: the first still holds the application.
    SingleInstance fourth(u"Tessaly", folder.Path());
    EXPECT_EQ(fourth.Claim(u"x"), Start::HandedOff);
    EXPECT_EQ(first.Poll(), Texts{u"x"});
}

TEST_F(SingleInstanceFolder, TheNextStartAfterTheFirstEndedIsFirstAgain) {
    auto first = std::make_unique<SingleInstance>(u"Tessaly", folder.Path());
    ASSERT_EQ(first->Claim(u"a"), Start::First);
    first.reset();
    EXPECT_FALSE(std::filesystem::exists(SocketPath()));
    SingleInstance next(u"Tessaly", folder.Path());
    EXPECT_EQ(next.Claim(u"b"), Start::First);
    SingleInstance other(u"Bramwick", folder.Path());
    EXPECT_EQ(other.Claim(u"c"), Start::First);  // another application is not this one
}

TEST_F(SingleInstanceFolder, ASocketLeftByACrashedInstanceDoesNotBlockANewFirst) {
    LeaveStaleSocket();
    SingleInstance first(u"Tessaly", folder.Path());
    ASSERT_EQ(first.Claim(u"a"), Start::First);
    SingleInstance second(u"Tessaly", folder.Path());
    EXPECT_EQ(second.Claim(u"b"), Start::HandedOff);
    EXPECT_EQ(first.Poll(), Texts{u"b"});
}

TEST_F(SingleInstanceFolder, AFirstInstanceKilledWithoutCleaningUpIsReplaced) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Claims the application and dies without running any destructor.
        auto* crashing = new SingleInstance(u"Tessaly", folder.Path());
        ::_exit(crashing->Claim(u"crash") == Start::First ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(std::filesystem::exists(SocketPath()));

    SingleInstance first(u"Tessaly", folder.Path());
    EXPECT_EQ(first.Claim(u"a"), Start::First);
    SingleInstance second(u"Tessaly", folder.Path());
    EXPECT_EQ(second.Claim(u"b"), Start::HandedOff);
    EXPECT_EQ(first.Poll(), Texts{u"b"});
}

TEST_F(SingleInstanceFolder, AHolderThatDoesNotListenLetsTheStartGoOnWithoutTakingOver) {
    const std::filesystem::path lockPath = folder.Path() / "TessalyPrevent.lock";
    const int holder = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    LeaveStaleSocket();
    SingleInstance start(u"Tessaly", folder.Path());
    EXPECT_EQ(start.Claim(u"a"), Start::Unreached);
    EXPECT_EQ(start.GetFileDescriptor(), -1);
    EXPECT_TRUE(std::filesystem::exists(SocketPath()));  // not its to remove
    ::close(holder);
}

struct MessageCase {
    const char* name;
    std::string datagram;
    std::vector<std::u16string> received;
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class SingleInstanceMessage : public SingleInstanceFolder, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(SingleInstanceMessage, IsReadOnlyWithinItsByteCount) {
    SingleInstance first(u"Tessaly", folder.Path());
    ASSERT_EQ(first.Claim(u"a"), Start::First);
    SendRaw(GetParam().datagram);
    SendRaw(Header(1125, 3) + std::string("ok\0", 3));  // a good one after it still arrives
    std::vector<std::u16string> expected = GetParam().received;
    expected.push_back(u"ok");
    EXPECT_EQ(first.Poll(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SingleInstanceMessage,
    ::testing::Values(
        MessageCase{"Whole", Header(1125, 4) + std::string("abc\0", 4), {u"abc"}},
        MessageCase{"StopsAtAZeroInside", Header(1125, 6) + std::string("ab\0cd\0", 6), {u"ab"}},
        MessageCase{"WithoutItsZero", Header(1125, 3) + "abc", {u"abc"}},
        MessageCase{"BytesBeyondTheCountAreNotRead", Header(1125, 2) + "abcdef", {u"ab"}},
        MessageCase{"CountZeroIsAStartWithoutCommandLine", Header(1125, 0) + "abc", {u""}},
        MessageCase{"BadUtf8IsReplacedNotDropped", Header(1125, 3) + "a\xFF" + "b", {u"a\uFFFDb"}},
        MessageCase{"CountBeyondTheDatagramIsIgnored", Header(1125, 40) + "abc", {}},
        MessageCase{"CountOfAllOnesIsIgnored", Header(1125, 0xFFFFFFFFu) + "abc", {}},
        MessageCase{"AnotherTagIsIgnored", Header(1124, 4) + std::string("abc\0", 4), {}},
        MessageCase{"HeaderCutShortIsIgnored", Header(1125, 4).substr(0, 6), {}},
        MessageCase{"EmptyDatagramIsIgnored", "", {}},
        MessageCase{"LargerThanAnyHandoffIsIgnored",
                    Header(1125, SingleInstance::kMaxMessageBytes) + std::string(SingleInstance::kMaxMessageBytes, 'x'),
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SingleInstanceFolder, ACommandLineTooLongToSendStillReachesTheFirstAsAStart) {
    SingleInstance first(u"Tessaly", folder.Path());
    ASSERT_EQ(first.Claim(u"a"), Start::First);
    SingleInstance second(u"Tessaly", folder.Path());
    EXPECT_EQ(second.Claim(std::u16string(SingleInstance::kMaxMessageBytes, u'x')), Start::HandedOff);
    EXPECT_EQ(first.Poll(), Texts{u""});
}

TEST_F(SingleInstanceFolder, ASocketPathTooLongForTheSystemLeavesTheStartFirstWithoutListening) {
    const std::filesystem::path deep = folder.Path() / std::string(100, 'd');
    std::filesystem::create_directories(deep);
    SingleInstance first(u"Tessaly", deep);
    EXPECT_EQ(first.Claim(u"a"), Start::First);
    EXPECT_EQ(first.GetFileDescriptor(), -1);
    EXPECT_EQ(first.Poll(), Texts{});
}

TEST(SingleInstanceDefaultFolder, IsTheRuntimeFolderOrAPrivateOneInTmp) {
    const std::string tmpName = "OrvoSingleInstanceTest" + std::to_string(::getpid());
    const std::filesystem::path fallback = "/tmp/" + tmpName + "-" + std::to_string(::getuid());
    OrvoTest::StandInFolder runtime;
    {
        OrvoTest::ScopedEnvironmentVariable set("XDG_RUNTIME_DIR", runtime.Path().string());
        EXPECT_EQ(SingleInstance::DefaultFolder(u"Tessaly"), runtime.Path());
    }
    OrvoTest::ScopedEnvironmentVariable unset("XDG_RUNTIME_DIR", std::nullopt);
    std::u16string appId(tmpName.begin(), tmpName.end());
    EXPECT_EQ(SingleInstance::DefaultFolder(appId), fallback);
    struct stat info{};
    ASSERT_EQ(::lstat(fallback.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    std::filesystem::remove(fallback);

    // A name planted in /tmp by someone else is not used.
    std::filesystem::create_directory_symlink(runtime.Path(), fallback);
    EXPECT_EQ(SingleInstance::DefaultFolder(appId), std::filesystem::path());
    std::filesystem::remove(fallback);
}

// A program the instance started (a dialog, a web opener) may outlive it: it must not keep the next start from
// being the first, nor take the hand-offs meant for it.
TEST_F(SingleInstanceFolder, AProgramStartedByTheInstanceHoldsNeitherLockNorSocket) {
    auto first = std::make_unique<SingleInstance>(u"Tessaly", folder.Path());
    ASSERT_EQ(first->Claim(u"tessaly"), Start::First);
    Process child;
    ASSERT_EQ(child.Start(std::vector<std::string>{"sleep", "30"}), S_OK);
    first = nullptr;
    SingleInstance next(u"Tessaly", folder.Path());
    EXPECT_EQ(next.Claim(u"tessaly"), Start::First);
    ::kill(child.GetId(), SIGKILL);
    int exitCode = 0;
    child.Wait(exitCode);
}

// A copy of the process made by fork without exec (SDL's X11 message box waits for its answer in one) may hang or
// outlive the instance: it is no instance, and holds neither the lock nor the socket.
TEST_F(SingleInstanceFolder, ACopyForkedWithoutExecHoldsNeitherLockNorSocket) {
    auto first = std::make_unique<SingleInstance>(u"Tessaly", folder.Path());
    ASSERT_EQ(first->Claim(u"tessaly"), Start::First);
    int running[2];
    ASSERT_EQ(::pipe(running), 0);
    const pid_t copy = ::fork();
    ASSERT_GE(copy, 0);
    if (copy == 0) {
        // The copy runs its own code from here on, as SDL's box does.
        const char ready = 1;
        (void)!::write(running[1], &ready, 1);
        ::sleep(30);
        ::_exit(0);
    }
    char ready = 0;
    EXPECT_EQ(::read(running[0], &ready, 1), 1);
    ::close(running[0]);
    ::close(running[1]);
    first = nullptr;
    SingleInstance next(u"Tessaly", folder.Path());
    EXPECT_EQ(next.Claim(u"tessaly"), Start::First);
    ::kill(copy, SIGKILL);
    int status = 0;
    ::waitpid(copy, &status, 0);
}

struct DisplayCase {
    const char* display;
    std::u16string name;
};

class InstanceNameOnDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(InstanceNameOnDisplay, NamesTheDisplayButNotItsScreen) {
    EXPECT_EQ(SingleInstance::NameOnDisplay(u"Tessaly", GetParam().display), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Table, InstanceNameOnDisplay,
                         ::testing::Values(DisplayCase{":0", u"Tessaly@:0"}, DisplayCase{":1.0", u"Tessaly@:1"},
                                           DisplayCase{"host:10.2", u"Tessaly@host:10"},
                                           DisplayCase{"wayland-0", u"Tessaly@wayland-0"},
                                           DisplayCase{nullptr, u"Tessaly"}, DisplayCase{"", u"Tessaly"}));

// Two displays, two instances: a start on the second display does not hand over to the first display's.
TEST_F(SingleInstanceFolder, AStartOnAnotherDisplayIsFirstThere) {
    SingleInstance first(SingleInstance::NameOnDisplay(u"Tessaly", ":0"), folder.Path());
    ASSERT_EQ(first.Claim(u"tessaly"), Start::First);
    SingleInstance other(SingleInstance::NameOnDisplay(u"Tessaly", ":1"), folder.Path());
    EXPECT_EQ(other.Claim(u"tessaly"), Start::First);
    SingleInstance again(SingleInstance::NameOnDisplay(u"Tessaly", ":0.0"), folder.Path());
    EXPECT_EQ(again.Claim(u"tessaly"), Start::HandedOff);
}

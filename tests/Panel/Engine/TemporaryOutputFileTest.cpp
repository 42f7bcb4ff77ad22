#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EngineFixtures.h"
#include "Panel/Engine/FileConverter.h"
#include "Panel/Engine/TemporaryOutputFile.h"

using namespace EngineFixtures;
namespace fs = std::filesystem;

namespace {

juce::File JuceFile(const fs::path& path) {
    return juce::File(juce::String::fromUTF8(path.c_str()));
}

// Tells the test through a pipe that the first block is written, then keeps the conversion waiting.
class HoldAfterFirstBlock : public FileConverter::ProgressListener {
public:
    explicit HoldAfterFirstBlock(int pipeToWrite) : pipe(pipeToWrite) {}
    int OnProgress(int64_t, int64_t, int64_t) override {
        const char written = 1;
        (void)::write(pipe, &written, 1);
        for (;;) {
            ::pause();
        }
    }

private:
    int pipe;
};

class TemporaryOutputFileTest : public ::testing::TestWithParam<Orvo::TemporaryOutputFile::Naming> {
protected:
    void SetUp() override {
        folder = MakeTestFolder();
        destination = folder / "out.wav";
        WriteBytes(destination, "earlier output");
    }

    fs::path folder;
    fs::path destination;
};

}  // namespace

// The conversion runs in a child process that is killed half-way through the file, as a user or the system
// kills the program: the earlier output stays, and no part of the new one is left in the folder.
TEST(TemporaryOutputFile, AKilledConversionLeavesNothingBehind) {
    const fs::path folder = MakeTestFolder();
    ASSERT_TRUE(WriteToneWav(folder / "source.wav", 48000, 2, 400000));
    WriteBytes(folder / "out.wav", "earlier output");
    int pipes[2];
    ASSERT_EQ(::pipe(pipes), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipes[0]);
        HoldAfterFirstBlock listener(pipes[1]);
        FileConverter converter(&listener, 16384);
        converter.Convert(JuceFile(folder / "source.wav"), JuceFile(folder / "out.wav"), 44100.0, 16);
        ::_exit(0);
    }
    ::close(pipes[1]);
    char signalled = 0;
    EXPECT_EQ(::read(pipes[0], &signalled, 1), 1);
    ::close(pipes[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"out.wav", "source.wav"}));
    EXPECT_EQ(ReadBytes(folder / "out.wav"), "earlier output");
}

TEST_P(TemporaryOutputFileTest, ReplacesTheDestinationOnlyWhenCommitted) {
    {
        Orvo::TemporaryOutputFile output(Wide(destination), GetParam());
        ASSERT_TRUE(output.IsOpen());
        EXPECT_EQ(output.GetTemporaryPath().IsEmpty(), GetParam() == Orvo::TemporaryOutputFile::Naming::UnnamedWherePossible);
        ASSERT_TRUE(output.Write("new", 3));
        EXPECT_EQ(ReadBytes(destination), "earlier output");
        EXPECT_TRUE(output.Commit());
    }
    EXPECT_EQ(ReadBytes(destination), "new");
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"out.wav"});
}

TEST_P(TemporaryOutputFileTest, LeavesNothingWhenDropped) {
    {
        Orvo::TemporaryOutputFile output(Wide(destination), GetParam());
        ASSERT_TRUE(output.IsOpen());
        ASSERT_TRUE(output.Write("new", 3));
    }
    EXPECT_EQ(ReadBytes(destination), "earlier output");
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"out.wav"});
}

INSTANTIATE_TEST_SUITE_P(Namings, TemporaryOutputFileTest,
                         ::testing::Values(Orvo::TemporaryOutputFile::Naming::UnnamedWherePossible,
                                           Orvo::TemporaryOutputFile::Naming::NamedFromTheStart),
                         [](const auto& info) {
                             return info.param == Orvo::TemporaryOutputFile::Naming::UnnamedWherePossible
                                        ? std::string("Unnamed")
                                        : std::string("NamedFallback");
                         });

namespace {

std::vector<std::string> HiddenNamesIn(const fs::path& folder) {
    std::vector<std::string> hidden;
    for (const std::string& name : NamesIn(folder)) {
        if (name.rfind(".tessaly-", 0) == 0) {
            hidden.push_back(name);
        }
    }
    return hidden;
}

}  // namespace

// Where the file system cannot make unnamed files, a conversion that dies leaves its hidden file; the next
// output made in that folder removes it, but never the file of a conversion still running, nor anything
// that merely looks alike.
TEST(TemporaryOutputFile, TheNextOutputRemovesLeftoversThatNoConversionHolds) {
    using Naming = Orvo::TemporaryOutputFile::Naming;
    const fs::path folder = MakeTestFolder();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Orvo::TemporaryOutputFile dying(Wide(folder / "dead.wav"), Naming::NamedFromTheStart);
        dying.Write("partial", 7);
        ::_exit(0);  // as a killed process: no destructor runs
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const auto leftovers = HiddenNamesIn(folder);
    ASSERT_EQ(leftovers.size(), 1u);
    WriteBytes(folder / ".tessaly-not-ours.part", "keep");
    WriteBytes(folder / "song.part", "keep");

    Orvo::TemporaryOutputFile running(Wide(folder / "running.wav"), Naming::NamedFromTheStart);
    ASSERT_TRUE(running.IsOpen());
    EXPECT_FALSE(fs::exists(folder / leftovers[0]));
    {
        Orvo::TemporaryOutputFile next(Wide(folder / "next.wav"), Naming::NamedFromTheStart);
        ASSERT_TRUE(next.IsOpen());
        EXPECT_EQ(HiddenNamesIn(folder).size(), 3u);  // running's, next's and the look-alike
    }
    ASSERT_TRUE(running.Write("whole", 5));
    EXPECT_TRUE(running.Commit());
    EXPECT_EQ(ReadBytes(folder / "running.wav"), "whole");
    EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{".tessaly-not-ours.part", "running.wav", "song.part"}));
}

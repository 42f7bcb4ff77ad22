/*
 * Tests FileConverter turning WAV sources into 44100 Hz WAV files, checking the progress it
 * reports, the samples it writes, and what it leaves on disk after success, cancellation or
 * failure. Each test converts source.wav to out.wav in its own scratch folder through a converter
 * created with a recording listener and 16384 as its second argument. Failure cases place an
 * "earlier output" file first and expect it to survive unchanged with no other files beside it.
 * FileSizeLimit makes writes fail at a chosen file size, and RecordingListener cancels the
 * converter from inside a progress callback.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <vector>

#include "EngineFixtures.h"
#include "Panel/Engine/FileConverter.h"
#include "Panel/Engine/ISampleFormatAndSampleRateConverter.h"

using namespace EngineFixtures;
namespace fs = std::filesystem;

namespace {

juce::File JuceFile(const fs::path& path) {
    return juce::File(juce::String::fromUTF8(path.c_str()));
}

struct Report {
    int64_t blockSamples;
    int64_t samplesDone;
    int64_t totalSamples;
};

class RecordingListener : public FileConverter::ProgressListener {
public:
    // Records every report, then cancels once the report count equals cancelAtBlock; the count is
    // 1-based, so the default of 0 never cancels.
    int OnProgress(int64_t blockSamples, int64_t samplesDone, int64_t totalSamples) override {
        reports.push_back({blockSamples, samplesDone, totalSamples});
        if (converterToCancel != nullptr && static_cast<int>(reports.size()) == cancelAtBlock) {
            converterToCancel->Cancel();
        }
        return 0;
    }
    std::vector<int64_t> Blocks() const {
        std::vector<int64_t> blocks;
        for (const auto& report : reports) {
            blocks.push_back(report.blockSamples);
        }
        return blocks;
    }

    std::vector<Report> reports;
    FileConverter* converterToCancel = nullptr;
    int cancelAtBlock = 0;
};

// Lets every file of this process grow to `bytes` at most while it lives; writes beyond fail.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Exceeding RLIMIT_FSIZE raises SIGXFSZ, which kills the process by default; while the
        // signal is ignored, the oversized write fails instead, so the converter sees an error.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limited = previous;
        // Only the soft limit changes, so the previous limits can be restored in the destructor.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        // Restores the limit before the signal handler, so no write can exceed a live limit while
        // SIGXFSZ is still handled by default.
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
};

class FileConverterTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = MakeTestFolder();
        source = folder / "source.wav";
        destination = folder / "out.wav";
    }

    // The target rate is always 44100 Hz; only the bit depth varies.
    int Convert(int bitsPerSample = 16) {
        return converter.Convert(JuceFile(source), JuceFile(destination), 44100.0, bitsPerSample);
    }

    // An earlier output that must survive every failure.
    void PutEarlierDestination() { WriteBytes(destination, "earlier output"); }

    void ExpectEarlierDestinationAlone() {
        EXPECT_EQ(ReadBytes(destination), "earlier output");
        // Besides the unchanged content, the listing proves that no partial or temporary output
        // remains beside the source.
        EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"out.wav", "source.wav"}));
    }

    fs::path folder;
    fs::path source;
    fs::path destination;
    // The listener is declared before the converter, so it is built before the converter takes its
    // address and destroyed after it.
    RecordingListener listener;
    FileConverter converter{&listener, 16384};
};

struct BlockCase {
    int sourceRate;
    int64_t sourceSamples;
    int channels;
    std::vector<int64_t> blocks;
};

class FileConverterBlocks : public FileConverterTest, public ::testing::WithParamInterface<BlockCase> {};

}  // namespace

TEST_P(FileConverterBlocks, WritesTheExpectedBlocksAndLength) {
    const BlockCase& c = GetParam();
    // Each case checks that the reported blocks add up to the output length. For example, 100000
    // samples at 44100 Hz give six blocks of 16384 (98304) plus 1696; 48000 samples at 48000 Hz
    // give 44100 = 16384 + 16384 + 11332.
    ASSERT_TRUE(WriteToneWav(source, c.sourceRate, c.channels, c.sourceSamples));
    EXPECT_EQ(Convert(), Orvo::RESULT_SUCCESS);
    EXPECT_EQ(listener.Blocks(), c.blocks);
    int64_t total = 0;
    for (const int64_t block : c.blocks) {
        total += block;
    }
    int64_t done = 0;
    for (const Report& report : listener.reports) {
        done += report.blockSamples;
        // samplesDone must be the running sum of the blocks so far, and totalSamples must be the
        // final length in every report.
        EXPECT_EQ(report.samplesDone, done);
        EXPECT_EQ(report.totalSamples, total);
    }
    const WavContents output = ReadWav(destination);
    ASSERT_TRUE(output.readable);
    EXPECT_EQ(output.sampleRate, 44100.0);
    EXPECT_EQ(output.bitsPerSample, 16);
    EXPECT_EQ(output.channels, c.channels);
    EXPECT_EQ(output.length, total);
    EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"out.wav", "source.wav"}));
}

INSTANTIATE_TEST_SUITE_P(
    Rates, FileConverterBlocks,
    ::testing::Values(BlockCase{44100, 100000, 2, {16384, 16384, 16384, 16384, 16384, 16384, 1696}},
                      BlockCase{22050, 10000, 1, {8192, 8192, 3616}},
                      BlockCase{48000, 48000, 2, {16384, 16384, 11332}},
                      BlockCase{8000, 3000, 1, {2972, 2972, 2972, 2972, 2972, 1678}},
                      BlockCase{96000, 96000, 6, {16384, 16384, 11332}}));

TEST_F(FileConverterTest, EqualRatesCopyTheSamplesExactly) {
    ASSERT_TRUE(WriteToneWav(source, 44100, 2, 30000));
    EXPECT_EQ(Convert(), Orvo::RESULT_SUCCESS);
    const WavContents input = ReadWav(source);
    const WavContents output = ReadWav(destination);
    ASSERT_EQ(output.length, 30000);
    // With equal rates and 16 bits on both sides, the output must match the input sample for
    // sample.
    EXPECT_EQ(output.samples, input.samples);
}

TEST_F(FileConverterTest, DownsamplingKeepsTheTone) {
    ASSERT_TRUE(WriteToneWav(source, 48000, 1, 48000));
    EXPECT_EQ(Convert(), Orvo::RESULT_SUCCESS);
    const WavContents output = ReadWav(destination);
    ASSERT_EQ(output.length, 44100);
    // The same 440 Hz tone at the new rate, aligned with the input (no delay).
    double worst = 0.0;
    // The first and last 100 samples are skipped. The rest must match an ideal 440 Hz sine at
    // 44100 Hz within 0.001, which rules out both a delay and a loss of amplitude.
    for (int i = 100; i < 44000; ++i) {
        const double expected = 0.5 * std::sin(2.0 * M_PI * 440.0 * i / 44100.0);
        worst = std::max(worst, std::abs(expected - output.samples[0][static_cast<size_t>(i)]));
    }
    EXPECT_LT(worst, 0.001);
}

TEST_F(FileConverterTest, AnEmptySourceGivesAnEmptyWavWithoutProgress) {
    ASSERT_TRUE(WriteToneWav(source, 48000, 2, 0));
    PutEarlierDestination();
    // The earlier destination is replaced by an empty two-channel WAV, and no progress is reported
    // because there are no blocks.
    EXPECT_EQ(Convert(), Orvo::RESULT_SUCCESS);
    EXPECT_TRUE(listener.reports.empty());
    const WavContents output = ReadWav(destination);
    ASSERT_TRUE(output.readable);
    EXPECT_EQ(output.length, 0);
    EXPECT_EQ(output.channels, 2);
}

TEST_F(FileConverterTest, CancelDuringAFileKeepsTheEarlierDestination) {
    ASSERT_TRUE(WriteToneWav(source, 44100, 2, 100000));
    PutEarlierDestination();
    listener.converterToCancel = &converter;
    listener.cancelAtBlock = 2;
    EXPECT_EQ(Convert(), Orvo::RESULT_CANCELLED);
    // Exactly two reports: the converter must stop after the block during which Cancel was called.
    EXPECT_EQ(listener.reports.size(), 2u);
    ExpectEarlierDestinationAlone();
}

TEST_F(FileConverterTest, CancelDuringAFileLeavesNoOutput) {
    ASSERT_TRUE(WriteToneWav(source, 44100, 1, 50000));
    listener.converterToCancel = &converter;
    listener.cancelAtBlock = 1;
    EXPECT_EQ(Convert(), Orvo::RESULT_CANCELLED);
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"source.wav"});
}

TEST_F(FileConverterTest, ACancelBeforeTheFileStartsIsForgotten) {
    ASSERT_TRUE(WriteToneWav(source, 44100, 1, 50000));
    // A cancel request made while no file is converting must not carry over into the next Convert
    // call.
    converter.Cancel();
    EXPECT_EQ(Convert(), Orvo::RESULT_SUCCESS);
    EXPECT_EQ(ReadWav(destination).length, 50000);
}

TEST_F(FileConverterTest, AReadOnlyDestinationIsReplaced) {
    ASSERT_TRUE(WriteToneWav(source, 44100, 1, 1000));
    PutEarlierDestination();
    // The owner has read permission only, yet the conversion must still succeed and leave the new
    // 1000-sample file.
    fs::permissions(destination, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(Convert(), Orvo::RESULT_SUCCESS);
    EXPECT_EQ(ReadWav(destination).length, 1000);
}

TEST_F(FileConverterTest, AnUnreadableSourceLeavesTheDestinationAlone) {
    WriteBytes(source, "this is text, not sound");
    PutEarlierDestination();
    EXPECT_EQ(Convert(), Orvo::RESULT_NO_READER);
    ExpectEarlierDestinationAlone();
    EXPECT_EQ(FileConverter::GetLengthInSamples(JuceFile(source)), 0);
    EXPECT_EQ(FileConverter::GetSampleRate(JuceFile(source)), 0.0);
}

TEST_F(FileConverterTest, ASourceWithoutASampleRateIsUnreadable) {
    ASSERT_TRUE(WriteToneWav(source, 44100, 1, 1000));
    std::string bytes = ReadBytes(source);
    const size_t format = bytes.find("fmt ");
    ASSERT_NE(format, std::string::npos);
    // In a WAV "fmt " chunk the sample rate follows the chunk id (4 bytes), size (4), format tag
    // (2) and channel count (2), so it sits 12 bytes after the id.
    bytes.replace(format + 12, 4, std::string(4, '\0'));  // the rate field of the format chunk
    WriteBytes(source, bytes);
    PutEarlierDestination();
    EXPECT_EQ(Convert(), Orvo::RESULT_NO_READER);
    ExpectEarlierDestinationAlone();
    EXPECT_EQ(FileConverter::GetSampleRate(JuceFile(source)), 0.0);
    EXPECT_EQ(FileConverter::GetLengthInSamples(JuceFile(source)), 0);
}

TEST_F(FileConverterTest, ADestinationInAMissingFolderCreatesNothing) {
    ASSERT_TRUE(WriteToneWav(source, 44100, 1, 1000));
    destination = folder / "missing" / "out.wav";
    EXPECT_EQ(Convert(), Orvo::RESULT_NO_WRITER);
    // Only source.wav remains, so the converter created neither the missing folder nor any file.
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"source.wav"});
}

TEST_F(FileConverterTest, ABitDepthWithoutWriterKeepsTheEarlierDestination) {
    ASSERT_TRUE(WriteToneWav(source, 44100, 1, 1000));
    PutEarlierDestination();
    // A 12-bit target has no writer, which must fail before the destination is touched.
    EXPECT_EQ(Convert(12), Orvo::RESULT_NO_WRITER);
    ExpectEarlierDestinationAlone();
}

TEST_F(FileConverterTest, AFailingBlockWriteKeepsTheEarlierDestination) {
    ASSERT_TRUE(WriteToneWav(source, 44100, 2, 200000));
    PutEarlierDestination();
    int result = 0;
    {
        // 200000 stereo 16-bit samples need 800000 bytes of data, so writes begin to fail partway
        // through the blocks.
        FileSizeLimit limit(100000);
        result = Convert();
    }
    EXPECT_EQ(result, Orvo::RESULT_NO_WRITER);
    ExpectEarlierDestinationAlone();
}

TEST_F(FileConverterTest, AFailureWhileClosingKeepsTheEarlierDestination) {
    // Small enough that everything stays in the stream's buffer until the writer closes the file.
    ASSERT_TRUE(WriteToneWav(source, 44100, 2, 2000));
    PutEarlierDestination();
    int result = 0;
    {
        // 2000 stereo 16-bit samples are 8000 bytes, over the 4000-byte limit. The single block is
        // reported, and the failure surfaces only when the buffered data is flushed.
        FileSizeLimit limit(4000);
        result = Convert();
    }
    EXPECT_EQ(result, Orvo::RESULT_NO_WRITER);
    EXPECT_EQ(listener.reports.size(), 1u);
    ExpectEarlierDestinationAlone();
}

TEST_F(FileConverterTest, ListenersAreAddedOnceAndCalledLastAddedFirst) {
    std::vector<int> order;
    struct Tagged : FileConverter::ProgressListener {
        Tagged(std::vector<int>& orderToFill, int tagToUse) : order(orderToFill), tag(tagToUse) {}
        int OnProgress(int64_t, int64_t, int64_t) override {
            order.push_back(tag);
            return 0;
        }
        std::vector<int>& order;
        int tag;
    };
    Tagged first(order, 1);
    Tagged second(order, 2);
    FileConverter own(&first, 16384);
    // The listener `first` is added again and a null listener is added; the expected order {2, 1}
    // shows that each listener is called once and nullptr adds nothing.
    own.AddListener(&second);
    own.AddListener(&first);
    own.AddListener(nullptr);
    ASSERT_TRUE(WriteToneWav(source, 44100, 1, 1000));
    EXPECT_EQ(own.Convert(JuceFile(source), JuceFile(destination), 44100.0, 16), Orvo::RESULT_SUCCESS);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

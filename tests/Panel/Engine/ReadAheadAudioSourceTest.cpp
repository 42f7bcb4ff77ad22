#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "EngineFixtures.h"
#include "Panel/Engine/AudioFormats.h"
#include "Panel/Engine/ReadAheadAudioSource.h"

using namespace EngineFixtures;
namespace fs = std::filesystem;

namespace {

std::unique_ptr<juce::AudioFormatReader> OpenReader(const fs::path& path) {
    juce::AudioFormatManager manager;
    RegisterFormats(manager);
    return std::unique_ptr<juce::AudioFormatReader>(
        manager.createReaderFor(juce::File(juce::String::fromUTF8(path.c_str()))));
}

// Everything a source gives in blocks of uneven lengths, and `extra` samples past its end.
std::vector<std::vector<float>> Drain(juce::AudioSource& source, int channels, juce::int64 length, int extra) {
    std::vector<std::vector<float>> samples(static_cast<size_t>(channels));
    juce::AudioBuffer<float> buffer(channels, 20000);
    const int sizes[] = {1, 4095, 20000, 777, 13001};
    juce::int64 done = 0;
    for (int turn = 0; done < length + extra; ++turn) {
        const int n = static_cast<int>(std::min<juce::int64>(sizes[turn % 5], length + extra - done));
        buffer.clear();
        source.getNextAudioBlock(juce::AudioSourceChannelInfo(&buffer, 0, n));
        for (int c = 0; c < channels; ++c) {
            samples[static_cast<size_t>(c)].insert(samples[static_cast<size_t>(c)].end(), buffer.getReadPointer(c),
                                                   buffer.getReadPointer(c) + n);
        }
        done += n;
    }
    return samples;
}

struct ReadAheadCase {
    const char* extension;
    std::vector<std::string> ffmpegOptions;
    int decoders;
};

class ReadAheadAudioSourceTest : public ::testing::TestWithParam<ReadAheadCase> {};

}  // namespace

TEST_P(ReadAheadAudioSourceTest, GivesExactlyWhatOneReaderGivesInOrder) {
    const fs::path folder = MakeTestFolder();
    const fs::path tone = folder / "tone.wav";
    const fs::path source = folder / (std::string("source") + GetParam().extension);
    ASSERT_TRUE(WriteToneWav(tone, 48000, 2, 600000));
    std::vector<std::string> arguments{"-i", tone.string()};
    arguments.insert(arguments.end(), GetParam().ffmpegOptions.begin(), GetParam().ffmpegOptions.end());
    arguments.push_back(source.string());
    ASSERT_TRUE(RunFfmpeg(arguments));

    auto sequentialReader = OpenReader(source);
    ASSERT_NE(sequentialReader, nullptr);
    const juce::int64 length = sequentialReader->lengthInSamples;
    juce::AudioFormatReaderSource sequential(sequentialReader.release(), true);
    const auto expected = Drain(sequential, 2, length, 5000);

    ReadAheadAudioSource readAhead(OpenReader(source), [&] { return OpenReader(source); }, GetParam().decoders);
    EXPECT_EQ(readAhead.GetTotalLength(), length);
    const auto actual = Drain(readAhead, 2, length, 5000);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t c = 0; c < actual.size(); ++c) {
        EXPECT_TRUE(actual[c] == expected[c]) << "channel " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, ReadAheadAudioSourceTest,
                         ::testing::Values(ReadAheadCase{".wav", {"-c:a", "pcm_s24le"}, 3},
                                           ReadAheadCase{".flac", {"-c:a", "flac"}, 3},
                                           ReadAheadCase{".ogg", {"-c:a", "libvorbis"}, 3},
                                           ReadAheadCase{".mp3", {"-c:a", "libmp3lame"}, 1}),
                         [](const ::testing::TestParamInfo<ReadAheadCase>& info) {
                             return std::string(info.param.extension + 1);
                         });

TEST(ReadAheadAudioSource, StopsCleanlyWhenDroppedHalfWay) {
    const fs::path folder = MakeTestFolder();
    ASSERT_TRUE(WriteToneWav(folder / "long.wav", 44100, 2, 1000000));
    ReadAheadAudioSource source(OpenReader(folder / "long.wav"), [&] { return OpenReader(folder / "long.wav"); }, 3);
    juce::AudioBuffer<float> buffer(2, 1000);
    source.getNextAudioBlock(juce::AudioSourceChannelInfo(&buffer, 0, 1000));
    EXPECT_NE(buffer.getMagnitude(0, 1000), 0.0f);
}

namespace {

// A reader whose first read never returns until the test lets it: a decoder stuck in a damaged file.
class StuckReader : public juce::AudioFormatReader {
public:
    struct Gate {
        std::mutex mutex;
        std::condition_variable changed;
        bool entered = false;
        bool released = false;
        bool destroyed = false;

        // False when it did not come about in time.
        template <typename Condition>
        bool WaitFor(Condition condition) {
            std::unique_lock<std::mutex> lock(mutex);
            return changed.wait_for(lock, std::chrono::seconds(60), condition);
        }
        void Set(bool Gate::*flag) {
            std::lock_guard<std::mutex> lock(mutex);
            this->*flag = true;
            changed.notify_all();
        }
    };

    explicit StuckReader(std::shared_ptr<Gate> gateToUse) : juce::AudioFormatReader(nullptr, "stuck"), gate(std::move(gateToUse)) {
        sampleRate = 44100.0;
        numChannels = 1;
        bitsPerSample = 32;
        usesFloatingPointData = true;
        lengthInSamples = 100000;
    }
    ~StuckReader() override { gate->Set(&Gate::destroyed); }

    bool readSamples(int* const*, int, int, juce::int64, int) override {
        gate->Set(&Gate::entered);
        gate->WaitFor([this] { return gate->released; });
        return false;
    }

private:
    std::shared_ptr<Gate> gate;
};

}  // namespace

// A decoder held in a read that does not return (a medium that stopped answering) keeps nobody waiting once
// the run is cancelled: neither the caller's block nor the source's destruction. The decoder keeps its reader
// and ends by itself when the read returns.
TEST(ReadAheadAudioSource, ACancelEndsEveryWaitForADecoderStuckInARead) {
    auto gate = std::make_shared<StuckReader::Gate>();
    std::atomic<bool> cancelled{false};
    auto source = std::make_unique<ReadAheadAudioSource>(std::make_unique<StuckReader>(gate), nullptr, 1, &cancelled);
    std::thread canceller([&] {
        EXPECT_TRUE(gate->WaitFor([&] { return gate->entered; }));
        cancelled = true;
    });
    juce::AudioBuffer<float> buffer(1, 1000);
    source->getNextAudioBlock(juce::AudioSourceChannelInfo(&buffer, 0, 1000));
    canceller.join();
    EXPECT_EQ(buffer.getMagnitude(0, 1000), 0.0f);
    source.reset();
    EXPECT_FALSE(gate->destroyed) << "the stuck read did not keep its reader";
    gate->Set(&StuckReader::Gate::released);
    EXPECT_TRUE(gate->WaitFor([&] { return gate->destroyed; })) << "the decoder did not end after its read returned";
}

namespace {

constexpr juce::int64 kRealEnd = 300001;

// A reader that finds the file ends early, inside the second chunk: it lowers its length and returns false. Its
// samples before that end are at half scale, as floats or as integers (as the FLAC reader gives them).
class ShortReader : public juce::AudioFormatReader {
public:
    explicit ShortReader(bool integers) : juce::AudioFormatReader(nullptr, "short") {
        sampleRate = 44100.0;
        numChannels = 1;
        bitsPerSample = integers ? 16 : 32;
        usesFloatingPointData = !integers;
        lengthInSamples = 1000000;
    }
    bool readSamples(int* const* dest, int, int offset, juce::int64 start, int count) override {
        for (int i = 0; i < count; ++i) {
            const bool sound = start + i < kRealEnd;
            if (usesFloatingPointData) {
                reinterpret_cast<float*>(dest[0])[offset + i] = sound ? 0.5f : 0.0f;
            } else {
                dest[0][offset + i] = sound ? 0x40000000 : 0;
            }
        }
        if (start + count > kRealEnd) {
            lengthInSamples = kRealEnd;
            return false;
        }
        return true;
    }
};

struct EarlyEndCase {
    const char* name;
    bool integers;
    int decoders;
};

class ReadersEndingEarly : public ::testing::TestWithParam<EarlyEndCase> {};

}  // namespace

// The source ends where the reader found the end, with no silence after it; the samples read before that end
// are sound like any other (an integer reader's too, not raw integers taken for floats). The chunks past that
// end, which the length promised, come back short from every decoder, the one that found the end or another,
// and move the end no further.
TEST_P(ReadersEndingEarly, EndWhereTheReaderFoundTheRealEnd) {
    const bool integers = GetParam().integers;
    ReadAheadAudioSource source(std::make_unique<ShortReader>(integers),
                                [integers] { return std::make_unique<ShortReader>(integers); }, GetParam().decoders);
    const auto samples = Drain(source, 1, 1000000, 0);
    EXPECT_EQ(source.GetTotalLength(), kRealEnd);
    const auto& channel = samples[0];
    EXPECT_EQ(std::count(channel.begin(), channel.end(), 0.5f), kRealEnd);
    EXPECT_EQ(std::count(channel.begin(), channel.end(), 0.0f), static_cast<long>(channel.size()) - kRealEnd);
}

INSTANTIATE_TEST_SUITE_P(SampleTypes, ReadersEndingEarly,
                         ::testing::Values(EarlyEndCase{"Floats", false, 1}, EarlyEndCase{"Integers", true, 1},
                                           EarlyEndCase{"FloatsWithTwoDecoders", false, 2}),
                         [](const ::testing::TestParamInfo<EarlyEndCase>& info) {
                             return std::string(info.param.name);
                         });

namespace {

// A reader whose every sample is at half scale.
class SteadyReader : public juce::AudioFormatReader {
public:
    SteadyReader() : juce::AudioFormatReader(nullptr, "steady") {
        sampleRate = 44100.0;
        numChannels = 1;
        bitsPerSample = 32;
        usesFloatingPointData = true;
        lengthInSamples = 1000000;
    }
    bool readSamples(int* const* dest, int, int offset, juce::int64, int count) override {
        std::fill_n(reinterpret_cast<float*>(dest[0]) + offset, count, 0.5f);
        return true;
    }
};

}  // namespace

// A further decoder opens its reader on its own thread; one that gets none has chunks nobody else reads: the
// source fails from the first of them, gives silence from there and keeps its length, rather than waiting for
// them for ever.
TEST(ReadAheadAudioSource, AFurtherDecoderWithoutAReaderFailsTheSourceFromItsFirstChunk) {
    ReadAheadAudioSource source(std::make_unique<SteadyReader>(), [] { return nullptr; }, 3);
    const juce::int64 length = 1000000;
    const auto samples = Drain(source, 1, length, 0);
    const auto sound = static_cast<long>(ReadAheadAudioSource::ChunkSamplesFor(1));
    EXPECT_TRUE(source.HasFailed());
    EXPECT_EQ(source.GetTotalLength(), length);
    const auto& channel = samples[0];
    EXPECT_EQ(std::count(channel.begin(), channel.begin() + sound, 0.5f), sound);
    EXPECT_EQ(std::count(channel.begin() + sound, channel.end(), 0.0f), static_cast<long>(channel.size()) - sound);
}

// A further decoder opens its reader on its own thread, where a medium that stopped answering may hold the
// opening for ever: once the run is cancelled, neither the caller's block nor the source's destruction waits for
// it, and the decoder ends by itself, letting go of its opening function, when the opening returns.
TEST(ReadAheadAudioSource, ACancelDoesNotWaitForAFurtherDecoderStillOpeningItsReader) {
    auto gate = std::make_shared<StuckReader::Gate>();
    std::atomic<bool> cancelled{false};
    auto run = std::async(std::launch::async, [&] {
        const std::shared_ptr<void> token(nullptr, [gate](void*) { gate->Set(&StuckReader::Gate::destroyed); });
        ReadAheadAudioSource source(
            std::make_unique<SteadyReader>(),
            [gate, token]() -> std::unique_ptr<juce::AudioFormatReader> {
                gate->Set(&StuckReader::Gate::entered);
                gate->WaitFor([&] { return gate->released; });
                return nullptr;
            },
            2, &cancelled);
        EXPECT_TRUE(gate->WaitFor([&] { return gate->entered; }));
        cancelled = true;
        juce::AudioBuffer<float> buffer(1, 1000000);
        source.getNextAudioBlock(juce::AudioSourceChannelInfo(&buffer, 0, 1000000));
    });
    EXPECT_EQ(run.wait_for(std::chrono::seconds(2)), std::future_status::ready)
        << "the cancelled source waited for the held opening";
    EXPECT_FALSE(gate->destroyed) << "the held opening did not keep its function";
    gate->Set(&StuckReader::Gate::released);
    run.get();
    EXPECT_TRUE(gate->WaitFor([&] { return gate->destroyed; })) << "the decoder did not end after its opening";
}

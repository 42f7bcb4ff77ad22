#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixtures.h"
#include "Panel/Engine/FileConverter.h"
#include "Panel/Engine/ReadAheadAudioSource.h"

using namespace EngineFixtures;
namespace fs = std::filesystem;

namespace {

std::unique_ptr<juce::AudioFormatReader> OpenReader(const fs::path& path) {
    juce::AudioFormatManager manager;
    FileConverter::RegisterFormats(manager);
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

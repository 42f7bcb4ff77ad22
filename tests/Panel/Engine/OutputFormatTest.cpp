// What the converter writes: samples that need no change pass through unchanged, deeper ones are rounded
// to nearest, and the source's speakers and their order are kept.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "EngineFixtures.h"
#include "Panel/Engine/FileConverter.h"
#include "Panel/Engine/ISampleFormatAndSampleRateConverter.h"
#include "Platform/Audio/ChannelMask.h"

using namespace EngineFixtures;
namespace fs = std::filesystem;

namespace {

juce::File JuceFile(const fs::path& path) {
    return juce::File(juce::String::fromUTF8(path.c_str()));
}

// A WAV file of the given integer samples (one channel) at `bits` bits, written as they are.
bool WriteIntegerWav(const fs::path& path, int bits, const std::vector<int>& samples) {
    // The writer takes the stream only once it is created, so the stream leaves its unique_ptr
    // just after that check. On failure the unique_ptr still deletes it.
    auto stream = std::make_unique<juce::FileOutputStream>(JuceFile(path));
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(stream.get(), 44100.0, 1, bits, {}, 0));
    if (writer == nullptr) {
        return false;
    }
    stream.release();
    std::vector<int> placed;
    for (const int sample : samples) {
        // The writer takes left-justified 32-bit integers: an 8-bit 127 becomes 0x7F000000.
        // Shifting as unsigned keeps negative samples defined.
        placed.push_back(static_cast<int>(static_cast<uint32_t>(sample) << (32 - bits)));
    }
    // One channel, with a null pointer ending the list.
    const int* channels[] = {placed.data(), nullptr};
    return writer->write(channels, static_cast<int>(placed.size()));
}

// The 16-bit samples of the output's data chunk, as stored.
std::vector<int> Output16(const fs::path& path) {
    const std::string bytes = ReadBytes(path);
    // The samples start 8 bytes past the tag, after the chunk's 4-byte size.
    const size_t data = bytes.find("data") + 8;
    std::vector<int> samples;
    for (size_t at = data; at + 1 < bytes.size(); at += 2) {
        // Two bytes, little-endian, sign-extended through int16_t: 0x00 0x80 gives -32768.
        samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8)));
    }
    return samples;
}

struct DepthCase {
    const char* name;
    int bits;
    std::vector<int> source;
    std::vector<int> expected;  // 16-bit
};

// Lets gtest name a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const DepthCase& c, std::ostream* out) {
    *out << c.name;
}

class SampleDepths : public ::testing::TestWithParam<DepthCase> {};

}  // namespace

TEST_P(SampleDepths, ComeOutExactOrRoundedToNearest) {
    const fs::path folder = MakeTestFolder();
    ASSERT_TRUE(WriteIntegerWav(folder / "source.wav", GetParam().bits, GetParam().source));
    // Source and output are both 44100 Hz, so only the depth changes and no resampling blurs the
    // expected values.
    FileConverter converter(nullptr, 16384);
    ASSERT_EQ(converter.Convert(JuceFile(folder / "source.wav"), JuceFile(folder / "out.wav"), 44100.0, 16),
              Orvo::RESULT_SUCCESS);
    EXPECT_EQ(Output16(folder / "out.wav"), GetParam().expected);
}

// Eight-bit samples are scaled by 256, so 127 gives 32512, not full scale. For 24 bits the low
// byte decides: 17158*256+127 gives 17158 and +128 gives 17159. On the negative side, 127 below
// gives -17158 and 129 below gives -17159. 0x80 gives 1 and -0x7F gives 0. 0x7FFFFF, just under
// 32768, stays at 32767.
INSTANTIATE_TEST_SUITE_P(
    Depths, SampleDepths,
    ::testing::Values(
        // Full scale both ways, and values above half scale that a gain of 32767/32768 would lower.
        DepthCase{"Sixteen", 16,
                  {32767, -32768, 17158, -17158, 16384, 1, -1, 0, 32766, -32767},
                  {32767, -32768, 17158, -17158, 16384, 1, -1, 0, 32766, -32767}},
        DepthCase{"Eight", 8, {127, -128, 64, -64, 1, -1, 0}, {32512, -32768, 16384, -16384, 256, -256, 0}},
        DepthCase{"TwentyFour", 24,
                  {0x7FFFFF, -0x800000, 17158 * 256 + 127, 17158 * 256 + 128, -17158 * 256 - 127, -17158 * 256 - 129,
                   0x7F, 0x80, -0x7F, 0},
                  {32767, -32768, 17158, 17159, -17158, -17159, 0, 1, 0, 0}}),
    [](const ::testing::TestParamInfo<DepthCase>& info) { return std::string(info.param.name); });

namespace {

// The speaker mask an extensible WAV file declares; 0 for a plain one.
uint32_t MaskOf(const fs::path& path) {
    const std::string bytes = ReadBytes(path);
    // The fmt payload starts 8 bytes past its tag; a format tag of 0xFFFE, stored as FE FF, marks
    // the extensible layout.
    const size_t format = bytes.find("fmt ") + 8;
    if (static_cast<uint8_t>(bytes[format]) != 0xFE || static_cast<uint8_t>(bytes[format + 1]) != 0xFF) {
        return 0;
    }
    uint32_t mask = 0;
    for (int i = 3; i >= 0; --i) {
        // The mask is the four bytes at 20 in the payload, after the tag, channel count, rate,
        // byte rate, block align, bit depth, extension size and valid bits, read little-endian.
        mask = (mask << 8) | static_cast<uint8_t>(bytes[format + 20 + static_cast<size_t>(i)]);
    }
    return mask;
}

bool WriteWavWithMask(const fs::path& path, uint32_t mask, int channels) {
    auto stream = std::make_unique<juce::FileOutputStream>(JuceFile(path));
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        wav.createWriterFor(stream.get(), 48000.0, Platform::ChannelSetFromMask(mask, channels), 16, {}, 0));
    if (writer == nullptr) {
        return false;
    }
    stream.release();
    // A tenth of a second of silence, since only the header's layout is checked.
    juce::AudioBuffer<float> buffer(channels, 4800);
    buffer.clear();
    return writer->writeFromAudioSampleBuffer(buffer, 0, 4800);
}

struct MaskCase {
    const char* name;
    uint32_t mask;
    int channels;
};

class ChannelMasks : public ::testing::TestWithParam<MaskCase> {};

}  // namespace

TEST_P(ChannelMasks, TheSourcesSpeakersAreDeclaredInTheOutput) {
    const fs::path folder = MakeTestFolder();
    ASSERT_TRUE(WriteWavWithMask(folder / "source.wav", GetParam().mask, GetParam().channels));
    // The source is checked first, so a failure below lies with the converter and not the writer.
    ASSERT_EQ(MaskOf(folder / "source.wav"), GetParam().mask);
    FileConverter converter(nullptr, 16384);
    // The source is 48000 Hz, so this conversion also resamples.
    ASSERT_EQ(converter.Convert(JuceFile(folder / "source.wav"), JuceFile(folder / "out.wav"), 44100.0, 16),
              Orvo::RESULT_SUCCESS);
    EXPECT_EQ(MaskOf(folder / "out.wav"), GetParam().mask);
    EXPECT_EQ(ReadWav(folder / "out.wav").channels, GetParam().channels);
}

// Each mask has as many bits set as channels: 0x63F has eight, 0x60F and 0x3F six, 0x33 four.
INSTANTIATE_TEST_SUITE_P(Layouts, ChannelMasks,
                         ::testing::Values(MaskCase{"SevenOneWithSides", 0x63F, 8}, MaskCase{"FiveOneSide", 0x60F, 6},
                                           MaskCase{"FiveOneBack", 0x3F, 6}, MaskCase{"Quad", 0x33, 4}),
                         [](const ::testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.name); });

TEST(ChannelMasks, BitsThatNameNoSpeakerAreIgnored) {
    const fs::path folder = MakeTestFolder();
    ASSERT_TRUE(WriteWavWithMask(folder / "source.wav", 0x3F, 6));
    std::string bytes = ReadBytes(folder / "source.wav");
    // The mask sits at 20 to 23 in the fmt payload, so 23 is its most significant byte. Setting it
    // to 0xFF adds bits 24 to 31, which the output must drop, leaving 0x3F.
    bytes[bytes.find("fmt ") + 8 + 23] = static_cast<char>(0xFF);  // the mask's top byte
    WriteBytes(folder / "source.wav", bytes);
    FileConverter converter(nullptr, 16384);
    ASSERT_EQ(converter.Convert(JuceFile(folder / "source.wav"), JuceFile(folder / "out.wav"), 44100.0, 16),
              Orvo::RESULT_SUCCESS);
    EXPECT_EQ(MaskOf(folder / "out.wav"), 0x3Fu);
}

namespace {

// The strength of one frequency in a channel (Goertzel).
double Strength(const std::vector<float>& samples, double frequency, double rate) {
    // Goertzel is a second-order recurrence tuned to one frequency. Its last two states give that
    // frequency's magnitude, which grows with both amplitude and length.
    const double coefficient = 2.0 * std::cos(2.0 * M_PI * frequency / rate);
    double previous = 0.0;
    double beforePrevious = 0.0;
    for (const float sample : samples) {
        const double current = sample + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    // The magnitude squared is s1² + s2² - coefficient·s1·s2 over the last two states.
    return std::sqrt(previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious);
}

}  // namespace

// One tone per speaker of a 5.1 Ogg Vorbis file: each must come out on the WAV channel of its speaker.
TEST(VorbisChannelOrder, FiveOneComesOutInWavOrder) {
    const fs::path folder = MakeTestFolder();
    // Distinct tones well apart, in the order the join map below assigns speakers, so tones[i]
    // belongs to speaker i.
    const double tones[] = {300, 500, 700, 100, 900, 1100};  // FL FR FC LFE BL BR
    std::vector<std::string> arguments;
    for (const double tone : tones) {
        arguments.insert(arguments.end(),
                         {"-f", "lavfi", "-i", "sine=frequency=" + std::to_string(static_cast<int>(tone)) + ":r=48000:d=1"});
    }
    // Each lavfi sine input is placed on one speaker of a 5.1 layout and encoded as Vorbis.
    arguments.insert(arguments.end(), {"-filter_complex", "join=inputs=6:channel_layout=5.1:map=0.0-FL|1.0-FR|2.0-FC|3.0-LFE|4.0-BL|5.0-BR", "-c:a", "libvorbis",
                                       (folder / "source.ogg").string()});
    ASSERT_TRUE(RunFfmpeg(arguments));
    FileConverter converter(nullptr, 16384);
    ASSERT_EQ(converter.Convert(JuceFile(folder / "source.ogg"), JuceFile(folder / "out.wav"), 44100.0, 16),
              Orvo::RESULT_SUCCESS);
    const WavContents output = ReadWav(folder / "out.wav");
    ASSERT_EQ(output.channels, 6);
    // 0x3F sets the lowest six bits, one per speaker listed above.
    EXPECT_EQ(MaskOf(folder / "out.wav"), 0x3Fu);
    for (int channel = 0; channel < 6; ++channel) {
        const auto& samples = output.samples[static_cast<size_t>(channel)];
        for (int other = 0; other < 6; ++other) {
            if (other != channel) {
                // The output is 44100 Hz, so strengths use that rate. Each channel's own tone must
                // be over ten times every other tone in it, so swapping any two channels fails.
                EXPECT_GT(Strength(samples, tones[channel], 44100.0), 10.0 * Strength(samples, tones[other], 44100.0))
                    << "channel " << channel << " against the tone of channel " << other;
            }
        }
    }
}

namespace {

struct CodecCase {
    const char* name;
    std::vector<std::string> ffmpegOptions;
};

class UnusualCodecs : public ::testing::TestWithParam<CodecCase> {};

}  // namespace

// Valid files of accepted extensions that none of the first four readers decodes.
TEST_P(UnusualCodecs, AreConvertedThroughFfmpeg) {
    const fs::path folder = MakeTestFolder();
    // Half a second of stereo at 48000 Hz: 24000 frames.
    ASSERT_TRUE(WriteToneWav(folder / "tone.wav", 48000, 2, 24000));
    const fs::path source = folder / GetParam().name;
    std::vector<std::string> arguments{"-i", (folder / "tone.wav").string()};
    arguments.insert(arguments.end(), GetParam().ffmpegOptions.begin(), GetParam().ffmpegOptions.end());
    arguments.push_back(source.string());
    ASSERT_TRUE(RunFfmpeg(arguments));
    // Rate and length come from the source before any conversion, through the converter's own
    // probes.
    EXPECT_EQ(FileConverter::GetSampleRate(JuceFile(source)), 48000.0);
    const int length = FileConverter::GetLengthInSamples(JuceFile(source));
    FileConverter converter(nullptr, 16384);
    ASSERT_EQ(converter.Convert(JuceFile(source), JuceFile(folder / "out.wav"), 44100.0, 16), Orvo::RESULT_SUCCESS);
    const WavContents output = ReadWav(folder / "out.wav");
    EXPECT_EQ(output.channels, 2);
    // The output length is the source length scaled to the new rate and rounded: 24000 frames at
    // 48000 Hz give 22050 at 44100.
    EXPECT_EQ(output.length, std::llround(length * 44100.0 / 48000.0));
    // A floor, so a near-empty output whose length also matches still fails.
    EXPECT_GT(output.length, 20000);
}

INSTANTIATE_TEST_SUITE_P(Codecs, UnusualCodecs,
                         ::testing::Values(CodecCase{"double.wav", {"-c:a", "pcm_f64le"}},
                                           CodecCase{"opus.ogg", {"-c:a", "libopus"}}),
                         [](const ::testing::TestParamInfo<CodecCase>& info) {
                             std::string name = info.param.name;
                             // The test name drops the extension, as gtest names take no dot:
                             // opus.ogg gives opus.
                             return name.substr(0, name.find('.'));
                         });

// The converter's output, byte for byte, for a few sources made from a fixed noise sequence. Work on the
// conversion's speed (threads, buffers, the integer conversion) must leave every output exactly as it was;
// a new fingerprint here means the samples changed, not merely the timing.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "EngineFixtures.h"
#include "Panel/Engine/FileConverter.h"
#include "Panel/Engine/ISampleFormatAndSampleRateConverter.h"

using namespace EngineFixtures;
namespace fs = std::filesystem;

namespace {

juce::File JuceFile(const fs::path& path) {
    return juce::File(juce::String::fromUTF8(path.c_str()));
}

// Noise from a fixed generator (no library randomness, so the same on every build), with a slow sweep
// towards full scale so that clipping and rounding near the limits are exercised too.
void FillNoise(juce::AudioBuffer<float>& buffer, int64_t first, uint32_t& state) {
    for (int i = 0; i < buffer.getNumSamples(); ++i) {
        for (int c = 0; c < buffer.getNumChannels(); ++c) {
            state = state * 1664525u + 1013904223u;
            const float noise = static_cast<float>(static_cast<int32_t>(state)) / 2147483648.0f;
            const float level = 0.25f + 0.8f * static_cast<float>((first + i) % 50000) / 50000.0f;
            buffer.setSample(c, i, noise * level);
        }
    }
}

bool WriteNoise(juce::AudioFormat& format, const fs::path& path, double rate, int channels, int bits,
                int64_t samples) {
    auto stream = std::make_unique<juce::FileOutputStream>(JuceFile(path));
    std::unique_ptr<juce::AudioFormatWriter> writer(
        format.createWriterFor(stream.get(), rate, static_cast<unsigned>(channels), bits, {}, 0));
    if (writer == nullptr) {
        return false;
    }
    stream.release();
    uint32_t state = 12345;
    juce::AudioBuffer<float> block(channels, 4096);
    for (int64_t done = 0; done < samples;) {
        const int n = static_cast<int>(std::min<int64_t>(block.getNumSamples(), samples - done));
        FillNoise(block, done, state);
        if (!writer->writeFromAudioSampleBuffer(block, 0, n)) {
            return false;
        }
        done += n;
    }
    return true;
}

uint64_t Fingerprint(const std::string& bytes) {
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const char byte : bytes) {
        hash = (hash ^ static_cast<uint8_t>(byte)) * 1099511628211ull;
    }
    return hash;
}

struct PinnedCase {
    const char* name;
    bool flac;
    double rate;
    int channels;
    int bits;
    int64_t samples;
    int outputBits;
    uint64_t fingerprint;
};

void PrintTo(const PinnedCase& c, std::ostream* out) {
    *out << c.name;
}

class PinnedOutputs : public ::testing::TestWithParam<PinnedCase> {};

}  // namespace

TEST_P(PinnedOutputs, AreByteForByteUnchanged) {
    const PinnedCase& c = GetParam();
    const fs::path folder = MakeTestFolder();
    const fs::path source = folder / (c.flac ? "source.flac" : "source.wav");
    juce::WavAudioFormat wav;
    juce::FlacAudioFormat flac;
    ASSERT_TRUE(WriteNoise(c.flac ? static_cast<juce::AudioFormat&>(flac) : wav, source, c.rate, c.channels, c.bits,
                           c.samples));
    FileConverter converter(nullptr, 16384);
    ASSERT_EQ(converter.Convert(JuceFile(source), JuceFile(folder / "out.wav"), 44100.0, c.outputBits),
              Orvo::RESULT_SUCCESS);
    EXPECT_EQ(Fingerprint(ReadBytes(folder / "out.wav")), c.fingerprint);
}

// Lengths that end inside a block and, for the longer ones, span several read-ahead chunks.
INSTANTIATE_TEST_SUITE_P(
    Sources, PinnedOutputs,
    ::testing::Values(PinnedCase{"Wav48kStereo24Bit", false, 48000, 2, 24, 300007, 16, 8678270280571464411ull},
                      PinnedCase{"Flac48kStereo24Bit", true, 48000, 2, 24, 300007, 16, 8678270280571464411ull},
                      PinnedCase{"Wav22kMono16Bit", false, 22050, 1, 16, 150001, 16, 2095138825106215498ull},
                      PinnedCase{"Wav96kSixChannels24Bit", false, 96000, 6, 24, 100003, 16, 11680005054672430289ull},
                      PinnedCase{"Wav44kStereo24BitTo24Bit", false, 44100, 2, 24, 70001, 24, 4950403322008387169ull},
                      PinnedCase{"Wav44kStereo24BitTo16Bit", false, 44100, 2, 24, 70001, 16, 791343710668241658ull}),
    [](const ::testing::TestParamInfo<PinnedCase>& info) { return std::string(info.param.name); });

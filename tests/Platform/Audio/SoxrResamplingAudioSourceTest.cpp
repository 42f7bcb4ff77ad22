/*
 * Tests the soxr-based resampler by running generated signals through it in the converter's block
 * pattern and measuring the output. The checks cover alias and distortion levels of a fitted tone,
 * bit-exact pass-through at equal rates, where an impulse lands, how the expected output length is
 * rounded, and that a constant signal holds its level to the end. Resample drives every case, and
 * FitTone does the measuring for the tone tests.
 */
#include "Platform/Audio/SoxrResamplingAudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

using Platform::SoxrResamplingAudioSource;

// Runs a source through the resampler the way the converter does: blocks of 16384 output samples
// (fewer when the rate goes up), the expected length in total.
juce::AudioBuffer<float> Resample(const juce::AudioBuffer<float>& input, double sourceRate, double targetRate)
{
    juce::AudioBuffer<float> copy(input);
    juce::MemoryAudioSource memory(copy, false, false);
    SoxrResamplingAudioSource resampler(&memory, false, input.getNumChannels());
    // The ratio is source rate over target rate. For example, 48000 to 44100 gives about 1.088.
    resampler.setResamplingRatio(sourceRate / targetRate);
    int block = 16384;
    // When the rate goes up, the block shrinks by the rate ratio. For example, 22050 to 44100
    // gives 8192 frames.
    if (targetRate > sourceRate)
        block = static_cast<int>(block * (sourceRate / targetRate));
    resampler.prepareToPlay(block, sourceRate);
    const auto total = SoxrResamplingAudioSource::ExpectedOutputLength(input.getNumSamples(), sourceRate, targetRate);
    juce::AudioBuffer<float> output(input.getNumChannels(), static_cast<int>(total));
    juce::AudioBuffer<float> buffer(input.getNumChannels(), block);
    // The last block is cut to what remains, so exactly total frames are requested. For example,
    // 44100 frames in blocks of 16384 end with a block of 11332.
    for (juce::int64 done = 0; done < total;) {
        const int n = static_cast<int>(std::min<juce::int64>(block, total - done));
        resampler.getNextAudioBlock(juce::AudioSourceChannelInfo(&buffer, 0, n));
        for (int c = 0; c < input.getNumChannels(); ++c)
            output.copyFrom(c, static_cast<int>(done), buffer, c, 0, n);
        done += n;
    }
    resampler.releaseResources();
    return output;
}

juce::AudioBuffer<float> Sine(double frequency, double rate, int samples, double amplitude)
{
    juce::AudioBuffer<float> buffer(1, samples);
    for (int i = 0; i < samples; ++i)
        buffer.setSample(0, i, static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * frequency * i / rate)));
    return buffer;
}

// Holds the power of the fitted tone and the mean power of what remains. A sine of amplitude A has
// power A²/2, so LevelDb turns the power back into the peak level; amplitude minus6dB reads as
// about -6.0. ResidualDb gives the remainder relative to the tone.
struct ToneFit {
    double tonePower;
    double residualPower;
    double LevelDb() const { return 10.0 * std::log10(tonePower * 2.0); }
    double ResidualDb() const { return 10.0 * std::log10(residualPower / tonePower); }
};

// Fits a sine of `frequency` to `count` samples from `start` (a whole number of cycles, so the fit
// is exact) and measures what is left: every alias, distortion and noise product together.
ToneFit FitTone(const float* samples, int start, int count, double frequency, double rate)
{
    double cosine = 0.0;
    double sine = 0.0;
    for (int i = 0; i < count; ++i) {
        const double phase = 2.0 * std::numbers::pi * frequency * (start + i) / rate;
        cosine += samples[start + i] * std::cos(phase);
        sine += samples[start + i] * std::sin(phase);
    }
    // Scaling by 2/count turns the correlations into the cosine and sine amplitudes. The result is
    // exact only over whole cycles.
    cosine *= 2.0 / count;
    sine *= 2.0 / count;
    double residual = 0.0;
    for (int i = 0; i < count; ++i) {
        const double phase = 2.0 * std::numbers::pi * frequency * (start + i) / rate;
        const double error = samples[start + i] - (cosine * std::cos(phase) + sine * std::sin(phase));
        residual += error * error;
    }
    // The tone's power is half its squared amplitude. The residual is the mean squared error.
    return {(cosine * cosine + sine * sine) / 2.0, residual / count};
}

// Amplitude for a -6 dB peak, about 0.501.
const double minus6dB = std::pow(10.0, -6.0 / 20.0);

TEST(SoxrResamplingAudioSource, KeepsAliasesOfAHighToneNinetyDecibelsDown)
{
    // Three seconds of a 20000 Hz tone close to the 22050 Hz top of the target band, so weak
    // filtering would leave images in the output.
    auto output = Resample(Sine(20000.0, 48000.0, 3 * 48000, minus6dB), 48000.0, 44100.0);
    // One second from the middle: 20000 whole cycles, every alias on a whole-hertz bin.
    auto fit = FitTone(output.getReadPointer(0), 44100, 44100, 20000.0, 44100.0);
    EXPECT_LT(fit.ResidualDb(), -90.0);
    EXPECT_NEAR(fit.LevelDb(), -6.0, 0.1);
}

TEST(SoxrResamplingAudioSource, KeepsDistortionAndNoiseOfAMidToneBelow16BitLevels)
{
    auto output = Resample(Sine(1000.0, 48000.0, 3 * 48000, minus6dB), 48000.0, 44100.0);
    float* samples = output.getWritePointer(0);
    for (int i = 0; i < output.getNumSamples(); ++i)
        samples[i] = std::round(samples[i] * 32767.0f) / 32767.0f;
    auto fit = FitTone(samples, 44100, 44100, 1000.0, 44100.0);
    EXPECT_LT(fit.ResidualDb(), -85.0);
    EXPECT_NEAR(fit.LevelDb(), -6.0, 0.01);
}

// Uses noise with a fixed seed. At equal rates every sample must come out bit-identical, with no
// delay.
TEST(SoxrResamplingAudioSource, PassesEqualRatesThroughUnchanged)
{
    juce::AudioBuffer<float> input(2, 100000);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < input.getNumSamples(); ++i)
            input.setSample(c, i, noise(random));
    }
    auto output = Resample(input, 44100.0, 44100.0);
    ASSERT_EQ(output.getNumSamples(), input.getNumSamples());
    for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < input.getNumSamples(); ++i)
            ASSERT_EQ(output.getSample(c, i), input.getSample(c, i)) << c << ":" << i;
    }
}

struct Alignment {
    double sourceRate;
    double targetRate;
    int impulseAt;   // input sample
    int expectedAt;  // output sample
};

void PrintTo(const Alignment& p, std::ostream* out)
{
    *out << p.sourceRate << " Hz, impulse at " << p.impulseAt;
}

class SoxrResamplingAlignment : public ::testing::TestWithParam<Alignment> {};

// The output starts with the input's first sample: an impulse comes out where its time says,
// with no filter delay in front.
TEST_P(SoxrResamplingAlignment, PutsAnImpulseAtItsTime)
{
    const auto& p = GetParam();
    // One second of input at the source rate.
    juce::AudioBuffer<float> input(1, static_cast<int>(p.sourceRate));
    input.clear();
    input.setSample(0, p.impulseAt, 1.0f);
    auto output = Resample(input, p.sourceRate, p.targetRate);
    const float* samples = output.getReadPointer(0);
    const auto peak = std::max_element(samples, samples + output.getNumSamples(),
                                       [](float a, float b) { return std::abs(a) < std::abs(b); });
    // The loudest sample by magnitude must sit at impulseAt times target over source. For example,
    // 4800 at 48000 Hz gives 4410, and 800 at 8000 Hz also gives 4410.
    EXPECT_EQ(peak - samples, p.expectedAt);
}

INSTANTIATE_TEST_SUITE_P(Table, SoxrResamplingAlignment,
                         ::testing::Values(Alignment{48000.0, 44100.0, 0, 0}, Alignment{48000.0, 44100.0, 4800, 4410},
                                           Alignment{22050.0, 44100.0, 0, 0}, Alignment{22050.0, 44100.0, 1000, 2000},
                                           Alignment{8000.0, 44100.0, 800, 4410},
                                           Alignment{96000.0, 44100.0, 9600, 4410}));

struct Length {
    juce::int64 input;
    double sourceRate;
    juce::int64 expected;
};

void PrintTo(const Length& p, std::ostream* out)
{
    *out << p.input << " samples at " << p.sourceRate << " Hz";
}

class SoxrResamplingLength : public ::testing::TestWithParam<Length> {};

TEST_P(SoxrResamplingLength, RoundsTheScaledLengthHalfUp)
{
    const auto& p = GetParam();
    EXPECT_EQ(SoxrResamplingAudioSource::ExpectedOutputLength(p.input, p.sourceRate, 44100.0), p.expected);
}

// Scaled to 44100 Hz: 1000 at 8000 Hz is 5512.5 and rounds up to 5513; 3 at 96000 Hz is about
// 1.378 and rounds to 1; 1 at 48000 Hz is about 0.919 and rounds to 1.
INSTANTIATE_TEST_SUITE_P(Table, SoxrResamplingLength,
                         ::testing::Values(Length{100000, 44100.0, 100000}, Length{10000, 22050.0, 20000},
                                           Length{48000, 48000.0, 44100}, Length{0, 48000.0, 0},
                                           Length{1, 48000.0, 1}, Length{3, 96000.0, 1},
                                           Length{1000, 8000.0, 5513}));

TEST(SoxrResamplingAudioSource, ProducesEveryRequestedSampleOfASignalToItsEnd)
{
    // A constant signal stays at its level up to the last output sample but the filter's edge.
    juce::AudioBuffer<float> input(2, 48000);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill(input.getWritePointer(c), 0.5f, 48000);
    auto output = Resample(input, 48000.0, 44100.0);
    ASSERT_EQ(output.getNumSamples(), 44100);
    // The first and last 200 frames are left out for the filter's edges.
    for (int i = 200; i < 44100 - 200; ++i)
        ASSERT_NEAR(output.getSample(1, i), 0.5f, 1e-4f) << i;
}

} // namespace

// The rate change as the converter drives it: whatever the lengths of the blocks it asks for and however many
// channels it filters at once, every channel comes out the same.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Platform/Audio/SoxrResamplingAudioSource.h"

namespace {

using Platform::SoxrResamplingAudioSource;

// Each channel is filled in turn from one generator seeded with `state`. The same seed therefore
// gives the same buffer on every call, while the channels of one buffer differ from each other.
juce::AudioBuffer<float> Noise(int channels, int samples, unsigned state) {
    juce::AudioBuffer<float> buffer(channels, samples);
    std::mt19937 random(state);
    std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
    for (int c = 0; c < channels; ++c) {
        for (int i = 0; i < samples; ++i) {
            buffer.setSample(c, i, noise(random));
        }
    }
    return buffer;
}

// Resamples 48 kHz to 44.1 kHz asking for blocks of the given lengths in turn, into a buffer of
// `outputChannels` channels.
juce::AudioBuffer<float> Resample(const juce::AudioBuffer<float>& input, const std::vector<int>& blocks,
                                  int outputChannels) {
    // The source is made over a copy because `MemoryAudioSource` takes a buffer it may change, and
    // `input` is const; it neither copies nor loops, so `copy` has to outlive `memory`, as it does
    // by being declared first.
    juce::AudioBuffer<float> copy(input);
    juce::MemoryAudioSource memory(copy, false, false);
    SoxrResamplingAudioSource resampler(&memory, false, input.getNumChannels());
    // The ratio is the source rate over the target rate, about 1.088 input samples for each output
    // sample.
    resampler.setResamplingRatio(48000.0 / 44100.0);
    // The ragged test asks for a block of 20000, which is more than the 16384 given here.
    resampler.prepareToPlay(16384, 48000.0);
    // For the 100000 samples of the first test, this comes to about 91875, that is 100000 × 44100
    // / 48000.
    const auto total = SoxrResamplingAudioSource::ExpectedOutputLength(input.getNumSamples(), 48000.0, 44100.0);
    juce::AudioBuffer<float> output(outputChannels, static_cast<int>(total));
    // The buffer starts silent, so any channel or sample the resampler leaves unwritten reads as
    // zero.
    output.clear();
    // The lengths are used in turn and wrap around. With {1, 7000, 333, …} the first block is 1
    // sample at 0, the next 7000 at 1, then 333 at 7001. The last block is cut to what is left of
    // `total`.
    for (int done = 0, next = 0; done < total; next = (next + 1) % static_cast<int>(blocks.size())) {
        const int n = std::min<int>(blocks[static_cast<size_t>(next)], static_cast<int>(total) - done);
        resampler.getNextAudioBlock(juce::AudioSourceChannelInfo(&output, done, n));
        done += n;
    }
    return output;
}

// Samples are compared with exact float equality, not a tolerance. The first mismatch ends the
// helper and reports its index.
void ExpectSameChannel(const juce::AudioBuffer<float>& a, int channelA, const juce::AudioBuffer<float>& b,
                       int channelB) {
    ASSERT_EQ(a.getNumSamples(), b.getNumSamples());
    for (int i = 0; i < a.getNumSamples(); ++i) {
        ASSERT_EQ(a.getSample(channelA, i), b.getSample(channelB, i)) << "sample " << i;
    }
}

// The blocks start and end in different places in the two runs, so exact equality holds only if
// the filter state carries across block boundaries unchanged.
TEST(ResamplingBlocks, RaggedBlocksGiveTheSameSamplesAsEvenOnes) {
    const auto input = Noise(2, 100000, 3);
    const auto even = Resample(input, {16384}, 2);
    const auto ragged = Resample(input, {1, 7000, 333, 16384, 20000, 5}, 2);
    for (int c = 0; c < 2; ++c) {
        ExpectSameChannel(even, c, ragged, c);
    }
}

// A mono resampler run on one channel must give bit for bit what the stereo run gives on that
// channel.
TEST(ResamplingBlocks, EachChannelComesOutAsIfFilteredAlone) {
    const auto stereo = Noise(2, 60000, 5);
    const auto both = Resample(stereo, {16384}, 2);
    for (int c = 0; c < 2; ++c) {
        juce::AudioBuffer<float> alone(1, stereo.getNumSamples());
        alone.copyFrom(0, 0, stereo, c, 0, stereo.getNumSamples());
        ExpectSameChannel(both, c, Resample(alone, {16384}, 1), 0);
    }
}

// Here a 2-channel source is written into 3 output channels and into 1. `getMagnitude` is the
// largest absolute sample, so 0 means every sample of channel 2 is zero.
TEST(ResamplingBlocks, ChannelsBeyondTheSourceAreSilentAndMissingOnesAreDropped) {
    const auto stereo = Noise(2, 30000, 9);
    const auto wide = Resample(stereo, {4096}, 3);
    const auto narrow = Resample(stereo, {4096}, 1);
    ExpectSameChannel(wide, 0, narrow, 0);
    EXPECT_EQ(wide.getMagnitude(2, 0, wide.getNumSamples()), 0.0f);
}

}  // namespace

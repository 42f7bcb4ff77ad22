#pragma once
#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>
#include <vector>

#include "Platform/Audio/ChannelThreads.h"

struct soxr;

namespace Platform {

// Changes the sample rate of another source with libsoxr's high-quality filter, in the place and
// with the interface of JUCE's ResamplingAudioSource. The output is time-aligned with the input
// (its first sample is the input's first sample; the filter delay is absorbed by reading ahead),
// and a ratio of exactly 1 passes the input through untouched. Each channel has a filter of its own,
// and the channels are filtered side by side on threads of their own.
//
// A caller converting a source of `n` samples asks for ExpectedOutputLength(n, sourceRate,
// targetRate) output samples in total; past the end of its input the source reads silence, as
// a non-looping AudioFormatReaderSource gives, which lets the filter's tail out.
class SoxrResamplingAudioSource : public juce::AudioSource {
public:
    SoxrResamplingAudioSource(juce::AudioSource* inputSource, bool deleteInputWhenDeleted, int numChannels = 2);
    ~SoxrResamplingAudioSource() override;

    // Input samples per output sample (source rate / target rate). Changing it starts the filter
    // afresh.
    void setResamplingRatio(double samplesInPerOutputSample);
    double getResamplingRatio() const noexcept { return ratio; }

    // Forgets the samples held in the filter, as after a jump in the input.
    void flushBuffers();

    void prepareToPlay(int samplesPerBlockExpected, double sampleRate) override;
    void releaseResources() override;
    void getNextAudioBlock(const juce::AudioSourceChannelInfo& bufferToFill) override;

    // The output length of a source of `inputLength` samples: inputLength * (targetRate /
    // sourceRate) rounded half up.
    static juce::int64 ExpectedOutputLength(juce::int64 inputLength, double sourceRate, double targetRate);

private:
    bool PassesThrough() const { return ratio == 1.0; }
    bool EnsureResampler();
    void DestroyResampler();
    void ReadNextInputBlock();
    // soxr writes straight into the caller's channels; channels the caller has no room for go to a
    // scratch buffer and are dropped.
    std::vector<float*> OutputChannels(const juce::AudioSourceChannelInfo& bufferToFill, int produced);
    int Resample(const juce::AudioSourceChannelInfo& bufferToFill);
    // Filters the unread input into `out` on every channel at once; false on an error, or when the
    // channels disagreed.
    bool ProcessChannels(size_t inputLength, size_t& inputDone, const std::vector<float*>& out, size_t outputRoom,
                         size_t& outputDone);

    juce::OptionalScopedPointer<juce::AudioSource> input;
    const int numChannels;
    double ratio = 1.0;
    int inputBlockSize = 4096;
    std::vector<soxr*> resamplers;  // one per channel, all or none
    std::unique_ptr<ChannelThreads> threads;
    juce::AudioBuffer<float> inputBuffer;
    // The part of inputBuffer that soxr has not taken yet: it takes only what fits the output asked for.
    int inputConsumed = 0;
    int inputAvailable = 0;
    std::vector<std::vector<float>> dropped;
};

} // namespace Platform

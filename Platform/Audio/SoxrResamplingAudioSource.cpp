/*
 * Resamples a JUCE source through one libsoxr filter per channel, or passes it through when the
 * ratio is exactly 1. `getNextAudioBlock` builds the filters lazily in `EnsureResampler`, then
 * `Resample` refills `inputBuffer` a block at a time and `ProcessChannels` runs every channel's
 * filter on `ChannelThreads`, writing straight into the caller's buffer. The
 * `inputConsumed`/`inputAvailable` cursor tracks how much of `inputBuffer` the filters have taken.
 * Changing the ratio, flushing, preparing or releasing discards the filters together with that
 * cursor, so the next block starts a fresh filter.
 */
#include "Platform/Audio/SoxrResamplingAudioSource.h"

#include <soxr.h>

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// The input is read several output blocks ahead, so that the channel threads meet about once per block.
constexpr int kOutputBlocksPerInputRead = 4;

} // namespace

// A channel count of zero or less still gets one filter.
SoxrResamplingAudioSource::SoxrResamplingAudioSource(juce::AudioSource* inputSource, bool deleteInputWhenDeleted,
                                                     int channels)
    : input(inputSource, deleteInputWhenDeleted), numChannels(std::max(channels, 1))
{
}

SoxrResamplingAudioSource::~SoxrResamplingAudioSource()
{
    DestroyResampler();
}

void SoxrResamplingAudioSource::setResamplingRatio(double samplesInPerOutputSample)
{
    // A non-positive ratio is ignored, and repeating the current ratio keeps the filter's state
    // instead of restarting it.
    if (samplesInPerOutputSample <= 0.0 || samplesInPerOutputSample == ratio)
        return;
    ratio = samplesInPerOutputSample;
    DestroyResampler();
}

void SoxrResamplingAudioSource::flushBuffers()
{
    DestroyResampler();
}

void SoxrResamplingAudioSource::prepareToPlay(int samplesPerBlockExpected, double sampleRate)
{
    // For example, 512 samples per block at ratio 2.0 give 1024 input samples per block and reads
    // of 4096; 100 samples at ratio 0.5 give 50 and reads of 200, raised to the minimum of 256.
    const int scaledBlockSize = std::max(1, juce::roundToInt(samplesPerBlockExpected * ratio));
    inputBlockSize = std::max(scaledBlockSize * kOutputBlocksPerInputRead, 256);
    // The input runs at the source rate, which is the target rate times the ratio.
    input->prepareToPlay(scaledBlockSize, sampleRate * ratio);
    inputBuffer.setSize(numChannels, inputBlockSize);
    DestroyResampler();
}

void SoxrResamplingAudioSource::releaseResources()
{
    input->releaseResources();
    inputBuffer.setSize(numChannels, 0);
    DestroyResampler();
}

juce::int64 SoxrResamplingAudioSource::ExpectedOutputLength(juce::int64 inputLength, double sourceRate,
                                                            double targetRate)
{
    // For example, 44100 samples from 44100 Hz to 48000 Hz give exactly 48000; one sample from
    // 48000 Hz to 44100 Hz gives 0.91875 + 0.5, which truncates to 1.
    return static_cast<juce::int64>(static_cast<double>(inputLength) * (targetRate / sourceRate) + 0.5);
}

void SoxrResamplingAudioSource::DestroyResampler()
{
    for (soxr* resampler : resamplers)
        soxr_delete(resampler);
    resamplers.clear();
    // Input still held in the buffer is discarded along with the filter state, since a new filter
    // must not resume mid-block.
    inputConsumed = 0;
    inputAvailable = 0;
}

bool SoxrResamplingAudioSource::EnsureResampler()
{
    if (!resamplers.empty())
        return true;
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_S, SOXR_FLOAT32_S);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    // soxr filters the channels of one resampler independently, so a resampler per channel gives the same
    // samples; our own threads then run them side by side without soxr's thread pool spinning between calls.
    const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    for (int c = 0; c < numChannels; ++c) {
        soxr_error_t error = nullptr;
        // Only the ratio matters to soxr, so the rates are given as (ratio, 1).
        soxr* resampler = soxr_create(ratio, 1.0, 1, &error, &io, &quality, &runtime);
        // The filters built so far are freed, so `resamplers` stays all or none, and the caller's
        // block becomes silence.
        if (error != nullptr) {
            soxr_delete(resampler);
            DestroyResampler();
            return false;
        }
        resamplers.push_back(resampler);
    }
    // The threads survive filter rebuilds, because the channel count never changes.
    if (threads == nullptr)
        threads = std::make_unique<ChannelThreads>(numChannels);
    // `releaseResources` shrinks the buffer to nothing, so it is regrown here before the next
    // read.
    if (inputBuffer.getNumSamples() < inputBlockSize)
        inputBuffer.setSize(numChannels, inputBlockSize);
    return true;
}

void SoxrResamplingAudioSource::getNextAudioBlock(const juce::AudioSourceChannelInfo& bufferToFill)
{
    if (PassesThrough()) {
        input->getNextAudioBlock(bufferToFill);
        return;
    }
    const int produced = EnsureResampler() ? Resample(bufferToFill) : 0;
    // This clears every channel past what was produced, including the whole block when the filters
    // could not be made or failed.
    if (produced < bufferToFill.numSamples)
        bufferToFill.buffer->clear(bufferToFill.startSample + produced, bufferToFill.numSamples - produced);
    // Caller channels beyond the filtered ones are silenced over the produced part too.
    for (int c = numChannels; c < bufferToFill.buffer->getNumChannels(); ++c)
        bufferToFill.buffer->clear(c, bufferToFill.startSample, produced);
}

int SoxrResamplingAudioSource::Resample(const juce::AudioSourceChannelInfo& bufferToFill)
{
    int produced = 0;
    while (produced < bufferToFill.numSamples) {
        // A new input block is read only once the filters have taken all of the previous one.
        const bool fresh = inputConsumed == inputAvailable;
        if (fresh)
            ReadNextInputBlock();
        size_t inputDone = 0;
        size_t outputDone = 0;
        if (!ProcessChannels(static_cast<size_t>(inputAvailable - inputConsumed), inputDone,
                             OutputChannels(bufferToFill, produced),
                             static_cast<size_t>(bufferToFill.numSamples - produced), outputDone))
            break;
        inputConsumed += static_cast<int>(inputDone);
        produced += static_cast<int>(outputDone);
        // A new block that the filters neither take from nor give for would repeat forever, so the
        // loop stops there.
        if (fresh && inputDone == 0 && outputDone == 0)
            break;
    }
    return produced;
}

bool SoxrResamplingAudioSource::ProcessChannels(size_t inputLength, size_t& inputDone, const std::vector<float*>& out,
                                                size_t outputRoom, size_t& outputDone)
{
    struct Done {
        size_t input = 0;
        size_t output = 0;
        bool failed = false;
    };
    std::vector<Done> done(static_cast<size_t>(numChannels));
    // Each channel fills as much of the output as the input held allows before the threads meet again.
    threads->ForEachChannel([&](int c) {
        const auto channel = static_cast<size_t>(c);
        const float* start = inputBuffer.getReadPointer(c) + inputConsumed;
        Done& result = done[channel];
        while (!result.failed && result.output < outputRoom) {
            const float* input = start + result.input;
            float* output = out[channel] + result.output;
            size_t taken = 0;
            size_t given = 0;
            result.failed = soxr_process(resamplers[channel], &input, inputLength - result.input, &taken, &output,
                                         outputRoom - result.output, &given) != nullptr;
            result.input += taken;
            result.output += given;
            // A filter that takes nothing may still be giving out samples it holds, so the loop
            // stops only when it gives nothing too or the input is used up.
            if (taken == 0 && (given == 0 || result.input == inputLength))
                break;
        }
    });
    // The filters are alike and see the same lengths, so they take and give alike; anything else would put
    // the channels out of step.
    for (const Done& result : done) {
        if (result.failed || result.input != done.front().input || result.output != done.front().output)
            return false;
    }
    inputDone = done.front().input;
    outputDone = done.front().output;
    return true;
}

void SoxrResamplingAudioSource::ReadNextInputBlock()
{
    // Every source fills the whole block it is given (silence past its end), so the buffer is not cleared first.
    input->getNextAudioBlock(juce::AudioSourceChannelInfo(&inputBuffer, 0, inputBlockSize));
    inputConsumed = 0;
    inputAvailable = inputBlockSize;
}

std::vector<float*> SoxrResamplingAudioSource::OutputChannels(const juce::AudioSourceChannelInfo& bufferToFill,
                                                              int produced)
{
    auto& buffer = *bufferToFill.buffer;
    const int writable = std::min(numChannels, buffer.getNumChannels());
    // One scratch channel is kept for each filtered channel that the caller's buffer lacks.
    dropped.resize(static_cast<size_t>(numChannels - writable));
    std::vector<float*> out(static_cast<size_t>(numChannels));
    for (int c = 0; c < numChannels; ++c) {
        if (c < writable) {
            out[static_cast<size_t>(c)] = buffer.getWritePointer(c, bufferToFill.startSample + produced);
            continue;
        }
        auto& sink = dropped[static_cast<size_t>(c - writable)];
        sink.resize(static_cast<size_t>(bufferToFill.numSamples - produced));
        out[static_cast<size_t>(c)] = sink.data();
    }
    return out;
}

} // namespace Platform

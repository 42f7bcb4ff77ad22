#include "Platform/Audio/SoxrResamplingAudioSource.h"

#include <soxr.h>

#include <algorithm>
#include <cmath>

namespace Platform {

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
    const int scaledBlockSize = std::max(1, juce::roundToInt(samplesPerBlockExpected * ratio));
    inputBlockSize = std::max(scaledBlockSize, 256);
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
    return static_cast<juce::int64>(static_cast<double>(inputLength) * (targetRate / sourceRate) + 0.5);
}

void SoxrResamplingAudioSource::DestroyResampler()
{
    if (resampler != nullptr)
        soxr_delete(resampler);
    resampler = nullptr;
    inputConsumed = 0;
    inputAvailable = 0;
}

bool SoxrResamplingAudioSource::EnsureResampler()
{
    if (resampler != nullptr)
        return true;
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_S, SOXR_FLOAT32_S);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    // One thread: the conversion's decoders and writer already keep the other cores busy, and filtering the
    // channels side by side gained nothing measurable while costing more processor time.
    const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    soxr_error_t error = nullptr;
    // Only the ratio matters to soxr, so the rates are given as (ratio, 1).
    resampler = soxr_create(ratio, 1.0, static_cast<unsigned>(numChannels), &error, &io, &quality, &runtime);
    if (error != nullptr) {
        soxr_delete(resampler);
        resampler = nullptr;
    }
    if (inputBuffer.getNumSamples() < inputBlockSize)
        inputBuffer.setSize(numChannels, inputBlockSize);
    return resampler != nullptr;
}

void SoxrResamplingAudioSource::getNextAudioBlock(const juce::AudioSourceChannelInfo& bufferToFill)
{
    if (PassesThrough()) {
        input->getNextAudioBlock(bufferToFill);
        return;
    }
    const int produced = EnsureResampler() ? Resample(bufferToFill) : 0;
    if (produced < bufferToFill.numSamples)
        bufferToFill.buffer->clear(bufferToFill.startSample + produced, bufferToFill.numSamples - produced);
    for (int c = numChannels; c < bufferToFill.buffer->getNumChannels(); ++c)
        bufferToFill.buffer->clear(c, bufferToFill.startSample, produced);
}

int SoxrResamplingAudioSource::Resample(const juce::AudioSourceChannelInfo& bufferToFill)
{
    std::vector<const float*> in(static_cast<size_t>(numChannels));
    int produced = 0;
    while (produced < bufferToFill.numSamples) {
        const bool fresh = inputConsumed == inputAvailable;
        if (fresh)
            ReadNextInputBlock();
        for (int c = 0; c < numChannels; ++c)
            in[static_cast<size_t>(c)] = inputBuffer.getReadPointer(c) + inputConsumed;
        std::vector<float*> out = OutputChannels(bufferToFill, produced);
        size_t inputDone = 0;
        size_t outputDone = 0;
        if (soxr_process(resampler, in.data(), static_cast<size_t>(inputAvailable - inputConsumed), &inputDone,
                         out.data(), static_cast<size_t>(bufferToFill.numSamples - produced), &outputDone) != nullptr)
            break;
        inputConsumed += static_cast<int>(inputDone);
        produced += static_cast<int>(outputDone);
        if (fresh && inputDone == 0 && outputDone == 0)
            break;
    }
    return produced;
}

void SoxrResamplingAudioSource::ReadNextInputBlock()
{
    inputBuffer.clear();
    input->getNextAudioBlock(juce::AudioSourceChannelInfo(&inputBuffer, 0, inputBlockSize));
    inputConsumed = 0;
    inputAvailable = inputBlockSize;
}

std::vector<float*> SoxrResamplingAudioSource::OutputChannels(const juce::AudioSourceChannelInfo& bufferToFill,
                                                              int produced)
{
    auto& buffer = *bufferToFill.buffer;
    const int writable = std::min(numChannels, buffer.getNumChannels());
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

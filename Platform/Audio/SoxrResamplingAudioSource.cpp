#include "Platform/Audio/SoxrResamplingAudioSource.h"

#include <soxr.h>

#include <algorithm>
#include <cmath>

namespace Platform {

SoxrResamplingAudioSource::SoxrResamplingAudioSource(juce::AudioSource* inputSource, bool deleteInputWhenDeleted,
                                                     int channels)
    : input(inputSource, deleteInputWhenDeleted), numChannels(std::max(channels, 1))
{
    scratch.resize(static_cast<size_t>(numChannels));
    pending.resize(static_cast<size_t>(numChannels));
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
    for (auto& samples : pending)
        samples.clear();
    pendingRead = 0;
}

bool SoxrResamplingAudioSource::EnsureResampler()
{
    if (resampler != nullptr)
        return true;
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_S, SOXR_FLOAT32_S);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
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
    int produced = 0;
    if (EnsureResampler()) {
        produced = TakeOutput(bufferToFill, produced);
        while (produced < bufferToFill.numSamples && ResampleNextInputBlock())
            produced = TakeOutput(bufferToFill, produced);
    }
    if (produced < bufferToFill.numSamples)
        bufferToFill.buffer->clear(bufferToFill.startSample + produced, bufferToFill.numSamples - produced);
}

bool SoxrResamplingAudioSource::ResampleNextInputBlock()
{
    inputBuffer.clear();
    input->getNextAudioBlock(juce::AudioSourceChannelInfo(&inputBuffer, 0, inputBlockSize));
    const size_t outputCapacity = static_cast<size_t>(std::ceil(inputBlockSize / ratio)) + 64;
    std::vector<const float*> in(static_cast<size_t>(numChannels));
    std::vector<float*> out(static_cast<size_t>(numChannels));
    size_t consumed = 0;
    bool progressed = false;
    while (consumed < static_cast<size_t>(inputBlockSize)) {
        for (int c = 0; c < numChannels; ++c) {
            auto& buffer = scratch[static_cast<size_t>(c)];
            buffer.resize(outputCapacity);
            in[static_cast<size_t>(c)] = inputBuffer.getReadPointer(c) + consumed;
            out[static_cast<size_t>(c)] = buffer.data();
        }
        size_t inputDone = 0;
        size_t outputDone = 0;
        if (soxr_process(resampler, in.data(), inputBlockSize - consumed, &inputDone, out.data(), outputCapacity,
                         &outputDone) != nullptr)
            return false;
        AppendOutput(outputDone);
        consumed += inputDone;
        if (inputDone == 0 && outputDone == 0)
            break;
        progressed = true;
    }
    return progressed;
}

void SoxrResamplingAudioSource::AppendOutput(size_t count)
{
    for (int c = 0; c < numChannels; ++c) {
        const auto& source = scratch[static_cast<size_t>(c)];
        auto& target = pending[static_cast<size_t>(c)];
        target.insert(target.end(), source.begin(), source.begin() + static_cast<std::ptrdiff_t>(count));
    }
}

int SoxrResamplingAudioSource::TakeOutput(const juce::AudioSourceChannelInfo& bufferToFill, int produced)
{
    const size_t available = pending.front().size() - pendingRead;
    const int count = static_cast<int>(std::min<size_t>(available, static_cast<size_t>(bufferToFill.numSamples - produced)));
    if (count <= 0)
        return produced;
    auto& buffer = *bufferToFill.buffer;
    for (int c = 0; c < buffer.getNumChannels(); ++c) {
        const int target = bufferToFill.startSample + produced;
        if (c < numChannels)
            buffer.copyFrom(c, target, pending[static_cast<size_t>(c)].data() + pendingRead, count);
        else
            buffer.clear(c, target, count);
    }
    pendingRead += static_cast<size_t>(count);
    if (pendingRead == pending.front().size()) {
        for (auto& samples : pending)
            samples.clear();
        pendingRead = 0;
    }
    return produced + count;
}

} // namespace Platform

#include "Platform/Audio/FFmpegAudioFormatReader.h"

#include "Platform/Audio/ChannelMask.h"
#include "Platform/Audio/FFmpegDecoderModule.h"

#include <algorithm>

namespace Platform {

std::unique_ptr<FFmpegAudioFormatReader> FFmpegAudioFormatReader::Open(juce::FileInputStream& stream,
                                                                       const juce::String& name)
{
    // JUCE's strings convert to UTF-8, which is what avformat_open_input takes as a file name.
    std::string path = stream.getFile().getFullPathName().toStdString();
    juce::int64 length = 0;
    {
        auto counter = FFmpegDecoderModule::OpenDecoder(path);
        if (counter == nullptr || !counter->IsOpen())
            return nullptr;
        length = counter->CountSamples();
    }
    auto decoder = FFmpegDecoderModule::OpenDecoder(path);
    if (decoder == nullptr || !decoder->IsOpen())
        return nullptr;
    return std::unique_ptr<FFmpegAudioFormatReader>(
        new FFmpegAudioFormatReader(stream, name, std::move(path), std::move(decoder), length));
}

FFmpegAudioFormatReader::FFmpegAudioFormatReader(juce::FileInputStream& stream, const juce::String& name,
                                                 std::string filePath, std::unique_ptr<AudioStreamDecoder> fileDecoder,
                                                 juce::int64 length)
    : juce::AudioFormatReader(&stream, name), path(std::move(filePath)), decoder(std::move(fileDecoder))
{
    sampleRate = decoder->GetSampleRate();
    numChannels = static_cast<unsigned int>(decoder->GetChannelCount());
    bitsPerSample = 32;
    usesFloatingPointData = true;
    lengthInSamples = length;
    held.resize(numChannels);
}

bool FFmpegAudioFormatReader::readSamples(int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                                          juce::int64 startSampleInFile, int numSamples)
{
    std::lock_guard<std::mutex> guard(mutex);
    clearSamplesBeyondAvailableLength(destChannels, numDestChannels, startOffsetInDestBuffer, startSampleInFile,
                                      numSamples, lengthInSamples);
    if (numSamples <= 0)
        return true;
    if (startSampleInFile < heldStart)
        Rewind();
    DropBefore(startSampleInFile);
    DecodeUntil(startSampleInFile + numSamples, startSampleInFile);
    CopyHeld(destChannels, numDestChannels, startOffsetInDestBuffer, startSampleInFile, numSamples);
    // A stream that decodes to fewer samples than counted (damaged frames) ends where its samples end:
    // the reader says so rather than invent silence.
    if (HeldEnd() < std::min(lengthInSamples, startSampleInFile + numSamples)) {
        lengthInSamples = HeldEnd();
        return false;
    }
    return true;
}

juce::AudioChannelSet FFmpegAudioFormatReader::getChannelLayout()
{
    const auto layout = ChannelSetFromMask(decoder->GetChannelMask(), static_cast<int>(numChannels));
    return layout.size() > 0 ? layout : juce::AudioFormatReader::getChannelLayout();
}

void FFmpegAudioFormatReader::Rewind()
{
    // The module is loaded for good once it gave this reader its first pass, so it gives another.
    decoder = FFmpegDecoderModule::OpenDecoder(path);
    for (auto& samples : held)
        samples.clear();
    heldStart = 0;
}

juce::int64 FFmpegAudioFormatReader::HeldEnd() const
{
    return heldStart + static_cast<juce::int64>(held.empty() ? 0 : held.front().size());
}

void FFmpegAudioFormatReader::DropBefore(juce::int64 position)
{
    const juce::int64 drop = std::min(position, HeldEnd()) - heldStart;
    if (drop <= 0)
        return;
    for (auto& samples : held)
        samples.erase(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(drop));
    heldStart += drop;
}

void FFmpegAudioFormatReader::DecodeUntil(juce::int64 end, juce::int64 start)
{
    // Dropping as we go keeps a forward jump from holding everything decoded on the way.
    while (HeldEnd() < end && decoder->DecodeNextFrame(held))
        DropBefore(start);
}

void FFmpegAudioFormatReader::CopyHeld(int* const* destChannels, int numDestChannels, int offset,
                                       juce::int64 start, int count)
{
    const juce::int64 first = start - heldStart;
    const int available =
        static_cast<int>(std::clamp<juce::int64>(HeldEnd() - start, 0, static_cast<juce::int64>(count)));
    for (int c = 0; c < numDestChannels; ++c) {
        if (destChannels[c] == nullptr)
            continue;
        float* dest = reinterpret_cast<float*>(destChannels[c]) + offset;
        if (static_cast<size_t>(c) >= held.size()) {
            std::fill(dest, dest + count, 0.0f);
            continue;
        }
        const auto& samples = held[static_cast<size_t>(c)];
        if (available > 0)
            std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(first), available, dest);
        std::fill(dest + available, dest + count, 0.0f);
    }
}

} // namespace Platform

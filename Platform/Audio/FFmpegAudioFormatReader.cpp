#include "Platform/Audio/FFmpegAudioFormatReader.h"

#include "Platform/Audio/ChannelMask.h"
#include "Platform/Audio/DecodedLengthCache.h"
#include "Platform/Audio/FFmpegDecoderModule.h"
#include "Platform/Audio/StreamFingerprint.h"

#include <algorithm>

namespace Platform {

std::unique_ptr<FFmpegAudioFormatReader> FFmpegAudioFormatReader::Open(juce::InputStream& stream,
                                                                       const juce::File& file,
                                                                       const juce::String& name, Length length)
{
    std::unique_ptr<FFmpegAudioFormatReader> reader(new FFmpegAudioFormatReader(stream, file, name));
    if (!reader->Start(length)) {
        reader->input = nullptr; // the stream stays the caller's
        return nullptr;
    }
    return reader;
}

FFmpegAudioFormatReader::FFmpegAudioFormatReader(juce::InputStream& stream, const juce::File& file,
                                                 const juce::String& name)
    // JUCE's strings convert to UTF-8, which is what FFmpeg takes as a file name.
    : juce::AudioFormatReader(&stream, name), fileName(file.getFullPathName().toStdString())
{
}

bool FFmpegAudioFormatReader::Start(Length length)
{
    if (!(length == Length::Counted ? CountSamples() : TakeAnnouncedLength()))
        return false;
    if (decoder == nullptr)
        decoder = OpenPass();
    if (decoder == nullptr)
        return false;
    sampleRate = decoder->GetSampleRate();
    numChannels = static_cast<unsigned int>(decoder->GetChannelCount());
    bitsPerSample = 32;
    usesFloatingPointData = true;
    channelMask = decoder->GetChannelMask();
    held.resize(numChannels);
    return true;
}

bool FFmpegAudioFormatReader::CountSamples()
{
    auto counter = OpenPass();
    if (counter == nullptr)
        return false;
    // A count that only walks the packets costs about what recognising the file again would.
    if (!counter->CountsByDecoding()) {
        lengthInSamples = counter->CountSamples();
        return true;
    }
    counter.reset();
    return CountByDecodingOnce();
}

bool FFmpegAudioFormatReader::TakeAnnouncedLength()
{
    auto pass = OpenPass();
    if (pass == nullptr)
        return false;
    // A count by the packets costs no decoding: it is taken as usual.
    if (!pass->CountsByDecoding()) {
        lengthInSamples = pass->CountSamples();
        return true;
    }
    lengthInSamples = pass->EstimateSamples();
    lengthExact = false;
    decoder = std::move(pass);
    return true;
}

bool FFmpegAudioFormatReader::CountByDecodingOnce()
{
    const auto contents = StreamFingerprint::Of(*input);
    if (contents) {
        if (const auto known = DecodedLengthCache::Find(*contents)) {
            lengthInSamples = *known;
            return true;
        }
    }
    {
        const auto counter = OpenPass();
        if (counter == nullptr)
            return false;
        lengthInSamples = counter->CountSamples();
    }
    // A read that fails or is cancelled during the count ends the stream for good, so reading the same
    // bytes again afterwards tells a count of the whole file from one cut short.
    if (contents && StreamFingerprint::Of(*input) == contents)
        DecodedLengthCache::Remember(*contents, lengthInSamples);
    return true;
}

std::unique_ptr<AudioStreamDecoder> FFmpegAudioFormatReader::OpenPass()
{
    // Passes follow one another on the one stream: each starts at the beginning of the file.
    if (!input->setPosition(0))
        return nullptr;
    auto pass = FFmpegDecoderModule::OpenDecoder(*this, fileName);
    return pass != nullptr && pass->IsOpen() ? std::move(pass) : nullptr;
}

int FFmpegAudioFormatReader::Read(void* buffer, int bytes)
{
    return std::max(input->read(buffer, bytes), 0);
}

bool FFmpegAudioFormatReader::SeekTo(int64_t position)
{
    return input->setPosition(position);
}

int64_t FFmpegAudioFormatReader::GetPosition()
{
    return input->getPosition();
}

int64_t FFmpegAudioFormatReader::GetSize()
{
    return input->getTotalLength();
}

bool FFmpegAudioFormatReader::readSamples(int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                                          juce::int64 startSampleInFile, int numSamples)
{
    std::lock_guard<std::mutex> guard(mutex);
    if (!lengthExact)
        return ReadAnnounced(destChannels, numDestChannels, startOffsetInDestBuffer, startSampleInFile, numSamples);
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

bool FFmpegAudioFormatReader::ReadAnnounced(int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                                            juce::int64 startSampleInFile, int numSamples)
{
    if (numSamples <= 0)
        return true;
    if (startSampleInFile < heldStart)
        Rewind();
    DropBefore(startSampleInFile);
    DecodeUntil(startSampleInFile + numSamples, startSampleInFile);
    CopyHeld(destChannels, numDestChannels, startOffsetInDestBuffer, startSampleInFile, numSamples);
    // The announcement only stands until the decoder says otherwise: a stream longer than announced
    // lengthens the reader as it goes, and its end makes the length exact.
    lengthInSamples = std::max<juce::int64>(lengthInSamples, HeldEnd());
    if (decodedToTheEnd) {
        lengthInSamples = HeldEnd();
        lengthExact = true;
    }
    return HeldEnd() >= startSampleInFile + numSamples;
}

juce::AudioChannelSet FFmpegAudioFormatReader::getChannelLayout()
{
    const auto layout = ChannelSetFromMask(channelMask, static_cast<int>(numChannels));
    return layout.size() > 0 ? layout : juce::AudioFormatReader::getChannelLayout();
}

void FFmpegAudioFormatReader::Rewind()
{
    // The pass being replaced must read no more: the new one moves the stream back to the start. A
    // stream that can no longer be read gives no new pass, and the reads that follow find nothing.
    decoder.reset();
    decoder = OpenPass();
    for (auto& samples : held)
        samples.clear();
    heldStart = 0;
    decodedToTheEnd = false;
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
    while (HeldEnd() < end && decoder != nullptr) {
        if (!decoder->DecodeNextFrame(held)) {
            decodedToTheEnd = true;
            return;
        }
        DropBefore(start);
    }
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

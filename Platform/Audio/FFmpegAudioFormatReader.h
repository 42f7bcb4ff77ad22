#pragma once
#include "Platform/Audio/AudioStreamDecoder.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <mutex>

namespace Platform {

// A reader of one file opened by `FFmpegAudioFormat`. It streams: only the frames around the
// position being read are held. Reads may start anywhere; a read before the samples held starts
// a new pass from the beginning of the file and decodes forward, which keeps every position
// sample-exact (FFmpeg's seeking is not, for these formats). Calls on one reader are serialised.
// When the stream turns out to decode fewer samples than counted, a read past its real end returns
// false and lowers lengthInSamples to that end. Every pass reads the file through the stream the
// reader was given, so the stream's own rules on failed reads and cancels hold for these formats too.
//
// A stream that can only be counted by decoding it (anything but MPEG audio) may instead be opened with the
// length its container announces, for a caller that reads it once from start to end: such a reader reads
// on past that length while the stream has samples, and once its decoder has reached the stream's end its
// lengthInSamples is the exact count (HasExactLength then turns true).
class FFmpegAudioFormatReader : public juce::AudioFormatReader, private AudioStreamSource {
public:
    enum class Length { Counted, AnnouncedUntilDecoded };

    // Takes ownership of `stream`, the bytes of `file`, when a reader is returned.
    static std::unique_ptr<FFmpegAudioFormatReader> Open(juce::InputStream& stream, const juce::File& file,
                                                         const juce::String& name, Length length = Length::Counted);

    bool readSamples(int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                     juce::int64 startSampleInFile, int numSamples) override;
    // The stream's own speaker layout when it names one.
    juce::AudioChannelSet getChannelLayout() override;
    // False while lengthInSamples is only what the container announced.
    bool HasExactLength() const { return lengthExact; }

private:
    FFmpegAudioFormatReader(juce::InputStream& stream, const juce::File& file, const juce::String& name);

    int Read(void* buffer, int bytes) override;
    bool SeekTo(int64_t position) override;
    int64_t GetPosition() override;
    int64_t GetSize() override;

    bool Start(Length length);
    // Sets lengthInSamples, from an earlier count of the same bytes when there was one.
    bool CountSamples();
    // Sets lengthInSamples to the container's announcement when only decoding could count the stream (and
    // keeps the pass opened for it as the decoder); otherwise counts it by its packets.
    bool TakeAnnouncedLength();
    bool ReadAnnounced(int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                       juce::int64 startSampleInFile, int numSamples);
    // The count of a stream that must be decoded to be counted, kept for the next open of the same bytes.
    bool CountByDecodingOnce();
    std::unique_ptr<AudioStreamDecoder> OpenPass();
    void Rewind();
    void DropBefore(juce::int64 position);
    juce::int64 HeldEnd() const;
    void DecodeUntil(juce::int64 end, juce::int64 start);
    void CopyHeld(int* const* destChannels, int numDestChannels, int offset, juce::int64 start, int count);

    const std::string fileName;
    std::unique_ptr<AudioStreamDecoder> decoder;
    uint64_t channelMask = 0;
    std::vector<std::vector<float>> held;
    juce::int64 heldStart = 0;
    bool lengthExact = true;
    bool decodedToTheEnd = false;
    std::mutex mutex;
};

} // namespace Platform

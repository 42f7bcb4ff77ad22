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
class FFmpegAudioFormatReader : public juce::AudioFormatReader, private AudioStreamSource {
public:
    // Takes ownership of `stream`, the bytes of `file`, when a reader is returned.
    static std::unique_ptr<FFmpegAudioFormatReader> Open(juce::InputStream& stream, const juce::File& file,
                                                         const juce::String& name);

    bool readSamples(int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                     juce::int64 startSampleInFile, int numSamples) override;
    // The stream's own speaker layout when it names one.
    juce::AudioChannelSet getChannelLayout() override;

private:
    FFmpegAudioFormatReader(juce::InputStream& stream, const juce::File& file, const juce::String& name);

    int Read(void* buffer, int bytes) override;
    bool SeekTo(int64_t position) override;
    int64_t GetPosition() override;
    int64_t GetSize() override;

    bool Start();
    // Sets lengthInSamples, from an earlier count of the same bytes when there was one.
    bool CountSamples();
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
    std::mutex mutex;
};

} // namespace Platform

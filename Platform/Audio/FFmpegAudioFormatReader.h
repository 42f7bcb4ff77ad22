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
// false and lowers lengthInSamples to that end.
class FFmpegAudioFormatReader : public juce::AudioFormatReader {
public:
    // Takes ownership of `stream` when a reader is returned.
    static std::unique_ptr<FFmpegAudioFormatReader> Open(juce::FileInputStream& stream, const juce::String& name);

    bool readSamples(int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                     juce::int64 startSampleInFile, int numSamples) override;
    // The stream's own speaker layout when it names one.
    juce::AudioChannelSet getChannelLayout() override;

private:
    FFmpegAudioFormatReader(juce::FileInputStream& stream, const juce::String& name, std::string path,
                            std::unique_ptr<AudioStreamDecoder> decoder, juce::int64 length);

    void Rewind();
    void DropBefore(juce::int64 position);
    juce::int64 HeldEnd() const;
    void DecodeUntil(juce::int64 end, juce::int64 start);
    void CopyHeld(int* const* destChannels, int numDestChannels, int offset, juce::int64 start, int count);

    std::string path;
    std::unique_ptr<AudioStreamDecoder> decoder;
    std::vector<std::vector<float>> held;
    juce::int64 heldStart = 0;
    std::mutex mutex;
};

} // namespace Platform

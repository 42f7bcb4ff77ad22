#pragma once
#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

#include "Platform/Audio/FFmpegAudioFormatReader.h"

namespace Platform {

// Reads the Windows Media and MP3 files (".mp3", ".wma", ".asf", ".wm", ".wmv") through FFmpeg, so
// that they decode here as they do where the platform's own Windows Media reader is registered:
// after WAV, AIFF, FLAC and Ogg Vorbis. As the last format tried it also takes any other file
// whose audio stream FFmpeg decodes (64-bit float WAV, Opus in Ogg, ...) once the formats before
// it have refused it. Readers deliver float samples at the file's own rate with the encoder
// delay and padding removed, and report the exact length. Reading only: no writer.
class FFmpegAudioFormat : public juce::AudioFormat {
public:
    FFmpegAudioFormat();

    juce::Array<int> getPossibleSampleRates() override;
    juce::Array<int> getPossibleBitDepths() override;
    bool canDoStereo() override { return true; }
    bool canDoMono() override { return true; }
    bool isCompressed() override { return true; }

    // Reads the file through the stream, which must know the file's name (a `juce::FileInputStream` or a
    // `NamedInputStream`); any other stream, or a file without an audio stream FFmpeg decodes, gives no
    // reader.
    juce::AudioFormatReader* createReaderFor(juce::InputStream* sourceStream,
                                             bool deleteStreamIfOpeningFails) override;
    // The same for a caller that chooses how the reader learns its length; the stream is the reader's, or
    // deleted when none is made.
    std::unique_ptr<juce::AudioFormatReader> CreateReaderFor(std::unique_ptr<juce::InputStream> sourceStream,
                                                             FFmpegAudioFormatReader::Length length);

    juce::AudioFormatWriter* createWriterFor(juce::OutputStream* streamToWriteTo, double sampleRateToUse,
                                             unsigned int numberOfChannels, int bitsPerSample,
                                             const juce::StringPairArray& metadataValues,
                                             int qualityOptionIndex) override;
};

} // namespace Platform

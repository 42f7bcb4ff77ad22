#pragma once
// The header of a WAV file (RIFF or RF64) read by the engine itself before JUCE's WAV reader sees the file:
// only a file whose format that reader decodes correctly is accepted, with a channel count and rate the
// converter takes, and its sample data are measured against the bytes the file really holds. A data size
// larger than the file (0xFFFFFFFF from a writer that could not go back, say) or 0 with bytes after it
// means "to the end of the file"; a RIFF size of 0 is ignored.
#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <optional>

class WavFileHeader {
public:
    // Nothing when the stream holds no WAV file that the WAV reader decodes as it is.
    static std::optional<WavFileHeader> Read(juce::InputStream& stream);

    // A stream for the WAV reader: a plain header of the checked format and the true data length, followed
    // by the file's sample data.
    std::unique_ptr<juce::InputStream> MakeCheckedStream(std::unique_ptr<juce::InputStream> file) const;

    juce::int64 GetLengthInSamples() const { return dataBytes / blockAlign; }

private:
    WavFileHeader() = default;
    bool ReadFormat(juce::InputStream& stream, juce::int64 bodyStart, uint32_t bodyLength);
    bool IsDecodable() const;

    uint16_t formatTag = 0;     // 1 integer, 3 float, 0xFFFE extensible
    uint16_t sampleFormat = 0;  // 1 or 3, also for extensible files
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t validBits = 0;
    uint32_t channelMask = 0;  // named speakers only
    juce::int64 dataStart = -1;
    juce::int64 dataBytes = 0;
};

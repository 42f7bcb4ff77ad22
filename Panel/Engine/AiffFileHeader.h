#pragma once
// The header of an AIFF or AIFF-C file read by the engine itself before JUCE's AIFF reader sees the file:
// only a file whose channel count and sample size that reader handles is accepted (a negative or odd
// sample size would make it spin for ever), and the frame count is never more than the sound data the
// file really holds.
#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <optional>

class AiffFileHeader {
public:
    // Nothing when the stream holds no AIFF file that the AIFF reader decodes as it is.
    static std::optional<AiffFileHeader> Read(juce::InputStream& stream);

    // A stream for the AIFF reader: a plain header with the checked format and frame count, followed by
    // the file's sound data.
    std::unique_ptr<juce::InputStream> MakeCheckedStream(std::unique_ptr<juce::InputStream> file) const;

    juce::int64 GetLengthInSamples() const { return frames; }

private:
    AiffFileHeader() = default;
    bool ReadCommon(juce::InputStream& stream, juce::int64 bodyStart, uint32_t bodyLength);
    bool IsDecodable() const;
    int BytesPerFrame() const { return channels * sampleSize / 8; }

    bool compressedForm = false;  // AIFF-C
    int channels = 0;
    juce::int64 declaredFrames = 0;
    int sampleSize = 0;
    uint8_t rate[10] = {};         // 80-bit extended, as stored
    uint8_t compression[4] = {'N', 'O', 'N', 'E'};
    bool floating = false;
    bool commonFound = false;
    juce::int64 dataStart = -1;
    juce::int64 frames = 0;
};

#pragma once
// Hands blocks of float samples to an integer WAV writer, turning each into the output's bit depth by the
// same power of two that the readers divide by and rounding to the nearest step. A source already at the
// output's depth (16-bit into 16-bit, or 8-bit widened) thus comes out sample for sample identical, and
// deeper sources lose only their rounding, with no change of gain. Values beyond full scale are clipped.
#include <juce_audio_formats/juce_audio_formats.h>

#include <vector>

class RoundingSampleWriter {
public:
    RoundingSampleWriter(juce::AudioFormatWriter& writer, int channels, int blockLength);

    // Writes the first `samples` samples of every channel of the block; false when the writer failed.
    bool Write(const juce::AudioBuffer<float>& block, int samples);

    // One sample at `bitsPerSample` bits, placed in the top bits of an int as JUCE's writers take it.
    static int ToWriterInteger(float sample, int bitsPerSample);

private:
    juce::AudioFormatWriter& writer;
    std::vector<std::vector<int>> converted;
    std::vector<const int*> channelPointers;
};

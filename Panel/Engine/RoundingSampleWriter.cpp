#include "Panel/Engine/RoundingSampleWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Rounds half away from zero without a library call. (This file is built without floating-point traps, so that
// the block loop's comparisons need not stay conditional and the loop runs on several samples at once.)
// The scaled sample has at most a float's 24 significant bits and at most 31 bits above the point, so adding
// one half is exact; below one half the sum cannot reach one either, the float's last bit being far above
// the double's. Truncating the sum therefore gives exactly what llround gives.
inline int RoundedStep(float sample, double fullScale) {
    // NaN counts as silence; anything else is clipped to full scale before it is scaled.
    const double clipped = sample == sample ? std::clamp(static_cast<double>(sample), -1.0, 1.0) : 0.0;
    const double scaled = clipped * fullScale;
    return static_cast<int>(std::min(scaled + std::copysign(0.5, scaled), fullScale - 1.0));
}

}  // namespace

RoundingSampleWriter::RoundingSampleWriter(juce::AudioFormatWriter& writerToUse, int channels, int blockLength)
    : writer(writerToUse),
      converted(static_cast<size_t>(channels), std::vector<int>(static_cast<size_t>(blockLength))),
      channelPointers(static_cast<size_t>(channels) + 1, nullptr) {
    for (size_t c = 0; c < converted.size(); ++c) {
        channelPointers[c] = converted[c].data();
    }
}

int RoundingSampleWriter::ToWriterInteger(float sample, int bitsPerSample) {
    const double fullScale = static_cast<double>(int64_t{1} << (bitsPerSample - 1));
    return static_cast<int>(static_cast<uint32_t>(RoundedStep(sample, fullScale)) << (32 - bitsPerSample));
}

bool RoundingSampleWriter::Write(const juce::AudioBuffer<float>& block, int samples) {
    const int bits = writer.getBitsPerSample();
    const double fullScale = static_cast<double>(int64_t{1} << (bits - 1));
    const int shift = 32 - bits;
    const int channels = static_cast<int>(converted.size());
    for (int c = 0; c < channels; ++c) {
        const float* in = block.getReadPointer(c);
        int* out = converted[static_cast<size_t>(c)].data();
        for (int i = 0; i < samples; ++i) {
            out[i] = static_cast<int>(static_cast<uint32_t>(RoundedStep(in[i], fullScale)) << shift);
        }
    }
    return writer.write(channelPointers.data(), samples);
}

#include "Panel/Engine/RoundingSampleWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

RoundingSampleWriter::RoundingSampleWriter(juce::AudioFormatWriter& writerToUse, int channels, int blockLength)
    : writer(writerToUse),
      converted(static_cast<size_t>(channels), std::vector<int>(static_cast<size_t>(blockLength))),
      channelPointers(static_cast<size_t>(channels) + 1, nullptr) {
    for (size_t c = 0; c < converted.size(); ++c) {
        channelPointers[c] = converted[c].data();
    }
}

int RoundingSampleWriter::ToWriterInteger(float sample, int bitsPerSample) {
    const int64_t fullScale = int64_t{1} << (bitsPerSample - 1);
    // NaN counts as silence; anything else is clipped to full scale before it is scaled.
    const double clipped = std::isnan(sample) ? 0.0 : std::clamp(static_cast<double>(sample), -1.0, 1.0);
    const int64_t step = std::min<int64_t>(std::llround(clipped * static_cast<double>(fullScale)), fullScale - 1);
    return static_cast<int>(static_cast<uint32_t>(step) << (32 - bitsPerSample));
}

bool RoundingSampleWriter::Write(const juce::AudioBuffer<float>& block, int samples) {
    const int bits = writer.getBitsPerSample();
    const int channels = static_cast<int>(converted.size());
    for (int c = 0; c < channels; ++c) {
        const float* in = block.getReadPointer(c);
        int* out = converted[static_cast<size_t>(c)].data();
        for (int i = 0; i < samples; ++i) {
            out[i] = ToWriterInteger(in[i], bits);
        }
    }
    return writer.write(channelPointers.data(), samples);
}

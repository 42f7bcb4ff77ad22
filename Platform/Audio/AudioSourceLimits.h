#pragma once
#include <cstdint>

namespace Platform {

// The shapes of audio the converter accepts from any reader. Anything outside is a damaged header (a
// channel count read from the wrong bytes, a rate of a few hertz or a gigahertz) rather than a real
// recording, and would only make the converter ask for absurd amounts of memory or time.
constexpr int kMostSourceChannels = 64;
constexpr double kLowestSourceRate = 1000.0;
constexpr double kHighestSourceRate = 768000.0;

inline bool IsWithinSourceLimits(int64_t channels, double sampleRate)
{
    return channels >= 1 && channels <= kMostSourceChannels && sampleRate >= kLowestSourceRate
        && sampleRate <= kHighestSourceRate;
}

} // namespace Platform

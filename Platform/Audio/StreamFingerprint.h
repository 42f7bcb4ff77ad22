#pragma once
#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>

namespace Platform {

// What a stream's bytes add up to: its size and a 64-bit hash of all of them. Two streams with the same
// fingerprint hold the same bytes (barring a hash collision, which no real pair of audio files meets), so
// whatever was learnt by decoding one holds for the other, whatever their names or dates.
struct StreamFingerprint {
    int64_t size = 0;
    uint64_t hash = 0;

    // Reads `stream` from its start to its end, leaving it at the end; nullopt when its length is unknown
    // or it gives fewer bytes than that length (a failed or cancelled read).
    static std::optional<StreamFingerprint> Of(juce::InputStream& stream);

    bool operator==(const StreamFingerprint& other) const { return size == other.size && hash == other.hash; }
};

} // namespace Platform

#pragma once
#include "Platform/Audio/StreamFingerprint.h"

#include <cstdint>
#include <optional>

namespace Platform {

// The sample counts of the files the FFmpeg reader has counted in this process, by their bytes. The
// conversion queue opens a file several times (for its length, its rate, then to convert it), and for
// codecs other than MPEG audio counting means decoding the whole file; a file whose bytes were counted
// before is not decoded for it again. Only the most recent files are kept. Thread-safe.
class DecodedLengthCache {
public:
    static std::optional<int64_t> Find(const StreamFingerprint& contents);
    static void Remember(const StreamFingerprint& contents, int64_t samples);
    // How many files are kept at most.
    static constexpr size_t kCapacity = 256;
};

} // namespace Platform

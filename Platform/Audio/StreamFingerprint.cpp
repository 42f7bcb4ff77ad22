#include "Platform/Audio/StreamFingerprint.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Platform {
namespace {

constexpr int kChunkBytes = 1 << 18;

// One step of a multiply-rotate hash over 8-byte words: fast enough to cost a few milliseconds on a file
// whose decoding takes hundreds.
uint64_t Mix(uint64_t hash, uint64_t word)
{
    hash ^= word * 0x9E3779B97F4A7C15ull;
    hash = (hash << 27) | (hash >> 37);
    return hash * 0xC2B2AE3D27D4EB4Full + 0x165667B19E3779F9ull;
}

uint64_t MixBytes(uint64_t hash, const unsigned char* bytes, size_t count)
{
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + i, 8);
        hash = Mix(hash, word);
    }
    if (i < count) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + i, count - i);
        hash = Mix(hash, word ^ (static_cast<uint64_t>(count - i) << 56));
    }
    return hash;
}

} // namespace

std::optional<StreamFingerprint> StreamFingerprint::Of(juce::InputStream& stream)
{
    const juce::int64 size = stream.getTotalLength();
    if (size < 0 || !stream.setPosition(0))
        return std::nullopt;
    StreamFingerprint fingerprint{size, 0};
    std::vector<unsigned char> chunk(kChunkBytes);
    juce::int64 done = 0;
    while (done < size) {
        const int wanted = static_cast<int>(std::min<juce::int64>(kChunkBytes, size - done));
        const int got = stream.read(chunk.data(), wanted);
        if (got != wanted)
            return std::nullopt;
        // Chunks are whole words but for the last, so the hash is that of the bytes in one run.
        fingerprint.hash = MixBytes(fingerprint.hash, chunk.data(), static_cast<size_t>(got));
        done += got;
    }
    return fingerprint;
}

} // namespace Platform

#pragma once
#include <cstdint>
#include <vector>

namespace Platform {

// One forward pass over the audio stream of a file, as the FFmpeg reader needs it. The decoder lives in a
// module of its own that is opened on first use, so the reader knows it only through this interface.
class AudioStreamDecoder {
public:
    virtual ~AudioStreamDecoder() = default;

    virtual bool IsOpen() const = 0;
    virtual int GetChannelCount() const = 0;
    virtual int GetSampleRate() const = 0;
    // The speakers of the channels as a WAV-style mask; 0 when the stream names none.
    virtual uint64_t GetChannelMask() const = 0;

    // Appends the samples of the next decoded frame to `channels` (one vector per channel, as many as
    // GetChannelCount whatever the frame holds); returns false once the stream is exhausted.
    virtual bool DecodeNextFrame(std::vector<std::vector<float>>& channels) = 0;

    // The number of samples a full pass delivers. Consumes this pass.
    virtual int64_t CountSamples() = 0;
};

} // namespace Platform

#pragma once
#include <cstdint>
#include <vector>

namespace Platform {

// The bytes of the file a decoder reads. The program's own stream stands behind it, so that a read the
// system refuses, a file cut short and an abort end the decoder's reads as they end every other reader's.
// Only plain types cross it: the decoder module must not depend on the program's stream classes.
class AudioStreamSource {
public:
    virtual ~AudioStreamSource() = default;

    // Up to `bytes` bytes into `buffer`; 0 at the end of the file or once the source can give no more.
    virtual int Read(void* buffer, int bytes) = 0;
    // Moves to `position` from the start of the file; false when the source cannot.
    virtual bool SeekTo(int64_t position) = 0;
    virtual int64_t GetPosition() = 0;
    // The file's size in bytes, or -1 when unknown.
    virtual int64_t GetSize() = 0;
};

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
    // Whether CountSamples has to decode the whole stream (rather than walk its packets), so that a count
    // is worth keeping for the next open of the same file.
    virtual bool CountsByDecoding() const = 0;
    // The number of samples the container announces, read from its header without touching the stream:
    // an estimate, which may be wrong either way; 0 when the container announces none.
    virtual int64_t EstimateSamples() const = 0;
};

} // namespace Platform

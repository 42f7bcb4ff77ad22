#pragma once
extern "C" {
#include <libavutil/channel_layout.h>
}

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct SwrContext;
struct AVPacket;
struct AVFrame;

namespace Platform {

// One forward pass over the audio stream of a file through libavformat and libavcodec, delivering
// planar float samples with the encoder delay and padding already removed (the skip information
// that libavformat attaches to the packets is applied by the decoder). Rewinding means opening a
// new pass, which keeps every pass sample-exact; nothing of the file is held beyond one frame.
class FFmpegDecoder {
public:
    // Opens the best audio stream of `utf8Path`, whatever its container, when its channel count and
    // rate are within the converter's limits; `IsOpen` says whether that worked.
    explicit FFmpegDecoder(const std::string& utf8Path);
    ~FFmpegDecoder();
    FFmpegDecoder(const FFmpegDecoder&) = delete;
    FFmpegDecoder& operator=(const FFmpegDecoder&) = delete;

    bool IsOpen() const { return codec != nullptr && resampler != nullptr; }
    int GetChannelCount() const;
    int GetSampleRate() const;
    // The speakers of the channels as a WAV-style mask; 0 when the stream names none.
    uint64_t GetChannelMask() const;

    // Appends the samples of the next decoded frame to `channels` (one vector per channel, as many as
    // GetChannelCount whatever the frame holds); returns false once the stream is exhausted.
    bool DecodeNextFrame(std::vector<std::vector<float>>& channels);

    // The number of samples a full pass delivers. Streams whose packets each hold a known number
    // of samples are counted by walking the packets without decoding them; the others by decoding.
    // Consumes this pass.
    int64_t CountSamples();

private:
    bool Open(const std::string& utf8Path);
    bool OpenCodec();
    bool OpenResampler();
    bool PrepareResamplerFor(const AVChannelLayout& inputLayout, int inputFormat);
    bool ReadAudioPacket();
    bool ReceiveFrame(std::vector<std::vector<float>>& channels);
    void AppendFrame(std::vector<std::vector<float>>& channels);
    bool HasFixedFrameSize() const;
    int64_t CountSamplesByPackets();
    int64_t CountSamplesByDecoding();

    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* resampler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    AVChannelLayout outputLayout{};
    AVChannelLayout resamplerInputLayout{};
    int resamplerInputFormat = -1;
    int sampleRate = 0;
    int streamIndex = -1;
    bool flushing = false;
    bool finished = false;
};

} // namespace Platform

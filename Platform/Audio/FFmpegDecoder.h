#pragma once
#include "Platform/Audio/AudioStreamDecoder.h"

extern "C" {
#include <libavutil/channel_layout.h>
}

#include <string>

struct AVFormatContext;
struct AVIOContext;
struct AVCodecContext;
struct SwrContext;
struct AVPacket;
struct AVFrame;

namespace Platform {

// One forward pass over the audio stream of a file through libavformat and libavcodec, reading the
// file through the given source rather than by name, delivering
// planar float samples with the encoder delay and padding already removed (the skip information
// that libavformat attaches to the packets is applied by the decoder). Rewinding means opening a
// new pass, which keeps every pass sample-exact; nothing of the file is held beyond one frame.
// Built into the FFmpeg decoder module only (see FFmpegDecoderModule), so that nothing else links FFmpeg.
class FFmpegDecoder final : public AudioStreamDecoder {
public:
    // Opens the best audio stream `source` holds, whatever its container, when its channel count and
    // rate are within the converter's limits; `IsOpen` says whether that worked. `utf8Name` is the
    // file's name, a hint to the container's kind. `source` must outlive the decoder.
    FFmpegDecoder(AudioStreamSource& source, const std::string& utf8Name);
    ~FFmpegDecoder() override;
    FFmpegDecoder(const FFmpegDecoder&) = delete;
    FFmpegDecoder& operator=(const FFmpegDecoder&) = delete;

    bool IsOpen() const override { return codec != nullptr && resampler != nullptr; }
    int GetChannelCount() const override;
    int GetSampleRate() const override;
    uint64_t GetChannelMask() const override;
    bool DecodeNextFrame(std::vector<std::vector<float>>& channels) override;

    // Streams whose packets each hold a known number of samples are counted by walking the packets
    // without decoding them; the others by decoding, without converting the decoded frames.
    int64_t CountSamples() override;
    bool CountsByDecoding() const override;
    int64_t EstimateSamples() const override;

private:
    bool Open(AudioStreamSource& source, const std::string& utf8Name);
    bool OpenCodec();
    bool OpenResampler();
    bool PrepareResamplerFor(const AVChannelLayout& inputLayout, int inputFormat);
    bool ReadAudioPacket();
    bool ReceiveNextFrame();
    bool ReceiveFrame();
    // Whether the frame just received has samples the conversion to the stream's layout can take.
    bool IsAppendable();
    void AppendFrame(std::vector<std::vector<float>>& channels);
    bool HasFixedFrameSize() const;
    int64_t CountSamplesByPackets();
    int64_t CountSamplesByDecoding();

    AVIOContext* io = nullptr;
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

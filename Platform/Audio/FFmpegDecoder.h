#pragma once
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
    // Opens the first audio stream of `utf8Path` when its container is one of `acceptedContainers`
    // (libavformat demuxer names); `IsOpen` says whether that worked.
    FFmpegDecoder(const std::string& utf8Path, const std::vector<std::string>& acceptedContainers);
    ~FFmpegDecoder();
    FFmpegDecoder(const FFmpegDecoder&) = delete;
    FFmpegDecoder& operator=(const FFmpegDecoder&) = delete;

    bool IsOpen() const { return codec != nullptr && resampler != nullptr; }
    int GetChannelCount() const;
    int GetSampleRate() const;

    // Appends the samples of the next decoded frame to `channels` (one vector per channel);
    // returns false once the stream is exhausted.
    bool DecodeNextFrame(std::vector<std::vector<float>>& channels);

    // The number of samples a full pass delivers. Streams whose packets each hold a known number
    // of samples are counted by walking the packets without decoding them; the others by decoding.
    // Consumes this pass.
    int64_t CountSamples();

private:
    bool Open(const std::string& utf8Path, const std::vector<std::string>& acceptedContainers);
    bool OpenCodec();
    bool OpenResampler();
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
    int streamIndex = -1;
    bool flushing = false;
    bool finished = false;
};

} // namespace Platform

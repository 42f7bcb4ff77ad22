#include "Platform/Audio/FFmpegDecoder.h"

#include <algorithm>

#include "Platform/Audio/AudioSourceLimits.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/intreadwrite.h>
#include <libswresample/swresample.h>
}

namespace Platform {
namespace {

// The skip and discard counts that libavformat attaches to a packet (gapless playback).
void ReadSkipSamples(const AVPacket* packet, int64_t& skip, int64_t& discard)
{
    size_t size = 0;
    const uint8_t* data = av_packet_get_side_data(packet, AV_PKT_DATA_SKIP_SAMPLES, &size);
    skip = discard = 0;
    if (data != nullptr && size >= 8) {
        skip = AV_RL32(data);
        discard = AV_RL32(data + 4);
    }
}

// A copy of `layout` with a definite order: the default layout of its channel count when it has none.
bool LayoutOf(const AVChannelLayout& layout, AVChannelLayout& copy)
{
    if (layout.order == AV_CHANNEL_ORDER_UNSPEC) {
        av_channel_layout_default(&copy, layout.nb_channels);
        return copy.nb_channels > 0;
    }
    return av_channel_layout_copy(&copy, &layout) >= 0 && copy.nb_channels > 0;
}

// The size of the buffer FFmpeg reads the source into, the one it gives files it opens by name.
constexpr int ioBufferSize = 32768;

int ReadSource(void* opaque, uint8_t* buffer, int size)
{
    const int count = static_cast<AudioStreamSource*>(opaque)->Read(buffer, size);
    return count > 0 ? count : AVERROR_EOF;
}

int64_t SeekSource(void* opaque, int64_t offset, int whence)
{
    auto* source = static_cast<AudioStreamSource*>(opaque);
    int64_t position = offset;
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
        return source->GetSize();
    case SEEK_SET:
        break;
    case SEEK_CUR:
        position += source->GetPosition();
        break;
    case SEEK_END: {
        const int64_t size = source->GetSize();
        if (size < 0)
            return AVERROR(ENOSYS);
        position += size;
        break;
    }
    default:
        return AVERROR(EINVAL);
    }
    return position >= 0 && source->SeekTo(position) ? position : AVERROR(EIO);
}

} // namespace

FFmpegDecoder::FFmpegDecoder(AudioStreamSource& source, const std::string& utf8Name)
{
    packet = av_packet_alloc();
    frame = av_frame_alloc();
    if (packet == nullptr || frame == nullptr || !Open(source, utf8Name) || !OpenCodec() || !OpenResampler()) {
        avcodec_free_context(&codec);
        swr_free(&resampler);
    }
}

FFmpegDecoder::~FFmpegDecoder()
{
    swr_free(&resampler);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    // FFmpeg leaves a context it was given to the caller, and it may have replaced the buffer.
    if (io != nullptr)
        av_freep(&io->buffer);
    avio_context_free(&io);
    av_channel_layout_uninit(&outputLayout);
    av_channel_layout_uninit(&resamplerInputLayout);
    av_frame_free(&frame);
    av_packet_free(&packet);
}

int FFmpegDecoder::GetChannelCount() const
{
    return IsOpen() ? outputLayout.nb_channels : 0;
}

int FFmpegDecoder::GetSampleRate() const
{
    return IsOpen() ? sampleRate : 0;
}

uint64_t FFmpegDecoder::GetChannelMask() const
{
    return IsOpen() && outputLayout.order == AV_CHANNEL_ORDER_NATIVE ? outputLayout.u.mask : 0;
}

bool FFmpegDecoder::Open(AudioStreamSource& source, const std::string& utf8Name)
{
    auto* buffer = static_cast<unsigned char*>(av_malloc(ioBufferSize));
    if (buffer == nullptr)
        return false;
    io = avio_alloc_context(buffer, ioBufferSize, 0, &source, ReadSource, nullptr, SeekSource);
    if (io == nullptr) {
        av_free(buffer);
        return false;
    }
    format = avformat_alloc_context();
    if (format == nullptr)
        return false;
    format->pb = io;
    // On failure FFmpeg frees the format context, but not the reading context it was given.
    if (avformat_open_input(&format, utf8Name.c_str(), nullptr, nullptr) < 0)
        return false;
    if (avformat_find_stream_info(format, nullptr) < 0)
        return false;
    streamIndex = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (streamIndex < 0)
        return false;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        if (static_cast<int>(i) != streamIndex)
            format->streams[i]->discard = AVDISCARD_ALL;
    }
    return true;
}

bool FFmpegDecoder::OpenCodec()
{
    const AVStream* stream = format->streams[streamIndex];
    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    if (decoder == nullptr)
        return false;
    codec = avcodec_alloc_context3(decoder);
    if (codec == nullptr || avcodec_parameters_to_context(codec, stream->codecpar) < 0)
        return false;
    codec->pkt_timebase = stream->time_base;
    codec->thread_count = 1;
    if (avcodec_open2(codec, decoder, nullptr) < 0)
        return false;
    if (!IsWithinSourceLimits(codec->ch_layout.nb_channels, codec->sample_rate))
        return false;
    sampleRate = codec->sample_rate;
    return LayoutOf(codec->ch_layout, outputLayout);
}

bool FFmpegDecoder::OpenResampler()
{
    return PrepareResamplerFor(codec->ch_layout, codec->sample_fmt);
}

bool FFmpegDecoder::PrepareResamplerFor(const AVChannelLayout& inputLayout, int inputFormat)
{
    AVChannelLayout layout{};
    if (!LayoutOf(inputLayout, layout))
        return false;
    if (resampler != nullptr && inputFormat == resamplerInputFormat
        && av_channel_layout_compare(&layout, &resamplerInputLayout) == 0) {
        av_channel_layout_uninit(&layout);
        return true;
    }
    // The output keeps the layout and rate the stream opened with; only the sample format changes (to
    // planar float), and frames of another channel layout are remixed to it. Input and output rates are
    // the same, so every input sample gives exactly one output sample.
    swr_free(&resampler);
    av_channel_layout_uninit(&resamplerInputLayout);
    resamplerInputLayout = layout;
    resamplerInputFormat = inputFormat;
    const int result = swr_alloc_set_opts2(&resampler, &outputLayout, AV_SAMPLE_FMT_FLTP, sampleRate, &layout,
                                           static_cast<AVSampleFormat>(inputFormat), sampleRate, 0, nullptr);
    if (result < 0 || swr_init(resampler) < 0) {
        swr_free(&resampler);
        return false;
    }
    return true;
}

bool FFmpegDecoder::ReadAudioPacket()
{
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == streamIndex)
            return true;
        av_packet_unref(packet);
    }
    return false;
}

bool FFmpegDecoder::DecodeNextFrame(std::vector<std::vector<float>>& channels)
{
    if (!ReceiveNextFrame())
        return false;
    AppendFrame(channels);
    av_frame_unref(frame);
    return true;
}

bool FFmpegDecoder::ReceiveNextFrame()
{
    if (!IsOpen())
        return false;
    while (!finished) {
        if (ReceiveFrame())
            return true;
        if (finished || flushing) {
            finished = true;
            break;
        }
        if (ReadAudioPacket()) {
            // A damaged packet is dropped and decoding goes on with the next one.
            avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
        } else {
            avcodec_send_packet(codec, nullptr);
            flushing = true;
        }
    }
    return false;
}

bool FFmpegDecoder::ReceiveFrame()
{
    const int result = avcodec_receive_frame(codec, frame);
    if (result == 0)
        return true;
    if (result != AVERROR(EAGAIN))
        finished = true;
    return false;
}

void FFmpegDecoder::AppendFrame(std::vector<std::vector<float>>& channels)
{
    // A frame whose channel layout differs from the stream's first (an MP3 switching between stereo
    // and mono, say) is remixed to the first; one whose rate differs is taken at the first rate. The
    // caller's channels are never resized to anything but the count the stream opened with.
    if (!IsAppendable())
        return;
    const int count = frame->nb_samples;
    const int channelCount = GetChannelCount();
    channels.resize(static_cast<size_t>(channelCount));
    std::vector<uint8_t*> planes(static_cast<size_t>(channelCount));
    for (int c = 0; c < channelCount; ++c) {
        auto& samples = channels[static_cast<size_t>(c)];
        const size_t oldSize = samples.size();
        samples.resize(oldSize + static_cast<size_t>(count));
        planes[static_cast<size_t>(c)] = reinterpret_cast<uint8_t*>(samples.data() + oldSize);
    }
    int converted = swr_convert(resampler, planes.data(), count, const_cast<const uint8_t**>(frame->extended_data),
                                count);
    if (converted != count) {
        for (auto& samples : channels)
            samples.resize(samples.size() - static_cast<size_t>(count - std::max(converted, 0)));
    }
}

bool FFmpegDecoder::IsAppendable()
{
    return frame->nb_samples > 0 && PrepareResamplerFor(frame->ch_layout, frame->format);
}

bool FFmpegDecoder::HasFixedFrameSize() const
{
    // MPEG audio: every packet is one frame of a size fixed by the header, and the decoder
    // returns each frame at once.
    switch (codec->codec_id) {
    case AV_CODEC_ID_MP1:
    case AV_CODEC_ID_MP2:
    case AV_CODEC_ID_MP3:
        return true;
    default:
        return false;
    }
}

int64_t FFmpegDecoder::CountSamples()
{
    if (!IsOpen())
        return 0;
    return CountsByDecoding() ? CountSamplesByDecoding() : CountSamplesByPackets();
}

bool FFmpegDecoder::CountsByDecoding() const
{
    return IsOpen() && !HasFixedFrameSize();
}

int64_t FFmpegDecoder::EstimateSamples() const
{
    if (!IsOpen())
        return 0;
    const AVStream* stream = format->streams[streamIndex];
    int64_t samples = 0;
    if (stream->duration > 0)
        samples = av_rescale_q(stream->duration, stream->time_base, AVRational{1, sampleRate});
    else if (format->duration > 0)
        samples = av_rescale_q(format->duration, AVRational{1, AV_TIME_BASE}, AVRational{1, sampleRate});
    return std::max<int64_t>(samples, 0);
}

int64_t FFmpegDecoder::CountSamplesByPackets()
{
    const AVCodecParameters* parameters = format->streams[streamIndex]->codecpar;
    int64_t total = 0;
    int64_t pendingSkip = 0;
    while (ReadAudioPacket()) {
        int64_t samples = av_get_audio_frame_duration2(const_cast<AVCodecParameters*>(parameters), packet->size);
        if (samples <= 0)
            samples = parameters->frame_size;
        int64_t skip = 0;
        int64_t discard = 0;
        ReadSkipSamples(packet, skip, discard);
        av_packet_unref(packet);
        // The same order as the decoder: the skip at the start first, then the end padding of
        // a frame that survives it.
        pendingSkip += skip;
        if (samples <= pendingSkip) {
            pendingSkip -= samples;
            continue;
        }
        samples -= pendingSkip;
        pendingSkip = 0;
        if (discard > 0 && discard <= samples)
            samples -= discard;
        total += samples;
    }
    finished = true;
    return total;
}

int64_t FFmpegDecoder::CountSamplesByDecoding()
{
    // The frames a full pass delivers, counted without converting them: a frame that AppendFrame would
    // take contributes all of its samples, because the conversion keeps the rate (one sample out for
    // each one in). Converting only to throw the samples away cost about a fifth of a Windows Media
    // file's whole conversion.
    int64_t total = 0;
    while (ReceiveNextFrame()) {
        if (IsAppendable())
            total += frame->nb_samples;
        av_frame_unref(frame);
    }
    return total;
}

} // namespace Platform

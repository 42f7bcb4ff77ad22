// The one function the FFmpeg decoder module exports; FFmpegDecoderModule finds it by name.
#include "Platform/Audio/FFmpegDecoder.h"

extern "C" {
#include <libavutil/log.h>
}

#include <mutex>

extern "C" __attribute__((visibility("default"))) Platform::AudioStreamDecoder*
TessalyOpenAudioStreamDecoder(Platform::AudioStreamSource* source, const char* utf8Name)
{
    // Probing files that are not ours makes FFmpeg complain on stderr; failures are reported as
    // "no reader" instead.
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
    return new Platform::FFmpegDecoder(*source, utf8Name);
}

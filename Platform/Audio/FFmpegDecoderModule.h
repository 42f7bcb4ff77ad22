#pragma once
#include "Platform/Audio/AudioStreamDecoder.h"

#include <memory>
#include <string>

namespace Platform {

// The FFmpeg decoder and the FFmpeg libraries behind it, opened the first time a file needs them: an
// audio converter that loads FFmpeg at start pays for all of its codec libraries (video ones too) in
// every process, even one that converts only WAV and FLAC. The module is looked for next to the
// program first (an installed program, or one run from the build's program folder), then where the
// build put it (test and benchmark programs in other folders).
class FFmpegDecoderModule {
public:
    // A new pass over the audio stream `source` holds from its current position (check IsOpen); nullptr
    // only when the module cannot be opened. `utf8Name` is the file's name, which helps tell its container.
    // `source` must outlive the decoder. Thread-safe; once opened, the module stays loaded for the rest of
    // the process.
    static std::unique_ptr<AudioStreamDecoder> OpenDecoder(AudioStreamSource& source, const std::string& utf8Name);
};

} // namespace Platform

#pragma once
// Tells a FLAC file cut short from one whose last frame is damaged, once libFLAC has found no more frames. A cut
// file ends inside its last frame: nothing follows the last whole frame but the start of a frame, its header
// intact, that the end of the file cut off. Damage leaves a frame whose header or whose checksum fails, bytes
// that start no frame where the sync was lost, or a frame that libFLAC read through to its end, with bytes left
// after it, before it lost the sync. The first ends early and converts; the second fails the read.
#include <juce_core/juce_core.h>

#include <FLAC/stream_decoder.h>

#include <cstddef>
#include <cstdint>
#include <optional>

class FlacStreamEnd {
public:
    // The decoder stands right after a whole frame (or the metadata): what follows is the stream's end so far.
    void Reached(const FLAC__StreamDecoder* decoder);
    void ErrorReported(const FLAC__StreamDecoder* decoder, FLAC__StreamDecoderErrorStatus status);
    // Whether the stream, whose frames libFLAC found to end, is a file cut short rather than a damaged one. The
    // stream's position is kept.
    bool IsCutShort(juce::InputStream& stream) const;

    // Whether `bytes` are a frame header whose checksum holds, or the start of one that they end inside.
    static bool CouldStartAFrame(const uint8_t* bytes, size_t count);

private:
    juce::int64 lastFrameEnd = 0;
    // libFLAC's first report after that frame, and where the decoder stood then (when it can tell): a later one
    // may only come from its search through the rest.
    std::optional<FLAC__StreamDecoderErrorStatus> firstError;
    std::optional<juce::int64> firstErrorAt;
};

#pragma once
// The number of samples a FLAC file really decodes. The count in its header is trusted only when the frames
// just before the end it promises decode up to that end, which costs the header, a seek and a few frames; a file
// cut short (a failed download, say) is counted by decoding it to its real end, so that nothing is padded with
// silence to the promised length. Frames that end early at damage (FlacStreamEnd) keep the promised count: the
// sound there is lost, and the reader fails the read of it rather than end the file before it.
#include <juce_core/juce_core.h>

#include <optional>

class FlacStreamLength {
public:
    // Nothing when the stream declares no length (the reader then counts by decoding itself) or is no
    // FLAC stream.
    static std::optional<juce::int64> Measure(juce::InputStream& stream);
};

#pragma once
// The number of samples a FLAC file really decodes. The count in its header is trusted only when the last
// sample it promises can be reached; a file cut short (a failed download, say) is counted by decoding it to
// its real end, so that nothing is padded with silence to the promised length.
#include <juce_core/juce_core.h>

#include <optional>

class FlacStreamLength {
public:
    // Nothing when the stream declares no length (the reader then counts by decoding itself) or is no
    // FLAC stream.
    static std::optional<juce::int64> Measure(juce::InputStream& stream);
};

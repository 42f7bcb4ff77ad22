#pragma once
#include <juce_core/juce_core.h>

namespace Platform {

// A stream of a file's bytes that is not read through the file's name, but still knows that name: a format
// that recognises files partly by their extension (FFmpeg's) takes its hint from it.
class NamedInputStream : public juce::InputStream {
public:
    virtual juce::File GetFile() const = 0;
};

} // namespace Platform

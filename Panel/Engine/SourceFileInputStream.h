#pragma once
// The stream every source file is read through. A plain file stream answers a failed read with 0 bytes and
// still claims more to come, so a decoder that asks again spins for ever; this one ends for good at a read
// the system refuses (a pulled USB stick, a dropped share) and at a cancel request, and says so in the
// source's SourceReadState, as it does when the file has become shorter than it was when opened. It stays a
// FileInputStream, since the FFmpeg format accepts nothing else.
#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

#include "Panel/Engine/SourceReadState.h"

class SourceFileInputStream : public juce::FileInputStream {
public:
    using Factory =
        std::function<std::unique_ptr<SourceFileInputStream>(const juce::File&, std::shared_ptr<SourceReadState>)>;

    // The opened stream, or null.
    static std::unique_ptr<SourceFileInputStream> Open(const juce::File& file, std::shared_ptr<SourceReadState> state);
    // Makes Open give what `factory` makes (tests put doubles of a failing medium here); an empty factory
    // gives real streams again.
    static void SetFactory(Factory factory);

    SourceFileInputStream(const juce::File& file, std::shared_ptr<SourceReadState> state);

    int read(void* buffer, int bytesToRead) override;
    bool isExhausted() override;

protected:
    // Reads from the file until `bytes` or its end: the byte count, or -1 when the system reported an error.
    virtual int ReadFromFile(void* buffer, int bytes);

private:
    bool HasStopped() const;

    const std::shared_ptr<SourceReadState> state;
    const juce::int64 lengthWhenOpened;
};

#pragma once
// The stream every source file is read through: a position of its own in the one file its SourceReadState
// opened when the run began, so that the probes, the length measurement and every decoder read that file and
// never its name again. A plain file stream answers a failed read with 0 bytes and still claims more to
// come, so a decoder that asks again spins for ever; this one ends for good at a read the system refuses (a
// pulled USB stick, a dropped share), at a read that finds the file changed since it was opened (cut, grown,
// written over) and at a cancel request, and says so in the source's SourceReadState.
#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

#include "Panel/Engine/SourceReadState.h"
#include "Platform/Audio/NamedInputStream.h"

class SourceFileInputStream : public Platform::NamedInputStream {
public:
    using Factory =
        std::function<std::unique_ptr<SourceFileInputStream>(const juce::File&, std::shared_ptr<SourceReadState>)>;

    // A stream of the file `state` opened, known by the name `file`; null when a factory gives none.
    static std::unique_ptr<SourceFileInputStream> Open(const juce::File& file, std::shared_ptr<SourceReadState> state);
    // Makes Open give what `factory` makes (tests put doubles of a failing medium here); an empty factory
    // gives real streams again.
    static void SetFactory(Factory factory);

    SourceFileInputStream(const juce::File& file, std::shared_ptr<SourceReadState> state);

    juce::File GetFile() const override { return file; }
    juce::int64 getTotalLength() override;
    bool isExhausted() override;
    int read(void* buffer, int bytesToRead) override;
    juce::int64 getPosition() override { return position; }
    bool setPosition(juce::int64 newPosition) override;

protected:
    // Reads from the file until `bytes` or its end: the byte count, or -1 when the system reported an error.
    virtual int ReadFromFile(void* buffer, int bytes);

private:
    bool HasStopped() const;

    const juce::File file;
    const std::shared_ptr<SourceReadState> state;
    juce::int64 position = 0;
};

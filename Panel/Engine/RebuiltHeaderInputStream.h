#pragma once
// A stream that shows a reader a header of our own followed by one stretch of another stream: the sample
// data of a file whose own header was checked and written anew, so that nothing a damaged header says
// reaches the reader unchecked and the reader cannot run past the data that the file really holds.
#include <juce_core/juce_core.h>

#include <memory>

class RebuiltHeaderInputStream : public juce::InputStream {
public:
    RebuiltHeaderInputStream(juce::MemoryBlock header, std::unique_ptr<juce::InputStream> file, juce::int64 dataStart,
                             juce::int64 dataBytes);

    juce::int64 getTotalLength() override;
    bool isExhausted() override;
    int read(void* destBuffer, int maxBytesToRead) override;
    juce::int64 getPosition() override { return position; }
    bool setPosition(juce::int64 newPosition) override;

private:
    const juce::MemoryBlock header;
    std::unique_ptr<juce::InputStream> file;
    const juce::int64 dataStart;
    const juce::int64 dataBytes;
    juce::int64 position = 0;
};

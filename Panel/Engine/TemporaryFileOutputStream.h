#pragma once
// The JUCE output stream through which a WAV writer fills a TemporaryOutputFile: buffered, seekable for the
// header, and, unlike a stream that closes in its destructor, leaving every failure visible on the file
// (including those of the last flush, which happens when the writer is deleted).
#include <juce_core/juce_core.h>

#include <memory>

#include "Panel/Engine/TemporaryOutputFile.h"

namespace Orvo {

class TemporaryFileOutputStream : public juce::OutputStream {
public:
    TemporaryFileOutputStream(TemporaryOutputFile& target, size_t bufferSize);
    ~TemporaryFileOutputStream() override;

    void flush() override;
    bool setPosition(juce::int64 newPosition) override;
    juce::int64 getPosition() override { return position; }
    bool write(const void* data, size_t numBytes) override;

private:
    bool FlushBuffer();

    TemporaryOutputFile& target;
    const size_t bufferSize;
    std::unique_ptr<char[]> buffer;  // left unset: only what is written into it is ever read
    size_t used = 0;
    juce::int64 position = 0;
};

}  // namespace Orvo

/*
 * Shows a header held in memory followed by `dataBytes` bytes of another stream from `dataStart`,
 * as one stream whose positions run from zero to header size plus `dataBytes`. A read fills from
 * the header first, then moves the file to the matching offset and reads from there. setPosition
 * only moves `position`; the file is positioned again at each read.
 */
#include "Panel/Engine/RebuiltHeaderInputStream.h"

#include <algorithm>
#include <cstring>

RebuiltHeaderInputStream::RebuiltHeaderInputStream(juce::MemoryBlock headerToShow,
                                                   std::unique_ptr<juce::InputStream> fileToRead,
                                                   juce::int64 fileDataStart, juce::int64 fileDataBytes)
    : header(std::move(headerToShow)), file(std::move(fileToRead)), dataStart(fileDataStart),
      dataBytes(fileDataBytes) {}

juce::int64 RebuiltHeaderInputStream::getTotalLength() {
    return static_cast<juce::int64>(header.getSize()) + dataBytes;
}

bool RebuiltHeaderInputStream::isExhausted() {
    return position >= getTotalLength();
}

bool RebuiltHeaderInputStream::setPosition(juce::int64 newPosition) {
    // A seek past either end lands on it, so it never fails.
    position = std::clamp<juce::int64>(newPosition, 0, getTotalLength());
    return true;
}

int RebuiltHeaderInputStream::read(void* destBuffer, int maxBytesToRead) {
    auto* out = static_cast<char*>(destBuffer);
    const auto headerSize = static_cast<juce::int64>(header.getSize());
    int done = 0;
    if (position < headerSize && maxBytesToRead > 0) {
        const int count = static_cast<int>(std::min<juce::int64>(headerSize - position, maxBytesToRead));
        std::memcpy(out, static_cast<const char*>(header.getData()) + position, static_cast<size_t>(count));
        done += count;
        position += count;
    }
    // Capped at the total length, so no read runs past the data. With a 44-byte header, 1000 data
    // bytes, position 1040 and 100 asked, only 4 are read.
    const juce::int64 wanted = std::min<juce::int64>(maxBytesToRead - done, getTotalLength() - position);
    if (wanted > 0 && file->setPosition(dataStart + position - headerSize)) {
        const int count = file->read(out + done, static_cast<int>(wanted));
        // A file read that gives nothing or fails leaves the position unchanged and returns only
        // the header bytes copied.
        if (count > 0) {
            done += count;
            position += count;
        }
    }
    return done;
}

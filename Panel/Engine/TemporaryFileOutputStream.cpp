/*
 * Collects writes in a memory buffer and hands them to the TemporaryOutputFile in large pieces,
 * flushing before any seek. The file keeps each failure, so one that this stream cannot return,
 * such as that of the destructor's flush, stays visible through HasFailed.
 */
#include "Panel/Engine/TemporaryFileOutputStream.h"

#include <cstring>

namespace Orvo {

TemporaryFileOutputStream::TemporaryFileOutputStream(TemporaryOutputFile& targetFile, size_t size)
    : target(targetFile), bufferSize(size), buffer(std::make_unique_for_overwrite<char[]>(size)) {}

TemporaryFileOutputStream::~TemporaryFileOutputStream() {
    FlushBuffer();
}

bool TemporaryFileOutputStream::FlushBuffer() {
    const bool written = used == 0 || target.Write(buffer.get(), used);
    // The buffer is emptied even when the write fails, so bytes that failed are never written
    // again.
    used = 0;
    return written;
}

void TemporaryFileOutputStream::flush() {
    FlushBuffer();
}

bool TemporaryFileOutputStream::setPosition(juce::int64 newPosition) {
    if (newPosition == position) {
        // A seek to the current position touches nothing but still reports any earlier failure.
        return !target.HasFailed();
    }
    if (!FlushBuffer() || !target.SetPosition(newPosition)) {
        return false;
    }
    position = newPosition;
    return true;
}

bool TemporaryFileOutputStream::write(const void* data, size_t numBytes) {
    if (target.HasFailed()) {
        return false;
    }
    if (used + numBytes > bufferSize && !FlushBuffer()) {
        return false;
    }
    // After the flush above, a block at least as large as the buffer goes straight to the file,
    // which keeps the bytes in order.
    if (numBytes >= bufferSize) {
        if (!target.Write(data, numBytes)) {
            return false;
        }
    } else {
        std::memcpy(buffer.get() + used, data, numBytes);
        used += numBytes;
    }
    position += static_cast<juce::int64>(numBytes);
    return true;
}

}  // namespace Orvo

#include "Panel/Engine/TemporaryFileOutputStream.h"

#include <cstring>

namespace Orvo {

TemporaryFileOutputStream::TemporaryFileOutputStream(TemporaryOutputFile& targetFile, size_t bufferSize)
    : target(targetFile), buffer(bufferSize) {}

TemporaryFileOutputStream::~TemporaryFileOutputStream() {
    FlushBuffer();
}

bool TemporaryFileOutputStream::FlushBuffer() {
    const bool written = used == 0 || target.Write(buffer.data(), used);
    used = 0;
    return written;
}

void TemporaryFileOutputStream::flush() {
    FlushBuffer();
}

bool TemporaryFileOutputStream::setPosition(juce::int64 newPosition) {
    if (newPosition == position) {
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
    if (used + numBytes > buffer.size() && !FlushBuffer()) {
        return false;
    }
    if (numBytes >= buffer.size()) {
        if (!target.Write(data, numBytes)) {
            return false;
        }
    } else {
        std::memcpy(buffer.data() + used, data, numBytes);
        used += numBytes;
    }
    position += static_cast<juce::int64>(numBytes);
    return true;
}

}  // namespace Orvo

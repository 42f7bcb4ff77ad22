#include "Panel/Engine/SourceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

// Reads of every size cover whole blocks of this size: the buffered decoder reads, FFmpeg's reads and the
// length measurement's alike.
constexpr juce::int64 kBlockBytes = 4096;
// The part of each block that is compared: other sound written over a file differs all through, and a
// sixteenth of the bytes costs a sixteenth of the time of hashing every byte read (a WAV file is read many
// times faster than it is converted, so that time shows).
constexpr size_t kComparedBytes = 256;

int64_t ModifiedNanoseconds(const struct stat& status) {
    return static_cast<int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
}

// Never 0, which marks a block not read yet.
uint64_t HashOf(const unsigned char* bytes, size_t count) {
    uint64_t hash = 0x243F6A8885A308D3ull;
    for (size_t i = 0; i + 8 <= count; i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + i, 8);
        hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
        hash ^= hash >> 29;
    }
    return hash | 1;
}

// The open did not block on whatever took the name since it was checked (a pipe waits for a writer); once the
// file is known to be regular, its reads must wait for their bytes: a file system that honours O_NONBLOCK
// (some FUSE ones) would otherwise answer EAGAIN, which is no failure of the medium.
bool ReadsBlocking(int descriptor) {
    const int flags = fcntl(descriptor, F_GETFL);
    return flags != -1 && fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

}  // namespace

bool SourceFile::IsRegularFile(const juce::File& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(file.getFullPathName().toStdString()), error);
}

std::shared_ptr<SourceFile> SourceFile::Open(const juce::File& file) {
    // A pipe would hold the open until something writes to it.
    if (!IsRegularFile(file)) {
        return nullptr;
    }
    const std::string path = file.getFullPathName().toStdString();
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        return nullptr;
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || !ReadsBlocking(descriptor)) {
        close(descriptor);
        return nullptr;
    }
    return std::shared_ptr<SourceFile>(new SourceFile(file, descriptor, status.st_size, ModifiedNanoseconds(status)));
}

SourceFile::SourceFile(const juce::File& name, int fd, juce::int64 bytes, int64_t modified)
    : file(name), descriptor(fd), size(bytes), modifiedNanoseconds(modified),
      blockHashes(static_cast<size_t>(bytes / kBlockBytes)) {}

SourceFile::~SourceFile() {
    close(descriptor);
}

int SourceFile::ReadAt(juce::int64 position, void* buffer, int bytes) const {
    auto* out = static_cast<char*>(buffer);
    int done = 0;
    while (done < bytes) {
        const ssize_t count = pread(descriptor, out + done, static_cast<size_t>(bytes - done), position + done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return -1;
        }
        if (count == 0) {
            break;
        }
        done += static_cast<int>(count);
    }
    return done;
}

bool SourceFile::IsAsOpened(juce::int64 position, const void* data, int count, int asked) {
    if (changed) {
        return false;
    }
    const juce::int64 end = position + count;
    // Short only at the end the file had; nothing past that end (a read there finds nothing, as it did).
    const bool endsWhereTheFileEnded = count == asked || end >= size;
    if (!endsWhereTheFileEnded || (count > 0 && end > size)) {
        return Report(false);
    }
    return IsUnchanged() && Report(MatchesEarlierReads(position, data, count));
}

bool SourceFile::IsUnchanged() {
    struct stat status {};
    return Report(!changed && fstat(descriptor, &status) == 0 && status.st_size == size &&
                  ModifiedNanoseconds(status) == modifiedNanoseconds);
}

bool SourceFile::MatchesEarlierReads(juce::int64 position, const void* data, int count) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    const juce::int64 end = position + count;
    for (juce::int64 block = (position + kBlockBytes - 1) / kBlockBytes; (block + 1) * kBlockBytes <= end; ++block) {
        const uint64_t hash = HashOf(bytes + (block * kBlockBytes - position), kComparedBytes);
        uint64_t known = 0;
        auto& slot = blockHashes[static_cast<size_t>(block)];
        if (!slot.compare_exchange_strong(known, hash) && known != hash) {
            return false;
        }
    }
    return true;
}

bool SourceFile::Report(bool unchanged) {
    if (!unchanged) {
        changed = true;
    }
    return unchanged;
}

#pragma once
// A source file as one conversion found it: opened once, when its run begins, and from then on read only
// through that open file by position, never by its name again (several decoders may share it). It knows what
// the file was at that moment, so that a read can tell whether the file has been changed since: cut, grown,
// written over, or giving other bytes where an earlier read found some.
#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class SourceFile {
public:
    // Whether the path names a regular file (links followed): the only thing ever opened as audio.
    static bool IsRegularFile(const juce::File& file);
    // Null when the path names no regular file or it cannot be opened.
    static std::shared_ptr<SourceFile> Open(const juce::File& file);
    ~SourceFile();
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;

    // The name the file was opened by (formats take a hint from its extension).
    const juce::File& GetFile() const { return file; }
    // The size when the file was opened.
    juce::int64 GetSize() const { return size; }

    // Reads up to `bytes` bytes from `position`, fewer only at the file's end: the count, or -1 when the
    // system refused the read.
    int ReadAt(juce::int64 position, void* buffer, int bytes) const;
    // Whether `count` bytes read at `position` (`asked` were asked for) are the file as it was opened, and the
    // file still is: the same size and modification time, and the same bytes as any earlier read of them
    // gave (the first bytes of every 4 KiB block are compared). Once false, false for good.
    bool IsAsOpened(juce::int64 position, const void* data, int count, int asked);
    // Whether the file still has the size and modification time it had when opened (once changed, never).
    bool IsUnchanged();

private:
    SourceFile(const juce::File& file, int descriptor, juce::int64 size, int64_t modifiedNanoseconds);

    bool MatchesEarlierReads(juce::int64 position, const void* data, int count);
    bool Report(bool unchanged);

    const juce::File file;
    const int descriptor;
    const juce::int64 size;
    const int64_t modifiedNanoseconds;
    // A hash of (the start of) each block of the file once a read has covered it whole; 0 until then.
    std::vector<std::atomic<uint64_t>> blockHashes;
    std::atomic<bool> changed{false};
};

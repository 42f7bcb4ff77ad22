#pragma once
// One source as a conversion reads it: the file opened when the run began, which all of its streams read
// (the probes', the length measurement's and every decoder's), and what they learn while reading it:
// whether a read failed, whether the file was changed since it was opened, and whether the conversion was
// asked to stop. It is shared by everything that reads the file, and so outlives the run when a decoder is
// left inside a read after a cancel: the cancel it holds is its own, and stays set.
#include <atomic>
#include <memory>

#include "Panel/Engine/SourceFile.h"

class SourceReadState {
public:
    explicit SourceReadState(std::shared_ptr<SourceFile> file) : file(std::move(file)) {}

    SourceFile& GetFile() const { return *file; }

    // Whether the reads can no longer be trusted: one failed, or the file was changed.
    bool HasFailed() const { return failed.load() || changed.load(); }
    bool HasChanged() const { return changed.load(); }
    bool IsCancelled() const { return cancelled.load(); }

    void ReportFailure() { failed = true; }
    void ReportChange() { changed = true; }
    // Every read from now on gives nothing. Any thread may call it.
    void Cancel() { cancelled = true; }

private:
    const std::shared_ptr<SourceFile> file;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> failed{false};
    std::atomic<bool> changed{false};
};

#pragma once
// One source as a conversion reads it: the file opened when the run began, which all of its streams read
// (the probes', the length measurement's and every decoder's), and what they learn while reading it:
// whether a read failed, whether the file was changed since it was opened, and whether the conversion was
// asked to stop.
#include <atomic>
#include <memory>

#include "Panel/Engine/SourceFile.h"

class SourceReadState {
public:
    // `cancelled`, when given, must outlive the state.
    explicit SourceReadState(std::shared_ptr<SourceFile> file, const std::atomic<bool>* cancelled = nullptr)
        : file(std::move(file)), cancelled(cancelled) {}

    SourceFile& GetFile() const { return *file; }

    // Whether the reads can no longer be trusted: one failed, or the file was changed.
    bool HasFailed() const { return failed.load() || changed.load(); }
    bool HasChanged() const { return changed.load(); }
    bool IsCancelled() const { return cancelled != nullptr && cancelled->load(); }

    void ReportFailure() { failed = true; }
    void ReportChange() { changed = true; }

private:
    const std::shared_ptr<SourceFile> file;
    const std::atomic<bool>* const cancelled;
    std::atomic<bool> failed{false};
    std::atomic<bool> changed{false};
};

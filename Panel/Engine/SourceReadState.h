#pragma once
// What the streams of one source learn while it is read, shared by all of them (the probe's, the length
// measurement's and every decoder's): whether a read failed, whether the file turned out shorter than it
// was when opened, and whether the conversion was asked to stop.
#include <atomic>

class SourceReadState {
public:
    // `cancelled`, when given, must outlive the state.
    explicit SourceReadState(const std::atomic<bool>* cancelled = nullptr) : cancelled(cancelled) {}

    bool HasFailed() const { return failed.load(); }
    bool HasEndedEarly() const { return endedEarly.load(); }
    bool IsCancelled() const { return cancelled != nullptr && cancelled->load(); }

    void ReportFailure() { failed = true; }
    void ReportEarlyEnd() { endedEarly = true; }

private:
    const std::atomic<bool>* const cancelled;
    std::atomic<bool> failed{false};
    std::atomic<bool> endedEarly{false};
};

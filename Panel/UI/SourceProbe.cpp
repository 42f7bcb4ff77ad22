#include "Panel/UI/SourceProbe.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace Orvo {

namespace {

// Reading a file's header is mostly waiting for the medium, so more threads than cores still help; a cap
// keeps a drop of thousands of files from starting thousands of threads.
constexpr size_t kMaxThreads = 16;

}  // namespace

struct SourceProbe::Shared {
    ConstRCPtr<LSampleFormatAndSampleRateConverter> converter;
    std::vector<WString> paths;
    std::vector<uint64_t> frames;
    Finished finished;
    std::atomic<size_t> next{0};
    std::atomic<bool> cancelled{false};
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    size_t measured = 0;
    // Set after the finished call, so a waiter may count on what that call posted.
    bool announced = false;
};

SourceProbe::SourceProbe(const ConstRCPtr<LSampleFormatAndSampleRateConverter>& converter,
                         std::vector<WString> paths, Finished finished)
    : shared(std::make_shared<Shared>()) {
    shared->converter = converter;
    shared->paths = std::move(paths);
    shared->frames.assign(shared->paths.size(), 0);
    shared->finished = std::move(finished);
    if (shared->paths.empty()) {
        if (shared->finished) {
            shared->finished();
        }
        shared->announced = true;
        return;
    }
    const size_t count = std::min({kMaxThreads, shared->paths.size(),
                                   static_cast<size_t>(std::max(4u, 2 * std::thread::hardware_concurrency()))});
    for (size_t i = 0; i < count; ++i) {
        threads.emplace_back(&SourceProbe::Measure, shared);
    }
}

SourceProbe::~SourceProbe() {
    Cancel();
    // A thread may be held in a read of a medium that stopped answering: it owns the shared state and the
    // converter it reads with, so it needs nothing of this probe and nobody waits for it.
    for (std::thread& thread : threads) {
        thread.detach();
    }
}

void SourceProbe::Cancel() {
    // Taken with the lock that the finished call runs under: once this returns, that call has ended or never
    // comes, and whoever gave it may go.
    std::lock_guard lock(shared->mutex);
    shared->cancelled = true;
    shared->finished = nullptr;
}

void SourceProbe::Measure(const std::shared_ptr<Shared>& shared) {
    for (size_t i = shared->next++; i < shared->paths.size() && !shared->cancelled; i = shared->next++) {
        int64_t frames = 0;
        if (shared->converter) {
            frames = RCPtr<LSampleFormatAndSampleRateConverter>(shared->converter)->GetFullLengthInSamples(shared->paths[i]);
        }
        bool last = false;
        {
            std::lock_guard lock(shared->mutex);
            shared->frames[i] = frames > 0 ? static_cast<uint64_t>(frames) : 0;
            last = ++shared->measured == shared->paths.size();
        }
        if (last) {
            std::lock_guard lock(shared->mutex);
            if (shared->finished) {
                shared->finished();
            }
            shared->announced = true;
            shared->changed.notify_all();
        }
    }
}

bool SourceProbe::Wait(uint32_t milliseconds) const {
    std::unique_lock lock(shared->mutex);
    return shared->changed.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                    [this] { return shared->announced; });
}

bool SourceProbe::IsMeasured() const {
    std::lock_guard lock(shared->mutex);
    return shared->measured == shared->paths.size();
}

const std::vector<WString>& SourceProbe::GetPaths() const { return shared->paths; }

uint64_t SourceProbe::GetFrames(size_t index) const {
    std::lock_guard lock(shared->mutex);
    return shared->frames[index];
}

}  // namespace Orvo

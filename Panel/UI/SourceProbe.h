#pragma once
// SourceProbe: measures the length of dropped files on threads of its own, several files at once, so that
// a drop of many files is quick and a slow or failing medium never holds the window. The main control
// starts one for each drop and adds the rows, in drop order, once every file is measured. A probe that goes
// away never waits for its threads: one held in a read that never returns keeps what it reads with, and
// nothing it learns afterwards reaches anyone.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Panel/Engine/LSampleFormatAndSampleRateConverter.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

class SourceProbe {
public:
    // Called on a probe thread once the last file is measured.
    using Finished = std::function<void()>;

    // Starts measuring paths with converter (none: every file measures 0).
    SourceProbe(const ConstRCPtr<LSampleFormatAndSampleRateConverter>& converter, std::vector<WString> paths,
                Finished finished);
    // Cancels the measuring and lets the threads go: each ends on its own with the file it is reading.
    ~SourceProbe();
    SourceProbe(const SourceProbe&) = delete;
    SourceProbe& operator=(const SourceProbe&) = delete;

    // No further file is started; the finished call never comes, and one under way has returned.
    void Cancel();
    // True once every file is measured and the finished call has returned, waiting at most milliseconds.
    bool Wait(uint32_t milliseconds) const;
    // True once every file is measured.
    bool IsMeasured() const;
    const std::vector<WString>& GetPaths() const;
    // The length of path i in sample frames, 0 when no reader opens it; valid once IsMeasured is true.
    uint64_t GetFrames(size_t index) const;

private:
    struct Shared;
    static void Measure(const std::shared_ptr<Shared>& shared);

    std::shared_ptr<Shared> shared;
    std::vector<std::thread> threads;
};

}  // namespace Orvo

#pragma once
// Thread: a thread created suspended, started by Start (or by the first wait for it), whose end can be
// awaited. A thread that outlives its owner's wait is asked to stop and joined, never killed.
#include <cstdint>
#include <memory>

namespace Orvo {

using ThreadFunction = int (*)(void* userData);

class Thread {
public:
    static constexpr int THREAD_PRIORITY_IDLE = -15;
    static constexpr int THREAD_PRIORITY_LOWEST = -2;
    static constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
    static constexpr int THREAD_PRIORITY_NORMAL = 0;
    static constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
    static constexpr int THREAD_PRIORITY_HIGHEST = 2;
    static constexpr int THREAD_PRIORITY_TIME_CRITICAL = 15;

    // Creates the thread suspended; a failure to create it shows as a thread that is finished at once.
    Thread(ThreadFunction function, void* userData);
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;
    // Waits up to 60000 ms for the function (starting a thread never started); past that the thread is
    // asked to stop and joined.
    virtual ~Thread();

    // Resumes the thread; false when already resumed or when there is no thread.
    bool Start();
    // false before the thread runs (unless it could not be created); true once its function returned.
    bool IsFinished();
    // Starts a thread never started, then waits up to timeoutMs (INFINITE: no limit) for its function to
    // return; false on time-out.
    bool WaitForFinish(uint32_t timeoutMs);
    // One of the THREAD_PRIORITY_* levels; false for any other value or when there is no thread.
    bool SetPriority(int priority);
    bool SetPriorityBoost(bool enable);

    struct ThreadState;

private:
    std::unique_ptr<ThreadState> m_state;
};

}  // namespace Orvo

#pragma once
// A kernel thread created suspended: it exists at once but its routine runs only after Resume.
// Priorities are recorded, not applied. A thread is never killed: RequestCancel raises a flag the routine
// can read (IsCancelRequested on its own thread), and the owner then joins it.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Platform {

using ThreadRoutine = int (*)(void* parameter);

class KernelThread {
public:
    KernelThread(ThreadRoutine routine, void* parameter);
    KernelThread(const KernelThread&) = delete;
    KernelThread& operator=(const KernelThread&) = delete;
    // A thread never resumed is let go without running its routine; then the thread is joined.
    ~KernelThread();

    // false when the system could not create the thread.
    bool IsCreated() const { return m_thread.joinable(); }
    // Lets the routine run; false when already resumed or not created.
    bool Resume();
    // Waits without limit until the routine has returned (at once for a thread not created).
    void Join();
    void RequestCancel() { m_cancelRequested = true; }
    // Read by a routine on its own thread: whether its owner asked it to stop.
    static bool IsCancelRequested();

    bool SetPriority(int priority);
    int GetPriority() const { return m_priority; }
    bool SetPriorityBoost(bool enable);
    bool IsPriorityBoostEnabled() const { return m_priorityBoost; }

private:
    void Body();

    const ThreadRoutine m_routine;
    void* const m_parameter;
    std::mutex m_gateMutex;
    std::condition_variable m_gateOpened;
    bool m_resumed = false;
    bool m_abandoned = false;
    std::atomic<bool> m_cancelRequested{false};
    std::atomic<int> m_priority{0};
    std::atomic<bool> m_priorityBoost{true};
    std::thread m_thread;  // last: it starts once everything it reads is in place
};

}  // namespace Platform

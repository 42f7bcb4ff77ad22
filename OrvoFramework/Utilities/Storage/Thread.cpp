/*
 * Runs a user function on a kernel thread created suspended and lets callers start it, poll it and
 * wait for it. A heap ThreadState holds the handle, the function, the flags, the running marker
 * and a shared traffic light, and its address is the start routine's parameter. The routine turns
 * the light red, marks the state as running, runs the function and turns the light green. Start,
 * IsFinished and WaitForFinish serialize on the state's guard and use the flags to tell a thread
 * never resumed from one that never existed. The destructor waits through WaitForFinish, then
 * releases the handle.
 */
#include "Utilities/Storage/Thread.h"

#include <atomic>
#include <cstdio>

#include "ObjectBase/Wrapper.h"
#include "Platform/Kernel/KernelThread.h"
#include "Platform/Kernel/Time.h"
#include "Platform/Kernel/Types.h"
#include "Utilities/Storage/FastMutex.h"
#include "Utilities/Storage/TrafficLight.h"

namespace Orvo {

namespace {
// Flag bit set once the thread has been resumed.
constexpr int32_t kResumed = 1;
// Flag bit set when no thread exists, or when WaitForFinish started the thread, so that Start
// fails from then on.
constexpr int32_t kNoThread = 2;
constexpr uint32_t kOwnerWaitMs = 60000;

using SharedTrafficLight = LWrapper<TrafficLight, LRefCountedObject>;

bool IsPriorityLevel(int priority) {
    switch (priority) {
        case Thread::THREAD_PRIORITY_IDLE:
        case Thread::THREAD_PRIORITY_LOWEST:
        case Thread::THREAD_PRIORITY_BELOW_NORMAL:
        case Thread::THREAD_PRIORITY_NORMAL:
        case Thread::THREAD_PRIORITY_ABOVE_NORMAL:
        case Thread::THREAD_PRIORITY_HIGHEST:
        case Thread::THREAD_PRIORITY_TIME_CRITICAL:
            return true;
        default:
            return false;
    }
}
}  // namespace

// Shared by the Thread and its start routine; it stays at a fixed address because the Thread holds
// it through a unique_ptr.
struct Thread::ThreadState {
    ThreadState(ThreadFunction threadFunction, void* data) : function(threadFunction), userData(data) {}

    std::unique_ptr<Platform::KernelThread> handle;
    ThreadFunction function;
    void* userData;
    FastMutex guard;
    // Holds kResumed and kNoThread; it is read and written only under guard.
    int32_t flags = 0;
    // Set by the routine just before the function runs; it tells waiters that the light now
    // reflects the run.
    std::atomic<bool> running{false};
    RCPtr<SharedTrafficLight> finished;  // green while the function is not running
};

// The procedure every Thread runs: the light is red exactly while the function runs.
int ThreadStartRoutine(void* parameter) {
    auto* state = static_cast<Thread::ThreadState*>(parameter);
    // The routine holds its own reference to the light for the whole run.
    RCPtr<SharedTrafficLight> light = state->finished;
    // Red comes before running is set, so a waiter that sees running never mistakes the initial
    // green for the end.
    light->SetRed();
    state->running.exchange(true);
    const int result = state->function(state->userData);
    light->SetGreen();
    return result;
}

Thread::Thread(ThreadFunction function, void* userData) : m_state(std::make_unique<ThreadState>(function, userData)) {
    m_state->finished = RCPtr<SharedTrafficLight>(new SharedTrafficLight());
    // Green from the start, because the light is created red.
    m_state->finished->SetGreen();
    m_state->handle = std::make_unique<Platform::KernelThread>(&ThreadStartRoutine, m_state.get());
    // A failed creation leaves no handle; kNoThread without kResumed then reads as finished at
    // once.
    if (!m_state->handle->IsCreated()) {
        m_state->handle.reset();
        m_state->flags = kNoThread;
    }
}

Thread::~Thread() {
    // A thread that failed to be created returns true here at once, so only a live handle is asked
    // to cancel.
    if (!WaitForFinish(kOwnerWaitMs) && m_state->handle) {
        std::fprintf(stderr, "A thread did not end within %u ms; asking it to stop and waiting for it.\n",
                     kOwnerWaitMs);
        m_state->handle->RequestCancel();
    }
    // The thread reads its state until it returns: join before the state goes.
    m_state->handle.reset();
}

bool Thread::Start() {
    FastMutexLock lock(m_state->guard);
    // Any flag refuses the call: already resumed, never created, or already started by
    // WaitForFinish.
    if (m_state->flags != 0) {
        return false;
    }
    m_state->flags = kResumed;
    m_state->handle->Resume();
    return true;
}

bool Thread::IsFinished() {
    FastMutexLock lock(m_state->guard);
    if (m_state->running) {
        return m_state->finished->IsSet();
    }
    // Before the routine runs, only a thread that was never created counts as finished.
    return (m_state->flags & kNoThread) != 0 && (m_state->flags & kResumed) == 0;
}

bool Thread::WaitForFinish(uint32_t timeoutMs) {
    FastMutexLock lock(m_state->guard);
    ThreadState& state = *m_state;
    if (state.running) {
        if (state.finished->IsSet()) {
            return true;
        }
    } else if ((state.flags & kResumed) == 0) {
        if ((state.flags & kNoThread) != 0) {
            return true;
        }
        // Never started: start it now, so that its function runs and the wait can end.
        state.flags |= kResumed | kNoThread;
        state.handle->Resume();
    }
    // Polls every millisecond until the routine marks itself running; the guard stays held
    // meanwhile, so the other calls on this Thread block.
    while (!state.running) {
        Platform::Sleep(1);
    }
    // True only when the light turns green within timeoutMs.
    return state.finished->Wait(timeoutMs) == WAIT_OBJECT_0;
}

bool Thread::SetPriority(int priority) {
    // Short-circuiting keeps an invalid level or a missing handle from reaching the kernel.
    return IsPriorityLevel(priority) && m_state->handle && m_state->handle->SetPriority(priority);
}

bool Thread::SetPriorityBoost(bool enable) {
    return m_state->handle && m_state->handle->SetPriorityBoost(enable);
}

}  // namespace Orvo

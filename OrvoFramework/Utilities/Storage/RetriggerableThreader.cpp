/*
 * Drives one worker thread through a handshake. Trigger stores the worker, data and done event
 * under m_handOver, marks the threader busy and sets the trigger event. Run waits on that event,
 * runs the job, drops its references and calls FinishJob, which clears busy and sets the done
 * event under the same lock. m_quit ends the loop; the destructor and Stop set it and then wake
 * the thread.
 */
#include "Utilities/Storage/RetriggerableThreader.h"

#include <cstdio>
#include <exception>

#include "Platform/Kernel/Utf.h"

namespace Orvo {

namespace {
constexpr uint32_t kStopWaitMs = 60000;
}  // namespace

RetriggerableThreader::RetriggerableThreader(const WString& name)
    : m_thread(&RetriggerableThreader::ThreadCallback, this), m_trigger(true), m_name(name) {
    m_thread.SetPriorityBoost(false);
}

RetriggerableThreader::~RetriggerableThreader() {
    // quit is set before the wake-up so the loop ends instead of taking another job.
    m_quit = true;
    if (m_threadStarted) {
        m_trigger.Set();
    }
    WaitForThreadToEnd();
}

WString RetriggerableThreader::ToString() const {
    return m_name;
}

void RetriggerableThreader::OnThreadStart() {}

int RetriggerableThreader::OnThreadExit() {
    return 0;
}

ORVORESULT RetriggerableThreader::Trigger(const ConstRCPtr<LThreadWorker>& worker,
                                          const ConstRCPtr<LRefCountedObject>& data,
                                          const ConstRCPtr<LEvent>& doneEvent, int priority) {
    if (m_quit) {
        return E_FAIL;
    }
    std::lock_guard lock(m_handOver);
    if (IsBusy()) {
        return E_FAIL;
    }
    if (!m_threadStarted) {
        m_threadStarted = true;
        m_thread.Start();
    }
    m_thread.SetPriority(priority);
    // The worker reads these only after its wait on the trigger returns.
    m_worker = worker;
    m_data = data;
    m_doneEvent = doneEvent;
    // Reset here, before busy is set and the worker is woken, so a stale signal cannot be mistaken
    // for this job's end.
    if (m_doneEvent) {
        m_doneEvent.GetRaw()->Reset();
    }
    m_busy = true;
    return m_trigger.Set() ? S_OK : E_FAIL;
}

bool RetriggerableThreader::IsBusy() {
    // A thread that has ended will never clear the flag itself.
    if (m_busy && m_thread.IsFinished()) {
        m_busy = false;
    }
    return m_busy;
}

void RetriggerableThreader::Stop() {
    if (!IsBusy()) {
        return;
    }
    m_quit = true;
    if (m_threadStarted) {
        m_trigger.Set();
        m_thread.WaitForFinish(kStopWaitMs);
    }
}

int RetriggerableThreader::Run() {
    OnThreadStart();
    while (!m_quit) {
        m_trigger.Wait(INFINITE);
        // A wake-up for quitting runs no job but still passes through FinishJob, so busy is
        // cleared and any done event is set.
        if (!m_quit && m_worker) {
            RunJob();
        }
        // Releasing the worker and data before the done event is set means a waiter that wakes no
        // longer shares them with the threader.
        m_data = nullptr;
        m_worker = nullptr;
        FinishJob();
    }
    return OnThreadExit();
}

// Run's result is not passed on; the thread function always returns 0.
int RetriggerableThreader::ThreadCallback(void* threader) {
    static_cast<RetriggerableThreader*>(threader)->Run();
    return 0;
}

void RetriggerableThreader::RunJob() {
    // A job that throws must not take the process down with it; it counts as a failed job.
    try {
        m_result = m_worker.GetRaw()->DoWork(m_data);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "A threaded job failed: %s\n", error.what());
        m_result = E_FAIL;
    } catch (...) {
        std::fprintf(stderr, "A threaded job failed.\n");
        m_result = E_FAIL;
    }
}

void RetriggerableThreader::FinishJob() {
    std::lock_guard lock(m_handOver);
    ConstRCPtr<LEvent> doneEvent = std::move(m_doneEvent);
    m_doneEvent = nullptr;
    m_busy = false;
    if (doneEvent) {
        doneEvent.GetRaw()->Set();
    }
}

void RetriggerableThreader::WaitForThreadToEnd() {
    // Starts a thread never triggered, whose loop then sees quit and ends at once.
    if (m_thread.WaitForFinish(kStopWaitMs)) {
        return;
    }
    std::fprintf(stderr, "The worker thread of \"%s\" is still running a job; waiting for it to end.\n",
                 Platform::Utf16ToUtf8(std::u16string_view(m_name.View())).c_str());
    m_thread.WaitForFinish(INFINITE);
}

}  // namespace Orvo

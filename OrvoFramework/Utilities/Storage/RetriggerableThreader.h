#pragma once
// RetriggerableThreader: one long-lived worker thread that runs a job each time it is triggered, one job
// at a time. A trigger while a job runs is refused, not queued. The thread starts with the first trigger.
#include <atomic>
#include <mutex>

#include "ObjectBase/RefCountedObject.h"
#include "Platform/Kernel/Types.h"
#include "Utilities/Storage/Event.h"
#include "Utilities/Storage/LEvent.h"
#include "Utilities/Storage/LThreadWorker.h"
#include "Utilities/Storage/StringT.h"
#include "Utilities/Storage/Thread.h"

namespace Orvo {

class RetriggerableThreader : public IStringable {
public:
    explicit RetriggerableThreader(const WString& name = WString());
    RetriggerableThreader(const RetriggerableThreader&) = delete;
    RetriggerableThreader& operator=(const RetriggerableThreader&) = delete;
    // Stops the loop and waits for a running job to end (past 60000 ms the thread is asked to stop and
    // joined: the fields the job uses stay alive until it has ended).
    ~RetriggerableThreader() override;

    WString ToString() const override;
    // Called on the worker thread before its loop and after it; OnThreadExit's value is Run's.
    virtual void OnThreadStart();
    virtual int OnThreadExit();

    // Hands the job over: S_OK, or E_FAIL while stopping, while a job runs, or when the worker cannot be
    // woken. doneEvent (may be null) is reset now and set when the job has ended.
    ORVORESULT Trigger(const ConstRCPtr<LThreadWorker>& worker, const ConstRCPtr<LRefCountedObject>& data,
                       const ConstRCPtr<LEvent>& doneEvent, int priority);
    // Whether a handed-over job has not ended yet.
    bool IsBusy();
    // While a job runs: ends the loop after it and waits up to 60000 ms for the thread.
    void Stop();

    // The worker loop and the thread function that runs it.
    int Run();
    static int ThreadCallback(void* threader);

private:
    void RunJob();
    void FinishJob();
    void WaitForThreadToEnd();

    bool m_threadStarted = false;
    Thread m_thread;
    Event m_trigger;
    ConstRCPtr<LEvent> m_doneEvent;
    std::atomic<bool> m_busy{false};
    std::atomic<bool> m_quit{false};
    ConstRCPtr<LThreadWorker> m_worker;
    ConstRCPtr<LRefCountedObject> m_data;
    int m_result = 0;
    WString m_name;
    // Makes "job ended" (busy cleared, done event set) one step as seen by Trigger, so a new job's done
    // event cannot be set by the end of the previous one.
    std::mutex m_handOver;
};

}  // namespace Orvo

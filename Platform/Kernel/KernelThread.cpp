/*
 * Runs the routine on a std::thread that first waits at a gate: Body sleeps until Resume sets
 * m_resumed or the destructor sets m_abandoned, and calls the routine only in the first case.
 * While it runs, a thread-local pointer to the owner's cancel flag lets the static
 * IsCancelRequested answer for the calling thread.
 */
#include "Platform/Kernel/KernelThread.h"

#include <system_error>

namespace Platform {

namespace {
// Null on any thread outside a routine, where IsCancelRequested reads false.
thread_local const std::atomic<bool>* t_cancelRequested = nullptr;
}  // namespace

KernelThread::KernelThread(ThreadRoutine routine, void* parameter) : m_routine(routine), m_parameter(parameter) {
    try {
        m_thread = std::thread(&KernelThread::Body, this);
    } catch (const std::system_error&) {
        // Left not created; the owner sees it through IsCreated.
    }
}

KernelThread::~KernelThread() {
    {
        std::lock_guard lock(m_gateMutex);
        // A resumed thread is left to finish its routine; an unresumed one leaves Body without
        // running it.
        m_abandoned = !m_resumed;
    }
    m_gateOpened.notify_all();
    Join();
}

bool KernelThread::Resume() {
    if (!IsCreated()) {
        return false;
    }
    {
        std::lock_guard lock(m_gateMutex);
        if (m_resumed) {
            return false;
        }
        m_resumed = true;
    }
    m_gateOpened.notify_all();
    return true;
}

void KernelThread::Join() {
    if (!m_thread.joinable()) {
        return;
    }
    // A thread cannot wait for itself; its owner going away on it only lets it run out on its own.
    if (m_thread.get_id() == std::this_thread::get_id()) {
        m_thread.detach();
    } else {
        m_thread.join();
    }
}

bool KernelThread::IsCancelRequested() {
    return t_cancelRequested != nullptr && t_cancelRequested->load();
}

bool KernelThread::SetPriority(int priority) {
    m_priority = priority;
    return IsCreated();
}

bool KernelThread::SetPriorityBoost(bool enable) {
    m_priorityBoost = enable;
    return IsCreated();
}

void KernelThread::Body() {
    {
        std::unique_lock lock(m_gateMutex);
        m_gateOpened.wait(lock, [this] { return m_resumed || m_abandoned; });
        if (!m_resumed) {
            return;
        }
    }
    t_cancelRequested = &m_cancelRequested;
    m_routine(m_parameter);
    t_cancelRequested = nullptr;
}

}  // namespace Platform

#include "Application/DropPointerWait.h"

#include <atomic>

namespace Orvo {

namespace {

constexpr uint32_t kNoEventType = static_cast<uint32_t>(-1);

// SDL's timer thread must not touch the window: its call carries the window's id and the wait's serial (which
// tells a time-out still queued from an earlier wait) in the pointer-sized value it is given.
static_assert(sizeof(uintptr_t) >= 8, "a window id and a serial share one pointer-sized value");

void* PackAddress(uint32_t windowId, int32_t serial) {
    const uintptr_t packed = (static_cast<uintptr_t>(windowId) << 32) | static_cast<uint32_t>(serial);
    return reinterpret_cast<void*>(packed);
}

uint32_t WindowIdOf(void* address) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address) >> 32); }

int32_t SerialOf(void* address) {
    return static_cast<int32_t>(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address) & 0xFFFFFFFFu));
}

std::atomic<int32_t> g_lastSerial{0};

}  // namespace

DropPointerWait::~DropPointerWait() { Stop(); }

uint32_t DropPointerWait::TimeOutEventType() {
    static const uint32_t type = SDL_RegisterEvents(1);
    return type;
}

bool DropPointerWait::Start(uint32_t windowId) {
    Stop();
    if (TimeOutEventType() == kNoEventType) {
        return false;
    }
    m_serial = ++g_lastSerial;
    m_timer = SDL_AddTimer(kMaxWaitMilliseconds, &PostTimeOut, PackAddress(windowId, m_serial));
    m_waiting = m_timer != 0;
    return m_waiting;
}

bool DropPointerWait::Stop() {
    if (m_timer != 0) {
        SDL_RemoveTimer(m_timer);
        m_timer = 0;
    }
    const bool wasWaiting = m_waiting;
    m_waiting = false;
    return wasWaiting;
}

bool DropPointerWait::IsTimeOut(const SDL_Event& event) const {
    return m_waiting && event.type == TimeOutEventType() && event.user.code == m_serial;
}

Uint32 DropPointerWait::PostTimeOut(Uint32 /*interval*/, void* param) {
    SDL_Event event{};
    event.type = TimeOutEventType();
    event.user.windowID = WindowIdOf(param);
    event.user.code = SerialOf(param);
    SDL_PushEvent(&event);
    return 0;  // once
}

}  // namespace Orvo

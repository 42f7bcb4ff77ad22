#pragma once
// DropPointerWait: a drop held until the pointer's place over the window is known. SDL's Wayland driver gives a
// drop neither a window nor a place: the pointer leaves the window while files are dragged over it and enters
// it again only after the drop, in an event that may come in a later batch than the drop's. Completed at once,
// such a drop would land where the pointer was before the drag. The window holds its completion until the
// pointer enters again, or at most kMaxWaitMilliseconds, after which the place known then is taken.
#include <SDL.h>

#include <cstdint>

namespace Orvo {

class DropPointerWait {
public:
    static constexpr uint32_t kMaxWaitMilliseconds = 500;

    DropPointerWait() = default;
    ~DropPointerWait();
    DropPointerWait(const DropPointerWait&) = delete;
    DropPointerWait& operator=(const DropPointerWait&) = delete;

    // Starts to wait for the window windowId: an event addressed to it tells when the longest wait is over.
    // False when no such event can be had; the drop is then completed at once.
    bool Start(uint32_t windowId);
    bool IsWaiting() const { return m_waiting; }
    // Ends the wait; whether one was running, so that the held drop is completed once.
    bool Stop();
    // Whether event says that this wait ran its longest.
    bool IsTimeOut(const SDL_Event& event) const;

private:
    static uint32_t TimeOutEventType();
    static Uint32 PostTimeOut(Uint32 interval, void* param);

    SDL_TimerID m_timer = 0;
    bool m_waiting = false;
    int32_t m_serial = 0;
};

}  // namespace Orvo

#pragma once
// The application's message loop over SDL: it waits for an event at most one frame (33 ms, the frame
// timer), hands each event to the window it belongs to, paints the windows that wait for a paint once
// the queue is empty, and then runs idle passes while the queue stays empty, counting them from 0 after
// every event as the idle hook expects. Modal loops nest inside it; a quit request ends every level.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>

namespace Platform {

// A native window as the loop sees it.
class IWindowEventHandler {
public:
    virtual ~IWindowEventHandler() = default;
    // An event addressed to this window (its SDL window id).
    virtual void HandleEvent(const SDL_Event& event) = 0;
    // Paints when part of the window is invalid; whether it painted.
    virtual bool PaintIfPending() = 0;
};

class ApplicationLoop {
public:
    // The idle hook: called with the count of idle passes since the last event; true asks for another.
    using IdleHook = std::function<bool(int32_t count)>;
    // Events that belong to no window (a drop outside any, a display change, the quit event).
    using EventHook = std::function<void(const SDL_Event& event)>;

    // The loop of the process.
    static ApplicationLoop& Get();

    static constexpr uint32_t kFrameMilliseconds = 33;

    void RegisterWindow(uint32_t windowId, IWindowEventHandler* handler);
    void UnregisterWindow(uint32_t windowId);
    IWindowEventHandler* FindWindow(uint32_t windowId) const;

    void SetIdleHook(IdleHook hook) { m_idleHook = std::move(hook); }
    void SetEventHook(EventHook hook) { m_eventHook = std::move(hook); }

    // Runs until a quit is requested; the quit's exit code.
    int32_t Run();
    // Runs until done answers true or a quit is requested; whether done ended it.
    bool RunUntil(const std::function<bool()>& done);
    // Ends every running level; the outermost returns code. Later loops end at once until ClearQuit.
    void PostQuit(int32_t code);
    bool IsQuitRequested() const { return m_quitRequested; }
    // How many loops run now, nested ones included (0 outside any).
    int32_t GetDepth() const { return m_depth; }
    // Makes the loop usable again (a test that runs several applications).
    void ClearQuit() { m_quitRequested = false; }

    // One pass of the loop while something outside it holds the thread (a system dialog, a message box): every
    // waiting event is delivered, the windows are painted and the idle passes run, without waiting for more.
    // It counts as a nested loop, so nothing an outer handler still uses is deleted meanwhile.
    void PumpOnce();

    // Delivers one event as the loop would (tests feed events through it).
    void Dispatch(const SDL_Event& event);
    // Paints every window that waits for a paint; whether any did.
    bool PaintPendingWindows();

private:
    // The window id an event belongs to; 0 for none.
    static uint32_t WindowIdOf(const SDL_Event& event);
    bool RunIdle(int32_t& count);

    std::map<uint32_t, IWindowEventHandler*> m_windows;
    IdleHook m_idleHook;
    EventHook m_eventHook;
    bool m_quitRequested = false;
    int32_t m_depth = 0;
    int32_t m_exitCode = 0;
};

}  // namespace Platform

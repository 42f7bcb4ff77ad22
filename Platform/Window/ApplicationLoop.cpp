#include "Platform/Window/ApplicationLoop.h"

#include <vector>

namespace Platform {

ApplicationLoop& ApplicationLoop::Get() {
    static ApplicationLoop loop;
    return loop;
}

void ApplicationLoop::RegisterWindow(uint32_t windowId, IWindowEventHandler* handler) {
    if (windowId != 0 && handler != nullptr) {
        m_windows[windowId] = handler;
    }
}

void ApplicationLoop::UnregisterWindow(uint32_t windowId) { m_windows.erase(windowId); }

IWindowEventHandler* ApplicationLoop::FindWindow(uint32_t windowId) const {
    const auto found = m_windows.find(windowId);
    return found == m_windows.end() ? nullptr : found->second;
}

int32_t ApplicationLoop::Run() {
    RunUntil([] { return false; });
    return m_exitCode;
}

namespace {

struct DepthGuard {
    int32_t& depth;
    explicit DepthGuard(int32_t& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
};

// Idle passes one pump runs at most: the dialog's wait calls again soon.
constexpr int32_t kIdlePassesPerPump = 3;

}  // namespace

void ApplicationLoop::PumpOnce() {
    DepthGuard guard(m_depth);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Dispatch(event);
    }
    PaintPendingWindows();
    int32_t count = 0;
    while (count < kIdlePassesPerPump && RunIdle(count)) {
    }
}

bool ApplicationLoop::RunUntil(const std::function<bool()>& done) {
    DepthGuard guard(m_depth);
    int32_t idleCount = 0;
    bool idle = true;
    while (!m_quitRequested) {
        if (done()) {
            return true;
        }
        SDL_Event event;
        if (SDL_PollEvent(&event) != 0) {
            Dispatch(event);
            idle = true;
            idleCount = 0;
            continue;
        }
        // A paint is a message too: the idle passes count again from 0 after it.
        if (PaintPendingWindows()) {
            idle = true;
            idleCount = 0;
            continue;
        }
        if (idle) {
            idle = RunIdle(idleCount);
            continue;
        }
        // The wait's timeout is the frame timer: it wakes the loop for the next idle passes.
        if (SDL_WaitEventTimeout(&event, static_cast<int>(kFrameMilliseconds)) != 0) {
            Dispatch(event);
        }
        idle = true;
        idleCount = 0;
    }
    return done();
}

bool ApplicationLoop::RunIdle(int32_t& count) {
    if (!m_idleHook) {
        return false;
    }
    const int32_t current = count++;
    return m_idleHook(current);
}

void ApplicationLoop::PostQuit(int32_t code) {
    if (!m_quitRequested) {
        m_exitCode = code;
    }
    m_quitRequested = true;
}

void ApplicationLoop::Dispatch(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        // The desktop asks the whole program to end (a session logout): as the windows' close boxes do,
        // the application decides; its hook sees the event.
        if (m_eventHook) {
            m_eventHook(event);
        }
        return;
    }
    const uint32_t windowId = WindowIdOf(event);
    if (IWindowEventHandler* window = windowId != 0 ? FindWindow(windowId) : nullptr) {
        window->HandleEvent(event);
        if ((event.type == SDL_DROPFILE || event.type == SDL_DROPTEXT) && event.drop.file != nullptr) {
            SDL_free(event.drop.file);
        }
        return;
    }
    if (m_eventHook) {
        m_eventHook(event);
    }
    // SDL hands the dropped path to whoever takes the event.
    if ((event.type == SDL_DROPFILE || event.type == SDL_DROPTEXT) && event.drop.file != nullptr) {
        SDL_free(event.drop.file);
    }
}

bool ApplicationLoop::PaintPendingWindows() {
    // A copy: painting may open or close windows.
    std::vector<uint32_t> ids;
    for (const auto& [id, handler] : m_windows) {
        ids.push_back(id);
    }
    bool painted = false;
    for (const uint32_t id : ids) {
        if (IWindowEventHandler* window = FindWindow(id)) {
            painted = window->PaintIfPending() || painted;
        }
    }
    return painted;
}

uint32_t ApplicationLoop::WindowIdOf(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT: return event.window.windowID;
        case SDL_KEYDOWN:
        case SDL_KEYUP: return event.key.windowID;
        case SDL_TEXTINPUT: return event.text.windowID;
        case SDL_TEXTEDITING: return event.edit.windowID;
        case SDL_MOUSEMOTION: return event.motion.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return event.button.windowID;
        case SDL_MOUSEWHEEL: return event.wheel.windowID;
        case SDL_DROPBEGIN:
        case SDL_DROPFILE:
        case SDL_DROPTEXT:
        case SDL_DROPCOMPLETE: return event.drop.windowID;
        default: return event.type >= SDL_USEREVENT ? event.user.windowID : 0;
    }
}

}  // namespace Platform

#pragma once
// Shows the wait cursor and a status text for as long as it lives, around a long operation on the UI thread
// (switching skins, editor operations). Indicators nest: each puts back the cursor it found.
#include <cstdint>

#include "ObjectBase/RefCountedObject.h"

namespace Orvo {

class LRootWindow;

class BusyIndicator {
public:
    // On the application's active root window, else its first one: the wait cursor; then the status text
    // at once and an idle pass, so the text shows before the operation starts. Without a root window only
    // the status text changes.
    explicit BusyIndicator(const char16_t* statusText);
    // Puts back the cursor found at construction and has the status bar show its own text again in the
    // next idle pass. Never throws.
    ~BusyIndicator();
    BusyIndicator(const BusyIndicator&) = delete;
    BusyIndicator& operator=(const BusyIndicator&) = delete;

private:
    int32_t m_previousCursor = 0;
    RCPtr<LRootWindow> m_rootWindow;
};

}  // namespace Orvo

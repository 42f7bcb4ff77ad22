#pragma once
// The pointer parameters of mouse and wheel notifications: a point in client coordinates of the sender,
// the modifier flag word, and what the event adds (the button, the wheel direction). The frequent ones
// come from reuse pools; create and release them on the UI thread only.
#include <cstddef>

#include "ObjectBase/RefCountedObject.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

class LPointParam : public virtual LRefCountedObject {
public:
    LPointParam(int x, int y) : x(x), y(y) {}
    // "point(x, y)"
    WString ToString() const override;

    int x = 0;
    int y = 0;
};

// "NID_MOUSE_MOVE".
class LPointWithModifiersParam : public LPointParam {
public:
    static RCPtr<LPointWithModifiersParam> Create(int x, int y, int modifiers, int pointerIndex);
    LPointWithModifiersParam(int x, int y, int modifiers, int pointerIndex);
    // "point(x, y)  modifiers: 0x%08x"
    WString ToString() const override;

    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    int modifiers = 0;
    // 0 for the mouse.
    int pointerIndex = 0;
};

// "NID_MOUSE_DOWN", "NID_MOUSE_UP".
class LMouseButtonParam : public LPointWithModifiersParam {
public:
    static constexpr int kLeftButton = 1;
    static constexpr int kMiddleButton = 2;
    static constexpr int kRightButton = 4;

    static RCPtr<LMouseButtonParam> Create(int button, int x, int y, int modifiers, bool doubleClick, int buttons,
                                           int pointerIndex);
    LMouseButtonParam(int button, int x, int y, int modifiers, bool doubleClick, int buttons, int pointerIndex);

    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    // 1 left, 2 middle, 4 right.
    int button = 0;
    // Set in the press of a double-click and in the release that follows it.
    bool doubleClick = false;
    // The buttons held at the event, same bits.
    int buttons = 0;
};

// Wheel events from the root window to its controls.
class LMouseWheelParam : public LPointWithModifiersParam {
public:
    static RCPtr<LMouseWheelParam> Create(int x, int y, int modifiers, int direction);
    LMouseWheelParam(int x, int y, int modifiers, int direction);
    // The modifiers text, then "  direction: up" or "  direction: down".
    WString ToString() const override;

    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    // 0 down, 1 up; 2 and 3 the two directions of the second wheel axis.
    int direction = 0;
};

}  // namespace Orvo

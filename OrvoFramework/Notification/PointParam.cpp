/*
 * Gives the pointer parameters their text forms and factories, and routes each class's allocations
 * to a reuse pool of its own: 32 records each for moves and button events, 4 for wheel events.
 * ParamPool serves from the pool only blocks of exactly the class's size, so a further subclass
 * without its own operator new goes to the ordinary heap.
 */
#include "Notification/PointParam.h"

#include "Notification/ParamPool.h"

namespace Orvo {

using PointWithModifiersPool = Detail::ParamPool<LPointWithModifiersParam, 32>;
using MouseButtonPool = Detail::ParamPool<LMouseButtonParam, 32>;
using MouseWheelPool = Detail::ParamPool<LMouseWheelParam, 4>;

WString LPointParam::ToString() const { return Detail::FormatParamText("point(%d, %d)", x, y); }

LPointWithModifiersParam::LPointWithModifiersParam(int x, int y, int modifiers, int pointerIndex)
    : LPointParam(x, y), modifiers(modifiers), pointerIndex(pointerIndex) {}

RCPtr<LPointWithModifiersParam> LPointWithModifiersParam::Create(int x, int y, int modifiers, int pointerIndex) {
    return RCPtr<LPointWithModifiersParam>(new LPointWithModifiersParam(x, y, modifiers, pointerIndex));
}

WString LPointWithModifiersParam::ToString() const {
    return Detail::FormatParamText("point(%d, %d)  modifiers: 0x%08x", x, y, static_cast<unsigned>(modifiers));
}

// The subclasses declare their own operators, so only blocks of this class's size come from this
// pool.
void* LPointWithModifiersParam::operator new(std::size_t size) { return PointWithModifiersPool::Allocate(size); }
// The size decides the pool again, so each block returns to where Allocate took it.
void LPointWithModifiersParam::operator delete(void* block, std::size_t size) {
    PointWithModifiersPool::Deallocate(block, size);
}

// With no ToString of its own, a button event prints the point-and-modifiers text, without button
// or doubleClick.
LMouseButtonParam::LMouseButtonParam(int button, int x, int y, int modifiers, bool doubleClick, int buttons,
                                     int pointerIndex)
    : LPointWithModifiersParam(x, y, modifiers, pointerIndex),
      button(button),
      doubleClick(doubleClick),
      buttons(buttons) {}

RCPtr<LMouseButtonParam> LMouseButtonParam::Create(int button, int x, int y, int modifiers, bool doubleClick,
                                                   int buttons, int pointerIndex) {
    return RCPtr<LMouseButtonParam>(new LMouseButtonParam(button, x, y, modifiers, doubleClick, buttons, pointerIndex));
}

void* LMouseButtonParam::operator new(std::size_t size) { return MouseButtonPool::Allocate(size); }
void LMouseButtonParam::operator delete(void* block, std::size_t size) { MouseButtonPool::Deallocate(block, size); }

// pointerIndex is fixed at 0, the mouse's index.
LMouseWheelParam::LMouseWheelParam(int x, int y, int modifiers, int direction)
    : LPointWithModifiersParam(x, y, modifiers, 0), direction(direction) {}

RCPtr<LMouseWheelParam> LMouseWheelParam::Create(int x, int y, int modifiers, int direction) {
    return RCPtr<LMouseWheelParam>(new LMouseWheelParam(x, y, modifiers, direction));
}

WString LMouseWheelParam::ToString() const {
    // Appends to the base text, as "point(3, 4)  modifiers: 0x00000002  direction: up"; any
    // non-zero direction reads as up.
    return LPointWithModifiersParam::ToString() + Detail::FormatParamText("  direction: %s", direction ? "up" : "down");
}

void* LMouseWheelParam::operator new(std::size_t size) { return MouseWheelPool::Allocate(size); }
void LMouseWheelParam::operator delete(void* block, std::size_t size) { MouseWheelPool::Deallocate(block, size); }

}  // namespace Orvo

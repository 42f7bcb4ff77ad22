#pragma once
// The function the control factory registers for one skin class name: it makes a control of that class
// from its descriptor under a parent and a root window. Each control descriptor caches the one resolved
// for its class, so creating many controls from one descriptor consults the factory once.
#include "ObjectBase/RefCountedObject.h"

namespace Orvo {

class LControl;
class LControlDescriptor;
class LRootWindow;

using ControlCreateFunction = RCPtr<LControl> (*)(const RCPtr<LControl>& parent,
                                                  const RCPtr<LControlDescriptor>& descriptor,
                                                  const RCPtr<LRootWindow>& rootWindow);

}  // namespace Orvo

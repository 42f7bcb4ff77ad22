#pragma once
// Stand-ins for the control base's LControl and LRootWindow, which the control factory creates and
// attaches but which are built after it. They record what the factory asked of them. Only tests that
// build no real control include this; it goes when the control base arrives.
#include <vector>

#include "ControlBase/ControlDescriptor.h"
#include "System/StringTable.h"

namespace Orvo {

class LRootWindow : public virtual LRefCountedObject {};

class LControl : public virtual LRefCountedObject {
public:
    explicit LControl(const WString& name) : name(name) {}

    const WString& GetName() const { return name; }
    ORVORESULT SetRootWindow(const RCPtr<LRootWindow>& window) {
        rootWindow = window;
        ++rootWindowCalls;
        return S_OK;
    }
    ORVORESULT ApplyDescriptor(const ConstRCPtr<LControlDescriptor>& descriptor) {
        applied = descriptor;
        return S_OK;
    }
    RCPtr<LControl> FindChild(const WString& childName) const {
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if ((*it)->name == childName) {
                return *it;
            }
        }
        return nullptr;
    }
    RCPtr<LStringTable> GetStringTable() const { return stringTable; }

    WString name;
    RCPtr<LRootWindow> rootWindow;
    int rootWindowCalls = 0;
    ConstRCPtr<LControlDescriptor> applied;
    std::vector<RCPtr<LControl>> children;
    RCPtr<LStringTable> stringTable;
};

}  // namespace Orvo

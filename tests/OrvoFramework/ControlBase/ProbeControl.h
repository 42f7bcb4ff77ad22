#pragma once
// A control for the control-tree tests: it counts the live probes, gives itself a layout, can be marked
// created (as the creation phases would), and records the calls the tree makes on it.
#include <utility>
#include <vector>

#include "Application/RootWindow.h"
#include "ControlBase/Control.h"
#include "ControlBase/Skin/ControlDescriptor.h"

namespace Orvo::Testing {

class ProbeControl : public LControl {
public:
    ProbeControl(const RCPtr<LControl>& parent, const WString& name, int* live = nullptr)
        : LControl(parent, name), m_live(live) {
        if (m_live) {
            ++*m_live;
        }
    }
    ~ProbeControl() override {
        if (m_live) {
            --*m_live;
        }
    }

    // A probe made under parent; parent may be null.
    static RCPtr<ProbeControl> Make(const RCPtr<LControl>& parent, const char16_t* name, int* live = nullptr) {
        return RCPtr<ProbeControl>(new ProbeControl(parent, WString(name), live));
    }

    // The control's own layout, visible and sized so that it is displayed.
    LLayoutDescriptor& GiveLayout() {
        if (!layout) {
            layout = RCPtr<LLayoutDescriptor>(new LLayoutDescriptor());
            rect = {0, 0, 20, 10};
        }
        return *layout.GetRaw();
    }
    void MarkCreated() { created = true; }
    using LControl::GetHandlers;

    void ProcessChildLayoutChange(LControl* child, int32_t index) override {
        childrenLeft.emplace_back(child, index);
    }
    void ProcessRootWindowLost() override {
        ++rootWindowLost;
        LControl::ProcessRootWindowLost();
    }
    void ProcessRootWindowAquired() override {
        ++rootWindowAquired;
        LControl::ProcessRootWindowAquired();
    }
    void ProcessIdle() override { ++idlePasses; }
    ORVORESULT ApplyDescriptor(const ConstRCPtr<LControlDescriptor>& controlDescriptor) override {
        applied = controlDescriptor;
        return LControl::ApplyDescriptor(controlDescriptor);
    }

    std::vector<std::pair<LControl*, int32_t>> childrenLeft;
    int rootWindowLost = 0;
    int rootWindowAquired = 0;
    int idlePasses = 0;
    ConstRCPtr<LControlDescriptor> applied;

private:
    int* m_live;
};

using Names = std::vector<std::u16string>;

// Names of the children of control in order, for comparing whole orders at once.
inline Names ChildNames(const LControl& control, int32_t order) {
    Names names;
    const LControl::ChildControlList& children = control.GetChildren();
    for (int32_t i = 0; i < children.GetCount(); ++i) {
        names.emplace_back(children.GetAt(static_cast<uint32_t>(i), order)->GetName().View());
    }
    return names;
}

}  // namespace Orvo::Testing

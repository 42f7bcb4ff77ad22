// LDropper and the drag-token behaviour it shares with LFileDropper.
#include "Controls/Dropper.h"

#include "Notification/ConditionsParam.h"

namespace Orvo {

namespace {

constexpr int32_t kMoveDragMode = 1;
constexpr int32_t kBothAxes = 0x3;

}  // namespace

namespace DragToken {

ORVORESULT Complete(LControl& token) {
    token.SetNotFocusable(true);
    token.SetVisible(true);
    return S_OK;
}

void ArmOnPress(LControl& token, const ConstRCPtr<LConditionsParam>& changed) {
    if (!changed) {
        return;
    }
    const bool wasDown = (changed->previousConditions & LControl::CONDITION_LEFT_DOWN) != 0;
    const bool down = (changed->conditions & LControl::CONDITION_LEFT_DOWN) != 0;
    if (down && !wasDown) {
        token.SetDragMode(kMoveDragMode, kBothAxes);
        // Threshold 0: the press itself turns into the drag, so the token follows the very first movement.
        token.SetDragThreshold(0);
    }
}

void LeaveParent(LControl& token) {
    const RCPtr<LControl> self(&token);
    if (const RCPtr<LControl> container = token.GetParent()) {
        container->RemoveChild(self);
    }
}

}  // namespace DragToken

LDropper::LDropper(const RCPtr<LControl>& parent, const WString& name) : LControl(parent, name) {}

LDropper::~LDropper() = default;

ORVORESULT LDropper::InitializeComplete() { return DragToken::Complete(*this); }

void LDropper::ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) {
    LControl::ProcessConditionChange(changed);
    DragToken::ArmOnPress(*this, changed);
}

void LDropper::EndDrag() {
    const RCPtr<LControl> self(this);
    LControl::EndDrag();
    DragToken::LeaveParent(*this);
}

}  // namespace Orvo

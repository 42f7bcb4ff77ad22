#pragma once
// LDropper: a drag token that carries any reference-counted object. The user presses it and it follows the
// mouse at once; released over a control that takes dropped controls, it is handed to that control, which
// recognises the class and reads the payload. Either way the token then leaves its parent: one token serves
// one drag. LFileDropper is the same token carrying a file path.
#include "ControlBase/Control.h"

namespace Orvo {

class LDropper : public LControl {
public:
    LDropper(const RCPtr<LControl>& parent, const WString& name);
    ~LDropper() override;

    // Visible, and never takes the focus. 0.
    ORVORESULT InitializeComplete() override;
    // A left press arms a move drag that starts with the first mouse movement.
    void ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) override;
    // The base hands the token to the drop target under the pointer; then the token leaves its parent.
    void EndDrag() override;

    const RCPtr<LRefCountedObject>& GetPayload() const { return payload; }
    void SetPayload(const RCPtr<LRefCountedObject>& object) { payload = object; }

private:
    RCPtr<LRefCountedObject> payload;
};

// What every drag token does; LDropper and LFileDropper share it.
namespace DragToken {
// Visible and unfocusable. 0.
ORVORESULT Complete(LControl& token);
// On a fresh left press: move mode on both axes, no drag threshold.
void ArmOnPress(LControl& token, const ConstRCPtr<LConditionsParam>& changed);
// Asks the token's parent, if any, to remove it (detached on the next idle pass).
void LeaveParent(LControl& token);
}  // namespace DragToken

}  // namespace Orvo

// LFileDropper: the drag token behaviour of Dropper.cpp over a file path.
#include "Controls/FileDropper.h"

#include "Controls/Dropper.h"

namespace Orvo {

LFileDropper::LFileDropper(const RCPtr<LControl>& parent, const WString& name) : LControl(parent, name) {}

LFileDropper::~LFileDropper() = default;

ORVORESULT LFileDropper::InitializeComplete() { return DragToken::Complete(*this); }

void LFileDropper::ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) {
    LControl::ProcessConditionChange(changed);
    DragToken::ArmOnPress(*this, changed);
}

void LFileDropper::EndDrag() {
    const RCPtr<LControl> self(this);
    LControl::EndDrag();
    DragToken::LeaveParent(*this);
}

}  // namespace Orvo

#pragma once
// LFileDropper: the drag token (see LDropper) that carries a file path to the control it is dropped on.
// Files dragged in from the desktop take another road (UITarget::CanAcceptFiles and DropFiles) and never
// meet this class.
#include "ControlBase/Control.h"

namespace Orvo {

class LFileDropper : public LControl {
public:
    LFileDropper(const RCPtr<LControl>& parent, const WString& name);
    ~LFileDropper() override;

    // Visible, and never takes the focus. 0.
    ORVORESULT InitializeComplete() override;
    // A left press arms a move drag that starts with the first mouse movement.
    void ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) override;
    // The base hands the token to the drop target under the pointer; then the token leaves its parent.
    void EndDrag() override;

    const WString& GetPath() const { return path; }
    void SetPath(const WString& newPath) { path = newPath; }

private:
    WString path;
};

}  // namespace Orvo

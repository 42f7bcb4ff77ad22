// LControl: the control's tool tip and its context menu, both made from top-level controls of the skin.
#include "ControlBase/Control.h"
#include "Controls/MenuDescriptor.h"

namespace Orvo {

WString LControl::GetToolTipText() const { return toolTipText; }

// The tool tip and the popup menu are standard controls that the framework does not have yet; until it
// does, nothing is shown and nothing is created.
ORVORESULT LControl::ShowToolTip(bool) { return S_OK; }

ORVORESULT LControl::ShowContextMenu(const ConstRCPtr<LMenuDescriptor>&) { return S_OK; }

}  // namespace Orvo

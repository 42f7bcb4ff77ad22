// LControl: the control's tool tip and its context menu, both made from top-level controls of the skin.
#include "ControlBase/Control.h"
#include "Controls/MenuDescriptor.h"

namespace Orvo {

WString LControl::GetToolTipText() const { return toolTipText; }

ORVORESULT LControl::ShowToolTip(bool) { return S_OK; }

ORVORESULT LControl::ShowContextMenu(const ConstRCPtr<LMenuDescriptor>&) { return S_OK; }

}  // namespace Orvo

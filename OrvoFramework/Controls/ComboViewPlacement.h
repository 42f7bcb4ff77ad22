#pragma once
// What the combo view and the combo slider share: where their drop-down part opens and which look shows.
#include "ControlBase/Control.h"

namespace Orvo {

// Places part, a child of owner, on axis (0 x, 1 y) at the offset its skin gives it, moved so that it stays
// inside owner's top-level control: a part that reaches past the far edge moves back until it meets that
// edge (or starts at the near edge when it is larger), and, with moveOntoNearEdge, a part that starts
// before the near edge moves onto it.
void PlaceDropDownPartOnAxis(LControl& owner, LControl& part, int32_t axis, bool moveOntoNearEdge);

// The look a combo view or combo slider shows: 0 closed, +2 under the mouse, +1 with the focus; 4 open,
// 5 open under the mouse; 6 disabled.
int32_t ComboViewLookIndex(const LControl& control, bool open);

}  // namespace Orvo

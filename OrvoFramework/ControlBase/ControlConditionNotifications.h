#pragma once
// The condition-change notifications a control distributes on its own distributor, each with the
// control's LConditionsParam (previous and current condition words) as payload.
#include "Notification/NotificationIdentifier.h"

namespace Orvo {

// Any condition bit changed.
ORVO_NOTIFICATION_ID(NID_CONDITION_CHANGE);
ORVO_NOTIFICATION_ID(NID_HAS_FOCUS_CONDITION_CHANGE);
ORVO_NOTIFICATION_ID(NID_CONTAINS_FOCUS_CONDITION_CHANGE);
// Hover as the looks see it (the mouse, or a forced hover).
ORVO_NOTIFICATION_ID(NID_HOVER_CONDITION_CHANGE);
ORVO_NOTIFICATION_ID(NID_CAPTURE_CONDITION_CHANGE);
// A button went down or up, or its press became a drag or stopped being one.
ORVO_NOTIFICATION_ID(NID_LEFT_DRAG_CONDITION_CHANGE);
ORVO_NOTIFICATION_ID(NID_MIDDLE_DRAG_CONDITION_CHANGE);
ORVO_NOTIFICATION_ID(NID_RIGHT_DRAG_CONDITION_CHANGE);
ORVO_NOTIFICATION_ID(NID_ENABLED_CONDITION_CHANGE);
ORVO_NOTIFICATION_ID(NID_VISIBLITY_CONDITION_CHANGE);

}  // namespace Orvo

#pragma once
// The notifications every control distributes on its own distributor.
#include "Notification/NotificationIdentifier.h"

namespace Orvo {

// The value changed; the payload is an LValueParam with the value and its real counterpart.
ORVO_NOTIFICATION_ID(NID_VALUE_CHANGE);
// The client area scrolled; no payload.
ORVO_NOTIFICATION_ID(NID_SCROLL_OFFSET_CHANGE);

// Mouse input; the payload is the event's LPointWithModifiersParam or LMouseButtonParam.
ORVO_NOTIFICATION_ID(NID_MOUSE_DOWN);
ORVO_NOTIFICATION_ID(NID_MOUSE_UP);
ORVO_NOTIFICATION_ID(NID_MOUSE_MOVE);
ORVO_NOTIFICATION_ID(NID_LEFT_CLICK);
ORVO_NOTIFICATION_ID(NID_MIDDLE_CLICK);
ORVO_NOTIFICATION_ID(NID_RIGHT_CLICK);
// A key the focus control offers to the local hot keys of its siblings; the payload is an LSiblingKeyParam.
ORVO_NOTIFICATION_ID(NID_SIBLING_KEY);

}  // namespace Orvo

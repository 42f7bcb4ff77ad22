#pragma once
// The notifications every control distributes on its own distributor.
#include "Notification/NotificationIdentifier.h"

namespace Orvo {

// The value changed; the payload is an LValueParam with the value and its real counterpart.
ORVO_NOTIFICATION_ID(NID_VALUE_CHANGE);
// The client area scrolled; no payload.
ORVO_NOTIFICATION_ID(NID_SCROLL_OFFSET_CHANGE);

}  // namespace Orvo

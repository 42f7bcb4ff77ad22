#pragma once
// The process-wide state of the notification system is built on first use. Objects that outlive main (the
// center manager) build it first, so that it is destroyed after them at exit.

namespace Orvo {

void TouchNotificationRecyclePool();
void TouchDistributorRegistry();

}  // namespace Orvo

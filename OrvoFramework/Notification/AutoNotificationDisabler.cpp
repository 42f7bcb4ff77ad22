/*
 * Holds the out-of-line throw used by CAutoNotificationDisabler, so every failure path of the
 * template reports through one function.
 */
#include "Notification/AutoNotificationDisabler.h"

namespace Orvo::Detail {

void ThrowDisablerFailure(ORVORESULT result, const char* signature, int line) {
    ThrowFailedResult(ComposeExceptionMessage("Failed Result", FormatResult(result), signature,
                                              "OrvoFramework/Notification/NotificationHandler", line));
}

}  // namespace Orvo::Detail

#pragma once
// Notification identifiers are upper-case wide texts beginning with "NID_". Each sending subsystem declares
// its own in a header with ORVO_NOTIFICATION_ID(NID_SOMETHING), which defines the constant
// NID_SOMETHING holding the text u"NID_SOMETHING". The notification operations intern what they are given,
// so the constant can be passed as it is; code that compares identifiers itself interns them first
// (InternNotificationId) and compares the atoms by pointer.
#define ORVO_NOTIFICATION_ID(identifier) inline constexpr char16_t identifier[] = u"" #identifier

namespace Orvo {

// The atom of an identifier text: the same pointer for equal texts; null for a null or empty text.
const char16_t* InternNotificationId(const char16_t* name);

}  // namespace Orvo

#pragma once
// LClipboard, the framework's one clipboard: puts text (or any framework object) on the system
// clipboard and hands the contents back as an object, and carries out the edit requests (cut, copy,
// paste, delete) by passing them to the control that has the keyboard focus. What it last read or put
// on the clipboard is kept and handed back until the system clipboard's sequence number changes.
#include <cstdint>

#include "Notification/NotificationClient.h"
#include "Notification/NotificationHandler.h"
#include "Platform/Kernel/Types.h"

namespace Orvo {

class LClipboard : public LNotificationClient {
    ORVO_NOTIFICATION_HANDLER_TABLE(LClipboard, LNotificationClient, m_initialized);

public:
    static RCPtr<LClipboard> Create();

    // Registers the four edit-request handlers on the application center ("application"). 0, or E_FAIL
    // when any registration fails: the clipboard then ignores edit requests, but reading and writing
    // still work.
    ORVORESULT Initialize();
    // The same on the given center.
    ORVORESULT Initialize(const ConstRCPtr<LNotificationDistributor>& center);

    // The contents: a string item (MakeStringWrapper) for text, the object last set for one of this
    // program's objects, null for an empty clipboard. When the clipboard cannot be read, what was last
    // read or set.
    ConstRCPtr<LRefCountedObject> GetText();
    // Puts a string item on the clipboard as text, any other object as a private object that other
    // programs see as no text; null only forgets the cached object (another program took the
    // clipboard). The object is cached even when the system clipboard refuses it: 0, E_FAIL, or 1 for a
    // nested call while a SetText runs.
    ORVORESULT SetText(const ConstRCPtr<LRefCountedObject>& object);

protected:
    LClipboard() = default;

private:
    using Sender = ConstRCPtr<LNotificationDistributor>;
    using Received = ConstRCPtr<LNotification>;
    int OnEditCutRequest(const Sender& sender, const Received& notification);
    int OnEditCopyRequest(const Sender& sender, const Received& notification);
    int OnEditPasteRequest(const Sender& sender, const Received& notification);
    int OnEditDeleteRequest(const Sender& sender, const Received& notification);

    ORVORESULT PutOnSystemClipboard(const LRefCountedObject& object);

    uint32_t m_cachedSequenceNumber = 0;
    ConstRCPtr<LRefCountedObject> m_cachedObject;
    bool m_initialized = false;
    bool m_busy = false;
};

}  // namespace Orvo

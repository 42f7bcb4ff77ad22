#pragma once
// LStatusBar: the one-line text area at the edge of a window. Its text is shown by the label "label1" of
// its skin. The UI thread sets a text at once, with a repaint before it goes busy; any thread may post one,
// which the bar applies in its next idle pass. The bar is its own notification queue, so that of several
// texts posted between two passes only the latest shows. The label's own "LABEL" text is the bar's idle
// text, put back after a busy phase.
#include "ControlBase/Control.h"
#include "Notification/NotificationQueue.h"

namespace Orvo {

class LLabel;

// A posted status text (payload: a string wrapper).
ORVO_NOTIFICATION_ID(NID_SET_STATUS_TEXT);

class LStatusBar : public LControl, public LNotificationQueue {
    ORVO_NOTIFICATION_HANDLER_TABLE(LStatusBar, LControl, created);

public:
    LStatusBar(const RCPtr<LControl>& parent, const WString& name);
    ~LStatusBar() override;

    // Detach takes the bar out of its control tree; the queue is detached only at teardown.
    using LControl::Detach;

    // Listens to its own posted texts (latest only), drains its queue on idle passes, binds "label1" and
    // reads its idle text. Throws a Runtime Error ("Null Pointer : Child Control Not Found") without a
    // label "label1": every text goes there.
    ORVORESULT Initialize() override;
    // The base parameters, then out of the focus cycle; the base result.
    ORVORESULT ApplyCreateParams() override;
    ORVORESULT InitializeComplete() override;
    // Applies the texts posted since the last pass.
    void ProcessIdle() override;
    // Empties and detaches the queue before the control's own teardown.
    ORVORESULT ReleaseInternalReferences() override;

    // UI thread. Applies earlier posted texts first (so none of them overwrites this one later), shows
    // text and, with a native window, invalidates the whole window. 0.
    ORVORESULT SetStatusText(const WString& text);
    // Any thread. Queues text for the next idle pass: the queue's count, or its refusal (E_FAIL before the
    // bar is initialised).
    int32_t PostStatusText(const WString& text);
    // The idle text (the label's skin "LABEL" text), not what the label shows now.
    WString GetStatusText() const { return idleText; }

private:
    int OnSetStatusText(const ConstRCPtr<LNotificationDistributor>& sender,
                        const ConstRCPtr<LNotification>& notification);
    void RepaintWindow();

    RCPtr<LLabel> textLabel;
    WString idleText;
    // The bar is the target of its own queue: a reference to itself, counted as internal while set.
    bool targetsItself = false;
};

}  // namespace Orvo

#pragma once
// LDialog: a scroll view that is the root control of its own window, shown modally over the window that
// owns it and kept on its monitor's work area. Children named after the standard buttons ("buttonOK",
// "buttonCancel", ...) end it with their result when clicked. Before it closes it asks its listeners
// (NID_DIALOG_CLOSING with an LCancelArgs they may set) and afterwards tells them (NID_DIALOG_CLOSED);
// both are distributed by the dialog itself. Escape answers it as its close box does (result 2, the cancel).
#include "ControlBase/ScrollView.h"
#include "Notification/CancelArgs.h"

namespace Orvo {

// The dialog is about to close; the payload is an LCancelArgs whose cancel keeps it open.
ORVO_NOTIFICATION_ID(NID_DIALOG_CLOSING);
// The dialog closed; no payload.
ORVO_NOTIFICATION_ID(NID_DIALOG_CLOSED);

class LDialog : public LScrollView {
public:
    LDialog(const RCPtr<LControl>& parent, const WString& name);
    ~LDialog() override;

    // The root control of a new window made from the current skin's top-level descriptor name, when it is
    // a dialog; null otherwise.
    static ConstRCPtr<LDialog> CreateFromSkin(const WString& name);

    // ---- Notifications ----
    void Receive(const ConstRCPtr<LNotificationDistributor>& sender,
                 const ConstRCPtr<LNotification>& notification) override;
    ORVORESULT RemoveRegistration(const ConstRCPtr<LNotificationDistributor>& distributor,
                                  const char16_t* identifier) override;

    // ---- Creation phases ----
    // The scroll view's phase, then the standard buttons are wired; the scroll view's result.
    ORVORESULT Initialize() override;

    // ---- Showing and ending ----
    // Shows the dialog modally over its owner's root window and returns its result once it ended; E_FAIL
    // for a dialog that is not the root control of a root window with a native window.
    virtual ORVORESULT ShowModal();
    // Ends the dialog with result unless a NID_DIALOG_CLOSING listener keeps it open; true when it closes.
    // A dialog without a root window has nothing to close, and one already ended keeps the first ending until
    // it is shown again: false, and nothing happens.
    bool EndDialog(int32_t result);
    // Asks the listeners; the caller reads cancel from the returned arguments.
    ConstRCPtr<LCancelArgs> SendDialogClosing();
    int32_t GetDialogResult() const { return dialogResult; }
    // The NID_LEFT_CLICK handler of the standard buttons.
    int OnStandardButtonClick(const ConstRCPtr<LNotificationDistributor>& sender,
                              const ConstRCPtr<LNotification>& notification);
    // Called by EndDialog after NID_DIALOG_CLOSED; nothing in LDialog.
    virtual void ProcessDialogClosed();

    // ---- Keys ----
    // Escape, pressed in the dialog itself or passed up by a child that did not take it, ends the dialog with 2.
    ORVORESULT ProcessKey(const ConstRCPtr<LKeyParam>& key) override;
    void ProcessKeyEvent(const ConstRCPtr<LKeyParam>& key) override;

protected:
    RCPtr<LNotificationHandler<LDialog>> dialogHandlers;
    int32_t dialogResult = 0;
    // Set once an ending went through: its window closes only on the next idle pass, and a second click in
    // between must not turn Skip into Overwrite.
    bool closeRequested = false;

private:
    // Ends the dialog for an Escape press; whether the key was one.
    bool CloseOnEscape(const ConstRCPtr<LKeyParam>& key);
    // The OK and Close buttons take the keyboard focus before they end the dialog; a negative result (a
    // control that keeps the focus) leaves it open.
    ORVORESULT FocusButtonBeforeEnding(LControl& button);
};

}  // namespace Orvo

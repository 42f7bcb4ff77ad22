// LStatusBar: texts set at once or posted, the idle text, and the queue the bar drains on idle passes.
#include "Controls/StatusBar.h"

#include "Application/RootWindow.h"
#include "Controls/Label.h"
#include "Notification/Notification.h"
#include "System/StringTable.h"
#include "System/StringWrapper.h"

namespace Orvo {

LStatusBar::LStatusBar(const RCPtr<LControl>& parent, const WString& name) : LControl(parent, name) {}

LStatusBar::~LStatusBar() = default;

ORVORESULT LStatusBar::Initialize() {
    const ORVORESULT base = LControl::Initialize();
    // A negative base result is a failure; nothing else is set up then.
    if (base < 0) {
        return base;
    }
    m_notificationHandler = LNotificationHandler<LStatusBar>::Create(this);
    if (m_notificationHandler) {
        m_notificationHandler->RegisterHandler(&LStatusBar::OnSetStatusText, ConstRCPtr<LNotificationDistributor>(this),
                                               NID_SET_STATUS_TEXT, NOTIFY_LATEST_ONLY);
    }
    // The self-reference is taken once, only when SetTargetDistributor returns exactly S_OK;
    // targetsItself records it so that ReleaseInternalReferences drops it.
    if (!targetsItself && SetTargetDistributor(ConstRCPtr<LNotificationDistributor>(this)) == S_OK) {
        AddInternalRef();
        targetsItself = true;
    }
    RegisterForIdle();
    // The dynamic_cast gives null for a "label1" that is not an LLabel, which throws just like a
    // missing one.
    textLabel = RCPtr<LLabel>(dynamic_cast<LLabel*>(FindChild(WString(u"label1")).Get()));
    if (!textLabel) {
        ORVO_THROW_NULL_POINTER("Child Control Not Found");
    }
    // Without a string table, idleText keeps its default.
    if (const RCPtr<LStringTable> table = textLabel->GetStringTable()) {
        table->GetString(u"LABEL", idleText);
    }
    return base;
}

ORVORESULT LStatusBar::ApplyCreateParams() {
    const ORVORESULT base = LControl::ApplyCreateParams();
    SetNotFocusable(true);
    return base;
}

// Returns S_OK without calling the base.
ORVORESULT LStatusBar::InitializeComplete() { return S_OK; }

void LStatusBar::ProcessIdle() { ProcessQueue(false); }

ORVORESULT LStatusBar::ReleaseInternalReferences() {
    // The queue is detached first, then the self-reference is dropped, then the base tears down.
    LNotificationQueue::Detach();
    if (targetsItself) {
        targetsItself = false;
        ReleaseInternalRef();
    }
    return LControl::ReleaseInternalReferences();
}

ORVORESULT LStatusBar::SetStatusText(const WString& text) {
    // Holds a reference to the bar while queued handlers and the repaint run.
    const RCPtr<LControl> self(this);
    ProcessQueue(false);
    if (textLabel) {
        textLabel->SetText(text);
    }
    RepaintWindow();
    return S_OK;
}

void LStatusBar::RepaintWindow() {
    const RCPtr<LRootWindow> window = GetRootWindowRef();
    // Without a root window or its services, the text is still set but nothing is repainted.
    if (!window || window->GetWindowServices() == nullptr) {
        return;
    }
    // The screen rectangle is read again from the native window, so the whole client area is covered.
    const RectL client = window->GetScreenRect();
    window->InvalidateRect({0, 0, client.width, client.height});
    // Painted before returning: the caller is about to keep the UI thread busy.
    window->GetWindowServices()->Redraw();
}

int32_t LStatusBar::PostStatusText(const WString& text) {
    const ConstRCPtr<LNotification> notification =
        LNotification::Create(NID_SET_STATUS_TEXT, ConstRCPtr<LRefCountedObject>(MakeStringWrapper(text)));
    // The queue's result is returned as it is.
    return Post(notification);
}

int LStatusBar::OnSetStatusText(const ConstRCPtr<LNotificationDistributor>&,
                                const ConstRCPtr<LNotification>& notification) {
    // A payload that is not a string wrapper is ignored; the handler still returns 1.
    const auto* posted = dynamic_cast<const LStringWrapper*>(notification->payload.Get());
    if (posted != nullptr && textLabel) {
        textLabel->SetText(posted->GetValue());
    }
    return 1;
}

}  // namespace Orvo

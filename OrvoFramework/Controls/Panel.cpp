// LPanel: keys offered into nested panels, keys climbing out of them, and Tab through and out of a panel.
#include "Controls/Panel.h"

#include "Application/ControlShellServices.h"
#include "ControlBase/ControlNotifications.h"
#include "System/GlobalHotKeyManager.h"

namespace Orvo {

namespace {

// The last control the key's route went through; null for an empty route or an entry that is no
// control.
LControl* LastVisited(const LKeyParam& key) {
    const int32_t count = key.visitedControls.GetCount();
    return count > 0 ? dynamic_cast<LControl*>(key.visitedControls[count - 1].Get()) : nullptr;
}

}  // namespace

LPanel::LPanel(const RCPtr<LControl>& parent, const WString& name) : LScrollView(parent, name) {}

LPanel::~LPanel() = default;

ORVORESULT LPanel::Initialize() {
    const ORVORESULT base = LScrollView::Initialize();
    // A panel without a parent registers nothing and returns the base result. A nested panel
    // listens for its parent's NID_SIBLING_KEY.
    if (base < 0 || !parent) {
        return base;
    }
    m_notificationHandler = LNotificationHandler<LPanel>::Create(this);
    const ORVORESULT registered = m_notificationHandler->RegisterHandler(
        &LPanel::OnParentSiblingKey, ConstRCPtr<LNotificationDistributor>(parent), NID_SIBLING_KEY);
    return FAILED(registered) ? E_FAIL : S_OK;
}

int LPanel::OnParentSiblingKey(const ConstRCPtr<LNotificationDistributor>&,
                               const ConstRCPtr<LNotification>& notification) {
    auto* offer = notification ? dynamic_cast<LSiblingKeyParam*>(notification->payload.GetRaw()) : nullptr;
    if (offer == nullptr) {
        return 1;
    }
    // A fresh key with an empty route: every child of the panel is asked.
    const ConstRCPtr<LKeyParam> key(LKeyParam::Create(offer->keyCode, true));
    // The result is written back into the offer, where the parent that distributed it can read it.
    offer->result = ProcessSiblingKey(key);
    return 1;
}

void LPanel::ProcessKeyEvent(const ConstRCPtr<LKeyParam>& key) {
    if (!key) {
        return;
    }
    const RCPtr<LControl> self(this);
    // Children are asked first. S_FALSE means none took the key. Then a root panel hands the key
    // to the application's global hot keys, and a nested panel passes it up with itself added to
    // the route.
    if (ProcessSiblingKey(key) != S_FALSE) {
        return;
    }
    if (!parent) {
        IControlShellServices* shell = GetControlShell();
        if (LGlobalHotKeyManager* applicationKeys = shell ? shell->GetGlobalHotKeyManager() : nullptr) {
            applicationKeys->ProcessKey(key->keyCode);
        }
        return;
    }
    PassKeyToParent(key, false);
}

void LPanel::ProcessTabKey(const ConstRCPtr<LKeyParam>& key) {
    if (!key) {
        return;
    }
    const RCPtr<LControl> self(this);
    const uint32_t code = key->keyCode.code;
    // Ctrl+Tab skips the search among the children and goes straight to the parent. Shift makes
    // the search run backward.
    if ((code & KEYCODE_CTRL) == 0) {
        const bool backward = (code & KEYCODE_SHIFT) != 0;
        // The search starts after the last control on the route, which is the child the key came
        // from, or at the start when the route is empty.
        RCPtr<LControl> stop(LastVisited(*key));
        RCPtr<LControl> candidate = GetNextFocusChild(stop.Get(), backward);
        // Each child is looked at once at most, however the stop mark moves.
        for (int32_t looks = GetChildren().GetCount() + 1; candidate && looks > 0; --looks) {
            if (candidate == stop) {
                break;
            }
            if (candidate->AcceptsFocus()) {
                candidate->SetFocus(!backward);
                return;
            }
            // A child that left the focus cycle cannot end the search.
            if (stop && (!stop->IsDisplayed(true) || !stop->IsEnabled(true))) {
                stop = candidate;
            }
            candidate = GetNextFocusChild(candidate.Get(), backward);
        }
    }
    // No child took the focus: the parent carries on. For a root panel, PassKeyToParent only marks
    // the route.
    PassKeyToParent(key, true);
}

void LPanel::PassKeyToParent(const ConstRCPtr<LKeyParam>& key, bool tab) {
    // The panel joins the route before climbing, so the parent's search resumes after this panel.
    key.GetRaw()->visitedControls.Add(RCPtr<LTaggableObject>(this));
    if (!parent) {
        return;
    }
    const RCPtr<LControl> container = parent;
    if (tab) {
        container->ProcessTabKey(key);
    } else {
        container->ProcessKeyEvent(key);
    }
}

RCPtr<LControl> LPanel::GetNextFocusChild(const LControl* child, bool backward) {
    RCPtr<LControl> next = LScrollView::GetNextFocusChild(child, backward);
    if (!parent || !next || child == nullptr) {
        return next;
    }
    const int32_t from = GetChildIndex(child, CHILD_ORDER_TAB);
    const int32_t to = GetChildIndex(next.Get(), CHILD_ORDER_TAB);
    // For a nested panel, the base wrapping round ends the search. For example, with tab indices
    // 0, 1, 2, going forward from 2 the base gives 0, and since 0 <= 2 the result is null. A root
    // panel, or a search with no starting child, gets the base's answer unchanged.
    const bool wrapped = backward ? to >= from : to <= from;
    // The focus leaves the panel instead of circling in it.
    return wrapped ? nullptr : next;
}

}  // namespace Orvo

// LControl: how a key travels from the focus control: its own local hot keys, ProcessKey, the Tab
// navigation, the local hot keys of its siblings, and the window's and the application's hot keys.
#include <algorithm>
#include <climits>

#include "Application/ControlShellServices.h"
#include "Application/RootWindow.h"
#include "ControlBase/Control.h"
#include "ControlBase/ControlNotifications.h"
#include "System/GlobalHotKeyManager.h"
#include "System/StringTable.h"

namespace Orvo {

namespace {

constexpr uint32_t kTabVirtualKey = 9;

bool IsTabKey(const KeyCode& key) {
    // The test matches only a key-down with virtual key 9. Shift and Ctrl are not tested here, and
    // ProcessTabKey reads them.
    return !key.IsNone() && (key.code & KEYCODE_DOWN) != 0 && key.GetVirtualKey() == kTabVirtualKey;
}

LControl* LastOfRoute(const LKeyParam& key) {
    const int32_t count = key.visitedControls.GetCount();
    // The last control on the route is the one that passed the key up. The result is null when the
    // route is empty or its last entry is not an LControl.
    return count > 0 ? dynamic_cast<LControl*>(key.visitedControls[count - 1].Get()) : nullptr;
}

void AppendToRoute(const ConstRCPtr<LKeyParam>& key, LControl* control) {
    // The route is added to the shared key parameter itself, so every later handler sees the
    // controls it has already passed.
    key.GetRaw()->visitedControls.Add(RCPtr<LTaggableObject>(control));
}

}  // namespace

void LControl::SendNotificationTo(const ConstRCPtr<LNotificationReceiver>& receiver, const char16_t* notificationName,
                                  const ConstRCPtr<LRefCountedObject>& payload) {
    const ConstRCPtr<LNotification> notification = LNotification::Create(notificationName, payload);
    // The notification is delivered straight to the receiver with no distributor, and nothing is
    // sent when either one is null.
    if (receiver && notification) {
        receiver.GetRaw()->Receive(nullptr, notification);
    }
}

// ---- Dispatch ----

void LControl::DispatchKey(const ConstRCPtr<LKeyParam>& key) {
    if (!key) {
        return;
    }
    const RCPtr<LControl> self(this);
    if (!IsEnabledForInput()) {
        // A control disabled while it had the focus (a button that started a run, say) takes no keys, but the
        // window's and the application's hot keys, Alt+F4 among them, must still work.
        ProcessGlobalHotKeys(key);
        return;
    }
    // The control's own local hot keys come first.
    const RCPtr<LSiblingKeyParam> offer(new LSiblingKeyParam(key->keyCode, ConstRCPtr<LTaggableObject>(this)));
    SendNotificationTo(ConstRCPtr<LNotificationReceiver>(this), NID_SIBLING_KEY, ConstRCPtr<LRefCountedObject>(offer));
    // A result of 0 means a local hot key took the key, and OnSiblingKey is what sets it. Any
    // ProcessKey result other than S_FALSE also ends the dispatch.
    if (offer->result == 0 || ProcessKey(key) != S_FALSE) {
        return;
    }
    // The route records this control so that the parent knows which child the key came from.
    AppendToRoute(key, this);
    if (IsTabKey(key->keyCode)) {
        // A control that wants Tab and did not handle it in ProcessKey lets the Tab stop here.
        if (!wantsTab) {
            PassTabUp(key);
        }
    } else if (parent) {
        const RCPtr<LControl> container = parent;
        // The parent offers the key only to its registered sibling-key clients and then to the hot
        // keys. It does not pass the key further up.
        container->ProcessKeyEvent(key);
    } else {
        ProcessGlobalHotKeys(key);
    }
}

ORVORESULT LControl::ProcessKey(const ConstRCPtr<LKeyParam>&) { return S_FALSE; }

void LControl::ProcessKeyEvent(const ConstRCPtr<LKeyParam>& key) {
    // The key goes no further up than the siblings of the control that had it.
    if (ProcessSiblingKey(key) == S_FALSE) {
        ProcessGlobalHotKeys(key);
    }
}

void LControl::ProcessGlobalHotKeys(const ConstRCPtr<LKeyParam>& key) {
    const RCPtr<LRootWindow> window = GetRootWindowRef();
    // A window hot key that handles the key, meaning any result other than S_FALSE, keeps it from
    // the application-wide hot keys.
    if (window && window->GetHotKeyManager() && window->GetHotKeyManager()->ProcessKey(key->keyCode) != S_FALSE) {
        return;
    }
    if (IControlShellServices* shell = GetControlShell()) {
        if (LGlobalHotKeyManager* applicationKeys = shell->GetGlobalHotKeyManager()) {
            applicationKeys->ProcessKey(key->keyCode);
        }
    }
}

// ---- Local hot keys ----

ORVORESULT LControl::LoadLocalHotKeys() {
    if (!stringTable) {
        return S_FALSE;
    }
    LStringTable::StringPairs entries;
    stringTable->GetStringsWithPrefix(WString(u"LHK."), entries);
    // Controls without entries under the LHK. prefix register no handlers and return S_FALSE.
    if (entries.GetCount() == 0) {
        return S_FALSE;
    }
    localHotKeys.LoadFromStringTable(stringTable, WString(u"LHK"));
    if (parent) {
        // Registering with the parent as distributor lets the parent's ProcessSiblingKey offer the
        // keys of this control's siblings to it.
        GetHandlers().RegisterHandler(&LControl::OnSiblingKey, ConstRCPtr<LNotificationDistributor>(parent),
                                      NID_SIBLING_KEY);
    }
    // The control's own keys reach it straight, without a distributor.
    GetHandlers().RegisterHandlerByName(&LControl::OnSiblingKey, NID_SIBLING_KEY);
    return S_OK;
}

int LControl::OnSiblingKey(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>& notification) {
    auto* offer = notification ? dynamic_cast<LSiblingKeyParam*>(notification->payload.GetRaw()) : nullptr;
    if (offer == nullptr || !IsEnabledForInput()) {
        return 1;
    }
    // The bound notification is sent to this control with the offer as payload. Setting result to
    // 0 stops both DispatchKey and ProcessSiblingKey. The handler returns 1 in every case.
    const WString bound = localHotKeys.FindNotification(offer->keyCode);
    if (!bound.IsEmpty()) {
        offer->result = 0;
        SendNotificationTo(ConstRCPtr<LNotificationReceiver>(this), bound.GetString(),
                           ConstRCPtr<LRefCountedObject>(offer));
    }
    return 1;
}

KeyCode LControl::GetLocalHotKey(const WString& notificationName) const {
    const Array<KeyCode> keys = localHotKeys.GetHotKeys(notificationName);
    if (keys.GetCount() > 0) {
        // Returns the first key bound to the name, or KEYCODE_NONE when no key is bound to it.
        return keys.GetAt(0);
    }
    KeyCode none;
    none.code = KEYCODE_NONE;
    return none;
}

bool LControl::QueryLocalHotKey(const WString& notificationName) const {
    return !notificationName.IsEmpty() && localHotKeys.IsBound(notificationName);
}

// ---- Siblings ----

ORVORESULT LControl::ProcessSiblingKey(const ConstRCPtr<LKeyParam>& key) {
    // Only the clients registered for NID_SIBLING_KEY on this container are asked. With no key, no
    // pool or an empty pool, the result is S_FALSE.
    const RCPtr<LNotificationClientPool> pool = FindClientPool(InternNotificationId(NID_SIBLING_KEY));
    if (!key || !pool || pool->GetCount() == 0) {
        return S_FALSE;
    }
    std::vector<RCPtr<LNotificationClient>> clients;
    for (int32_t i = 0; i < pool->GetCount(); ++i) {
        if (RCPtr<LNotificationClient> client = pool->GetClientAt(i)) {
            clients.push_back(client);
        }
    }
    LControl* source = LastOfRoute(*key);
    std::vector<int32_t> order;
    SortChildren(source, clients, order);
    // One offer is shared by all clients, and its result is read after each client to see whether
    // it took the key.
    const RCPtr<LSiblingKeyParam> offer(new LSiblingKeyParam(key->keyCode, ConstRCPtr<LTaggableObject>(source)));
    const ConstRCPtr<LNotification> notification =
        LNotification::Create(NID_SIBLING_KEY, ConstRCPtr<LRefCountedObject>(offer));
    // The order is read from its end. The control that passed the key up is skipped, because it
    // has already tried its own hot keys.
    for (auto entry = order.rbegin(); entry != order.rend(); ++entry) {
        const RCPtr<LNotificationClient>& client = clients[static_cast<size_t>(*entry)];
        if (source != nullptr && dynamic_cast<LControl*>(client.Get()) == source) {
            continue;
        }
        client->Receive(ConstRCPtr<LNotificationDistributor>(this), notification);
        if (offer->result == 0) {
            return S_OK;
        }
    }
    return S_FALSE;
}

void LControl::SortChildren(const LControl* source, const std::vector<RCPtr<LNotificationClient>>& clients,
                            std::vector<int32_t>& order) const {
    struct Record {
        int32_t client;
        int32_t position;
        bool focusable;
    };
    std::vector<Record> records;
    // Clients that are not children get increasing positions from INT32_MIN, so they sort first,
    // count as not focusable and are asked last.
    int32_t foreignPosition = INT32_MIN;
    for (size_t i = 0; i < clients.size(); ++i) {
        const auto* control = dynamic_cast<const LControl*>(clients[i].Get());
        const int32_t position = control ? children.IndexOf(control, CHILD_ORDER_TAB) : -1;
        if (position >= 0) {
            records.push_back({static_cast<int32_t>(i), position, !control->notFocusable});
        } else {
            records.push_back({static_cast<int32_t>(i), foreignPosition++, false});
        }
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const Record& a, const Record& b) { return a.position < b.position; });
    // Asked last: the leading clients that cannot take the focus.
    size_t firstFocusable = 0;
    while (firstFocusable < records.size() && !records[firstFocusable].focusable) {
        order.push_back(records[firstFocusable++].client);
    }
    // With positions 0 to 4, position 0 not focusable and the source at 2, the order is
    // [0,3,4,1,2]. Read from its end, the clients are asked 1, then 4, then 3, then 0, with 2
    // skipped as the source.
    const int32_t sourcePosition = source ? children.IndexOf(source, CHILD_ORDER_TAB) : -1;
    for (size_t i = firstFocusable; i < records.size(); ++i) {
        if (records[i].position > sourcePosition) {
            order.push_back(records[i].client);
        }
    }
    for (size_t i = firstFocusable; i < records.size(); ++i) {
        if (records[i].position <= sourcePosition) {
            order.push_back(records[i].client);
        }
    }
}

// ---- Tab ----

void LControl::PassTabUp(const ConstRCPtr<LKeyParam>& key) {
    // A parent chooses among its children. At the root, the window moves the focus to the next
    // window.
    if (parent) {
        const RCPtr<LControl> container = parent;
        container->ProcessTabKey(key);
    } else if (const RCPtr<LRootWindow> window = GetRootWindowRef()) {
        window->FocusNextWindow(key);
    }
}

void LControl::ProcessTabKey(const ConstRCPtr<LKeyParam>& key) {
    if (!key) {
        return;
    }
    const RCPtr<LControl> self(this);
    const bool backward = (key->keyCode.code & KEYCODE_SHIFT) != 0;
    // Ctrl+Tab builds a fresh Tab key, keeping Shift, whose route holds only this container, so
    // the parent steps past this whole container.
    if ((key->keyCode.code & KEYCODE_CTRL) != 0) {
        // Ctrl+Tab leaves the container at once.
        KeyCode tab;
        tab.code = backward ? KEYCODE_SHIFT | kTabVirtualKey : kTabVirtualKey;
        const ConstRCPtr<LKeyParam> outward(LKeyParam::Create(tab, false));
        AppendToRoute(outward, this);
        PassTabUp(outward);
        return;
    }
    // The walk starts after the child that passed the key up and stops when it comes back to that
    // child.
    RCPtr<LControl> from(LastOfRoute(*key));
    RCPtr<LControl> next = GetNextFocusChild(from.Get(), backward);
    while (next && next.Get() != from.Get()) {
        // A key that did not come from input does not wrap. Forward from position 3 of 5, a next
        // child at 0 has 0 <= 3, so the key goes up to the parent instead.
        if (!key->fromInput) {
            const int32_t fromPosition = children.IndexOf(from.Get(), CHILD_ORDER_TAB);
            const int32_t nextPosition = children.IndexOf(next.Get(), CHILD_ORDER_TAB);
            const bool wrapped = backward ? nextPosition >= fromPosition : nextPosition <= fromPosition;
            if (wrapped) {
                AppendToRoute(key, this);
                PassTabUp(key);
                return;
            }
        }
        if (next->AcceptsFocus()) {
            // A forward move lands on the first leaf of the next child, and a backward move lands
            // on its last leaf.
            next->SetFocus(!backward);
            return;
        }
        // GetNextFocusChild skips disabled children and would never return a disabled from, so the
        // stop point moves to next.
        if (!from->IsEnabledForInput()) {
            from = next;
        }
        next = GetNextFocusChild(next.Get(), backward);
    }
    // No child took the focus. A key that did not come from input goes up, and one that did stops
    // here.
    if (!key->fromInput) {
        AppendToRoute(key, this);
        PassTabUp(key);
    }
}

}  // namespace Orvo

#pragma once
// HotKeyMap: which key combinations send which notification. Every control keeps one for its local
// hot keys ("LHK." string-table entries) and every global hot-key manager one for the global ones
// ("GHK."). A key combination is bound to at most one notification: no two bound key codes match each
// other (KeyCode::operator==), so a look-up by key finds at most one name.
#include <map>

#include "Platform/Kernel/Types.h"
#include "System/KeyCode.h"
#include "System/StringTable.h"
#include "Utilities/Storage/Array.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

class HotKeyMap {
public:
    // 0, or E_INVALIDARG (nothing changes) for an empty name or a key that matches one already bound,
    // to this name or another.
    ORVORESULT Bind(const KeyCode& key, const WString& name);
    // The notification bound to a key code that matches key, or the empty text.
    WString FindNotification(const KeyCode& key) const;
    // The key codes bound to name, in binding order; empty when none.
    Array<KeyCode> GetHotKeys(const WString& name) const;
    bool IsBound(const WString& name) const;
    // Binds every entry whose key is prefix, ".", and anything ending in ".<notification name>", to the
    // key combination its text names in the table's current language. Entries that cannot be bound are
    // passed over; the key first in code-unit order keeps a combination that two entries name.
    // E_INVALIDARG for no table, else 0.
    ORVORESULT LoadFromStringTable(const ConstRCPtr<LStringTable>& table, const WString& prefix);

private:
    // Keyed by the interned name, so names compare by pointer.
    std::map<const char16_t*, Array<KeyCode>> m_bindings;
};

}  // namespace Orvo

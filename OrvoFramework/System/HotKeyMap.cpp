/*
 * Keeps key-to-notification bindings in a map from interned names to key lists. Bind is the only
 * writer, and LoadFromStringTable fills the map from string-table entries through it, so the
 * at-most-one-match rule holds for every look-up.
 */
#include "System/HotKeyMap.h"

#include "Utilities/Storage/StringAtom.h"

namespace Orvo {

ORVORESULT HotKeyMap::Bind(const KeyCode& key, const WString& name) {
    // The look-up covers every name, so a key that matches one bound to any notification is
    // refused.
    if (!FindNotification(key).IsEmpty() || name.IsEmpty()) {
        return E_INVALIDARG;
    }
    m_bindings[InternString(name.GetString())].Add(key);
    return S_OK;
}

WString HotKeyMap::FindNotification(const KeyCode& key) const {
    // Scans every binding; since Bind allows at most one match, the visiting order does not change
    // the result.
    for (const auto& [name, keys] : m_bindings) {
        for (int32_t i = keys.GetCount() - 1; i >= 0; --i) {
            if (keys.GetAt(static_cast<uint32_t>(i)) == key) {
                return WString(name);
            }
        }
    }
    return WString();
}

Array<KeyCode> HotKeyMap::GetHotKeys(const WString& name) const {
    if (name.IsEmpty()) {
        return {};
    }
    const auto found = m_bindings.find(InternString(name.GetString()));
    return found == m_bindings.end() ? Array<KeyCode>() : found->second;
}

bool HotKeyMap::IsBound(const WString& name) const {
    return !name.IsEmpty() && m_bindings.count(InternString(name.GetString())) != 0;
}

ORVORESULT HotKeyMap::LoadFromStringTable(const ConstRCPtr<LStringTable>& table, const WString& prefix) {
    if (!table) {
        return E_INVALIDARG;
    }
    const WString fullPrefix = prefix + WString(u".");
    LStringTable::StringPairs pairs;
    table->GetAllStrings(pairs);
    for (int32_t i = 0; i < pairs.GetCount(); ++i) {
        const Pair<WString, WString>& pair = pairs.GetAt(static_cast<uint32_t>(i));
        if (!pair.first.StartsWith(fullPrefix)) {
            continue;
        }
        const KeyCode key = KeyCode::FromText(pair.second);
        if (!key.IsNone()) {
            // The name is the part after the last '.', so "GHK.Edit.Copy" binds "Copy"; Bind's
            // refusals are dropped.
            const std::u16string_view keyText = pair.first.View();
            (void)Bind(key, WString(keyText.substr(keyText.rfind(u'.') + 1)));
        }
    }
    return S_OK;
}

}  // namespace Orvo

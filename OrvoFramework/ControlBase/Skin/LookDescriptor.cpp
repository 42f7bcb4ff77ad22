/*
 * Look-list entries and their helpers. An entry wraps a shared look definition and holds three
 * overrides of its own, while GetBaseComponents reads the definition's components past them. One
 * process-wide slot keeps the XML reader's pending entry, and Create checks it before building
 * anything.
 */
#include "ControlBase/Skin/LookDescriptor.h"

#include <algorithm>

namespace Orvo {

LLookDescriptor::LLookDescriptor(const RCPtr<LLookDescriptorBase>& look) : m_look(look) {}

RCPtr<LLookDescriptor> LLookDescriptor::Create(const RCPtr<LLookDescriptorBase>& look) {
    // While a look is pending, every call gives null, so entries are made only outside the XML
    // reader's reading of a look definition.
    if (!look || GetPendingLook()) {
        return nullptr;
    }
    return new LLookDescriptor(look);
}

ORVORESULT LLookDescriptor::SetOverrides(const RCPtr<LDockedPart>& clientPart,
                                         const RCPtr<LNonClientList>& nonClientList,
                                         const RCPtr<LLookTextDescriptor>& text) {
    m_clientPart = clientPart;
    m_nonClientList = nonClientList;
    m_text = text;
    return S_OK;
}

void LLookDescriptor::GetBaseComponents(RCPtr<LDockedPart>& clientPart, RCPtr<LNonClientList>& nonClientList,
                                        RCPtr<LLookTextDescriptor>& text) const {
    // An entry without a look sets all three out-parameters to null rather than leaving them as
    // they were.
    if (!m_look) {
        clientPart = nullptr;
        nonClientList = nullptr;
        text = nullptr;
        return;
    }
    clientPart = m_look->GetClientPart();
    nonClientList = m_look->GetNonClientList();
    text = m_look->GetTextDescriptor();
}

WString LLookDescriptor::ToString() const { return m_look ? m_look->ToString() : WString(); }

RCPtr<LLookDescriptor>& LLookDescriptor::PendingLookSlot() {
    // A function-local static, built on first call, so the slot does not depend on the order in
    // which other statics start up.
    static RCPtr<LLookDescriptor> slot;
    return slot;
}

const RCPtr<LLookDescriptor>& LLookDescriptor::GetPendingLook() { return PendingLookSlot(); }

void LLookDescriptor::SetPendingLook(const RCPtr<LLookDescriptor>& entry) { PendingLookSlot() = entry; }

RCPtr<LookList> CreateLookList(int32_t size, int32_t capacityHint) {
    // A negative size or hint becomes 0, so -3 gives an empty list rather than a huge unsigned
    // count.
    return new LookList(static_cast<uint32_t>(std::max(size, 0)), static_cast<uint32_t>(std::max(capacityHint, 0)));
}

ORVORESULT CopyLookOverrides(const LookList& target, const RCPtr<LookList>& source) {
    if (!source) {
        return E_INVALIDARG;
    }
    for (int32_t i = 0; i < target.GetCount(); ++i) {
        const RCPtr<LLookDescriptor>& entry = target[static_cast<uint32_t>(i)];
        if (!entry) {
            continue;
        }
        // An index past the end of source counts as no entry: with a target of 4 and a source of
        // 2, entries 2 and 3 lose their overrides.
        const LLookDescriptor* from = i < source->GetCount() ? (*source)[static_cast<uint32_t>(i)].Get() : nullptr;
        if (from != nullptr) {
            entry->SetOverrides(from->GetClientPart(), from->GetNonClientList(), from->GetTextDescriptor());
        } else {
            entry->SetOverrides(nullptr, nullptr, nullptr);
        }
    }
    return S_OK;
}

}  // namespace Orvo

/*
 * Look definitions' construction, registration, equality and order. The factories hand new looks
 * to the shared registry, which keeps one object per content or per name. HasSameContent,
 * IsIdentical and IsLessThan decide when two looks match and where each sits in the registry's
 * sorted order. Comparison goes through the client part, then the non-client list, then the text
 * descriptor, and the name decides last.
 */
#include "ControlBase/Skin/LookDescriptorBase.h"

#include "ControlBase/Skin/LookTextComparison.h"

namespace Orvo {

namespace {

// NotLess covers both greater and unordered results; only Equal lets the next component decide.
enum class Order { Less, NotLess, Equal };

// Null before set; two set components by their order, equal only when same is true of them.
template <class T, class Less, class Same>
Order CompareComponents(const T* a, const T* b, Less less, Same same) {
    // Example: a null a against a set b gives Less, a set a against a null b gives NotLess, and
    // two nulls give Equal.
    if (a == nullptr || b == nullptr) {
        if (a == b) {
            return Order::Equal;
        }
        return a == nullptr ? Order::Less : Order::NotLess;
    }
    if (less(a, b)) {
        return Order::Less;
    }
    // A pair that is neither less nor the same counts as NotLess, so the caller stops there and
    // answers false.
    return same(a, b) ? Order::Equal : Order::NotLess;
}

template <class T, class Same>
bool BothNullOrSame(const T* a, const T* b, Same same) {
    // With a set a, the result is whatever same gives for b, a null b included.
    return (a == nullptr && b == nullptr) || (a != nullptr && same(a, b));
}

bool DockedPartsIdentical(const LDockedPart* a, const LDockedPart* b) { return a->IsIdentical(b); }
bool DockedPartLess(const LDockedPart* a, const LDockedPart* b) { return a->IsLessThan(b); }
bool ListsIdentical(const LNonClientList* a, const LNonClientList* b) { return a->IsIdentical(b); }
bool ListLess(const LNonClientList* a, const LNonClientList* b) { return a->IsLessThan(b); }

}  // namespace

LLookDescriptorBase::LLookDescriptorBase(const WString& name, const RCPtr<LDockedPart>& clientPart,
                                         const RCPtr<LNonClientList>& nonClientList,
                                         const RCPtr<LLookTextDescriptor>& text)
    : m_name(name), m_clientPart(clientPart), m_nonClientList(nonClientList), m_text(text) {}

RCPtr<LLookDescriptorBase> LLookDescriptorBase::Create(const RCPtr<LDockedPart>& clientPart,
                                                       const RCPtr<LNonClientList>& nonClientList,
                                                       const RCPtr<LLookTextDescriptor>& text) {
    // A look needs a client part to fill the control; without one nothing is made or registered.
    if (!clientPart) {
        return nullptr;
    }
    return Registry::CreateByContent(new LLookDescriptorBase(WString(), clientPart, nonClientList, text));
}

RCPtr<LLookDescriptorBase> LLookDescriptorBase::CreateNamed(const WString& name, const RCPtr<LDockedPart>& clientPart,
                                                            const RCPtr<LNonClientList>& nonClientList,
                                                            const RCPtr<LLookTextDescriptor>& text) {
    if (name.IsEmpty() || !clientPart) {
        return nullptr;
    }
    return Registry::CreateNamed(new LLookDescriptorBase(name, clientPart, nonClientList, text));
}

RCPtr<LLookDescriptorBase> LLookDescriptorBase::Find(const WString& name, bool loadIfMissing) {
    return Registry::Find(name, loadIfMissing, SharedComponentKind::Look);
}

int32_t LLookDescriptorBase::GetNames(StringArray& names, bool includeGenerated) {
    return Registry::GetNames(names, includeGenerated, SharedComponentKind::Look);
}

ORVORESULT LLookDescriptorBase::Rename(const WString& oldName, const WString& newName) {
    return Registry::Rename(oldName, newName, SharedComponentKind::Look);
}

RCPtr<LLookDescriptorBase> LLookDescriptorBase::CreateUnregistered(const WString& name) {
    return new LLookDescriptorBase(name, nullptr, nullptr, nullptr);
}

void LLookDescriptorBase::RegisterUnchecked(const RCPtr<LLookDescriptorBase>& look) {
    // An IndexOf below 0 means not registered, so a second call for the same look changes nothing.
    if (!look || Registry::IndexOf(look.Get()) >= 0) {
        return;
    }
    // The position follows IsLessThan, which reads the components, so they are set before this
    // call.
    const int32_t position = Registry::FindInsertPosition(look.Get());
    if (Registry::GetEntries().InsertAt(static_cast<uint32_t>(position), look) >= 0) {
        // The registry's hold counts as an internal reference only once the insert has reported
        // success with a non-negative index.
        look->AddInternalRef();
    }
}

bool LLookDescriptorBase::HasSameContent(const LLookDescriptorBase* other) const {
    if (other == nullptr) {
        return false;
    }
    return BothNullOrSame(m_clientPart.Get(), other->m_clientPart.Get(), DockedPartsIdentical) &&
           BothNullOrSame(m_nonClientList.Get(), other->m_nonClientList.Get(), ListsIdentical) &&
           BothNullOrSame(m_text.Get(), other->m_text.Get(), LookTextHasSameContent);
}

bool LLookDescriptorBase::IsIdentical(const LLookDescriptorBase* other) const {
    // HasSameContent rules out a null other before other's name is read.
    return HasSameContent(other) && m_name == other->m_name;
}

bool LLookDescriptorBase::IsLessThan(const LLookDescriptorBase* other) const {
    if (other == nullptr) {
        return false;
    }
    // Example: equal client parts and a null list against a set list give Less at the second step,
    // and the texts and names are never compared.
    Order order = CompareComponents(m_clientPart.Get(), other->m_clientPart.Get(), DockedPartLess, DockedPartsIdentical);
    if (order == Order::Equal) {
        order = CompareComponents(m_nonClientList.Get(), other->m_nonClientList.Get(), ListLess, ListsIdentical);
    }
    if (order == Order::Equal) {
        order = CompareComponents(m_text.Get(), other->m_text.Get(), LookTextIsLessThan, LookTextHasSameContent);
    }
    if (order != Order::Equal) {
        return order == Order::Less;
    }
    // Names decide only when all three components match, so two looks of one content still sort
    // apart by name.
    return m_name < other->m_name;
}

WString LLookDescriptorBase::ToString() const {
    WString text = m_clientPart ? m_clientPart->ToString() : WString();
    if (m_nonClientList) {
        // The list contributes only its name, not its docked parts' text forms.
        text += WString(u":%s", m_nonClientList->GetName());
    }
    if (m_text) {
        text += WString(u":%s", m_text->ToString());
    }
    return text;
}

}  // namespace Orvo

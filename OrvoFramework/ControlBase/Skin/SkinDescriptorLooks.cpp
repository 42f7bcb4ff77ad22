// LSkinDescriptor: the operations on its look list, which each skin object holds for itself.
#include "ControlBase/Skin/LookDescriptor.h"
#include "ControlBase/Skin/SkinDescriptor.h"

namespace Orvo {

namespace {

// A null list counts as empty, so a skin without a look list needs no check.
int32_t CountOf(const LookList* looks) { return looks ? looks->GetCount() : 0; }

// Gives null past the end, for a null list and for a null entry alike, so callers cannot tell
// these apart.
const LLookDescriptor* EntryAt(const LookList* looks, int32_t index) {
    return index < CountOf(looks) ? (*looks)[static_cast<uint32_t>(index)].Get() : nullptr;
}

}  // namespace

// Entries are paired with overridesFrom by index only; extra entries there are ignored and a
// shorter list leaves the rest without overrides. Example: source of 3 looks, overridesFrom of 1
// gives entry 0 with overrides and entries 1 and 2 plain. A null source entry stays null even when
// overridesFrom has one there.
RCPtr<LookList> LSkinDescriptor::MakeLooksOn(const LookList* source, const LookList* overridesFrom) {
    RCPtr<LookList> looks(new LookList());
    for (int32_t i = 0; i < CountOf(source); ++i) {
        const LLookDescriptor* entry = EntryAt(source, i);
        RCPtr<LLookDescriptor> made = entry ? LLookDescriptor::Create(entry->GetLook()) : nullptr;
        const LLookDescriptor* overrides = EntryAt(overridesFrom, i);
        if (made && overrides) {
            made->SetOverrides(overrides->GetClientPart(), overrides->GetNonClientList(),
                               overrides->GetTextDescriptor());
        }
        looks->Add(made);
    }
    return looks;
}

RCPtr<LSkinDescriptor> LSkinDescriptor::Duplicate(const WString& newSkinName, bool withoutOverrides) const {
    const WString& name = newSkinName.IsEmpty() ? GetSkinName() : newSkinName;
    RCPtr<LSkinDescriptor> duplicate(new LSkinDescriptor(name, GetOwnerClass(), m_controlIdentifier));
    // With withoutOverrides the new entries carry only their look definitions; otherwise this
    // skin's own entries supply the overrides at each index.
    duplicate->m_looks = MakeLooksOn(m_looks.Get(), withoutOverrides ? nullptr : m_looks.Get());
    // The sub-control list is shared, not copied, so a change made through either skin shows in
    // both.
    duplicate->m_subControls = m_subControls;
    return duplicate;
}

ORVORESULT LSkinDescriptor::CopyLookComponents(const RCPtr<LookList>& other) {
    if (!other) {
        return E_INVALIDARG;
    }
    if (!m_looks) {
        return E_FAIL;
    }
    return CopyLookOverrides(*m_looks, other);
}

bool LSkinDescriptor::HasSameLookDefinitions(const LSkinDescriptor& other) const {
    const LookList* mine = m_looks.Get();
    const LookList* theirs = other.m_looks.Get();
    // Checking the lengths first lets the loop index both lists with one bound.
    if (CountOf(mine) != CountOf(theirs)) {
        return false;
    }
    for (int32_t i = 0; i < CountOf(mine); ++i) {
        const LLookDescriptor* a = EntryAt(mine, i);
        const LLookDescriptor* b = EntryAt(theirs, i);
        if (a == nullptr || b == nullptr) {
            if (a != b) {
                return false;
            }
        } else if (a->GetLook().Get() != b->GetLook().Get()) {
            return false;
        }
    }
    return true;
}

int32_t LSkinDescriptor::UpdateInstances(const RCPtr<LSkinIdentifier>& identity, const RCPtr<LSkinDescriptor>& source,
                                         const ExclusionList& excluded) {
    if (!source) {
        return 0;
    }
    // The lists the instances held before stay alive until the walk ends, so that descriptors released
    // with them do not leave the registry while it is walked.
    RCPtrArray<SubControlList> previousLists;
    LControlDescriptor::Registry& registry = LControlDescriptor::GetRegistry();
    const int32_t count = registry.GetCount();
    int32_t updated = 0;
    // Both bounds hold: entries added during the walk are not visited, and a registry that shrinks
    // stops the walk instead of being indexed past its end.
    for (int32_t i = 0; i < count && i < registry.GetCount(); ++i) {
        const RCPtr<LControlDescriptor> d = registry[static_cast<uint32_t>(i)];
        LSkinDescriptor* skin = d ? d->GetSkin().Get() : nullptr;
        // Identifiers are pooled, so a pointer compare is an identity compare.
        if (skin == nullptr || skin->m_skinIdentifier.Get() != identity.Get() || IsExcluded(excluded, d.Get())) {
            continue;
        }
        // Source gives the look definitions and the instance's current looks give the overrides by
        // index; overrides past source's length are lost.
        skin->m_looks = MakeLooksOn(source->m_looks.Get(), skin->m_looks.Get());
        previousLists.Add(skin->m_subControls);
        // Every updated instance and source then hold one list object.
        skin->m_subControls = source->m_subControls;
        ++updated;
    }
    return updated;
}

}  // namespace Orvo

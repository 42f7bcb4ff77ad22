/*
 * Skin descriptors and the process-wide registry that holds them. Each descriptor enters the
 * registry in its constructor, taking an internal reference, and leaves it in
 * ReleaseInternalReferences. Lookups scan the registry linearly by identifier or owner class.
 * RenameClass and RenameSkin walk the control descriptor registry instead, rekeying class names,
 * skin identifiers and control identifiers.
 */
#include "ControlBase/Skin/SkinDescriptor.h"

#include "ControlBase/Skin/LookDescriptor.h"

namespace Orvo {

void InsertSortedName(StringArray& names, const WString& name) {
    // An upper-bound binary search: low ends just past every name that is not greater than the new
    // one.
    int32_t low = 0;
    int32_t high = names.GetCount();
    while (low < high) {
        const int32_t middle = (low + high) / 2;
        if (name < names[static_cast<uint32_t>(middle)]) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    // Only the slot before low can hold an equal name. Example: with [a, c], adding c ends at low
    // 2 and finds c at 1, so nothing is added; adding b inserts it at 1.
    if (low > 0 && names[static_cast<uint32_t>(low - 1)] == name) {
        return;
    }
    names.InsertAt(static_cast<uint32_t>(low), name);
}

LSkinDescriptor::LSkinDescriptor(const WString& skinName, const WString& ownerClass,
                                 const RCPtr<LControlIdentifier>& controlIdentifier)
    : m_skinIdentifier(LSkinIdentifier::Get(ownerClass, skinName)),
      m_controlIdentifier(controlIdentifier),
      m_subControls(new SubControlList()) {
    // The registry holds one reference to the new object; the internal count is raised only when
    // Add reported success.
    if (GetRegistry().Add(RCPtr<LSkinDescriptor>(this)) >= 0) {
        AddInternalRef();
    }
}

LSkinDescriptor::~LSkinDescriptor() = default;

RCPtr<LSkinDescriptor> LSkinDescriptor::Create(const WString& skinName, const WString& ownerClass,
                                               const WString& controlOwnerClass, const WString& controlSkinName,
                                               const WString& controlName) {
    RCPtr<LControlIdentifier> controlIdentifier;
    // An empty control skin name leaves the control identifier null, whatever the other control
    // arguments hold.
    if (!controlSkinName.IsEmpty()) {
        controlIdentifier = LControlIdentifier::Get(controlOwnerClass, controlSkinName, controlName);
    }
    return RCPtr<LSkinDescriptor>(new LSkinDescriptor(skinName, ownerClass, controlIdentifier));
}

LSkinDescriptor::Registry& LSkinDescriptor::GetRegistry() {
    // Allocated once and never freed, so it is never destroyed during static destruction.
    static Registry& registry = *new Registry();
    return registry;
}

ORVORESULT LSkinDescriptor::ReleaseInternalReferences() {
    // A local reference holds the object during the scan and is dropped before removal, so it does
    // not count in the final test.
    RCPtr<LSkinDescriptor> self(this);
    Registry& registry = GetRegistry();
    int32_t index = -1;
    for (int32_t i = 0; i < registry.GetCount(); ++i) {
        if (registry[static_cast<uint32_t>(i)].Get() == this) {
            index = i;
            break;
        }
    }
    self = nullptr;
    if (index >= 0) {
        RCPtr<LSkinDescriptor> removed;
        // The removed reference is dropped only after ReleaseInternalRef, so this object is still
        // held while its internal count is lowered.
        registry.RemoveItem(static_cast<uint32_t>(index), removed);
        ReleaseInternalRef();
        removed = nullptr;
    }
    // S_OK only when no internal reference and exactly one reference remain; otherwise E_FAIL,
    // after any registry entry has still been removed.
    return (GetInternalReferenceCount() == 0 && GetReferenceCount() == 1) ? S_OK : E_FAIL;
}

void LSkinDescriptor::SetSkinIdentifier(const RCPtr<LSkinIdentifier>& skinIdentifier) {
    // A null identifier is ignored and the current one is kept.
    if (skinIdentifier) {
        m_skinIdentifier = skinIdentifier;
    }
}

ORVORESULT LSkinDescriptor::SetControlIdentifier(const RCPtr<LControlIdentifier>& controlIdentifier) {
    if (!controlIdentifier) {
        return E_INVALIDARG;
    }
    m_controlIdentifier = controlIdentifier;
    return S_OK;
}

void LSkinDescriptor::SetLooks(const RCPtr<LookList>& looks) { m_looks = looks; }

void LSkinDescriptor::SetSubControlList(const RCPtr<SubControlList>& list) {
    m_subControls = list ? list : RCPtr<SubControlList>(new SubControlList());
}

ORVORESULT LSkinDescriptor::SetSubControls(const IConstIterable<RCPtr<LControlDescriptor>>& subControls) {
    // The list is cleared in place, so every holder of this list object sees the new contents.
    m_subControls->SetCount(0);
    m_subControls->Append(subControls);
    return S_OK;
}

int32_t LSkinDescriptor::FindSubControl(const WString& name) const {
    // The scan runs from the end, so with duplicate names the last matching index is returned;
    // null entries are skipped.
    for (int32_t i = m_subControls->GetCount() - 1; i >= 0; --i) {
        const RCPtr<LControlDescriptor>& subControl = (*m_subControls)[static_cast<uint32_t>(i)];
        if (subControl && subControl->GetName() == name) {
            return i;
        }
    }
    return -1;
}

ORVORESULT LSkinDescriptor::GetMaxOrders(int32_t& layoutOrder, int32_t& tabStop, int32_t& zOrder) const {
    bool any = false;
    for (int32_t i = 0; i < m_subControls->GetCount(); ++i) {
        const RCPtr<LControlDescriptor>& subControl = (*m_subControls)[static_cast<uint32_t>(i)];
        const LLayoutDescriptor* layout = subControl ? subControl->GetLayout().Get() : nullptr;
        if (layout == nullptr) {
            continue;
        }
        // The first layout seeds each maximum, so the values passed in are ignored. Example:
        // orders 3 and 7 give layoutOrder 7.
        layoutOrder = any ? std::max(layoutOrder, layout->lOrder) : layout->lOrder;
        tabStop = any ? std::max(tabStop, layout->tabStop) : layout->tabStop;
        zOrder = any ? std::max(zOrder, layout->zOrder) : layout->zOrder;
        any = true;
    }
    if (!any) {
        layoutOrder = 0;
        zOrder = 0;
        tabStop = 0;
    }
    // Only the tab stop is clamped: a lone layout with tab stop -1 and z order -2 gives tabStop 0
    // and zOrder -2.
    tabStop = std::max(tabStop, 0);
    return S_OK;
}

RCPtr<LSkinDescriptor> LSkinDescriptor::FindByIdentifier(const RCPtr<LSkinIdentifier>& identifier) {
    const Registry& registry = GetRegistry();
    for (int32_t i = 0; i < registry.GetCount(); ++i) {
        const RCPtr<LSkinDescriptor>& skin = registry[static_cast<uint32_t>(i)];
        // Identifiers compare by pointer, and the first match in registry order is returned.
        if (skin && skin->m_skinIdentifier.Get() == identifier.Get()) {
            return skin;
        }
    }
    return nullptr;
}

int32_t LSkinDescriptor::GetSkinNamesOfClass(const WString& className, StringArray& names) {
    names.RemoveAll();
    const Registry& registry = GetRegistry();
    for (int32_t i = 0; i < registry.GetCount(); ++i) {
        const RCPtr<LSkinDescriptor>& skin = registry[static_cast<uint32_t>(i)];
        if (skin && skin->GetOwnerClass() == className) {
            // Several skins of one class with the same skin name give that name once, in sorted
            // order.
            InsertSortedName(names, skin->GetSkinName());
        }
    }
    return names.GetCount();
}

int32_t LSkinDescriptor::RenameClass(const WString& oldClass, const WString& newClass, const ExclusionList& excluded) {
    int32_t count = 0;
    LControlDescriptor::Registry& registry = LControlDescriptor::GetRegistry();
    for (int32_t i = 0; i < registry.GetCount(); ++i) {
        const RCPtr<LControlDescriptor> d = registry[static_cast<uint32_t>(i)];
        if (!d || IsExcluded(excluded, d.Get())) {
            continue;
        }
        // Only descriptors of oldClass are counted; rekeyed sub-controls are not.
        if (d->GetClassName() == oldClass) {
            ++count;
            if (!newClass.IsEmpty()) {
                d->SetClassName(newClass);
            }
        } else if (!newClass.IsEmpty() && d->GetIdentifier() && d->GetOwnerClassName() == oldClass) {
            // An empty new class only counts: keying sub-controls under it would make them top-level.
            d->SetIdentifier(LControlIdentifier::Get(newClass, d->GetOwnerSkinName(), d->GetName()));
        }
    }
    return count;
}

int32_t LSkinDescriptor::RenameSkin(const RCPtr<LSkinIdentifier>& oldIdentity, const WString& newSkinName,
                                    const ExclusionList& excluded) {
    // Without an old identity nothing can match, so 0 is returned before any new identity is
    // built.
    if (!oldIdentity) {
        return 0;
    }
    const RCPtr<LSkinIdentifier> newIdentity = LSkinIdentifier::Get(oldIdentity->GetOwner(), newSkinName);
    int32_t count = 0;
    LControlDescriptor::Registry& registry = LControlDescriptor::GetRegistry();
    for (int32_t i = 0; i < registry.GetCount(); ++i) {
        const RCPtr<LControlDescriptor> d = registry[static_cast<uint32_t>(i)];
        if (!d || IsExcluded(excluded, d.Get())) {
            continue;
        }
        const RCPtr<LSkinDescriptor>& skin = d->GetSkin();
        // Once renamed, a shared skin no longer matches oldIdentity on later descriptors unless
        // the new identity is the same object, so it is counted once.
        if (skin && skin->m_skinIdentifier.Get() == oldIdentity.Get()) {
            skin->SetSkinIdentifier(newIdentity);
            ++count;
        }
        const RCPtr<LControlIdentifier>& identifier = d->GetIdentifier();
        if (identifier && identifier->GetSkin().Get() == oldIdentity.Get()) {
            // SetIdentifier carries the new identifier to the skin's control identifier as well.
            d->SetIdentifier(LControlIdentifier::Get(oldIdentity->GetOwner(), newSkinName, d->GetName()));
        }
    }
    return count;
}

}  // namespace Orvo

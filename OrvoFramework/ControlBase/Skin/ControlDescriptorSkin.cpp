// LControlDescriptor: the control skin it wears, its sub-controls and the content comparison.
#include "ControlBase/Skin/ControlDescriptor.h"
#include "ControlBase/Skin/SkinDescriptor.h"
#include "Utilities/Storage/ArrayUtils.h"

namespace Orvo {

namespace {

// The text form of the skin that owns a sub-control; empty without identifier.
WString OwnerSkinText(const LControlDescriptor* subControl) {
    // Any missing link in the chain (sub-control, its identifier, that identifier's skin) gives an
    // empty string, which SetSkin then compares with the current skin identifier's text.
    if (subControl == nullptr || !subControl->GetIdentifier() || !subControl->GetIdentifier()->GetSkin()) {
        return WString();
    }
    return subControl->GetIdentifier()->GetSkin()->GetText();
}

// Both null counts as equal and exactly one null as unequal; only two present objects reach the
// real comparison. The three helpers below keep the same rule.
bool HaveEqualLayouts(const LLayoutDescriptor* a, const LLayoutDescriptor* b) {
    if (a == nullptr || b == nullptr) {
        return a == b;
    }
    return a->IsEqual(b);
}

bool HaveEqualCreateParams(const LCreateParamTable* a, const LCreateParamTable* b) {
    if (a == nullptr || b == nullptr) {
        return a == b;
    }
    return a->Compare(b) == 0;
}

bool HaveEqualStringTables(const LStringTable* a, const LStringTable* b) {
    if (a == nullptr || b == nullptr) {
        return a == b;
    }
    return HaveSameStringTableContents(*a, *b);
}

bool HaveEqualFonts(const LFontDescriptor* a, const LFontDescriptor* b) {
    if (a == nullptr || b == nullptr) {
        return a == b;
    }
    return a->IsEqual(b);
}

// A missing list counts as zero entries, so a skin without a list and a skin with an empty list
// match in count.
int32_t CountOf(const LControlDescriptor::SubControlList* list) { return list ? list->GetCount() : 0; }

// Entries are compared by object identity, not content: two lists holding distinct but identical
// descriptors are unequal.
bool HaveSameSubControlObjects(const LSkinDescriptor& a, const LSkinDescriptor& b) {
    const LControlDescriptor::SubControlList* listA = a.GetSubControls().Get();
    const LControlDescriptor::SubControlList* listB = b.GetSubControls().Get();
    if (CountOf(listA) != CountOf(listB)) {
        return false;
    }
    for (int32_t i = 0; i < CountOf(listA); ++i) {
        if ((*listA)[static_cast<uint32_t>(i)].Get() != (*listB)[static_cast<uint32_t>(i)].Get()) {
            return false;
        }
    }
    return true;
}

}  // namespace

LControlDescriptor::SubControlList* LControlDescriptor::GetSubControlList() const {
    return m_skin ? m_skin->GetSubControls().Get() : nullptr;
}

ORVORESULT LControlDescriptor::SetSkin(const RCPtr<LSkinDescriptor>& skin) {
    if (!skin) {
        return E_FAIL;
    }
    // The class name always follows the owner class of the skin being worn.
    if (m_className != skin->GetOwnerClass()) {
        m_className = skin->GetOwnerClass();
    }
    // Only the first child is checked. When a skin is already worn and that child is keyed under a
    // skin whose text differs from the worn skin's identifier, this descriptor wears re-keyed
    // copies. The count above 0 guarantees the non-null list that WearCopyOfChildren dereferences.
    const SubControlList* newChildren = skin->GetSubControls().Get();
    if (m_skin && CountOf(newChildren) > 0 &&
        OwnerSkinText((*newChildren)[0].Get()) != m_skin->GetSkinIdentifier()->GetText()) {
        WearCopyOfChildren(skin);
    } else if (m_identifier && skin->GetControlIdentifier() != m_identifier) {
        // The skin object is worn by another control: this one gets its own look entries.
        m_skin = skin->Duplicate(WString(), false);
        m_skin->SetControlIdentifier(m_identifier);
    } else {
        // Otherwise the skin object itself is shared, not duplicated.
        m_skin = skin;
    }
    return S_OK;
}

// The new skin's children are keyed under another skin: this descriptor gets copies keyed under its own.
void LControlDescriptor::WearCopyOfChildren(const RCPtr<LSkinDescriptor>& skin) {
    m_skin = skin->Duplicate(WString(), false);
    // The duplicate starts without children, so its children come only from the copies offered
    // below. InsertSubControlCopy clones each child and keys the clone under m_className and this
    // skin's name.
    m_skin->SetSubControlList(nullptr);
    const SubControlList& children = *skin->GetSubControls();
    for (int32_t i = 0; i < children.GetCount(); ++i) {
        if (const RCPtr<LControlDescriptor>& child = children[static_cast<uint32_t>(i)]) {
            InsertSubControlCopy(child);
        }
    }
    // The identifier is set on the new skin after its children are handled, and only when this
    // descriptor has one.
    if (m_identifier) {
        m_skin->SetControlIdentifier(m_identifier);
    }
}

// Strict order used for insertion and sorting. A descriptor with a layout precedes one without,
// and a null descriptor counts as without. Two without layouts are never before each other.
// Otherwise lower lOrder comes first, and equal orders fall back to GetName's Compare with true.
bool LControlDescriptor::IsBefore(const LControlDescriptor* a, const LControlDescriptor* b) {
    const LLayoutDescriptor* layoutA = a ? a->m_layout.Get() : nullptr;
    const LLayoutDescriptor* layoutB = b ? b->m_layout.Get() : nullptr;
    if (layoutA == nullptr || layoutB == nullptr) {
        return layoutA != nullptr;
    }
    if (layoutA->lOrder != layoutB->lOrder) {
        return layoutA->lOrder < layoutB->lOrder;
    }
    return a->GetName().Compare(b->GetName(), true) < 0;
}

// Binary search over a list kept in IsBefore order. Example: orders [1,3,5] and a new order 4:
// entry 0 is before it and entry 2 is not, so low=1, high=2; middle 1 (order 3) is before, low=2,
// and the result is 2, between 3 and 5.
int32_t LControlDescriptor::FindInsertPosition(const SubControlList& list, const LControlDescriptor* subControl) const {
    const int32_t n = list.GetCount();
    // A sub-control without a layout goes to the end, where IsBefore would sort it anyway.
    if (!subControl->m_layout || n == 0) {
        return n;
    }
    auto at = [&list](int32_t index) { return list[static_cast<uint32_t>(index)].Get(); };
    if (!IsBefore(at(0), subControl)) {
        return 0;
    }
    if (n == 1) {
        return 1;
    }
    if (IsBefore(at(n - 1), subControl)) {
        return n;
    }
    int32_t low = 1;
    int32_t high = n - 1;
    while (low < high) {
        const int32_t middle = (low + high) / 2;
        if (IsBefore(at(middle), subControl)) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

int32_t LControlDescriptor::InsertSubControl(const RCPtr<LControlDescriptor>& subControl) {
    SubControlList* list = GetSubControlList();
    if (list == nullptr || !subControl) {
        return E_FAIL;
    }
    // Inserting at the searched position keeps the list sorted without a full re-sort.
    return list->InsertAt(static_cast<uint32_t>(FindInsertPosition(*list, subControl.Get())), subControl);
}

int32_t LControlDescriptor::InsertSubControlCopy(const RCPtr<LControlDescriptor>& subControl) {
    if (!m_skin || !subControl) {
        return E_FAIL;
    }
    RCPtr<LControlDescriptor> copy = subControl->Clone(WString());
    // The clone is keyed by this descriptor's class, its skin's name and the original child's
    // name.
    copy->SetIdentifier(LControlIdentifier::Get(m_className, m_skin->GetSkinName(), subControl->GetName()));
    return InsertSubControl(copy);
}

int32_t LControlDescriptor::RemoveSubControlAt(uint32_t index, RCPtr<LControlDescriptor>* removed) {
    SubControlList* list = GetSubControlList();
    if (list == nullptr) {
        return E_FAIL;
    }
    // When the caller does not want the removed entry, local receives it and releases it on
    // return.
    RCPtr<LControlDescriptor> local;
    return list->RemoveItem(index, removed != nullptr ? *removed : local);
}

ORVORESULT LControlDescriptor::SetSubControlOrders(const WString& name, int32_t layoutOrder, int32_t tabStop,
                                                   int32_t zOrder) {
    SubControlList* list = GetSubControlList();
    const int32_t index = m_skin ? m_skin->FindSubControl(name) : -1;
    if (list == nullptr || index < 0) {
        return E_FAIL;
    }
    LLayoutDescriptor* layout = (*list)[static_cast<uint32_t>(index)]->m_layout.Get();
    if (layout == nullptr) {
        return E_FAIL;
    }
    // Only lOrder affects IsBefore. The whole list is re-sorted after the change so that
    // FindInsertPosition's binary search stays valid.
    layout->lOrder = layoutOrder;
    layout->tabStop = tabStop;
    layout->zOrder = zOrder;
    ArrayUtils::Sort(*list, static_cast<uint32_t>(list->GetCount()),
                     [](const RCPtr<LControlDescriptor>& a, const RCPtr<LControlDescriptor>& b) {
                         return IsBefore(a.Get(), b.Get());
                     });
    return S_OK;
}

bool LControlDescriptor::IsEqual(const LControlDescriptor* other) const {
    // Descriptors without identifiers are never equal, not even a descriptor compared with itself.
    if (other == nullptr || !m_identifier || !other->m_identifier) {
        return false;
    }
    if (m_identifier->GetText() != other->m_identifier->GetText()) {
        return false;
    }
    if (!m_skin || !other->m_skin) {
        return false;
    }
    // The text comparisons run first, and && stops at the first difference before the costlier
    // content and look checks.
    return m_skin->GetSkinIdentifier()->GetText() == other->m_skin->GetSkinIdentifier()->GetText() &&
           HaveEqualLayouts(m_layout.Get(), other->m_layout.Get()) &&
           HaveEqualCreateParams(m_createParams.Get(), other->m_createParams.Get()) &&
           HaveEqualStringTables(m_stringTable.Get(), other->m_stringTable.Get()) &&
           HaveEqualFonts(m_font.Get(), other->m_font.Get()) &&
           m_fontInheritsFromParent == other->m_fontInheritsFromParent &&
           m_skin->HasSameLookDefinitions(*other->m_skin) && HaveSameSubControlObjects(*m_skin, *other->m_skin);
}

}  // namespace Orvo

/*
 * Non-client lists keep their docked parts sorted by the parts' own order as each one is inserted.
 * The factories hand candidates to the shared registry. A list's identity and registry place come
 * from its part count, then its parts, then its name without regard to case. The default list is a
 * separate empty list that is never registered.
 */
#include "ControlBase/Skin/NonClientList.h"

#include <algorithm>
#include <vector>

namespace Orvo {

LNonClientList::LNonClientList(const WString& name, const IConstIterable<RCPtr<LDockedPart>>& dockedParts)
    : m_name(name) {
    // Each part goes through Insert, so the given order matters only among parts that compare
    // equal.
    for (int32_t i = 0; i < dockedParts.GetCount(); ++i) {
        Insert(dockedParts[static_cast<uint32_t>(i)]);
    }
}

// At the upper bound, so the list stays sorted and equal parts keep their given order. A docked part
// without a visual part has no name to draw or store, so it is left out like a null entry.
void LNonClientList::Insert(const RCPtr<LDockedPart>& dockedPart) {
    if (!dockedPart || !dockedPart->GetVisualPart()) {
        return;
    }
    uint32_t low = 0;
    uint32_t high = static_cast<uint32_t>(m_dockedParts.GetCount());
    while (low < high) {
        const uint32_t middle = low + (high - low) / 2;
        const LDockedPart* entry = m_dockedParts[middle].Get();
        // An identical part counts as not greater, so the search moves right past it. With [A, B]
        // and a new part identical to A, low ends at 1 and the new part lands between A and B.
        if (entry->IsIdentical(dockedPart.Get()) || entry->IsLessThan(dockedPart.Get())) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    m_dockedParts.InsertAt(low, ConstRCPtr<LDockedPart>(dockedPart));
}

RCPtr<LNonClientList> LNonClientList::Create(const IConstIterable<RCPtr<LDockedPart>>& dockedParts) {
    return Registry::CreateByContent(new LNonClientList(WString(), dockedParts));
}

RCPtr<LNonClientList> LNonClientList::CreateNamed(const WString& name,
                                                  const IConstIterable<RCPtr<LDockedPart>>& dockedParts) {
    // The candidate is built first so that the empty-name test counts parts after null and
    // part-less entries are dropped.
    RCPtr<LNonClientList> candidate(new LNonClientList(name, dockedParts));
    if (name.IsEmpty()) {
        // Example: an empty name with only null entries gives the default list; with one real part
        // it gives null.
        return candidate->GetCount() == 0 ? GetDefault() : nullptr;
    }
    return Registry::CreateNamed(candidate);
}

RCPtr<LNonClientList> LNonClientList::Find(const WString& name, bool loadIfMissing) {
    return Registry::Find(name, loadIfMissing, SharedComponentKind::NonClientList);
}

int32_t LNonClientList::GetNames(StringArray& names, bool includeGenerated) {
    return Registry::GetNames(names, includeGenerated, SharedComponentKind::NonClientList);
}

ORVORESULT LNonClientList::Rename(const WString& oldName, const WString& newName) {
    return Registry::Rename(oldName, newName, SharedComponentKind::NonClientList);
}

const RCPtr<LNonClientList>& LNonClientList::GetDefault() {
    // Never destroyed: looks that outlive static destruction may still hold it.
    static const RCPtr<LNonClientList>& list =
        *new RCPtr<LNonClientList>(new LNonClientList(WString(), RCPtrArray<LDockedPart>()));
    return list;
}

bool LNonClientList::HasSameContent(const LNonClientList* other) const {
    if (other == nullptr || other->GetCount() != GetCount()) {
        return false;
    }
    for (int32_t i = 0; i < GetCount(); ++i) {
        // Parts compare by object, not by content: two lists match only when they hold the very
        // same docked part objects.
        if (GetAt(i).Get() != other->GetAt(i).Get()) {
            return false;
        }
    }
    return true;
}

bool LNonClientList::IsIdentical(const LNonClientList* other) const {
    return HasSameContent(other) && m_name.Compare(other->m_name, false) == 0;
}

bool LNonClientList::IsLessThan(const LNonClientList* other) const {
    if (other == nullptr) {
        return false;
    }
    if (GetCount() != other->GetCount()) {
        return GetCount() < other->GetCount();
    }
    for (int32_t i = 0; i < GetCount(); ++i) {
        const LDockedPart* mine = GetAt(i).Get();
        const LDockedPart* theirs = other->GetAt(i).Get();
        // Pointer identity stands in for equality here: a part that is neither less than its
        // counterpart nor the same object ends the comparison with false.
        if (mine->IsLessThan(theirs)) {
            return true;
        }
        if (mine != theirs) {
            return false;
        }
    }
    // Names equal code unit for code unit are equal. Names that differ only in case fall to the
    // case-insensitive comparison, which puts neither before the other.
    if (m_name.GetString() == other->m_name.GetString()) {
        return false;
    }
    return m_name.Compare(other->m_name, false) < 0;
}

WString LNonClientList::ToString() const {
    std::vector<WString> texts;
    texts.reserve(static_cast<size_t>(GetCount()));
    for (int32_t i = 0; i < GetCount(); ++i) {
        texts.push_back(GetAt(i)->ToString());
    }
    // Sorting the texts makes the result depend only on the parts' text forms, not on the list's
    // IsLessThan order.
    std::sort(texts.begin(), texts.end());
    WString text;
    for (const WString& piece : texts) {
        text += piece;
    }
    return text;
}

}  // namespace Orvo

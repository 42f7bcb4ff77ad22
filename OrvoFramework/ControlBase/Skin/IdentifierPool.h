#pragma once
// The process-wide pool of one kind of identifier (skin identifiers, control identifiers): one shared,
// immutable object per text, kept in ascending code-unit order of the texts, so identifiers compare by
// pointer everywhere else. The pool's reference counts as an internal reference: an identifier leaves the
// pool (Remove, from its ReleaseInternalReferences) when its last outside holder lets go.
// T provides const WString& GetText() const. No lock: identifiers are made on the UI thread only.
#include "Utilities/Storage/RCPtrArray.h"

namespace Orvo {

// True when the text of a is not greater than the text of b in code-unit order.
template <class T>
bool IdentifierTextLessOrEqual(const T* a, const T* b) {
    return a->GetText().GetString() == b->GetText().GetString() || !(b->GetText() < a->GetText());
}

template <class T>
class IdentifierPool {
public:
    using Entries = RCPtrArray<T>;

    // Never destroyed: identifiers released during static destruction still find their pool.
    static Entries& GetEntries() {
        static Entries& entries = *new Entries();
        return entries;
    }

    // The pooled identifier with the candidate's text; the candidate itself, pooled, when there is none.
    static RCPtr<T> Intern(const RCPtr<T>& candidate) {
        Entries& entries = GetEntries();
        const int32_t position = FindInsertPosition(candidate.Get());
        if (position > 0 && HasText(entries[static_cast<uint32_t>(position - 1)].Get(), candidate.Get())) {
            return entries[static_cast<uint32_t>(position - 1)];
        }
        if (position < entries.GetCount() && HasText(entries[static_cast<uint32_t>(position)].Get(), candidate.Get())) {
            return entries[static_cast<uint32_t>(position)];
        }
        if (entries.InsertAt(static_cast<uint32_t>(position), candidate) >= 0) {
            candidate->AddInternalRef();
        }
        return candidate;
    }

    // Takes object out of the pool when it is there; S_OK when afterwards only the caller's last reference
    // is left, else E_FAIL.
    static ORVORESULT Remove(const T* object) {
        Entries& entries = GetEntries();
        for (int32_t i = 0; i < entries.GetCount(); ++i) {
            if (entries[static_cast<uint32_t>(i)].Get() == object) {
                RCPtr<T> removed;
                entries.RemoveItem(static_cast<uint32_t>(i), removed);
                object->ReleaseInternalRef();
                removed = nullptr;
                break;
            }
        }
        return (object->GetInternalReferenceCount() == 0 && object->GetReferenceCount() == 1) ? S_OK : E_FAIL;
    }

    // The first index whose text is greater than the candidate's.
    static int32_t FindInsertPosition(const T* candidate) {
        const Entries& entries = GetEntries();
        const int32_t n = entries.GetCount();
        if (n == 0 || !IdentifierTextLessOrEqual(entries[0].Get(), candidate)) {
            return 0;
        }
        if (n == 1) {
            return 1;
        }
        if (IdentifierTextLessOrEqual(entries[static_cast<uint32_t>(n - 1)].Get(), candidate)) {
            return n;
        }
        int32_t low = 1;
        int32_t high = n - 1;
        while (low < high) {
            const int32_t middle = (low + high) / 2;
            if (IdentifierTextLessOrEqual(entries[static_cast<uint32_t>(middle)].Get(), candidate)) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        return low;
    }

private:
    static bool HasText(const T* entry, const T* candidate) { return entry->GetText() == candidate->GetText(); }
};

}  // namespace Orvo

/*
 * Holds the out-of-line members of StringArrayT: a copy constructor that reserves room and then
 * adds each string in order, and two searches that return an index or -1.
 */
#include "Utilities/Storage/StringArrayT.h"

namespace Orvo {

template <class C, class Other>
StringArrayT<C, Other>::StringArrayT(const StringArrayT& other) : Array<String>() {
    const int32_t count = other.GetCount();
    this->Reserve(static_cast<uint32_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        this->Add(other.GetAt(static_cast<uint32_t>(i)));
    }
}

template <class C, class Other>
int32_t StringArrayT<C, Other>::Find(const String& text, bool caseSensitive, uint32_t startIndex) const {
    const int32_t count = this->GetCount();
    for (uint32_t i = startIndex; i < static_cast<uint32_t>(count); ++i) {
        const String& item = this->GetAt(i);
        if (caseSensitive) {
            // Items that share text's buffer match at once, without comparing characters.
            if (item.GetBuffer().Get() == text.GetBuffer().Get()) {
                return static_cast<int32_t>(i);
            }
            // An empty text matches only an empty item.
            if (text.IsEmpty() ? item.IsEmpty() : (!item.IsEmpty() && item == text)) {
                return static_cast<int32_t>(i);
            }
        } else if (item.GetString() == text.GetString() || item.Compare(text, false) == 0) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

template <class C, class Other>
int32_t StringArrayT<C, Other>::FindByPointer(const C* characters) const {
    // Searches from the last item back, so the highest matching index wins; GetString's result is
    // compared with characters as given.
    for (int32_t i = this->GetCount() - 1; i >= 0; --i) {
        if (this->GetAt(static_cast<uint32_t>(i)).GetString() == characters) {
            return i;
        }
    }
    return -1;
}

// Only this pairing is instantiated here, so other StringArrayT pairings find no definitions of
// these members.
template class StringArrayT<char16_t, char>;

}  // namespace Orvo

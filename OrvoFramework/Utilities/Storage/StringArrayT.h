#pragma once
// StringArrayT: an Array of strings that can search its strings by text or by character address.
#include "Utilities/Storage/Array.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

template <class C, class Other>
class StringArrayT : public Array<StringT<C, Other>> {
public:
    using String = StringT<C, Other>;

    StringArrayT() = default;
    // The copies share their character buffers with the source's strings.
    StringArrayT(const StringArrayT& other);
    StringArrayT& operator=(const StringArrayT&) = default;

    // The index of the first string at or after startIndex equal to text, or -1. A string sharing
    // text's characters always matches; caseSensitive false ignores the case of ASCII letters.
    int32_t Find(const String& text, bool caseSensitive = true, uint32_t startIndex = 0) const;
    // The index of the string whose characters are at exactly that address, or -1; the last such wins.
    int32_t FindByPointer(const C* characters) const;
};

using StringArray = StringArrayT<char16_t, char>;

extern template class StringArrayT<char16_t, char>;

}  // namespace Orvo

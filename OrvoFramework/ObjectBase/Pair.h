#pragma once
// Pair<A, B>, a plain value of two members, and LPair, its reference-counted, taggable form whose text is
// that of its first member (the entry type of hashed lists and maps).
#include <type_traits>

#include "ObjectBase/TaggableObject.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

template <class A, class B>
struct Pair {
    A first{};
    B second{};
};

// The text of a key: a copy of a wide string, or the ToString of a referenced object (empty for null).
template <class T>
WString ToString(const T& value) {
    if constexpr (std::is_same_v<T, WString>) {
        return value;
    } else {
        return value ? value->ToString() : WString();
    }
}

template <class A, class B, WString (*KeyToStringFn)(const A&) = &ToString<A>, class Base = LTaggableObject>
class LPair : public Pair<A, B>, public virtual Base {
public:
    LPair() = default;
    LPair(const A& first, const B& second) : Pair<A, B>{first, second} {}

    WString ToString() const override { return KeyToStringFn(this->first); }
};

}  // namespace Orvo

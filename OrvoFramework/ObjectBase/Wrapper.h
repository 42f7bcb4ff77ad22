#pragma once
// Make a value type reference counted: LWrapper<T, Base> is a T and a Base (LRefCountedObject or one of its
// descendants); LWrapperStringable adds a ToString that applies ToStringFn to the T part.
#include "ObjectBase/RefCountedObject.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

template <class T, class Base = LRefCountedObject>
class LWrapper : public T, public virtual Base {
public:
    LWrapper() = default;
    LWrapper(const T& value) : T(value) {}

    T& GetValue() { return *this; }
    const T& GetValue() const { return *this; }
};

template <class T, WString (*ToStringFn)(const T&), class Base = LRefCountedObject>
class LWrapperStringable : public LWrapper<T, Base> {
public:
    using LWrapper<T, Base>::LWrapper;

    WString ToString() const override { return ToStringFn(*this); }
};

}  // namespace Orvo

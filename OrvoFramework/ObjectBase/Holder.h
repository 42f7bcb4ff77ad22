#pragma once
// LHolder<T>: a reference-counted heap copy of a value; the payload object of typed notifications.
#include <memory>

#include "ObjectBase/RefCountedObject.h"

namespace Orvo {

template <class T>
class LHolder : public virtual LRefCountedObject {
public:
    // A new holder with a copy of value, holding its first reference.
    static RCPtr<LHolder> Create(const T& value) { return RCPtr<LHolder>(new LHolder(value)); }

    const T& Get() const { return *m_value; }

protected:
    explicit LHolder(const T& value) : m_value(std::make_unique<T>(value)) {}

private:
    std::unique_ptr<T> m_value;
};

}  // namespace Orvo

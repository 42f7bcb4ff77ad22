#pragma once
// The reference-counted base of every long-lived framework object, and the intrusive pointers
// ConstRCPtr / RCPtr that hold its references.
//
// Ownership rules:
// - a new object has count 0 and is handed at once to a pointer, which takes the first reference;
// - an object is destroyed only by its own Release when the count reaches 0;
// - a reference an object holds to itself (directly or through a registry, cache or structure it owns)
//   is an internal reference: counted with AddInternalRef, dropped in ReleaseInternalReferences, which
//   runs when the last outside reference goes;
// - an object marked unshareable (SetUnshareable(true)) is copied (CreateCopy) instead of shared when a
//   second pointer stores it (copy-on-write; string buffers use this while they are written).
// Derive from LRefCountedObject virtually. ToString returns a StringT: include
// "Utilities/Storage/StringT.h" to use it.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "ObjectBase/Exception.h"
#include "Platform/Kernel/Types.h"

namespace Orvo {

template <class C, class Other>
class StringT;
template <class T, class P = T*>
class ConstRCPtr;
template <class T, class P = T*>
class RCPtr;

// "class Orvo::LControl": the kind and the qualified name of a class, from the compiler's type information.
std::string ClassTypeName(const std::type_info& type);

template <class T>
std::string TypeNameOf() {
    return ClassTypeName(typeid(T));
}

class IStringable {
public:
    virtual ~IStringable() = default;
    virtual StringT<char16_t, char> ToString() const = 0;
};

class IUndoable : public IStringable {
public:
    virtual void Undo() = 0;
};

class LRefCountedObject : public IUndoable {
public:
    LRefCountedObject() = default;
    LRefCountedObject(const LRefCountedObject&) : LRefCountedObject() {}  // a copy starts its own life
    LRefCountedObject& operator=(const LRefCountedObject&) { return *this; }

    // The fixed text plus the dynamic type name, for classes without a text form of their own.
    StringT<char16_t, char> ToString() const override;
    // Not provided by the base: throws a Logic Error.
    void Undo() override;
    // Identity.
    virtual bool IsEqual(const LRefCountedObject* other) const;
    // Returns the new count.
    virtual int32_t AddRef() const;
    // Returns the new count; destroys the object at 0. Runs ReleaseInternalReferences when the last
    // outside reference goes.
    virtual int32_t Release() const;
    // Overrides drop their internal references, then return the base's answer: S_OK when only the
    // caller's last reference is left, else E_FAIL.
    virtual ORVORESULT ReleaseInternalReferences();
    // A new, shareable copy; only buffers provide one (the base throws a Logic Error).
    virtual ConstRCPtr<LRefCountedObject> CreateCopy() const;
    virtual ~LRefCountedObject() = default;

    // true: pointers copy this object instead of sharing it. Only allowed while one reference holds it.
    void SetUnshareable(bool unshareable);
    bool IsShareable() const { return m_shareable.load(std::memory_order_relaxed); }

    void AddInternalRef() const { m_internalRefCount.fetch_add(1); }
    void ReleaseInternalRef() const { m_internalRefCount.fetch_sub(1); }

    int32_t GetReferenceCount() const { return m_refCount.load(); }
    int32_t GetInternalReferenceCount() const { return m_internalRefCount.load(); }

private:
    mutable std::atomic<int32_t> m_refCount{0};
    mutable std::atomic<int32_t> m_internalRefCount{0};
    mutable std::atomic<uint32_t> m_releaseGuard{0};
    std::atomic<bool> m_shareable{true};
};

// Intrusive pointer with read access. Each non-null pointer owns one reference of its object. Built from
// a pointer to an unrelated class, it holds the dynamic cast of the object (null when it is not a T).
template <class T, class P>
class ConstRCPtr {
public:
    using ElementType = T;

    ConstRCPtr() noexcept = default;
    ConstRCPtr(std::nullptr_t) noexcept {}
    ConstRCPtr(const T* object) : m_ptr(const_cast<P>(object)) { Unshare(); }
    ConstRCPtr(const ConstRCPtr& other) : m_ptr(other.m_ptr) { Unshare(); }
    ConstRCPtr(ConstRCPtr&& other) noexcept : m_ptr(other.m_ptr) { other.m_ptr = nullptr; }
    template <class U, class Q>
    ConstRCPtr(const ConstRCPtr<U, Q>& other) : m_ptr(CastFrom(other.GetRaw())) {
        Unshare();
    }
    template <class U>
        requires(!std::is_convertible_v<U*, const T*> && std::is_polymorphic_v<U>)
    explicit ConstRCPtr(U* object) : m_ptr(CastFrom(object)) {
        Unshare();
    }
    ~ConstRCPtr() { ReleaseHeld(m_ptr); }

    ConstRCPtr& operator=(const ConstRCPtr& other) {
        Store(other.m_ptr);
        return *this;
    }
    ConstRCPtr& operator=(ConstRCPtr&& other) noexcept {
        if (this != &other) {
            P old = m_ptr;
            m_ptr = other.m_ptr;
            other.m_ptr = nullptr;
            ReleaseHeld(old);
        }
        return *this;
    }
    ConstRCPtr& operator=(const T* object) {
        Store(const_cast<P>(object));
        return *this;
    }
    ConstRCPtr& operator=(std::nullptr_t) {
        Store(nullptr);
        return *this;
    }
    template <class U, class Q>
    ConstRCPtr& operator=(const ConstRCPtr<U, Q>& other) {
        Store(CastFrom(other.GetRaw()));
        return *this;
    }

    // Takes this pointer's reference and enforces copy-on-write: an unshareable object that now has more
    // than one holder is replaced by its copy. Every store calls it.
    void Unshare();

    const T* Get() const noexcept { return m_ptr; }
    const T* operator->() const noexcept { return m_ptr; }
    const T& operator*() const noexcept { return *m_ptr; }
    explicit operator bool() const noexcept { return m_ptr != nullptr; }
    bool operator!() const noexcept { return m_ptr == nullptr; }
    bool IsNull() const noexcept { return m_ptr == nullptr; }
    // The held pointer with write access; for the framework's own plumbing.
    P GetRaw() const noexcept { return m_ptr; }

protected:
    // Stores a raw pointer: the new reference is taken before the old one is given back.
    void Store(P incoming) {
        if (incoming == m_ptr) {
            return;
        }
        P old = m_ptr;
        m_ptr = incoming;
        try {
            Unshare();
        } catch (...) {
            ReleaseHeld(old);
            throw;
        }
        ReleaseHeld(old);
    }

    template <class U>
    static P CastFrom(U* object) {
        if constexpr (std::is_convertible_v<U*, T*>) {
            return object;
        } else {
            return dynamic_cast<P>(object);
        }
    }

    static void ReleaseHeld(P object) {
        if (object) {
            static_cast<const LRefCountedObject*>(object)->Release();
        }
    }

    P m_ptr = nullptr;
};

// Intrusive pointer with write access; stores, copies and releases exactly like ConstRCPtr.
template <class T, class P>
class RCPtr : public ConstRCPtr<T, P> {
    using Base = ConstRCPtr<T, P>;

public:
    RCPtr() noexcept = default;
    RCPtr(std::nullptr_t) noexcept {}
    RCPtr(T* object) : Base(object) {}
    RCPtr(const RCPtr& other) : Base(other) {}
    RCPtr(RCPtr&& other) noexcept : Base(std::move(other)) {}
    template <class U, class Q>
    RCPtr(const RCPtr<U, Q>& other) : Base(other) {}
    // Write access from a read-only pointer is asked for explicitly.
    template <class U, class Q>
    explicit RCPtr(const ConstRCPtr<U, Q>& other) : Base(other) {}
    template <class U>
        requires(!std::is_convertible_v<U*, T*> && std::is_polymorphic_v<U>)
    explicit RCPtr(U* object) : Base(object) {}

    RCPtr& operator=(const RCPtr& other) {
        Base::operator=(other);
        return *this;
    }
    RCPtr& operator=(RCPtr&& other) noexcept {
        Base::operator=(std::move(other));
        return *this;
    }
    RCPtr& operator=(T* object) {
        Base::Store(object);
        return *this;
    }
    RCPtr& operator=(std::nullptr_t) {
        Base::Store(nullptr);
        return *this;
    }
    template <class U, class Q>
    RCPtr& operator=(const RCPtr<U, Q>& other) {
        Base::operator=(other);
        return *this;
    }

    T* Get() const noexcept { return this->m_ptr; }
    T* operator->() const noexcept { return this->m_ptr; }
    T& operator*() const noexcept { return *this->m_ptr; }
};

namespace Detail {
template <class T>
const LRefCountedObject* Identity(const T* object) {
    return object;
}
}  // namespace Detail

// Pointers compare by the identity of their objects (the one LRefCountedObject part).
template <class T, class P, class U, class Q>
bool operator==(const ConstRCPtr<T, P>& a, const ConstRCPtr<U, Q>& b) {
    return Detail::Identity(a.Get()) == Detail::Identity(b.Get());
}
template <class T, class P>
bool operator==(const ConstRCPtr<T, P>& a, std::nullptr_t) {
    return a.Get() == nullptr;
}
template <class T, class P, class U>
bool operator==(const ConstRCPtr<T, P>& a, const U* b) {
    return Detail::Identity(a.Get()) == Detail::Identity(b);
}
template <class T, class P, class U, class Q>
bool operator<(const ConstRCPtr<T, P>& a, const ConstRCPtr<U, Q>& b) {
    return Detail::Identity(a.Get()) < Detail::Identity(b.Get());
}

template <class T, class P>
void ConstRCPtr<T, P>::Unshare() {
    if (!m_ptr) {
        return;
    }
    const LRefCountedObject* object = m_ptr;
    object->AddRef();
    if (object->IsShareable() || object->GetReferenceCount() <= 1) {
        return;
    }
    // An unshareable object with a second holder: this pointer takes a private copy instead.
    ConstRCPtr<LRefCountedObject> copy;
    try {
        copy = object->CreateCopy();
    } catch (...) {
        // As when the copy is rejected: this pointer ends null and the object gets its reference back.
        m_ptr = nullptr;
        object->Release();
        throw;
    }
    {
        ConstRCPtr<T, P> typed(CastFrom(copy.GetRaw()));
        Store(typed.m_ptr);
    }
    if (!m_ptr) {
        ORVO_THROW_LOGIC_ERROR(TypeNameOf<T>());
    }
}

}  // namespace Orvo

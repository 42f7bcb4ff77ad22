/*
 * Defines the base object's out-of-line members: a type-name text built from the demangled dynamic
 * type, the reference counting, and the default answers and throws that derived classes replace.
 * Release and ReleaseInternalReferences work as a pair: when only the caller's reference is left
 * beyond the internal ones, Release calls the virtual override, which drops the internal
 * references (re-entering Release) before Release takes the caller's own decrement.
 */
#include "ObjectBase/RefCountedObject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "Utilities/Storage/StringT.h"

namespace Orvo {

std::string ClassTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter; on a nonzero
    // status or a null buffer the mangled type.name() is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    return "class " + name;
}

StringT<char16_t, char> LRefCountedObject::ToString() const {
    std::u16string text = u"LRefCountedObject::ToString() not overridden. Returning TypeName: ";
    for (const char c : ClassTypeName(typeid(*this))) {
        // Each byte is widened through unsigned char, so bytes above 0x7F become U+0080..U+00FF
        // rather than sign-extended values.
        text += static_cast<char16_t>(static_cast<unsigned char>(c));
    }
    return StringT<char16_t, char>(text.c_str());
}

void LRefCountedObject::Undo() {
    ORVO_THROW_LOGIC_ERROR("Undo() not implemented for RefCountedObject");
}

bool LRefCountedObject::IsEqual(const LRefCountedObject* other) const { return other == this; }

int32_t LRefCountedObject::AddRef() const { return m_refCount.fetch_add(1) + 1; }

int32_t LRefCountedObject::Release() const {
    int32_t count = 0;
    for (;;) {
        const int32_t observed = m_refCount.load();
        const int32_t internal = m_internalRefCount.load();
        // Example: count 3 with 2 internal references gives 3 - 2 == 1, so this call is the last
        // outside release.
        if (observed - internal == 1) {
            // The last outside reference: drop the internal ones first, once, under the guard. Releases made
            // from inside (and concurrent ones meanwhile) find the guard taken and only decrement.
            uint32_t free = 0;
            if (m_releaseGuard.compare_exchange_strong(free, 1)) {
                if (m_internalRefCount.load() > 0) {
                    const_cast<LRefCountedObject*>(this)->ReleaseInternalReferences();
                }
                // Count 1 means only the caller's reference is left and the decrement below ends
                // the object, so the guard stays taken; otherwise it is reopened so a later last
                // outside release can run the step again.
                if (m_refCount.load() != 1) {
                    uint32_t taken = 1;
                    m_releaseGuard.compare_exchange_strong(taken, 0);
                }
            }
            count = m_refCount.fetch_sub(1) - 1;
            break;
        }
        // Decrement only from the count that was judged, so that two releases racing for the last outside
        // reference cannot both skip the internal-reference step.
        int32_t expected = observed;
        // The exchange fails when another thread changed the count (or spuriously), and the loop
        // then rereads both counts.
        if (m_refCount.compare_exchange_weak(expected, observed - 1)) {
            count = observed - 1;
            break;
        }
    }
    // Reached from either branch; the object must have come from new.
    if (count == 0) {
        delete this;
    }
    return count;
}

ORVORESULT LRefCountedObject::ReleaseInternalReferences() {
    // Release calls this while its caller's reference is still counted, which is why S_OK needs a
    // count of exactly 1.
    return (m_internalRefCount.load() == 0 && m_refCount.load() == 1) ? S_OK : E_FAIL;
}

ConstRCPtr<LRefCountedObject> LRefCountedObject::CreateCopy() const {
    ORVO_THROW_LOGIC_ERROR("CreateCopy() not implemented for RefCountedObject");
}

void LRefCountedObject::SetUnshareable(bool unshareable) {
    // Example: with count 2 this throws a Runtime Error with no detail and leaves the flag
    // unchanged.
    if (unshareable && m_refCount.load() > 1) {
        ORVO_THROW_RUNTIME_ERROR("");
    }
    m_shareable.store(!unshareable, std::memory_order_relaxed);
}

}  // namespace Orvo

#pragma once
// Reference-counted buffers: LIBuffer, the interface everything holds buffers by, and LBufferT, a BufferT
// that is also an LRefCountedObject. The characters of every string and the raw byte blocks handed between
// components live in them. They are the only objects that are ever marked unshareable (copy-on-write).
#include <cstring>

#include "ObjectBase/RefCountedObject.h"
#include "Utilities/Storage/BufferT.h"

namespace Orvo {

class LIBuffer : public virtual IBuffer, public virtual LRefCountedObject {
public:
    // A new buffer of the same kind: newSize zero bytes, the first of them copied from this buffer's
    // bytes from offset on.
    virtual RCPtr<LIBuffer> CreateResizedCopy(uint32_t newSize, uint32_t offset) const = 0;
    ConstRCPtr<LRefCountedObject> CreateCopy() const override = 0;
};

template <uint32_t GrowStep, uint32_t Slack, uint32_t Alignment, class ElementPtr,
          AllocatorGetter GetAllocator = &GetSystemAllocator>
class LBufferT : public BufferT<GrowStep, Slack, Alignment, ElementPtr, GetAllocator>, public LIBuffer {
    using Buffer = BufferT<GrowStep, Slack, Alignment, ElementPtr, GetAllocator>;

public:
    // size bytes in use; a reserve above the size is kept only while it stays within the keep threshold.
    explicit LBufferT(uint32_t size = 0, uint32_t reserve = 0, bool zeroFill = false) {
        if (reserve > size) {
            Buffer::Reserve(reserve);
        }
        Buffer::Resize(size);
        if (zeroFill && size != 0) {
            std::memset(Buffer::GetData(), 0, size);
        }
    }

    // A new buffer of this kind holding its first reference.
    static RCPtr<LIBuffer> Create(uint32_t size, uint32_t reserve, bool zeroFill) {
        return RCPtr<LIBuffer>(new LBufferT(size, reserve, zeroFill));
    }

    RCPtr<LIBuffer> CreateResizedCopy(uint32_t newSize, uint32_t offset) const override {
        RCPtr<LIBuffer> copy(new LBufferT(newSize, 0, true));
        const uint32_t size = Buffer::GetSize();
        if (offset < size) {
            const uint32_t count = std::min(newSize, size - offset);
            if (count != 0) {
                std::memcpy(copy->GetData(), static_cast<const char*>(Buffer::GetData()) + offset, count);
            }
        }
        return copy;
    }

    ConstRCPtr<LRefCountedObject> CreateCopy() const override {
        const uint32_t size = Buffer::GetSize();
        auto* copy = new LBufferT(size, 0, false);
        ConstRCPtr<LRefCountedObject> result(static_cast<LRefCountedObject*>(copy));
        if (size != 0) {
            std::memcpy(copy->GetData(), Buffer::GetData(), size);
        }
        return result;
    }
};

// The character buffer of strings: grow step 1, keeps up to 128 spare bytes.
using StringBuffer = LBufferT<1, 128, 8, char*, &GetSystemAllocator>;
// Raw byte blocks (pixel data, whole files): grow step 1, no spare bytes.
using ByteBuffer = LBufferT<1, 0, 8, char*, &GetSystemAllocator>;

// A new string buffer holding its first reference; how every string buffer is made.
RCPtr<LIBuffer> CreateBuffer(uint32_t size, uint32_t reserve, bool zeroFill);

}  // namespace Orvo

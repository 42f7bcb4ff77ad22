#pragma once
// The reuse pools behind the frequent parameter objects. A class that derives from a pooled class without
// a pool of its own is larger than the pool's records, so it goes to the ordinary heap.
#include <cstddef>
#include <cstdio>
#include <new>

#include "Utilities/Storage/ReuseAllocator.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo::Detail {

template <class T, uint32_t N>
class ParamPool {
public:
    static void* Allocate(std::size_t size) {
        return size == sizeof(T) ? Pool().Alloc() : ::operator new(size);
    }
    static void Deallocate(void* block, std::size_t size) {
        if (size == sizeof(T)) {
            Pool().Free(block);
        } else {
            ::operator delete(block, size);
        }
    }

private:
    // Built without a lock: parameters are made and released on the UI thread only.
    static ReuseAllocator<T, N>& Pool() {
        static ReuseAllocator<T, N> pool(false);
        return pool;
    }
};

// A debugging text of plain ASCII built with a C format.
template <class... Args>
WString FormatParamText(const char* format, Args... args) {
    char text[256];
    std::snprintf(text, sizeof text, format, args...);
    std::u16string wide;
    for (const char* c = text; *c; ++c) {
        wide += static_cast<char16_t>(static_cast<unsigned char>(*c));
    }
    return WString(wide.c_str());
}

}  // namespace Orvo::Detail

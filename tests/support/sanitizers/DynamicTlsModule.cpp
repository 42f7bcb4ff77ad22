// A module loaded at run time whose thread-local data the C library allocates per thread on first use (dynamic
// TLS), as it does for the graphics drivers the programs load. The only pointer to what a thread allocates
// here lives in that thread-local data.
#include <cstdlib>

namespace {
// 48 bytes in all: the smallest blocks the address sanitizer's allocator hands out with its shortest header,
// which puts one block in every 64 at the start of a page, where its runtime misreads them.
thread_local void* heldOnlyHere = nullptr;
thread_local char scratch[40];
}  // namespace

extern "C" void HoldInThreadLocalData() {
    scratch[0] = 1;
    heldOnlyHere = std::malloc(1000);
}

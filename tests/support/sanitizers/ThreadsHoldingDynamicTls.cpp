// Ends while threads that hold data in a run-time-loaded module's thread-local blocks still run, as a program
// with a graphics driver's threads does. The leak check at its exit must pass: read those blocks without
// crashing and count what only they point to as reachable.
// usage: ThreadsHoldingDynamicTls MODULE
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <latch>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ThreadsHoldingDynamicTls MODULE\n");
        return 2;
    }
    void* module = dlopen(argv[1], RTLD_NOW);
    auto* hold = module ? reinterpret_cast<void (*)()>(dlsym(module, "HoldInThreadLocalData")) : nullptr;
    if (!hold) {
        std::fprintf(stderr, "ThreadsHoldingDynamicTls: %s\n", dlerror());
        return 2;
    }
    constexpr int kThreads = 8;
    std::latch holding(kThreads);
    for (int i = 0; i < kThreads; ++i) {
        std::thread([&holding, hold] {
            hold();
            holding.count_down();
            for (;;) pause();
        }).detach();
    }
    holding.wait();
    return 0;
}

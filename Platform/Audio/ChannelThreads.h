#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Platform {

// A few threads kept for the life of a rate change, that run one piece of work per channel side by side:
// channel c goes to thread c modulo the team's size, and the caller's own thread is the team's first member.
// One channel, or one core, means no threads at all.
class ChannelThreads {
public:
    explicit ChannelThreads(int channels);
    ~ChannelThreads();
    ChannelThreads(const ChannelThreads&) = delete;
    ChannelThreads& operator=(const ChannelThreads&) = delete;

    // Runs work(c) for every channel and returns once all have returned.
    void ForEachChannel(const std::function<void(int)>& work);

private:
    void Run(int member);
    void RunShare(int member);

    const int channels;
    int members = 1;
    const std::function<void(int)>* current = nullptr;
    uint64_t round = 0;
    int busy = 0;
    bool stopping = false;
    std::mutex mutex;
    std::condition_variable started;
    std::condition_variable finished;
    std::vector<std::thread> threads;
};

} // namespace Platform

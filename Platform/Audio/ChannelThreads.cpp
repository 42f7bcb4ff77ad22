/*
 * Splits per-channel work across a team fixed at construction. The caller runs share 0 and each
 * worker thread its own share. A round counter tells the workers a new job is posted, and a busy
 * count tells the caller that all of them have finished.
 */
#include "Platform/Audio/ChannelThreads.h"

#include <algorithm>

namespace Platform {

ChannelThreads::ChannelThreads(int channelCount) : channels(std::max(channelCount, 1))
{
    // hardware_concurrency may report 0, so at least one member is always kept.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // Two channels on eight cores give two members, which means one extra thread.
    members = std::min(channels, cores);
    for (int member = 1; member < members; ++member)
        threads.emplace_back(&ChannelThreads::Run, this, member);
}

ChannelThreads::~ChannelThreads()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    started.notify_all();
    for (auto& thread : threads)
        thread.join();
}

void ChannelThreads::ForEachChannel(const std::function<void(int)>& work)
{
    if (members == 1) {
        for (int c = 0; c < channels; ++c)
            work(c);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        current = &work;
        // The caller's own share is not counted in busy.
        busy = members - 1;
        ++round;
    }
    started.notify_all();
    RunShare(0);
    std::unique_lock<std::mutex> lock(mutex);
    // current must stay valid until every worker has finished its share.
    finished.wait(lock, [this] { return busy == 0; });
    current = nullptr;
}

void ChannelThreads::RunShare(int member)
{
    for (int c = member; c < channels; c += members)
        (*current)(c);
}

void ChannelThreads::Run(int member)
{
    uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        started.wait(lock, [&] { return stopping || round != seen; });
        if (stopping)
            return;
        seen = round;
        lock.unlock();
        RunShare(member);
        lock.lock();
        if (--busy == 0)
            finished.notify_one();
    }
}

} // namespace Platform

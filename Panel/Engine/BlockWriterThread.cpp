/*
 * The blocks live in the vector for the object's whole life, and only pointers move. They go from
 * free to the caller through NextFreeBlock, back through Submit into queued or free, and from
 * queued through Run's write back to free. One mutex guards every list and flag, and one condition
 * variable wakes both sides after each change.
 */
#include "Panel/Engine/BlockWriterThread.h"

BlockWriterThread::BlockWriterThread(juce::AudioFormatWriter& writerToUse, int channels, int blockLength,
                                     int blockCount)
    : writer(writerToUse, channels, blockLength), blocks(static_cast<size_t>(blockCount)) {
    for (auto& block : blocks) {
        block.setSize(channels, blockLength);
        free.push_back(&block);
    }
    // The thread starts only after every block is in free, since Run reads the lists at once.
    thread = std::thread(&BlockWriterThread::Run, this);
}

BlockWriterThread::~BlockWriterThread() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    thread.join();
}

juce::AudioBuffer<float>& BlockWriterThread::NextFreeBlock() {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [this] { return !free.empty(); });
    filling = free.front();
    free.pop_front();
    return *filling;
}

void BlockWriterThread::Submit(int samples) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (samples > 0) {
            queued.push_back({filling, samples});
        } else {
            free.push_back(filling);
        }
        filling = nullptr;
    }
    changed.notify_all();
}

bool BlockWriterThread::HasFailed() {
    std::lock_guard<std::mutex> lock(mutex);
    return failed;
}

bool BlockWriterThread::Finish() {
    std::unique_lock<std::mutex> lock(mutex);
    // A block that Run has popped is no longer queued, so writing must also be false before
    // everything counts as written.
    changed.wait(lock, [this] { return queued.empty() && !writing; });
    return !failed;
}

void BlockWriterThread::Run() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return stopping || !queued.empty(); });
        if (stopping) {
            return;
        }
        const Pending next = queued.front();
        queued.pop_front();
        // After a failure, each popped block goes back to free unwritten.
        writing = !failed;
        if (writing) {
            lock.unlock();
            const bool written = writer.Write(*next.block, next.samples);
            lock.lock();
            failed = !written;
            writing = false;
        }
        free.push_back(next.block);
        changed.notify_all();
    }
}

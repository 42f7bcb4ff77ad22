#pragma once
// Writes blocks of samples through an integer AudioFormatWriter (each sample rounded by RoundingSampleWriter) on a
// thread of its own, so that turning samples into bytes and handing them to the system overlaps with making the
// next block. A few blocks circulate between
// the caller, who fills them, and the thread, which writes them in order. A failed write is kept and
// reported by HasFailed and Finish; the blocks after it are dropped.
#include <juce_audio_formats/juce_audio_formats.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "Panel/Engine/RoundingSampleWriter.h"

class BlockWriterThread {
public:
    BlockWriterThread(juce::AudioFormatWriter& writer, int channels, int blockLength, int blocks);
    // Drops the blocks not yet written and stops the thread.
    ~BlockWriterThread();
    BlockWriterThread(const BlockWriterThread&) = delete;
    BlockWriterThread& operator=(const BlockWriterThread&) = delete;

    // A block to fill, once one is free.
    juce::AudioBuffer<float>& NextFreeBlock();
    // Queues the block that NextFreeBlock gave, with its first `samples` samples to write; a block of no
    // samples goes back unwritten (a writer is never handed an empty block).
    void Submit(int samples);
    bool HasFailed();
    // Waits until every submitted block is written; false when a write failed.
    bool Finish();

private:
    struct Pending {
        juce::AudioBuffer<float>* block;
        int samples;
    };

    void Run();

    RoundingSampleWriter writer;
    std::vector<juce::AudioBuffer<float>> blocks;
    std::deque<juce::AudioBuffer<float>*> free;
    std::deque<Pending> queued;
    juce::AudioBuffer<float>* filling = nullptr;
    bool writing = false;
    bool failed = false;
    bool stopping = false;
    std::mutex mutex;
    std::condition_variable changed;
    std::thread thread;
};

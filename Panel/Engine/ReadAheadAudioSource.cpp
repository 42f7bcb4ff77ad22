#include "Panel/Engine/ReadAheadAudioSource.h"

#include <algorithm>

namespace {

// About a megabyte of samples per chunk: long enough that a decoder's jump to its next chunk costs
// little, short enough that the chunks held stay small.
constexpr int kChunkBytes = 1 << 20;
constexpr int kMinimumChunkSamples = 4096;
constexpr int kSlotsPerDecoder = 4;

}  // namespace

ReadAheadAudioSource::ReadAheadAudioSource(std::unique_ptr<juce::AudioFormatReader> first,
                                           const ReaderFactory& openAnother, int decoders)
    : channels(static_cast<int>(first->numChannels)), totalLength(std::max<juce::int64>(first->lengthInSamples, 0)) {
    chunkSamples = std::max(kMinimumChunkSamples, kChunkBytes / (channels * static_cast<int>(sizeof(float))));
    chunkCount = (totalLength + chunkSamples - 1) / chunkSamples;
    std::vector<std::unique_ptr<juce::AudioFormatReader>> readers;
    readers.push_back(std::move(first));
    const juce::int64 useful = std::min<juce::int64>(decoders, chunkCount);
    while (static_cast<juce::int64>(readers.size()) < useful) {
        auto another = openAnother ? openAnother() : nullptr;
        if (another == nullptr) {
            break;
        }
        readers.push_back(std::move(another));
    }
    const int step = static_cast<int>(readers.size());
    slots.resize(static_cast<size_t>(step * kSlotsPerDecoder));
    for (auto& slot : slots) {
        slot.samples.setSize(channels, chunkSamples);
    }
    for (int i = 0; i < step; ++i) {
        decoderThreads.emplace_back(&ReadAheadAudioSource::Decode, this, std::move(readers[static_cast<size_t>(i)]), i,
                                    step);
    }
}

ReadAheadAudioSource::~ReadAheadAudioSource() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    for (auto& thread : decoderThreads) {
        thread.join();
    }
}

int ReadAheadAudioSource::ChunkLength(juce::int64 chunk) const {
    return static_cast<int>(std::min<juce::int64>(chunkSamples, totalLength - chunk * chunkSamples));
}

bool ReadAheadAudioSource::WaitForFreeSlot(juce::int64 chunk) {
    std::unique_lock<std::mutex> lock(mutex);
    const auto held = static_cast<juce::int64>(slots.size());
    changed.wait(lock, [&] { return stopping || chunk < consumed + held; });
    return !stopping;
}

void ReadAheadAudioSource::Decode(std::unique_ptr<juce::AudioFormatReader> reader, int first, int step) {
    for (juce::int64 chunk = first; chunk < chunkCount; chunk += step) {
        if (!WaitForFreeSlot(chunk)) {
            return;
        }
        // The slot is this decoder's alone until it is marked ready: the caller waits for exactly this chunk.
        Chunk& slot = slots[static_cast<size_t>(chunk % static_cast<juce::int64>(slots.size()))];
        const int length = ChunkLength(chunk);
        if (!reader->read(slot.samples.getArrayOfWritePointers(), channels, chunk * chunkSamples, length)) {
            slot.samples.clear(0, length);
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            slot.index = chunk;
            slot.ready = true;
        }
        changed.notify_all();
    }
}

ReadAheadAudioSource::Chunk& ReadAheadAudioSource::WaitForChunk(juce::int64 chunk) {
    Chunk& slot = slots[static_cast<size_t>(chunk % static_cast<juce::int64>(slots.size()))];
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [&] { return slot.ready && slot.index == chunk; });
    return slot;
}

void ReadAheadAudioSource::FinishChunk(Chunk& slot) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        slot.ready = false;
        ++consumed;
    }
    changed.notify_all();
}

void ReadAheadAudioSource::getNextAudioBlock(const juce::AudioSourceChannelInfo& bufferToFill) {
    auto& buffer = *bufferToFill.buffer;
    int filled = 0;
    while (filled < bufferToFill.numSamples && position < totalLength) {
        const juce::int64 chunk = position / chunkSamples;
        Chunk& slot = WaitForChunk(chunk);
        const int offset = static_cast<int>(position - chunk * chunkSamples);
        const int available = ChunkLength(chunk) - offset;
        const int count = std::min(available, bufferToFill.numSamples - filled);
        for (int c = 0; c < buffer.getNumChannels(); ++c) {
            if (c < channels) {
                buffer.copyFrom(c, bufferToFill.startSample + filled, slot.samples, c, offset, count);
            } else {
                buffer.clear(c, bufferToFill.startSample + filled, count);
            }
        }
        filled += count;
        position += count;
        if (count == available) {
            FinishChunk(slot);
        }
    }
    if (filled < bufferToFill.numSamples) {
        buffer.clear(bufferToFill.startSample + filled, bufferToFill.numSamples - filled);
    }
}

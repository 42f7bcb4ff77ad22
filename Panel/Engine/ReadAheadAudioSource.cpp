#include "Panel/Engine/ReadAheadAudioSource.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace {

// About a megabyte of samples per chunk: long enough that a decoder's jump to its next chunk costs
// little, short enough that the chunks held stay small.
constexpr int kChunkBytes = 1 << 20;
constexpr int kMinimumChunkSamples = 4096;
constexpr int kSlotsPerDecoder = 4;
// How often a wait for a decoder looks at the cancel flag.
constexpr auto kCancelPoll = std::chrono::milliseconds(20);

}  // namespace

ReadAheadAudioSource::ReadAheadAudioSource(std::unique_ptr<juce::AudioFormatReader> first,
                                           const ReaderFactory& openAnother, int decoders,
                                           const std::atomic<bool>* cancelFlag, End end,
                                           std::shared_ptr<RunOrderProbe> probe)
    : channels(static_cast<int>(first->numChannels)), cancelled(cancelFlag), shared(std::make_shared<Shared>()) {
    Shared& state = *shared;
    state.channels = channels;
    state.announced = std::max<juce::int64>(first->lengthInSamples, 0);
    state.end = state.announced;
    state.chunkSamples = ChunkSamplesFor(channels);
    state.probe = probe != nullptr ? std::move(probe) : std::make_shared<RunOrderProbe>();
    state.chunkCount = (state.announced + state.chunkSamples - 1) / state.chunkSamples;
    if (end == End::WhereReadsEnd) {
        // Only a read can tell where the file ends: one decoder reads whole chunks until one comes back short.
        state.readsToTheEnd = true;
        state.endKnown = false;
        state.announced = std::numeric_limits<juce::int64>::max();
        state.chunkCount = std::numeric_limits<juce::int64>::max();
        decoders = 1;
    }
    // Every decoder has a chunk of its own to start with.
    const int step = static_cast<int>(std::clamp<juce::int64>(openAnother ? decoders : 1, 1,
                                                               std::max<juce::int64>(state.chunkCount, 1)));
    // A short file needs no more room than it holds.
    const juce::int64 slotCount = std::clamp<juce::int64>(state.chunkCount, 1, step * kSlotsPerDecoder);
    const int slotSamples = static_cast<int>(std::clamp<juce::int64>(state.announced, 1, state.chunkSamples));

    state.slots.resize(static_cast<size_t>(slotCount));
    for (auto& slot : state.slots) {
        slot.samples.setSize(channels, slotSamples);
    }
    state.ended.assign(static_cast<size_t>(step), false);
    decoderThreads.emplace_back(&ReadAheadAudioSource::Decode, shared, std::move(first), nullptr, 0, step);
    for (int i = 1; i < step; ++i) {
        decoderThreads.emplace_back(&ReadAheadAudioSource::Decode, shared, nullptr, openAnother, i, step);
    }
}

ReadAheadAudioSource::~ReadAheadAudioSource() {
    StopDecoders();
}

void ReadAheadAudioSource::StopDecoders() {
    std::unique_lock<std::mutex> lock(shared->mutex);
    shared->stopping = true;
    shared->changed.notify_all();
    // A waiting decoder sees the stop at once, and a reading one ends its read at the end of the file, or
    // sooner, since the source's stream gives nothing more once the run is cancelled or the file has changed.
    WaitForDecodersToEnd(lock);
    const std::vector<bool> ended = shared->ended;
    lock.unlock();
    for (size_t i = 0; i < decoderThreads.size(); ++i) {
        if (ended[i]) {
            decoderThreads[i].join();
        } else {
            // Still inside a read after a cancel: a medium that stopped answering may never give it back, and
            // the user who cancelled is not kept waiting for it. The thread holds its own share of all it
            // touches and ends by itself when the read returns (see the header).
            decoderThreads[i].detach();
        }
    }
}

void ReadAheadAudioSource::WaitForDecodersToEnd(std::unique_lock<std::mutex>& lock) {
    const auto allEnded = [this] {
        return std::all_of(shared->ended.begin(), shared->ended.end(), [](bool ended) { return ended; });
    };
    while (!allEnded() && !IsCancelled()) {
        shared->changed.wait_for(lock, kCancelPoll);
    }
}

int ReadAheadAudioSource::ChunkSamplesFor(int channelCount) {
    return std::max(kMinimumChunkSamples, kChunkBytes / (std::max(1, channelCount) * static_cast<int>(sizeof(float))));
}

juce::int64 ReadAheadAudioSource::GetTotalLength() const {
    std::lock_guard<std::mutex> lock(shared->mutex);
    return shared->end;
}

bool ReadAheadAudioSource::IsLengthKnown() const {
    std::lock_guard<std::mutex> lock(shared->mutex);
    return shared->endKnown;
}

bool ReadAheadAudioSource::HasMoreAt(juce::int64 at) const {
    return at < SoundEnd();
}

juce::int64 ReadAheadAudioSource::SoundEnd() const {
    std::lock_guard<std::mutex> lock(shared->mutex);
    return shared->SoundEnd();
}

bool ReadAheadAudioSource::HasFailed() const {
    std::lock_guard<std::mutex> lock(shared->mutex);
    return shared->failed;
}

bool ReadAheadAudioSource::Shared::WaitForFreeSlot(juce::int64 chunk) {
    std::unique_lock<std::mutex> lock(mutex);
    const auto held = static_cast<juce::int64>(slots.size());
    changed.wait(lock, [&] { return stopping || chunk < consumed + held; });
    return !stopping;
}

void ReadAheadAudioSource::Decode(std::shared_ptr<Shared> shared, std::unique_ptr<juce::AudioFormatReader> reader,
                                  ReaderFactory openAnother, int first, int step) {
    Shared& state = *shared;
    if (reader == nullptr) {
        reader = openAnother();
    }
    if (reader != nullptr) {
        DecodeChunks(state, *reader, first, step);
    } else {
        FailChunk(state, first);
    }
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.ended[static_cast<size_t>(first)] = true;
    }
    state.changed.notify_all();
}

void ReadAheadAudioSource::DecodeChunks(Shared& state, juce::AudioFormatReader& reader, int first, int step) {
    for (juce::int64 chunk = first; chunk < state.chunkCount; chunk += step) {
        if (!state.WaitForFreeSlot(chunk)) {
            break;
        }
        // The slot is this decoder's alone until it is marked ready: the caller waits for exactly this chunk.
        Chunk& slot = state.SlotOf(chunk);
        const juce::int64 start = chunk * state.chunkSamples;
        const int length = static_cast<int>(std::min<juce::int64>(state.chunkSamples, state.announced - start));
        const bool complete = ReadChunk(reader, slot.samples, start, length);
        bool failed = false;
        state.probe->ShowChunk(start, complete, [&] {
            std::lock_guard<std::mutex> lock(state.mutex);
            failed = !complete && !TakeIncompleteRead(state, reader, start, length);
            slot.index = chunk;
            slot.ready = true;
        });
        state.changed.notify_all();
        // Nothing after a failed chunk is sound the source gives; and once the reads found the end, there is
        // no further chunk to read.
        if (failed || (!complete && state.readsToTheEnd)) {
            break;
        }
    }
}

void ReadAheadAudioSource::FailChunk(Shared& state, int first) {
    if (!state.WaitForFreeSlot(first)) {
        return;
    }
    Chunk& slot = state.SlotOf(first);
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.FailFrom(first * state.chunkSamples);
        slot.index = first;
        slot.ready = true;
    }
    state.changed.notify_all();
}

bool ReadAheadAudioSource::ReadChunk(juce::AudioFormatReader& reader, juce::AudioBuffer<float>& samples,
                                     juce::int64 start, int length) {
    auto* const* channelsAsInt = reinterpret_cast<int* const*>(samples.getArrayOfWritePointers());
    const bool complete = reader.read(channelsAsInt, samples.getNumChannels(), start, length, false);
    if (!reader.usesFloatingPointData) {
        // As JUCE's float read does, but also for a read that ended early.
        constexpr float kScale = 1.0f / static_cast<float>(0x7fffffff);
        for (int c = 0; c < samples.getNumChannels(); ++c) {
            juce::FloatVectorOperations::convertFixedToFloat(samples.getWritePointer(c), channelsAsInt[c], kScale,
                                                             length);
        }
    }
    return complete;
}

bool ReadAheadAudioSource::TakeIncompleteRead(Shared& state, const juce::AudioFormatReader& reader,
                                              juce::int64 start, int length) {
    // A chunk from an end that another decoder found already holds no sound, however its read ended; nor can
    // its read move that end.
    if (state.endKnown && state.end <= start) {
        return true;
    }
    // A reader that found the file's real end has lowered its length to it: nothing past that is taken as
    // sound. One that failed without saying where has failed: nothing from this chunk on is sound of the
    // file, but the file is no shorter for it, so the length stays.
    const juce::int64 limit = state.endKnown ? state.end : start + length;
    const juce::int64 realEnd = std::clamp<juce::int64>(reader.lengthInSamples, start, limit);
    if (realEnd >= start + length) {
        state.FailFrom(start);
        return false;
    }
    state.end = realEnd;
    state.endKnown = true;
    return true;
}

ReadAheadAudioSource::Chunk* ReadAheadAudioSource::WaitForChunk(juce::int64 chunk) {
    Chunk& slot = shared->SlotOf(chunk);
    std::unique_lock<std::mutex> lock(shared->mutex);
    while (!(slot.ready && slot.index == chunk)) {
        if (IsCancelled()) {
            return nullptr;
        }
        shared->changed.wait_for(lock, kCancelPoll);
    }
    return &slot;
}

void ReadAheadAudioSource::FinishChunk(Chunk& slot) {
    {
        std::lock_guard<std::mutex> lock(shared->mutex);
        slot.ready = false;
        ++shared->consumed;
    }
    shared->changed.notify_all();
}

void ReadAheadAudioSource::getNextAudioBlock(const juce::AudioSourceChannelInfo& bufferToFill) {
    auto& buffer = *bufferToFill.buffer;
    const int chunkSamples = shared->chunkSamples;
    int filled = 0;
    while (filled < bufferToFill.numSamples && HasMoreAt(position)) {
        const juce::int64 chunk = position / chunkSamples;
        Chunk* slot = WaitForChunk(chunk);
        if (slot == nullptr) {
            break;
        }
        // Reading the chunk may have shown that the file ends inside it, or that it failed; a chunk read whole
        // before either was found holds all its samples.
        const juce::int64 end = SoundEnd();
        const int chunkLength = static_cast<int>(std::clamp<juce::int64>(end - chunk * chunkSamples, 0, chunkSamples));
        const int offset = static_cast<int>(position - chunk * chunkSamples);
        const int available = std::max(0, chunkLength - offset);
        const int count = std::min(available, bufferToFill.numSamples - filled);
        for (int c = 0; c < buffer.getNumChannels(); ++c) {
            if (c < channels) {
                buffer.copyFrom(c, bufferToFill.startSample + filled, slot->samples, c, offset, count);
            } else {
                buffer.clear(c, bufferToFill.startSample + filled, count);
            }
        }
        filled += count;
        position += count;
        if (count == available) {
            FinishChunk(*slot);
        }
    }
    if (filled < bufferToFill.numSamples) {
        buffer.clear(bufferToFill.startSample + filled, bufferToFill.numSamples - filled);
    }
}

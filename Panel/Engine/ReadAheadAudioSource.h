#pragma once
// The samples of an audio file in order, decoded ahead of the caller on threads of their own. A reader that
// can start exactly anywhere (WAV, AIFF, FLAC, Ogg Vorbis) is read by several decoders at once, each with
// its own reader, taking turns chunk by chunk; any other reader is read by one decoder from start to end.
// Only a few chunks are held at a time, so memory stays small whatever the file's length. Past the end of
// the file the source gives silence, as a non-looping reader source does.
//
// A reader that finds the file ends before its announced length (it returns false and lowers its
// lengthInSamples) shortens the source to that end. One that returns false without saying where it ends has
// failed: HasFailed is set, the length stays what it was (a failure is no end of the file), and the source
// gives silence from that chunk on, never its samples. A reader whose length is only announced
// (End::WhereReadsEnd) is read by one decoder past that length, chunk after chunk, until a read finds the
// file's end; until then the length is not known.
//
// Each further decoder opens its own reader on its own thread as it starts, so that the reads of that opening
// are a decoder's reads like any other; a decoder that gets no reader fails the source from its first chunk
// on (its chunks would otherwise never come).
//
// The caller never waits on a decoder without also watching the cancel flag it gave: once that is set,
// blocks come back silent at once, and the source's destruction returns without waiting for a decoder still
// inside a read, or still opening its reader (a medium that stopped answering may hold a read for ever).
// Such a decoder is left to finish by itself: it owns everything it touches (its reader with its stream, the
// opening function, the chunks and their lock), writes only into those, and ends as soon as its read
// returns; a process that exits meanwhile takes it along, as it holds no lock and no object that anything
// else uses. Without a cancel the destruction waits for every decoder; their readers' streams end their
// reads once the run is cancelled (SourceFileInputStream does).
#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Panel/Engine/RunOrderProbe.h"

class ReadAheadAudioSource : public juce::AudioSource {
public:
    using ReaderFactory = std::function<std::unique_ptr<juce::AudioFormatReader>()>;
    // Where the source ends: at the reader's length (lowered when a read finds an earlier end), or, for a
    // reader whose length is only an announcement, where its reads end.
    enum class End { AtLength, WhereReadsEnd };

    // `first` is the reader already open; `openAnother` opens the file again for each further decoder (at
    // most `decoders` in all, no more than there are chunks; one for End::WhereReadsEnd), on that decoder's
    // thread: it is kept as long as a decoder may call it, and owns what it touches. `cancelled`, when given,
    // must outlive the source. `probe`, when given, orders the decoders' steps for a test.
    ReadAheadAudioSource(std::unique_ptr<juce::AudioFormatReader> first, const ReaderFactory& openAnother,
                         int decoders, const std::atomic<bool>* cancelled = nullptr, End end = End::AtLength,
                         std::shared_ptr<RunOrderProbe> probe = nullptr);
    ~ReadAheadAudioSource() override;

    // The length announced by the reader, or the real end once a decoder has found an earlier one (or, for
    // End::WhereReadsEnd, the end its reads found).
    juce::int64 GetTotalLength() const;
    // Whether GetTotalLength is the source's real length: always for End::AtLength, and once the reads
    // have found the end for End::WhereReadsEnd.
    bool IsLengthKnown() const;
    // Whether a decoder's read failed; what the source gave from that chunk on is no sound of the file.
    bool HasFailed() const;
    int GetNumChannels() const { return channels; }
    // The samples per channel of each chunk that a decoder reads in one go.
    static int ChunkSamplesFor(int channels);

    void prepareToPlay(int, double) override {}
    void releaseResources() override {}
    void getNextAudioBlock(const juce::AudioSourceChannelInfo& bufferToFill) override;

private:
    struct Chunk {
        juce::AudioBuffer<float> samples;
        juce::int64 index = -1;
        bool ready = false;
    };
    // Everything a decoder thread touches; it keeps its share alive even when the source has gone.
    struct Shared {
        int channels = 0;
        int chunkSamples = 0;
        juce::int64 chunkCount = 0;
        juce::int64 announced = 0;  // the reader's length when it opened
        juce::int64 end = 0;        // the announced length, lowered to a real end once found
        bool readsToTheEnd = false;  // End::WhereReadsEnd
        bool endKnown = true;        // false until the reads of a reader with an announced length end
        bool failed = false;
        juce::int64 failedAt = 0;  // the first sample of the earliest chunk that failed, once one has
        std::vector<Chunk> slots;
        juce::int64 consumed = 0;  // chunks the caller has finished with
        bool stopping = false;
        std::vector<bool> ended;  // per decoder, once its thread has nothing left to do
        std::shared_ptr<RunOrderProbe> probe;
        std::mutex mutex;
        std::condition_variable changed;

        bool WaitForFreeSlot(juce::int64 chunk);
        Chunk& SlotOf(juce::int64 chunk) {
            return slots[static_cast<size_t>(chunk % static_cast<juce::int64>(slots.size()))];
        }
        // Nothing from `start` on is sound of the file; under the lock.
        void FailFrom(juce::int64 start) {
            failedAt = failed ? std::min(failedAt, start) : start;
            failed = true;
        }
        // Where the source stops giving sound: its end (none while it is not known), or the start of a chunk
        // that failed.
        juce::int64 SoundEnd() const {
            const juce::int64 last = endKnown ? end : std::numeric_limits<juce::int64>::max();
            return failed ? std::min(last, failedAt) : last;
        }
    };

    // A decoder's thread: reads every `step`th chunk from `first` on with `reader`, or, when that is null, with
    // one it opens with `openAnother`.
    static void Decode(std::shared_ptr<Shared> shared, std::unique_ptr<juce::AudioFormatReader> reader,
                       ReaderFactory openAnother, int first, int step);
    static void DecodeChunks(Shared& state, juce::AudioFormatReader& reader, int first, int step);
    // Shows chunk `first` as failed, for a decoder that got no reader.
    static void FailChunk(Shared& state, int first);
    // Reads a chunk as floats. An integer reader's samples are converted whatever its read returned: one that
    // ends early has still delivered the samples before its end.
    static bool ReadChunk(juce::AudioFormatReader& reader, juce::AudioBuffer<float>& samples, juce::int64 start,
                          int length);
    // Records what an incomplete read of `length` samples from `start` says of the end; under the lock.
    // False when the read failed rather than found the end.
    static bool TakeIncompleteRead(Shared& state, const juce::AudioFormatReader& reader, juce::int64 start,
                                   int length);
    bool HasMoreAt(juce::int64 at) const;
    juce::int64 SoundEnd() const;
    // Null when cancelled first.
    Chunk* WaitForChunk(juce::int64 chunk);
    void FinishChunk(Chunk& chunk);
    bool IsCancelled() const { return cancelled != nullptr && cancelled->load(); }
    void StopDecoders();
    // Waits until every decoder has ended, or, once the run is cancelled, no longer; under the lock.
    void WaitForDecodersToEnd(std::unique_lock<std::mutex>& lock);

    const int channels;
    const std::atomic<bool>* const cancelled;
    std::shared_ptr<Shared> shared;
    juce::int64 position = 0;
    std::vector<std::thread> decoderThreads;
};

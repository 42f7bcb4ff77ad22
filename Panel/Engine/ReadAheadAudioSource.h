#pragma once
// The samples of an audio file in order, decoded ahead of the caller on threads of their own. A reader that
// can start exactly anywhere (WAV, AIFF, FLAC, Ogg Vorbis) is read by several decoders at once, each with
// its own reader, taking turns chunk by chunk; any other reader is read by one decoder from start to end.
// Only a few chunks are held at a time, so memory stays small whatever the file's length. Past the end of
// the file the source gives silence, as a non-looping reader source does.
#include <juce_audio_formats/juce_audio_formats.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class ReadAheadAudioSource : public juce::AudioSource {
public:
    using ReaderFactory = std::function<std::unique_ptr<juce::AudioFormatReader>()>;

    // `first` is the reader already open; `openAnother` opens the file again for each further decoder (at
    // most `decoders` in all; fewer when it gives no reader).
    ReadAheadAudioSource(std::unique_ptr<juce::AudioFormatReader> first, const ReaderFactory& openAnother,
                         int decoders);
    ~ReadAheadAudioSource() override;

    juce::int64 GetTotalLength() const { return totalLength; }
    int GetNumChannels() const { return channels; }

    void prepareToPlay(int, double) override {}
    void releaseResources() override {}
    void getNextAudioBlock(const juce::AudioSourceChannelInfo& bufferToFill) override;

private:
    struct Chunk {
        juce::AudioBuffer<float> samples;
        juce::int64 index = -1;
        bool ready = false;
    };

    void Decode(std::unique_ptr<juce::AudioFormatReader> reader, int first, int step);
    bool WaitForFreeSlot(juce::int64 chunk);
    Chunk& WaitForChunk(juce::int64 chunk);
    void FinishChunk(Chunk& chunk);
    int ChunkLength(juce::int64 chunk) const;

    const int channels;
    const juce::int64 totalLength;
    int chunkSamples = 0;
    juce::int64 chunkCount = 0;
    std::vector<Chunk> slots;
    juce::int64 position = 0;
    juce::int64 consumed = 0;  // chunks the caller has finished with
    bool stopping = false;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::thread> decoderThreads;
};

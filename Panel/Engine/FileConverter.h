#pragma once
// The conversion loop: reads an audio file with JUCE's readers (and the FFmpeg reader), changes its rate
// with libsoxr and writes a WAV file of the source's channel count block by block, telling its listeners
// after every block and stopping after the block in which it was cancelled.
#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <cstdint>

class FileConverter {
public:
    class ProgressListener {
    public:
        virtual ~ProgressListener() = default;
        // After every written block; the result is not looked at.
        virtual int OnProgress(int64_t blockSamples, int64_t samplesDone, int64_t totalSamples) = 0;
    };

    FileConverter(ProgressListener* listener, int blockSize);

    // Ignores null and a listener already listed.
    void AddListener(ProgressListener* listener);
    // Stops the running conversion after its current block. Any thread may call it.
    void Cancel() { cancelled = true; }

    // 0, or a negative result of ISampleFormatAndSampleRateConverter. The destination is replaced only by a
    // complete file; on every failure an earlier destination is kept and no partial file remains.
    int Convert(const juce::File& source, const juce::File& destination, double sampleRate, int bitsPerSample);

    // 0 and 0.0 for a file no format reads.
    static int GetLengthInSamples(const juce::File& file);
    static double GetSampleRate(const juce::File& file);
    // WAV, AIFF, FLAC, Ogg Vorbis and the FFmpeg reader (Windows Media, MP3), tried in this order.
    static void RegisterFormats(juce::AudioFormatManager& manager);

private:
    int Process(juce::AudioSource& input, juce::int64 inputLength, const juce::File& destination, double targetRate,
                double sourceRate, int bitsPerSample, int channels);
    // Makes and writes the `total` output samples block by block; stops early when cancelled or a write fails.
    int Write(juce::AudioSource& resampler, juce::AudioFormatWriter& writer, int channels, int blockLength,
              int64_t total);
    int BlockLength(double targetRate, double sourceRate) const;
    void AnnounceProgress(int64_t blockSamples, int64_t samplesDone, int64_t totalSamples);

    const int blockSize;
    std::atomic<bool> cancelled{false};
    juce::ListenerList<ProgressListener> listeners;
};

#pragma once
// The conversion loop: reads an audio file with JUCE's readers (and the FFmpeg reader), changes its rate
// with libsoxr and writes a WAV file of the source's channel count and speaker layout block by block,
// telling its listeners after every block and stopping after the block in which it was cancelled (at once
// when a decoder or the opening of the file keeps it waiting).
#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class ReadAheadAudioSource;
class RunOrderProbe;
class SourceReadState;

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
    // Stops the running conversion after its current block, and its reads at once. Any thread may call it.
    void Cancel();
    // Lets a test order the run's steps against its decoders' (RunOrderProbe); null for none.
    void SetOrderProbe(std::shared_ptr<RunOrderProbe> probe);

    // 0, or a negative result of ISampleFormatAndSampleRateConverter. The destination is replaced only by a
    // complete file; on every failure an earlier destination is kept and no partial file remains. A path that
    // is not a regular file (a folder, a pipe) is RESULT_SOURCE_MISSING and is never opened. The source is
    // converted as it was when the call opened it: a source changed during the call (cut, grown, written
    // over) is RESULT_SOURCE_CHANGED.
    int Convert(const juce::File& source, const juce::File& destination, double sampleRate, int bitsPerSample);

    // 0 and 0.0 for a file no format reads, and for anything but a regular file.
    static int GetLengthInSamples(const juce::File& file);
    static int64_t GetFullLengthInSamples(const juce::File& file);
    // As GetLengthInSamples, but a stream that only decoding can count is not decoded: its container's
    // announcement is taken instead.
    static int GetAnnouncedLengthInSamples(const juce::File& file);
    static double GetSampleRate(const juce::File& file);

private:
    // Hands the cancel requests to the reads of one run while it lives.
    class RunningSource {
    public:
        RunningSource(FileConverter& converter, std::shared_ptr<SourceReadState> state);
        ~RunningSource();
        RunningSource(const RunningSource&) = delete;
        RunningSource& operator=(const RunningSource&) = delete;

    private:
        FileConverter& converter;
    };

    int Process(ReadAheadAudioSource& input, SourceReadState& source, const juce::File& destination,
                double targetRate, double sourceRate, int bitsPerSample, int channels,
                const juce::AudioChannelSet& layout);
    // Makes and writes the expected output samples block by block (the expectation falls when the source
    // turns out shorter, never when a read fails); stops early when cancelled or a write fails.
    // A read error or a change of the source fails the conversion. `expectedTotal` is given the samples
    // written so far.
    int Write(juce::AudioSource& resampler, const ReadAheadAudioSource& input, const SourceReadState& source,
              juce::AudioFormatWriter& writer, int channels, int blockLength,
              const std::function<int64_t(int64_t)>& expectedTotal);
    // The result for a source whose reads failed or which changed.
    static int FailureOf(const SourceReadState& source);
    // 0 when every read of the source succeeded, every decoder gave its chunks whole and the file is still
    // as it was opened; otherwise the failure to report.
    static int FailureIfAny(const ReadAheadAudioSource& input, SourceReadState& source);
    // A WAV writer that declares `layout` (the WAV writer's usual layout when it is empty).
    static std::unique_ptr<juce::AudioFormatWriter> MakeWriter(juce::OutputStream* stream, double targetRate,
                                                               int channels, const juce::AudioChannelSet& layout,
                                                               int bitsPerSample);
    int BlockLength(double targetRate, double sourceRate) const;
    void AnnounceProgress(int64_t blockSamples, int64_t samplesDone, int64_t totalSamples);

    const int blockSize;
    std::atomic<bool> cancelled{false};
    juce::ListenerList<ProgressListener> listeners;
    std::mutex runMutex;
    std::shared_ptr<SourceReadState> running;  // the read state of the run in progress, under runMutex
    std::shared_ptr<RunOrderProbe> orderProbe;
};

// Converts the files named on the command line into OUTPUT_FOLDER as the application does (the conversion
// queue on its worker thread, 44100 Hz, 16 bits, each output named after its source with ".wav"), and
// prints each file's result, the total wall and CPU time and the peak memory, for convert-bench.sh to compare
// with other converters.
//
// With --estimate, it also times the files and the run as the window sees them: reading the files' lengths as a
// drop does, how long the queue reads the sources before the first file starts, and the progress bar's first estimate of the time left once the first file has ended,
// counted from the Convert click and from the first file's start, against the time the rest of the run took
// (long-run-bench.sh).
//
// With --stages, it instead times each stage of converting one file alone, on one thread, as the floor that
// stage could reach without any other running beside it: the file's decoder reading it from start to end,
// libsoxr's filter (the converter's quality, one resampler per channel) over the same number of samples,
// rounding to 16 bits into a WAV writer that discards its bytes, and writing as many bytes to a file in
// OUTPUT_FOLDER in megabyte pieces.
#include <soxr.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "Controls/ProgressBar.h"
#include "ObjectBase/Holder.h"
#include "Panel/Engine/ApplicationSampleConverter.h"
#include "Panel/Engine/ConversionNotifications.h"
#include "Panel/Engine/LConversionQueue.h"
#include "Panel/Engine/LJuceSampleFormatAndSampleRateConverter.h"
#include "Panel/Engine/RoundingSampleWriter.h"
#include "Panel/Engine/SourceReaderOpener.h"
#include "Platform/Audio/SoxrResamplingAudioSource.h"
#include "Utilities/Storage/FilePaths.h"
#include "Utilities/Storage/LEvent.h"
#include "Utilities/Storage/RetriggerableThreader.h"

using namespace Orvo;

namespace {

// Prints "result<TAB>source" as each file ends.
class ResultPrinter : public LNotificationClient {
public:
    void Receive(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>& notification) override {
        using Ended = LHolder<LConversionQueue::ConversionCompletedData>;
        if (const auto* ended = dynamic_cast<const Ended*>(notification->payload.Get())) {
            std::printf("%d\t%s\n", ended->Get().result, ended->Get().sourcePath.ToUTF8().GetString());
        }
    }
};

// The times of a run's notifications (seconds on one steady clock), for --estimate. Called on the worker thread,
// read once the run has ended.
class RunTimer : public LNotificationClient {
public:
    using Clock = std::chrono::steady_clock;

    void Receive(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>& notification) override {
        const double now = std::chrono::duration<double>(Clock::now() - clicked).count();
        const char16_t* name = notification->name;
        if (name == InternNotificationId(NID_FILE_CONVERSION_STARTED) && firstStart < 0.0) {
            firstStart = now;
        } else if (name == InternNotificationId(NID_FILE_CONVERSION_QUEUE_PROGRESS)) {
            if (const auto* fraction = dynamic_cast<const LHolder<double>*>(notification->payload.Get())) {
                lastFraction = fraction->Get();
            }
        } else if (name == InternNotificationId(NID_FILE_CONVERSION_ENDED)) {
            if (firstEnd < 0.0) {
                firstEnd = now;
                fractionAtFirstEnd = lastFraction;
            }
            lastEnd = now;
        }
    }

    // Prints the measuring pass and the first estimate of the time left, as the window's progress bar makes it.
    void Print() const {
        const double actual = lastEnd - firstEnd;
        const auto estimateFrom = [this](double start) {
            return LProgressBar::EstimateSecondsRemaining(fractionAtFirstEnd, fractionAtFirstEnd / (firstEnd - start));
        };
        const int32_t fromClick = estimateFrom(0.0);
        const int32_t fromFirstFile = estimateFrom(firstStart);
        std::printf("measuring pass (Convert to the first file's start): %.3f s\n", firstStart);
        std::printf("first file ended at %.1f %% after %.3f s; the rest took %.3f s\n", 100.0 * fractionAtFirstEnd,
                    firstEnd, actual);
        std::printf("first estimate of the time left: %d s counted from the Convert click (%.2f x the real time), "
                    "%d s counted from the first file's start (%.2f x)\n",
                    fromClick, fromClick / actual, fromFirstFile, fromFirstFile / actual);
    }

    const Clock::time_point clicked = Clock::now();
    double firstStart = -1.0;
    double firstEnd = -1.0;
    double lastEnd = -1.0;
    double lastFraction = 0.0;
    double fractionAtFirstEnd = 0.0;
};

// Reads every file's length as a drop does before its rows show (here one file after another).
void TimeReadingLengths(int count, char** paths) {
    const auto start = std::chrono::steady_clock::now();
    const ConstRCPtr<LSampleFormatAndSampleRateConverter> converter = GetApplicationSampleConverter();
    for (int i = 0; i < count; ++i) {
        RCPtr<LSampleFormatAndSampleRateConverter>(converter)->GetFullLengthInSamples(WString(paths[i]));
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("reading the files' lengths as a drop does, one after another: %.3f s\n", elapsed.count());
}

LConversionQueue::ThreadWorkerData JobFor(const WString& outputFolder, const char* sourcePath) {
    LConversionQueue::ThreadWorkerData job;
    job.source.path = WString(sourcePath);
    job.destination.path =
        outputFolder + WString(kPathSeparator) + RemoveFileExtension(GetFileNamePart(job.source.path)) + WString(u".wav");
    job.destination.sampleRate = 44100.0;
    job.destination.bitsPerSample = 16;
    return job;
}

constexpr int kStageBlock = 16384;
constexpr double kTargetRate = 44100.0;

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Reads the whole file with one reader; keeps its first block of every channel for the later stages.
double TimeDecoding(juce::AudioFormatReader& reader, juce::AudioBuffer<float>& firstBlock) {
    const int channels = static_cast<int>(reader.numChannels);
    juce::AudioBuffer<float> block(channels, kStageBlock);
    const double start = ThreadSeconds();
    for (juce::int64 at = 0; at < reader.lengthInSamples; at += kStageBlock) {
        const int n = static_cast<int>(std::min<juce::int64>(kStageBlock, reader.lengthInSamples - at));
        reader.read(&block, 0, n, at, true, true);
        if (at == 0) {
            firstBlock.makeCopyOf(block);
        }
    }
    return ThreadSeconds() - start;
}

// Filters `inputLength` samples per channel (the first block over and over) as the converter's resampler does.
double TimeRateChange(const juce::AudioBuffer<float>& block, juce::int64 inputLength, double ratio) {
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_S, SOXR_FLOAT32_S);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    std::vector<float> output(static_cast<size_t>(kStageBlock / ratio) + 1024);
    const double start = ThreadSeconds();
    for (int c = 0; c < block.getNumChannels(); ++c) {
        soxr_error_t error = nullptr;
        soxr* resampler = soxr_create(ratio, 1.0, 1, &error, &io, &quality, &runtime);
        for (juce::int64 at = 0; error == nullptr && at < inputLength; at += kStageBlock) {
            size_t taken = 0;
            size_t given = 0;
            const auto n = static_cast<size_t>(std::min<juce::int64>(kStageBlock, inputLength - at));
            // Split channels: soxr takes arrays of channel pointers, here of one channel each.
            const float* in = block.getReadPointer(c);
            float* out = output.data();
            error = soxr_process(resampler, &in, n, &taken, &out, output.size(), &given);
        }
        soxr_delete(resampler);
    }
    return ThreadSeconds() - start;
}

class DiscardingStream : public juce::OutputStream {
public:
    void flush() override {}
    bool setPosition(juce::int64 newPosition) override {
        position = newPosition;
        return true;
    }
    juce::int64 getPosition() override { return position; }
    bool write(const void*, size_t bytes) override {
        position += static_cast<juce::int64>(bytes);
        return true;
    }

private:
    juce::int64 position = 0;
};

// Rounds `outputLength` samples per channel to 16 bits and hands them to a WAV writer that drops the bytes.
double TimeFormatConversion(const juce::AudioBuffer<float>& block, juce::int64 outputLength) {
    const int channels = block.getNumChannels();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        wav.createWriterFor(new DiscardingStream(), kTargetRate, static_cast<unsigned>(channels), 16, {}, 0));
    RoundingSampleWriter rounding(*writer, channels, kStageBlock);
    const double start = ThreadSeconds();
    for (juce::int64 at = 0; at < outputLength; at += kStageBlock) {
        rounding.Write(block, static_cast<int>(std::min<juce::int64>(kStageBlock, outputLength - at)));
    }
    writer.reset();
    return ThreadSeconds() - start;
}

// Writes `bytes` bytes to a new file in megabyte pieces, as the converter's output stream does.
double TimeWriting(const std::string& folder, juce::int64 bytes) {
    const std::string path = folder + "/stage-floor-writing.tmp";
    std::vector<char> piece(1 << 20, 1);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return -1.0;
    }
    std::setvbuf(file, nullptr, _IONBF, 0);
    const double start = ThreadSeconds();
    for (juce::int64 at = 0; at < bytes; at += static_cast<juce::int64>(piece.size())) {
        std::fwrite(piece.data(), 1, static_cast<size_t>(std::min<juce::int64>(piece.size(), bytes - at)), file);
    }
    std::fclose(file);
    const double seconds = ThreadSeconds() - start;
    std::remove(path.c_str());
    return seconds;
}

int TimeStages(const char* folder, const char* sourcePath) {
    const auto reader = SourceReaderOpener::Open(juce::File(juce::String::fromUTF8(sourcePath)));
    if (reader == nullptr) {
        std::fprintf(stderr, "cannot read %s\n", sourcePath);
        return 1;
    }
    const juce::int64 inputLength = reader->lengthInSamples;
    const juce::int64 outputLength =
        Platform::SoxrResamplingAudioSource::ExpectedOutputLength(inputLength, reader->sampleRate, kTargetRate);
    juce::AudioBuffer<float> block;
    const double decoding = TimeDecoding(*reader, block);
    const double ratio = reader->sampleRate / kTargetRate;
    const double rateChange = ratio == 1.0 ? 0.0 : TimeRateChange(block, inputLength, ratio);
    const double conversion = TimeFormatConversion(block, outputLength);
    const double writing = TimeWriting(folder, outputLength * block.getNumChannels() * 2);
    std::printf("stage CPU seconds, each alone on one thread: decoding %.3f, rate change %.3f, "
                "format conversion %.3f, writing %.3f\n",
                decoding, rateChange, conversion, writing);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--stages") == 0) {
        return TimeStages(argv[2], argv[3]);
    }
    const char* program = argv[0];
    const bool estimate = argc > 1 && std::strcmp(argv[1], "--estimate") == 0;
    if (estimate) {
        --argc;
        ++argv;
    }
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: %s OUTPUT_FOLDER FILE...\n       %s --estimate OUTPUT_FOLDER FILE...\n"
                     "       %s --stages OUTPUT_FOLDER FILE\n",
                     program, program, program);
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    SetApplicationSampleConverter(LJuceSampleFormatAndSampleRateConverter::Create());
    if (estimate) {
        TimeReadingLengths(argc - 2, argv + 2);
    }
    int failures = 0;
    {
        const ConstRCPtr<LConversionQueue> queue = LConversionQueue::Create();
        RCPtr<ResultPrinter> printer(new ResultPrinter());
        printer->RegisterNotification(ConstRCPtr<LNotificationDistributor>(queue), NID_FILE_CONVERSION_ENDED);
        RCPtr<RunTimer> timer(new RunTimer());
        if (estimate) {
            for (const char16_t* name : {NID_FILE_CONVERSION_STARTED, NID_FILE_CONVERSION_QUEUE_PROGRESS,
                                         NID_FILE_CONVERSION_ENDED}) {
                timer->RegisterNotification(ConstRCPtr<LNotificationDistributor>(queue), name);
            }
        }

        Array<LConversionQueue::ThreadWorkerData> jobs;
        const WString outputFolder(argv[1]);
        for (int i = 2; i < argc; ++i) {
            jobs.Add(JobFor(outputFolder, argv[i]));
        }
        RetriggerableThreader threader;
        const ConstRCPtr<LEvent> done(new LEvent());
        if (threader.Trigger(ConstRCPtr<LThreadWorker>(queue), LHolder<decltype(jobs)>::Create(jobs), done, 0) != S_OK ||
            done.GetRaw()->Wait(INFINITE) != WAIT_OBJECT_0) {
            failures = 1;
        }
        printer->UnregisterAllNotifications();
        timer->UnregisterAllNotifications();
        if (estimate && failures == 0 && timer->firstEnd >= 0.0) {
            timer->Print();
        }
    }
    SetApplicationSampleConverter(nullptr);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    std::printf("total seconds: %.3f, cpu seconds: %.3f, peak MB: %.1f\n", elapsed.count(),
                seconds(usage.ru_utime) + seconds(usage.ru_stime), static_cast<double>(usage.ru_maxrss) / 1024.0);
    return failures;
}

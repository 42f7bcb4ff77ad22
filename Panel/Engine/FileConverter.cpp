#include "Panel/Engine/FileConverter.h"

#include <algorithm>
#include <memory>
#include <thread>

#include "Panel/Engine/BlockWriterThread.h"
#include "Panel/Engine/ISampleFormatAndSampleRateConverter.h"
#include "Panel/Engine/ReadAheadAudioSource.h"
#include "Panel/Engine/RunOrderProbe.h"
#include "Panel/Engine/SourceFile.h"
#include "Panel/Engine/SourceReadState.h"
#include "Panel/Engine/SourceReader.h"
#include "Panel/Engine/SourceReaderOpener.h"
#include "Panel/Engine/TemporaryFileOutputStream.h"
#include "Panel/Engine/TemporaryOutputFile.h"
#include "Platform/Audio/FFmpegAudioFormatReader.h"
#include "Platform/Audio/SoxrResamplingAudioSource.h"

namespace {

// Large sequential writes: the system is called about once per megabyte of output.
constexpr size_t kOutputBufferBytes = 1 << 20;
constexpr unsigned kMostDecoders = 3;
constexpr int kBlocksInFlight = 3;

// Whether the reader only copies samples out of the file (WAV, AIFF), which one thread does many times faster
// than the rate change consumes them.
bool ReadsUncompressedSamples(const juce::AudioFormatReader& reader) {
    const juce::String format = reader.getFormatName();
    return format == juce::WavAudioFormat().getFormatName() || format == juce::AiffAudioFormat().getFormatName();
}

// Decoders that read one file at once, leaving a core to the rate change and the writing.
int DecodersFor(const juce::AudioFormatReader& sourceReader) {
    const auto* checked = dynamic_cast<const SourceReader*>(&sourceReader);
    const juce::AudioFormatReader& reader = checked != nullptr ? checked->GetFormatReader() : sourceReader;
    // The FFmpeg reader can only start a read at a later position by decoding up to it: one decoder.
    // Uncompressed samples gain nothing from more: further decoders only add their buffers, page faults
    // and wake-ups.
    if (dynamic_cast<const Platform::FFmpegAudioFormatReader*>(&reader) != nullptr ||
        ReadsUncompressedSamples(reader)) {
        return 1;
    }
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores > 1 ? cores - 1 : 1u, 1u, kMostDecoders));
}

// The source's own speaker layout when a WAV file can declare it; otherwise the WAV writer's usual layout
// for the channel count.
juce::AudioChannelSet OutputLayoutOf(juce::AudioFormatReader& reader) {
    const juce::AudioChannelSet layout = reader.getChannelLayout();
    juce::WavAudioFormat wav;
    if (layout.size() == static_cast<int>(reader.numChannels) && wav.isChannelLayoutSupported(layout)) {
        return layout;
    }
    return {};
}

// Whether the reader's length is only what the file's container announced, to be learnt from the one read
// of the file that the conversion makes.
bool HasAnnouncedLength(const juce::AudioFormatReader& reader) {
    const auto* checked = dynamic_cast<const SourceReader*>(&reader);
    return checked != nullptr && !checked->HasExactLength();
}

Orvo::WString WidePathOf(const juce::File& file) {
    return Orvo::WString(file.getFullPathName().toRawUTF8());
}

}  // namespace

FileConverter::FileConverter(ProgressListener* listener, int blockSizeToUse) : blockSize(blockSizeToUse) {
    AddListener(listener);
}

void FileConverter::Cancel() {
    // In this order: a run that starts reading after the lock below sees `cancelled` when it registers.
    cancelled = true;
    std::lock_guard<std::mutex> lock(runMutex);
    if (running != nullptr) {
        running->Cancel();
    }
}

void FileConverter::SetOrderProbe(std::shared_ptr<RunOrderProbe> probe) {
    orderProbe = std::move(probe);
}

FileConverter::RunningSource::RunningSource(FileConverter& owner, std::shared_ptr<SourceReadState> state)
    : converter(owner) {
    std::lock_guard<std::mutex> lock(converter.runMutex);
    if (converter.cancelled) {
        state->Cancel();
    }
    converter.running = std::move(state);
}

FileConverter::RunningSource::~RunningSource() {
    std::lock_guard<std::mutex> lock(converter.runMutex);
    converter.running = nullptr;
}

void FileConverter::AddListener(ProgressListener* listener) {
    if (listener != nullptr && !listeners.contains(listener)) {
        listeners.add(listener);
    }
}

int FileConverter::GetLengthInSamples(const juce::File& file) {
    const auto reader = SourceReaderOpener::Open(file);
    return reader == nullptr ? 0 : static_cast<int>(static_cast<uint32_t>(reader->lengthInSamples));
}

int64_t FileConverter::GetFullLengthInSamples(const juce::File& file) {
    const auto reader = SourceReaderOpener::Open(file);
    return reader == nullptr ? 0 : std::max<int64_t>(0, reader->lengthInSamples);
}

int FileConverter::GetAnnouncedLengthInSamples(const juce::File& file) {
    const auto reader = SourceReaderOpener::Open(file, SourceReaderOpener::Length::Announced);
    return reader == nullptr ? 0 : static_cast<int>(static_cast<uint32_t>(reader->lengthInSamples));
}

double FileConverter::GetSampleRate(const juce::File& file) {
    // The rate needs no count of the samples.
    const auto reader = SourceReaderOpener::Open(file, SourceReaderOpener::Length::Announced);
    return reader == nullptr ? 0.0 : static_cast<double>(static_cast<uint32_t>(reader->sampleRate));
}

int FileConverter::Convert(const juce::File& source, const juce::File& destination, double sampleRate,
                           int bitsPerSample) {
    cancelled = false;
    if (!SourceFile::IsRegularFile(source)) {
        return Orvo::RESULT_SOURCE_MISSING;
    }
    // The file is converted as it is now: whatever later takes its name, every reader reads this one.
    auto opened = SourceFile::Open(source);
    if (opened == nullptr) {
        return Orvo::RESULT_NO_READER;
    }
    const auto readState = std::make_shared<SourceReadState>(std::move(opened));
    const RunningSource run(*this, readState);
    // A stream that only decoding can count (Windows Media) is not decoded once to count it and once more to
    // convert it: the conversion's own read gives the exact count, and the header is completed at the end.
    // Opening reads the file (its header, and near its end for a FLAC's length), and a cancel does not wait
    // for those reads.
    auto reader = SourceReaderOpener::OpenUnlessCancelled(readState, SourceReaderOpener::Length::Announced);
    if (reader == nullptr) {
        if (cancelled) {
            return Orvo::RESULT_CANCELLED;
        }
        return readState->HasFailed() ? FailureOf(*readState) : Orvo::RESULT_NO_READER;
    }
    const double sourceRate = reader->sampleRate;
    const juce::AudioChannelSet layout = OutputLayoutOf(*reader);
    const int channels = static_cast<int>(reader->numChannels);
    const int decoders = DecodersFor(*reader);
    const auto end =
        HasAnnouncedLength(*reader) ? ReadAheadAudioSource::End::WhereReadsEnd : ReadAheadAudioSource::End::AtLength;
    ReadAheadAudioSource input(
        std::move(reader), [readState] { return SourceReaderOpener::Open(readState); }, decoders, &cancelled, end,
        orderProbe);
    return Process(input, *readState, destination, sampleRate, sourceRate, bitsPerSample, channels, layout);
}

int FileConverter::FailureOf(const SourceReadState& source) {
    return source.HasChanged() ? Orvo::RESULT_SOURCE_CHANGED : Orvo::RESULT_READ_FAILED;
}

int FileConverter::FailureIfAny(const ReadAheadAudioSource& input, SourceReadState& source) {
    if (!source.HasFailed() && !source.GetFile().IsUnchanged()) {
        source.ReportChange();
    }
    return source.HasFailed() || input.HasFailed() ? FailureOf(source) : Orvo::RESULT_SUCCESS;
}

int FileConverter::BlockLength(double targetRate, double sourceRate) const {
    // Upsampling reads fewer source samples per block, so that a block's input stays within blockSize.
    // At least one sample, so that every block makes progress whatever the rates.
    if (targetRate > sourceRate) {
        return std::max(1, static_cast<int>(blockSize * (sourceRate / targetRate)));
    }
    return std::max(1, blockSize);
}

void FileConverter::AnnounceProgress(int64_t blockSamples, int64_t samplesDone, int64_t totalSamples) {
    listeners.call([&](ProgressListener& listener) { listener.OnProgress(blockSamples, samplesDone, totalSamples); });
}

int FileConverter::Write(juce::AudioSource& resampler, const ReadAheadAudioSource& input,
                         const SourceReadState& source, juce::AudioFormatWriter& writer, int channels,
                         int blockLength, const std::function<int64_t(int64_t)>& expectedTotal) {
    BlockWriterThread output(writer, channels, blockLength, kBlocksInFlight);
    // A length only announced by the container is no promise: the source's real end decides.
    const bool lengthKnown = input.IsLengthKnown();
    int64_t done = 0;
    const int64_t announced = expectedTotal(done);
    for (int64_t total = announced; done < total || !input.IsLengthKnown();) {
        auto& block = output.NextFreeBlock();
        const int asked = input.IsLengthKnown() ? static_cast<int>(std::min<int64_t>(blockLength, total - done))
                                                : blockLength;
        resampler.getNextAudioBlock(juce::AudioSourceChannelInfo(&block, 0, asked));
        // A decoder reading ahead may already have found the file changed: nothing more of it is worth writing.
        if ((input.HasFailed() || source.HasFailed()) && !cancelled) {
            return FailureOf(source);
        }
        // Reading may have shown that the source ends before its announced length: what follows its real end
        // (less the filter's tail) is not written. While the end is still unknown, every sample made stands for
        // real input: the filter's delay keeps its output behind the input it has read. A read that failed
        // after the check above lowers nothing: the next block's check finds it, as does the final one.
        total = expectedTotal(done);
        const int n = input.IsLengthKnown() ? static_cast<int>(std::clamp<int64_t>(total - done, 0, asked)) : asked;
        output.Submit(n);
        if (output.HasFailed()) {
            return Orvo::RESULT_NO_WRITER;
        }
        done += n;
        if (n > 0) {
            AnnounceProgress(n, done, std::max(total, done));
        }
        if (cancelled) {
            return Orvo::RESULT_CANCELLED;
        }
    }
    if (!output.Finish()) {
        return Orvo::RESULT_NO_WRITER;
    }
    // A source that promised samples and gave none is no sound to keep; one that promised none is an empty
    // recording, written as such.
    return done == 0 && lengthKnown && announced > 0 ? Orvo::RESULT_SOURCE_EMPTY : Orvo::RESULT_SUCCESS;
}

std::unique_ptr<juce::AudioFormatWriter> FileConverter::MakeWriter(juce::OutputStream* stream, double targetRate,
                                                                   int channels, const juce::AudioChannelSet& layout,
                                                                   int bitsPerSample) {
    juce::WavAudioFormat wav;
    const juce::StringPairArray noMetadata(false);
    if (layout.size() == channels) {
        return std::unique_ptr<juce::AudioFormatWriter>(
            wav.createWriterFor(stream, targetRate, layout, bitsPerSample, noMetadata, 0));
    }
    return std::unique_ptr<juce::AudioFormatWriter>(
        wav.createWriterFor(stream, targetRate, static_cast<unsigned>(channels), bitsPerSample, noMetadata, 0));
}

int FileConverter::Process(ReadAheadAudioSource& input, SourceReadState& source, const juce::File& destination,
                           double targetRate, double sourceRate, int bitsPerSample, int channels,
                           const juce::AudioChannelSet& layout) {
    Platform::SoxrResamplingAudioSource resampler(&input, false, channels);
    resampler.setResamplingRatio(sourceRate / targetRate);
    const int blockLength = BlockLength(targetRate, sourceRate);
    resampler.prepareToPlay(blockLength, sourceRate);
    const auto expectedTotal = [&input, probe = orderProbe.get(), sourceRate, targetRate](int64_t done) {
        const auto take = [&] {
            return Platform::SoxrResamplingAudioSource::ExpectedOutputLength(input.GetTotalLength(), sourceRate,
                                                                             targetRate);
        };
        return probe != nullptr ? probe->TakeLength(done, take) : take();
    };

    Orvo::TemporaryOutputFile output(WidePathOf(destination));
    if (!output.IsOpen()) {
        return Orvo::RESULT_NO_WRITER;
    }
    auto stream = std::make_unique<Orvo::TemporaryFileOutputStream>(output, kOutputBufferBytes);
    auto writer = MakeWriter(stream.get(), targetRate, channels, layout, bitsPerSample);
    if (writer == nullptr) {
        return Orvo::RESULT_NO_WRITER;
    }
    stream.release();  // the writer owns it now

    const int result = Write(resampler, input, source, *writer, channels, blockLength, expectedTotal);
    if (result != Orvo::RESULT_SUCCESS && result != Orvo::RESULT_SOURCE_EMPTY) {
        return result;
    }
    // However the writing ended, with the whole length or with none: a failed read, a decoder that could not
    // give its chunk, or a file cut or written over during the run is not taken for one that ended or held
    // nothing.
    if (const int failure = FailureIfAny(input, source)) {
        return failure;
    }
    if (result != Orvo::RESULT_SUCCESS) {
        return result;
    }
    writer.reset();  // completes the header and flushes the last block into the file
    // The output stands for the file as the run found it only if the file still is so after the last read.
    if (const int failure = FailureIfAny(input, source)) {
        return failure;
    }
    return output.Commit() ? Orvo::RESULT_SUCCESS : Orvo::RESULT_NO_WRITER;
}

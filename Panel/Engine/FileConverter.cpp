#include "Panel/Engine/FileConverter.h"

#include <algorithm>
#include <memory>
#include <thread>

#include "Panel/Engine/BlockWriterThread.h"
#include "Panel/Engine/ISampleFormatAndSampleRateConverter.h"
#include "Panel/Engine/ReadAheadAudioSource.h"
#include "Panel/Engine/TemporaryFileOutputStream.h"
#include "Panel/Engine/TemporaryOutputFile.h"
#include "Platform/Audio/FFmpegAudioFormat.h"
#include "Platform/Audio/FFmpegAudioFormatReader.h"
#include "Platform/Audio/SoxrResamplingAudioSource.h"

namespace {

constexpr size_t kOutputBufferBytes = 32768;
constexpr unsigned kMostDecoders = 3;
constexpr int kBlocksInFlight = 3;

// Decoders that read one file at once, leaving a core to the rate change and the writing.
int DecodersFor(const juce::AudioFormatReader& reader) {
    // The FFmpeg reader can only start a read at a later position by decoding up to it: one decoder.
    if (dynamic_cast<const Platform::FFmpegAudioFormatReader*>(&reader) != nullptr) {
        return 1;
    }
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores > 1 ? cores - 1 : 1u, 1u, kMostDecoders));
}

// A reader that reports no rate or no channels cannot be converted (nor can a length be computed from it).
std::unique_ptr<juce::AudioFormatReader> OpenReader(const juce::File& file) {
    juce::AudioFormatManager manager;
    FileConverter::RegisterFormats(manager);
    std::unique_ptr<juce::AudioFormatReader> reader(
        manager.createReaderFor(std::make_unique<juce::FileInputStream>(file)));
    if (reader != nullptr && (!(reader->sampleRate > 0.0) || reader->numChannels == 0)) {
        reader.reset();
    }
    return reader;
}

Orvo::WString WidePathOf(const juce::File& file) {
    return Orvo::WString(file.getFullPathName().toRawUTF8());
}

}  // namespace

FileConverter::FileConverter(ProgressListener* listener, int blockSizeToUse) : blockSize(blockSizeToUse) {
    AddListener(listener);
}

void FileConverter::AddListener(ProgressListener* listener) {
    if (listener != nullptr && !listeners.contains(listener)) {
        listeners.add(listener);
    }
}

void FileConverter::RegisterFormats(juce::AudioFormatManager& manager) {
    manager.registerFormat(new juce::WavAudioFormat(), false);
    manager.registerFormat(new juce::AiffAudioFormat(), false);
    manager.registerFormat(new juce::FlacAudioFormat(), false);
    manager.registerFormat(new juce::OggVorbisAudioFormat(), false);
    manager.registerFormat(new Platform::FFmpegAudioFormat(), false);
}

int FileConverter::GetLengthInSamples(const juce::File& file) {
    const auto reader = OpenReader(file);
    return reader == nullptr ? 0 : static_cast<int>(static_cast<uint32_t>(reader->lengthInSamples));
}

double FileConverter::GetSampleRate(const juce::File& file) {
    const auto reader = OpenReader(file);
    return reader == nullptr ? 0.0 : static_cast<double>(static_cast<uint32_t>(reader->sampleRate));
}

int FileConverter::Convert(const juce::File& source, const juce::File& destination, double sampleRate,
                           int bitsPerSample) {
    cancelled = false;
    auto reader = OpenReader(source);
    if (reader == nullptr) {
        return Orvo::RESULT_NO_READER;
    }
    const double sourceRate = reader->sampleRate;
    const int channels = static_cast<int>(reader->numChannels);
    const int decoders = DecodersFor(*reader);
    ReadAheadAudioSource input(std::move(reader), [&source] { return OpenReader(source); }, decoders);
    return Process(input, input.GetTotalLength(), destination, sampleRate, sourceRate, bitsPerSample, channels);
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

int FileConverter::Write(juce::AudioSource& resampler, juce::AudioFormatWriter& writer, int channels,
                         int blockLength, int64_t total) {
    BlockWriterThread output(writer, channels, blockLength, kBlocksInFlight);
    for (int64_t done = 0; done < total;) {
        const int n = static_cast<int>(std::min<int64_t>(blockLength, total - done));
        auto& block = output.NextFreeBlock();
        resampler.getNextAudioBlock(juce::AudioSourceChannelInfo(&block, 0, n));
        output.Submit(n);
        if (output.HasFailed()) {
            return Orvo::RESULT_NO_WRITER;
        }
        done += n;
        AnnounceProgress(n, done, total);
        if (cancelled) {
            return Orvo::RESULT_CANCELLED;
        }
    }
    return output.Finish() ? Orvo::RESULT_SUCCESS : Orvo::RESULT_NO_WRITER;
}

int FileConverter::Process(juce::AudioSource& input, juce::int64 inputLength, const juce::File& destination,
                           double targetRate, double sourceRate, int bitsPerSample, int channels) {
    Platform::SoxrResamplingAudioSource resampler(&input, false, channels);
    resampler.setResamplingRatio(sourceRate / targetRate);
    const int blockLength = BlockLength(targetRate, sourceRate);
    resampler.prepareToPlay(blockLength, sourceRate);
    const int64_t total =
        Platform::SoxrResamplingAudioSource::ExpectedOutputLength(inputLength, sourceRate, targetRate);

    Orvo::TemporaryOutputFile output(WidePathOf(destination));
    if (!output.IsOpen()) {
        return Orvo::RESULT_NO_WRITER;
    }
    auto stream = std::make_unique<Orvo::TemporaryFileOutputStream>(output, kOutputBufferBytes);
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(
        stream.get(), targetRate, static_cast<unsigned>(channels), bitsPerSample, juce::StringPairArray(false), 0));
    if (writer == nullptr) {
        return Orvo::RESULT_NO_WRITER;
    }
    stream.release();  // the writer owns it now

    const int result = Write(resampler, *writer, channels, blockLength, total);
    if (result != Orvo::RESULT_SUCCESS) {
        return result;
    }
    writer.reset();  // completes the header and flushes the last block into the file
    return output.Commit() ? Orvo::RESULT_SUCCESS : Orvo::RESULT_NO_WRITER;
}

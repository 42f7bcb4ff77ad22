#include "Panel/Engine/SourceReaderOpener.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "Panel/Engine/AiffFileHeader.h"
#include "Panel/Engine/AudioFormats.h"
#include "Panel/Engine/FlacSourceReader.h"
#include "Panel/Engine/FlacStreamLength.h"
#include "Panel/Engine/SourceFileInputStream.h"
#include "Panel/Engine/SourceReader.h"
#include "Panel/Engine/VorbisSourceReader.h"
#include "Panel/Engine/WavFileHeader.h"
#include "Platform/Audio/AudioSourceLimits.h"
#include "Platform/Audio/FFmpegAudioFormat.h"

namespace {

// Readers ask for a few kilobytes at a time; a buffer of this size turns that into few large reads.
constexpr int kReadBufferBytes = 1 << 18;

// How often a caller waiting for an opening looks at the cancel request.
constexpr auto kCancelPoll = std::chrono::milliseconds(20);

using State = std::shared_ptr<SourceReadState>;

// An opening on a thread of its own and the reader it made; shared by that thread and the caller waiting for it,
// so that whichever leaves last destroys it.
struct Opening {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::unique_ptr<juce::AudioFormatReader> reader;
};

std::unique_ptr<SourceFileInputStream> OpenStream(const State& state) {
    return SourceFileInputStream::Open(state->GetFile().GetFile(), state);
}

std::unique_ptr<juce::InputStream> Buffered(std::unique_ptr<juce::InputStream> stream) {
    return std::make_unique<juce::BufferedInputStream>(stream.release(), kReadBufferBytes, true);
}

std::unique_ptr<juce::AudioFormatReader> ReaderOf(juce::AudioFormat& format,
                                                  std::unique_ptr<juce::InputStream> stream) {
    std::unique_ptr<juce::AudioFormatReader> reader(format.createReaderFor(stream.get(), true));
    stream.release();  // the reader owns it now, or the format has deleted it
    return reader;
}

// A WAV or AIFF reader over our own checked header; the length is the one the file's bytes hold.
template <typename Header>
std::unique_ptr<juce::AudioFormatReader> OpenChecked(juce::AudioFormat& format, const State& state) {
    auto stream = OpenStream(state);
    if (stream == nullptr) {
        return nullptr;
    }
    const auto header = Header::Read(*stream);
    if (!header) {
        return nullptr;
    }
    auto reader = ReaderOf(format, header->MakeCheckedStream(Buffered(std::move(stream))));
    if (reader != nullptr) {
        reader->lengthInSamples = header->GetLengthInSamples();
    }
    return reader;
}

std::unique_ptr<juce::AudioFormatReader> OpenFlac(juce::AudioFormat& format, const State& state) {
    auto stream = OpenStream(state);
    if (stream == nullptr) {
        return nullptr;
    }
    // Our own reader of the format's streams: JUCE's fills what its decoder does not deliver with silence.
    std::unique_ptr<juce::AudioFormatReader> reader = FlacSourceReader::Open(Buffered(std::move(stream)),
                                                                             format.getFormatName());
    if (reader == nullptr || !Platform::IsWithinSourceLimits(reader->numChannels, reader->sampleRate)) {
        return nullptr;
    }
    auto measuring = OpenStream(state);
    if (measuring == nullptr) {
        return nullptr;
    }
    if (const auto length = FlacStreamLength::Measure(*measuring)) {
        reader->lengthInSamples = *length;
    }
    return reader;
}

std::unique_ptr<juce::AudioFormatReader> OpenVorbis(juce::AudioFormat& format, const State& state) {
    auto stream = OpenStream(state);
    if (stream == nullptr) {
        return nullptr;
    }
    // Our own reader of the format's streams: JUCE's gives silence, or the sound of later pages, for pages lost.
    return VorbisSourceReader::Open(Buffered(std::move(stream)), format.getFormatName());
}

}  // namespace

std::unique_ptr<juce::AudioFormatReader> SourceReaderOpener::Open(const juce::File& file, Length length) {
    auto opened = SourceFile::Open(file);
    return opened == nullptr ? nullptr : Open(std::make_shared<SourceReadState>(std::move(opened)), length);
}

std::unique_ptr<juce::AudioFormatReader> SourceReaderOpener::Open(const State& state, Length length) {
    juce::AudioFormatManager manager;
    RegisterFormats(manager);
    for (int i = 0; i < manager.getNumKnownFormats(); ++i) {
        auto reader = OpenWith(*manager.getKnownFormat(i), state, length);
        // What a reader made from a failing medium says about the file is not to be believed.
        if (state->HasFailed() || state->IsCancelled()) {
            return nullptr;
        }
        if (reader != nullptr && IsAcceptable(*reader)) {
            return std::make_unique<SourceReader>(std::move(reader), state);
        }
    }
    return nullptr;
}

std::unique_ptr<juce::AudioFormatReader> SourceReaderOpener::OpenUnlessCancelled(const State& state, Length length) {
    const auto opening = std::make_shared<Opening>();
    std::thread thread([opening, state, length] {
        auto reader = Open(state, length);
        std::lock_guard<std::mutex> lock(opening->mutex);
        opening->reader = std::move(reader);
        opening->finished = true;
        opening->done.notify_all();
    });
    std::unique_lock<std::mutex> lock(opening->mutex);
    while (!opening->finished && !state->IsCancelled()) {
        opening->done.wait_for(lock, kCancelPoll);
    }
    if (!opening->finished) {
        // Still inside a read after the cancel: the caller is not kept waiting for it (see the header).
        thread.detach();
        return nullptr;
    }
    lock.unlock();
    thread.join();
    return std::move(opening->reader);
}

std::unique_ptr<juce::AudioFormatReader> SourceReaderOpener::OpenWith(juce::AudioFormat& format,
                                                                      const State& state, Length length) {
    if (dynamic_cast<juce::WavAudioFormat*>(&format) != nullptr) {
        return OpenChecked<WavFileHeader>(format, state);
    }
    if (dynamic_cast<juce::AiffAudioFormat*>(&format) != nullptr) {
        return OpenChecked<AiffFileHeader>(format, state);
    }
    if (dynamic_cast<juce::FlacAudioFormat*>(&format) != nullptr) {
        return OpenFlac(format, state);
    }
    if (dynamic_cast<juce::OggVorbisAudioFormat*>(&format) != nullptr) {
        return OpenVorbis(format, state);
    }
    auto stream = OpenStream(state);
    if (stream == nullptr) {
        return nullptr;
    }
    if (auto* ffmpeg = dynamic_cast<Platform::FFmpegAudioFormat*>(&format)) {
        using FFmpegLength = Platform::FFmpegAudioFormatReader::Length;
        return ffmpeg->CreateReaderFor(std::move(stream), length == Length::Exact ? FFmpegLength::Counted
                                                                                  : FFmpegLength::AnnouncedUntilDecoded);
    }
    return ReaderOf(format, std::move(stream));
}

bool SourceReaderOpener::IsAcceptable(const juce::AudioFormatReader& reader) {
    return Platform::IsWithinSourceLimits(reader.numChannels, reader.sampleRate) && reader.lengthInSamples >= 0;
}

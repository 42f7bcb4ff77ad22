#include "Panel/Engine/FlacSourceReader.h"

#include <algorithm>
#include <cstdint>

namespace {

FlacSourceReader& Of(void* client) {
    return *static_cast<FlacSourceReader*>(client);
}

}  // namespace

std::unique_ptr<FlacSourceReader> FlacSourceReader::Open(std::unique_ptr<juce::InputStream> stream,
                                                         const juce::String& formatName) {
    std::unique_ptr<FlacSourceReader> reader(new FlacSourceReader(stream.release(), formatName));
    return reader->Start() ? std::move(reader) : nullptr;
}

FlacSourceReader::FlacSourceReader(juce::InputStream* stream, const juce::String& formatName)
    : juce::AudioFormatReader(stream, formatName), decoder(FLAC__stream_decoder_new()) {
    lengthInSamples = 0;
}

FlacSourceReader::~FlacSourceReader() {
    // Before the base class deletes the stream the decoder reads.
    if (decoder != nullptr) {
        FLAC__stream_decoder_delete(decoder);
    }
}

bool FlacSourceReader::Start() {
    if (decoder == nullptr || FLAC__stream_decoder_init_stream(decoder, Read, SeekStream, Tell, Length, Eof, Write,
                                                               Metadata, Error, this) != FLAC__STREAM_DECODER_INIT_STATUS_OK) {
        return false;
    }
    FLAC__stream_decoder_process_until_end_of_metadata(decoder);
    if (lengthInSamples == 0 && sampleRate > 0) {
        // The stream does not say how long it is: it is counted by decoding it, then read from its start. Its
        // frames end wherever they end: with no length to fall short of, bytes after them (a tag some tools
        // append) are no damage.
        counting = true;
        FLAC__stream_decoder_process_until_end_of_stream(decoder);
        counting = false;
        const juce::int64 length = counted;
        FLAC__stream_decoder_reset(decoder);
        FLAC__stream_decoder_process_until_end_of_metadata(decoder);
        lengthInSamples = length;
    }
    FLAC__uint64 framesStart = 0;
    if (FLAC__stream_decoder_get_decode_position(decoder, &framesStart)) {
        firstFrame = static_cast<juce::int64>(framesStart);
    }
    end.Reached(decoder);
    damaged = errorSeen = false;
    return sampleRate > 0;
}

bool FlacSourceReader::readSamples(int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                                   juce::int64 startSampleInFile, int numSamples) {
    clearSamplesBeyondAvailableLength(destChannels, numDestChannels, startOffsetInDestBuffer, startSampleInFile,
                                      numSamples, lengthInSamples);
    for (int done = 0; done < numSamples;) {
        const juce::int64 sample = startSampleInFile + done;
        if (!Reach(sample)) {
            for (int c = 0; c < numDestChannels; ++c) {
                if (destChannels[c] != nullptr) {
                    std::fill_n(destChannels[c] + startOffsetInDestBuffer + done, numSamples - done, 0);
                }
            }
            return false;
        }
        const int count = static_cast<int>(std::min<juce::int64>(numSamples - done, HeldEnd() - sample));
        const auto first = static_cast<std::ptrdiff_t>(sample - heldStart);
        for (int c = 0; c < numDestChannels; ++c) {
            int* to = destChannels[c];
            if (to == nullptr) {
                continue;
            }
            to += startOffsetInDestBuffer + done;
            if (c < static_cast<int>(held.size())) {
                std::copy_n(held[static_cast<size_t>(c)].begin() + first, count, to);
            } else {
                std::fill_n(to, count, 0);
            }
        }
        done += count;
    }
    return true;
}

bool FlacSourceReader::Reach(juce::int64 sample) {
    if (sample >= heldStart && sample < HeldEnd()) {
        return true;
    }
    const bool reached = sample == HeldEnd() && positioned ? DecodeNextFrame() : Seek(sample);
    return reached && sample >= heldStart && sample < HeldEnd();
}

bool FlacSourceReader::Seek(juce::int64 sample) {
    errorSeen = false;  // whatever went before, the decoder starts afresh before the frame sought
    positioned = PlaceBefore(sample);
    while (positioned && HeldEnd() <= sample) {
        DecodeNextFrame();
    }
    return positioned;
}

bool FlacSourceReader::PlaceBefore(juce::int64 sample) {
    // A sample one longest frame back lies in an earlier frame than `sample`: the frame that holds `sample` is
    // then decoded in order, where libFLAC reports its errors. libFLAC reports none while seeking, and a version
    // that delivers a damaged target frame as silence would otherwise pass it for sound. A stream whose frames
    // are longer than it says is met further back.
    for (juce::int64 back = std::max<juce::int64>(longestFrame, 1);; back *= 2) {
        if (sample - back < 0) {
            return Rewind();
        }
        if (!SeekPast(sample - back)) {
            return false;
        }
        if (passedEnd <= sample) {
            heldStart = passedEnd;
            heldLength = 0;
            return true;
        }
    }
}

bool FlacSourceReader::SeekPast(juce::int64 sample) {
    seeking = true;
    passedEnd = -1;
    const bool found = FLAC__stream_decoder_seek_absolute(decoder, static_cast<FLAC__uint64>(sample)) != 0;
    seeking = false;
    if (!found || passedEnd < 0) {
        // libFLAC decodes nothing more after a failed seek until it is flushed.
        FLAC__stream_decoder_flush(decoder);
        return false;
    }
    return true;
}

bool FlacSourceReader::Rewind() {
    FLAC__stream_decoder_flush(decoder);
    if (!input->setPosition(firstFrame)) {
        return false;
    }
    end.Reached(decoder);
    heldStart = 0;
    heldLength = 0;
    return true;
}

bool FlacSourceReader::DecodeNextFrame() {
    expectedStart = HeldEnd();
    frameArrived = false;
    while (!frameArrived && !damaged) {
        if (!FLAC__stream_decoder_process_single(decoder)) {
            break;
        }
        const FLAC__StreamDecoderState state = FLAC__stream_decoder_get_state(decoder);
        if (state == FLAC__STREAM_DECODER_END_OF_STREAM) {
            TakeEndOfFrames();
            break;
        }
        if (state != FLAC__STREAM_DECODER_SEARCH_FOR_FRAME_SYNC && state != FLAC__STREAM_DECODER_READ_FRAME) {
            break;
        }
    }
    positioned = frameArrived && !damaged;
    return positioned;
}

void FlacSourceReader::TakeEndOfFrames() {
    if (end.IsCutShort(*input)) {
        // The frames end before the announced length: the real end is found.
        lengthInSamples = std::min(lengthInSamples, HeldEnd());
    } else {
        // A damaged last frame is sound that cannot be had, not the end of the file.
        damaged = true;
    }
}

void FlacSourceReader::TakeMetadata(const FLAC__StreamMetadata& metadata) {
    if (metadata.type != FLAC__METADATA_TYPE_STREAMINFO) {
        return;
    }
    const auto& info = metadata.data.stream_info;
    sampleRate = info.sample_rate;
    bitsPerSample = info.bits_per_sample;
    lengthInSamples = static_cast<juce::int64>(info.total_samples);
    longestFrame = info.max_blocksize;
    numChannels = info.channels;
    usesFloatingPointData = false;
}

void FlacSourceReader::TakeFrame(const FLAC__Frame& frame, const FLAC__int32* const buffer[]) {
    end.Reached(decoder);
    const auto count = static_cast<juce::int64>(frame.header.blocksize);
    if (counting) {
        counted += count;
        return;
    }
    if (seeking) {
        // Delivered by libFLAC's seek, without its errors: only where it ends is taken.
        passedEnd = static_cast<juce::int64>(frame.header.number.sample_number) + count;
        return;
    }
    frameArrived = true;
    const juce::int64 first = frame.header.number_type == FLAC__FRAME_NUMBER_TYPE_SAMPLE_NUMBER
                                  ? static_cast<juce::int64>(frame.header.number.sample_number)
                                  : expectedStart;
    // A frame after an error was damaged (libFLAC gives it as silence) or follows lost ones, as does one that
    // starts elsewhere; one of another shape is no frame of this stream. An error that only the end of the
    // file follows is judged at that end (TakeEndOfFrames).
    if (errorSeen || first != expectedStart || frame.header.channels != numChannels ||
        frame.header.bits_per_sample != bitsPerSample || bitsPerSample < 1 || bitsPerSample > 32) {
        damaged = true;
        return;
    }
    const int shift = 32 - static_cast<int>(bitsPerSample);
    held.resize(numChannels);
    for (unsigned c = 0; c < numChannels; ++c) {
        auto& samples = held[c];
        samples.resize(static_cast<size_t>(count));
        for (juce::int64 i = 0; i < count; ++i) {
            samples[static_cast<size_t>(i)] = static_cast<int>(static_cast<uint32_t>(buffer[c][i]) << shift);
        }
    }
    heldStart = first;
    heldLength = count;
}

FLAC__StreamDecoderReadStatus FlacSourceReader::Read(const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* bytes,
                                                     void* client) {
    const int got = Of(client).input->read(buffer, static_cast<int>(std::min<size_t>(*bytes, 1 << 20)));
    *bytes = got > 0 ? static_cast<size_t>(got) : 0;
    // A stream that gives nothing more has ended, for good: libFLAC must not ask again and again.
    return *bytes == 0 ? FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM : FLAC__STREAM_DECODER_READ_STATUS_CONTINUE;
}

FLAC__StreamDecoderSeekStatus FlacSourceReader::SeekStream(const FLAC__StreamDecoder*, FLAC__uint64 offset,
                                                           void* client) {
    return Of(client).input->setPosition(static_cast<juce::int64>(offset)) ? FLAC__STREAM_DECODER_SEEK_STATUS_OK
                                                                          : FLAC__STREAM_DECODER_SEEK_STATUS_ERROR;
}

FLAC__StreamDecoderTellStatus FlacSourceReader::Tell(const FLAC__StreamDecoder*, FLAC__uint64* offset, void* client) {
    *offset = static_cast<FLAC__uint64>(Of(client).input->getPosition());
    return FLAC__STREAM_DECODER_TELL_STATUS_OK;
}

FLAC__StreamDecoderLengthStatus FlacSourceReader::Length(const FLAC__StreamDecoder*, FLAC__uint64* length,
                                                         void* client) {
    const juce::int64 total = Of(client).input->getTotalLength();
    if (total < 0) {
        return FLAC__STREAM_DECODER_LENGTH_STATUS_UNSUPPORTED;
    }
    *length = static_cast<FLAC__uint64>(total);
    return FLAC__STREAM_DECODER_LENGTH_STATUS_OK;
}

FLAC__bool FlacSourceReader::Eof(const FLAC__StreamDecoder*, void* client) {
    return Of(client).input->isExhausted();
}

FLAC__StreamDecoderWriteStatus FlacSourceReader::Write(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                                       const FLAC__int32* const buffer[], void* client) {
    Of(client).TakeFrame(*frame, buffer);
    return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

void FlacSourceReader::Metadata(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* metadata, void* client) {
    Of(client).TakeMetadata(*metadata);
}

void FlacSourceReader::Error(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus status, void* client) {
    auto& reader = Of(client);
    reader.end.ErrorReported(reader.decoder, status);
    // An error while seeking concerns the search or the frame passed over, never a frame taken; one while
    // counting leaves the end to tell whether sound was lost. Otherwise an error costs sound.
    if (!reader.seeking && !reader.counting) {
        reader.errorSeen = true;
    }
}

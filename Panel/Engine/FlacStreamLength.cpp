#include "Panel/Engine/FlacStreamLength.h"

#include <FLAC/stream_decoder.h>

#include <algorithm>
#include <memory>

#include "Panel/Engine/FlacStreamEnd.h"

namespace {

// How many of the longest frames before the promised end are decoded to show that it is there.
constexpr FLAC__uint64 kTailFrames = 2;
// The format's limits on the largest block size a stream declares.
constexpr FLAC__uint64 kShortestFrameLimit = 16;
constexpr FLAC__uint64 kLongestFrame = 65535;

// One pass of libFLAC over the stream, counting the samples of the frames it decodes.
class FlacPass {
public:
    explicit FlacPass(juce::InputStream& streamToRead) : stream(streamToRead) {
        stream.setPosition(0);
        if (decoder != nullptr) {
            opened = FLAC__stream_decoder_init_stream(decoder.get(), Read, Seek, Tell, Length, Eof, Write, Metadata,
                                                      Error, this) == FLAC__STREAM_DECODER_INIT_STATUS_OK;
        }
        // A damaged block after the stream information fails this, as it fails the reader; the frames that
        // follow decode or not on their own.
        if (opened) {
            FLAC__stream_decoder_process_until_end_of_metadata(decoder.get());
            end.Reached(decoder.get());
        }
    }

    bool IsOpen() const { return opened && declared > 0; }
    FLAC__uint64 DeclaredSamples() const { return declared; }
    // The most samples one frame holds; a header that gives no valid size is taken at the format's largest.
    FLAC__uint64 LongestFrame() const { return longestFrame >= kShortestFrameLimit ? longestFrame : kLongestFrame; }
    // The samples from `sample` to where the stream's frames end, decoded after a seek there; nothing when
    // the seek fails.
    std::optional<juce::int64> CountFrom(FLAC__uint64 sample) {
        counted = 0;
        if (!FLAC__stream_decoder_seek_absolute(decoder.get(), sample)) {
            return std::nullopt;
        }
        FLAC__stream_decoder_process_until_end_of_stream(decoder.get());
        return counted;
    }
    juce::int64 CountToTheEnd() {
        counted = 0;
        FLAC__stream_decoder_process_until_end_of_stream(decoder.get());
        return counted;
    }
    // After a count: whether the frames ended as those of a file cut short do, rather than at damage.
    bool EndsCutShort() { return end.IsCutShort(stream); }

private:
    struct Deleter {
        void operator()(FLAC__StreamDecoder* d) const { FLAC__stream_decoder_delete(d); }
    };

    static FlacPass& Of(void* client) { return *static_cast<FlacPass*>(client); }

    static FLAC__StreamDecoderReadStatus Read(const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* bytes,
                                              void* client) {
        const int got = Of(client).stream.read(buffer, static_cast<int>(std::min<size_t>(*bytes, 1 << 20)));
        *bytes = got > 0 ? static_cast<size_t>(got) : 0;
        return *bytes == 0 ? FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM : FLAC__STREAM_DECODER_READ_STATUS_CONTINUE;
    }
    static FLAC__StreamDecoderSeekStatus Seek(const FLAC__StreamDecoder*, FLAC__uint64 offset, void* client) {
        return Of(client).stream.setPosition(static_cast<juce::int64>(offset)) ? FLAC__STREAM_DECODER_SEEK_STATUS_OK
                                                                              : FLAC__STREAM_DECODER_SEEK_STATUS_ERROR;
    }
    static FLAC__StreamDecoderTellStatus Tell(const FLAC__StreamDecoder*, FLAC__uint64* offset, void* client) {
        *offset = static_cast<FLAC__uint64>(Of(client).stream.getPosition());
        return FLAC__STREAM_DECODER_TELL_STATUS_OK;
    }
    static FLAC__StreamDecoderLengthStatus Length(const FLAC__StreamDecoder*, FLAC__uint64* length, void* client) {
        *length = static_cast<FLAC__uint64>(Of(client).stream.getTotalLength());
        return FLAC__STREAM_DECODER_LENGTH_STATUS_OK;
    }
    static FLAC__bool Eof(const FLAC__StreamDecoder*, void* client) {
        return Of(client).stream.isExhausted();
    }
    static FLAC__StreamDecoderWriteStatus Write(const FLAC__StreamDecoder* decoder, const FLAC__Frame* frame,
                                                const FLAC__int32* const[], void* client) {
        Of(client).end.Reached(decoder);
        Of(client).counted += frame->header.blocksize;
        return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
    }
    static void Metadata(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* metadata, void* client) {
        if (metadata->type == FLAC__METADATA_TYPE_STREAMINFO) {
            Of(client).declared = metadata->data.stream_info.total_samples;
            Of(client).longestFrame = metadata->data.stream_info.max_blocksize;
        }
    }
    static void Error(const FLAC__StreamDecoder* decoder, FLAC__StreamDecoderErrorStatus status, void* client) {
        Of(client).end.ErrorReported(decoder, status);
    }

    juce::InputStream& stream;
    std::unique_ptr<FLAC__StreamDecoder, Deleter> decoder{FLAC__stream_decoder_new()};
    bool opened = false;
    FLAC__uint64 declared = 0;
    FLAC__uint64 longestFrame = 0;
    juce::int64 counted = 0;
    FlacStreamEnd end;
};

}  // namespace

std::optional<juce::int64> FlacStreamLength::Measure(juce::InputStream& stream) {
    FLAC__uint64 declared = 0;
    {
        FlacPass pass(stream);
        if (!pass.IsOpen()) {
            return std::nullopt;
        }
        declared = pass.DeclaredSamples();
        // The promised end is there when the frames from a little before it decode up to it. Not a seek to the
        // last sample itself: libFLAC's search for a sample that close to the end can step through the whole
        // file a frame at a time, which costs as much as decoding it.
        const FLAC__uint64 tail = std::min(declared, kTailFrames * pass.LongestFrame());
        // Frames that end early at damage do not make the file shorter: the reader fails where the damage is.
        const auto reached = pass.CountFrom(declared - tail);
        if (reached && (static_cast<FLAC__uint64>(*reached) >= tail || !pass.EndsCutShort())) {
            return static_cast<juce::int64>(declared);
        }
    }
    FlacPass counting(stream);
    // A stream of which no frame decodes at all holds no sound to lose, whatever ends it.
    const juce::int64 counted = counting.CountToTheEnd();
    return counted == 0 || counting.EndsCutShort() ? std::min<juce::int64>(counted, static_cast<juce::int64>(declared))
                                                   : static_cast<juce::int64>(declared);
}

#include "FlacFrames.h"

#include <FLAC/stream_decoder.h>

#include <memory>

namespace EngineFixtures {

namespace {

struct Decoded {
    int64_t firstSample = 0;
    int64_t samples = 0;
    bool arrived = false;
};

FLAC__StreamDecoderWriteStatus TakeFrame(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                         const FLAC__int32* const[], void* client) {
    auto& decoded = *static_cast<Decoded*>(client);
    decoded.firstSample = static_cast<int64_t>(frame->header.number.sample_number);
    decoded.samples = frame->header.blocksize;
    decoded.arrived = true;
    return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

void IgnoreError(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) {}

}  // namespace

std::vector<FlacFrame> FlacFramesOf(const std::filesystem::path& path) {
    const std::unique_ptr<FLAC__StreamDecoder, void (*)(FLAC__StreamDecoder*)> decoder(FLAC__stream_decoder_new(),
                                                                                     FLAC__stream_decoder_delete);
    Decoded decoded;
    std::vector<FlacFrame> frames;
    if (decoder == nullptr ||
        FLAC__stream_decoder_init_file(decoder.get(), path.c_str(), TakeFrame, nullptr, IgnoreError, &decoded) !=
            FLAC__STREAM_DECODER_INIT_STATUS_OK ||
        !FLAC__stream_decoder_process_until_end_of_metadata(decoder.get())) {
        return frames;
    }
    // The decode position is the first byte not yet decoded: a frame's start before it is decoded, its end after.
    FLAC__uint64 start = 0;
    while (FLAC__stream_decoder_get_decode_position(decoder.get(), &start)) {
        decoded.arrived = false;
        FLAC__uint64 end = 0;
        if (!FLAC__stream_decoder_process_single(decoder.get()) || !decoded.arrived ||
            !FLAC__stream_decoder_get_decode_position(decoder.get(), &end)) {
            break;
        }
        frames.push_back({static_cast<int64_t>(start), static_cast<int64_t>(end - start), decoded.firstSample,
                          decoded.samples});
    }
    return frames;
}

FlacFrame FlacFrameHolding(const std::vector<FlacFrame>& frames, int64_t sample) {
    for (const FlacFrame& frame : frames) {
        if (sample >= frame.firstSample && sample < frame.firstSample + frame.samples) {
            return frame;
        }
    }
    return {};
}

void FlipABitInTheBody(std::string& bytes, const FlacFrame& frame) {
    bytes[static_cast<size_t>(frame.offset + frame.bytes * 2 / 3)] ^= 0x10;
}

void FlipABitInTheFirstSample(std::string& bytes, const FlacFrame& frame) {
    const auto at = [&](int64_t index) { return static_cast<unsigned char>(bytes[static_cast<size_t>(frame.offset + index)]); };
    // The header: four bytes of sync and codes, the frame's number (as many bytes as its first has leading
    // ones, one without), the block size or rate that the codes leave to extra bytes, and its checksum.
    int64_t leadingOnes = 0;
    for (int bit = 7; bit >= 0 && (at(4) & (1 << bit)) != 0; --bit) {
        ++leadingOnes;
    }
    const int64_t numberBytes = leadingOnes == 0 ? 1 : leadingOnes;
    const int blockCode = at(2) >> 4;
    const int rateCode = at(2) & 0x0F;
    const int64_t headerBytes = 4 + numberBytes + (blockCode == 6 ? 1 : blockCode == 7 ? 2 : 0) +
                                (rateCode == 12 ? 1 : (rateCode == 13 || rateCode == 14) ? 2 : 0) + 1;
    // The subframe's one-byte header, then its first value: 16 bits, whatever the subframe's kind.
    bytes[static_cast<size_t>(frame.offset + headerBytes + 2)] ^= 0x01;
}

void FlipABitInTheHeader(std::string& bytes, const FlacFrame& frame) {
    bytes[static_cast<size_t>(frame.offset + 2)] ^= 0x10;
}

}  // namespace EngineFixtures

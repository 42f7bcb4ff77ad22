#include "Panel/Engine/FlacStreamEnd.h"

#include <array>

namespace {

// The longest frame header: sync and codes, a 7-byte number, 2 bytes of block size and 2 of rate, its checksum.
constexpr size_t kLongestHeader = 4 + 7 + 2 + 2 + 1;

// The bytes of the frame or sample number that starts with `lead`; 0 when no number starts so.
size_t NumberBytes(uint8_t lead) {
    if ((lead & 0x80) == 0) {
        return 1;
    }
    // n bytes (2 to 6) start with n ones and a zero; seven start with 0xFE.
    for (int bytes = 2; bytes <= 6; ++bytes) {
        const auto mask = static_cast<uint8_t>(0xFF << (7 - bytes));
        const auto ones = static_cast<uint8_t>(0xFF << (8 - bytes));
        if ((lead & mask) == ones) {
            return static_cast<size_t>(bytes);
        }
    }
    if (lead == 0xFE) {
        return 7;
    }
    return 0;
}

uint8_t Crc8(const uint8_t* bytes, size_t count) {
    uint8_t crc = 0;
    for (size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = static_cast<uint8_t>((crc & 0x80) != 0 ? (crc << 1) ^ 0x07 : crc << 1);
        }
    }
    return crc;
}

}  // namespace

void FlacStreamEnd::Reached(const FLAC__StreamDecoder* decoder) {
    FLAC__uint64 position = 0;
    if (FLAC__stream_decoder_get_decode_position(decoder, &position)) {
        lastFrameEnd = static_cast<juce::int64>(position);
    }
    firstError.reset();
    firstErrorAt.reset();
}

void FlacStreamEnd::ErrorReported(const FLAC__StreamDecoder* decoder, FLAC__StreamDecoderErrorStatus status) {
    if (firstError) {
        return;
    }
    firstError = status;
    FLAC__uint64 position = 0;
    if (FLAC__stream_decoder_get_decode_position(decoder, &position)) {
        firstErrorAt = static_cast<juce::int64>(position);
    }
}

bool FlacStreamEnd::IsCutShort(juce::InputStream& stream) const {
    const juce::int64 total = stream.getTotalLength();
    if (total < 0 || lastFrameEnd >= total) {
        return true;  // nothing after the last whole frame: the frames just end there
    }
    // A header or a frame that was there whole and failed its checksum was not cut by the end of the file.
    if (firstError == FLAC__STREAM_DECODER_ERROR_STATUS_BAD_HEADER ||
        firstError == FLAC__STREAM_DECODER_ERROR_STATUS_FRAME_CRC_MISMATCH) {
        return false;
    }
    // A frame cut by the end of the file is given up within its header, where libFLAC looks for a sync again,
    // or at the end itself. The sync lost past the header, with bytes after it, ends a frame that was there whole.
    if (firstError == FLAC__STREAM_DECODER_ERROR_STATUS_LOST_SYNC && firstErrorAt &&
        *firstErrorAt > lastFrameEnd + static_cast<juce::int64>(kLongestHeader) && *firstErrorAt < total) {
        return false;
    }
    std::array<uint8_t, kLongestHeader> header{};
    const juce::int64 resumeAt = stream.getPosition();
    const bool placed = stream.setPosition(lastFrameEnd);
    const int got = placed ? stream.read(header.data(), static_cast<int>(header.size())) : 0;
    stream.setPosition(resumeAt);
    return got > 0 && CouldStartAFrame(header.data(), static_cast<size_t>(got));
}

bool FlacStreamEnd::CouldStartAFrame(const uint8_t* bytes, size_t count) {
    // Each field is checked as far as the bytes go: bytes that end inside the header are a header cut short.
    const auto has = [count](size_t index) { return index < count; };
    if ((has(0) && bytes[0] != 0xFF) || (has(1) && (bytes[1] & 0xFE) != 0xF8)) {
        return false;
    }
    if (!has(2)) {
        return true;
    }
    const int blockCode = bytes[2] >> 4;
    const int rateCode = bytes[2] & 0x0F;
    if (blockCode == 0 || rateCode == 0x0F) {
        return false;
    }
    if (!has(3)) {
        return true;
    }
    // Channel assignments above 10, the reserved sample size and the reserved bit are no header.
    if ((bytes[3] >> 4) > 10 || ((bytes[3] >> 1) & 0x07) == 3 || (bytes[3] & 0x01) != 0) {
        return false;
    }
    if (!has(4)) {
        return true;
    }
    const size_t numberBytes = NumberBytes(bytes[4]);
    if (numberBytes == 0) {
        return false;
    }
    for (size_t i = 5; i < 4 + numberBytes; ++i) {
        if (has(i) && (bytes[i] & 0xC0) != 0x80) {
            return false;
        }
    }
    const size_t blockBytes = blockCode == 6 ? 1 : blockCode == 7 ? 2 : 0;
    const size_t rateBytes = rateCode == 12 ? 1 : (rateCode == 13 || rateCode == 14) ? 2 : 0;
    const size_t checksumAt = 4 + numberBytes + blockBytes + rateBytes;
    return !has(checksumAt) || Crc8(bytes, checksumAt) == bytes[checksumAt];
}

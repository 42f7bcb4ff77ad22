/*
 * Reads a RIFF or RF64 WAV header chunk by chunk and keeps the format, where the sample data start
 * and how many bytes they hold. It rejects any file that JUCE's WAV reader would not decode as it
 * stands. Read walks the chunks, hands the first fmt chunk to ReadFormat, stops at the data chunk
 * and then checks the result with IsDecodable. MakeCheckedStream, called on an accepted header,
 * writes a fresh minimal header declaring only whole frames of the measured data and puts it in
 * front of the file's sample bytes.
 */
#include "Panel/Engine/WavFileHeader.h"

#include <algorithm>
#include <cstring>

#include "Panel/Engine/RebuiltHeaderInputStream.h"
#include "Platform/Audio/AudioSourceLimits.h"
#include "Platform/Audio/ChannelMask.h"

namespace {

constexpr int kMostChunks = 4096;  // a header of more chunks than this is not a header
constexpr uint16_t kIntegerFormat = 1;
constexpr uint16_t kFloatFormat = 3;
constexpr uint16_t kExtensibleFormat = 0xFFFE;
constexpr uint32_t kUnknownSize = 0xFFFFFFFF;
// The sub-format identifiers of extensible files end with these bytes after their two-byte format tag.
constexpr uint8_t kSubFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// A failed seek or a short read both give false, so a header cut short reads as no header at all.
bool ReadAt(juce::InputStream& stream, juce::int64 position, void* bytes, int count) {
    return stream.setPosition(position) && stream.read(bytes, count) == count;
}

// Little-endian: the bytes {0x10, 0x00} give 16.
uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(Le16(p)) | (static_cast<uint32_t>(Le16(p + 2)) << 16);
}

uint64_t Le64(const uint8_t* p) {
    return static_cast<uint64_t>(Le32(p)) | (static_cast<uint64_t>(Le32(p + 4)) << 32);
}

bool IsId(const uint8_t* p, const char* id) {
    return std::memcmp(p, id, 4) == 0;
}

}  // namespace

std::optional<WavFileHeader> WavFileHeader::Read(juce::InputStream& stream) {
    const juce::int64 fileSize = stream.getTotalLength();
    uint8_t riff[12];
    if (!ReadAt(stream, 0, riff, 12) || !IsId(riff + 8, "WAVE")) {
        return std::nullopt;
    }
    const bool rf64 = IsId(riff, "RF64");
    if (!rf64 && !IsId(riff, "RIFF")) {
        return std::nullopt;
    }
    // A RIFF size that is 0 or reaches past the file was never filled in: the chunks go on to the end.
    const juce::int64 riffEnd = static_cast<juce::int64>(Le32(riff + 4)) + 8;
    // In RF64 the RIFF size field is not used, so the end is the file's. A size field of 0 gives
    // riffEnd 8, which is at most 12, so the file's size is used then too.
    const juce::int64 end = rf64 || riffEnd <= 12 || riffEnd > fileSize ? fileSize : riffEnd;
    WavFileHeader header;
    uint64_t rf64DataSize = 0;
    juce::int64 position = 12;
    for (int chunk = 0; chunk < kMostChunks && position + 8 <= end; ++chunk) {
        uint8_t head[8];
        if (!ReadAt(stream, position, head, 8)) {
            break;
        }
        const uint32_t length = Le32(head + 4);
        const juce::int64 body = position + 8;
        // ds64 counts only as the first chunk of an RF64 file. It holds the RIFF size and then the
        // data size, each eight bytes, so the data size sits at offset 8.
        if (IsId(head, "ds64") && rf64 && chunk == 0) {
            uint8_t sizes[16];
            if (length < 28 || !ReadAt(stream, body, sizes, 16)) {
                return std::nullopt;
            }
            rf64DataSize = Le64(sizes + 8);
        } else if (IsId(head, "fmt ")) {
            // A second fmt chunk after one with a format tag rejects the file.
            if (header.formatTag != 0 || !header.ReadFormat(stream, body, length)) {
                return std::nullopt;
            }
        } else if (IsId(head, "data")) {
            // Example: a 1000-byte RIFF file whose data body starts at 44 and declares 0xFFFFFFFF
            // gets 956 bytes, everything after the data chunk's head.
            const uint64_t declared = rf64 && length == kUnknownSize ? rf64DataSize : length;
            const auto available = static_cast<uint64_t>(fileSize - body);
            const bool toTheEnd = declared == 0 || declared > available || (!rf64 && declared == kUnknownSize);
            header.dataStart = body;
            header.dataBytes = static_cast<juce::int64>(toTheEnd ? available : declared);
            break;
        }
        // Chunk bodies are padded to an even length: a body of 5 bytes puts the next chunk at body
        // + 6.
        position = body + length + (length & 1);
    }
    // A file without a data chunk leaves dataStart at -1. A file without fmt leaves sampleFormat
    // 0, which IsDecodable refuses.
    if (header.dataStart < 0 || !header.IsDecodable()) {
        return std::nullopt;
    }
    return header;
}

bool WavFileHeader::ReadFormat(juce::InputStream& stream, juce::int64 bodyStart, uint32_t bodyLength) {
    uint8_t body[40] = {};
    // At most 40 bytes are read into a zeroed buffer, so a 16-byte plain format leaves the
    // extension fields zero.
    if (bodyLength < 16 || !ReadAt(stream, bodyStart, body, static_cast<int>(std::min<uint32_t>(bodyLength, 40)))) {
        return false;
    }
    formatTag = Le16(body);
    channels = Le16(body + 2);
    sampleRate = Le32(body + 4);
    blockAlign = Le16(body + 12);
    bitsPerSample = Le16(body + 14);
    sampleFormat = formatTag;
    if (formatTag == kExtensibleFormat) {
        // The extensible fields need the full 40-byte body; the sub-format's tail follows its
        // two-byte tag at offset 24.
        if (bodyLength < 40 || std::memcmp(body + 26, kSubFormatTail, sizeof kSubFormatTail) != 0) {
            return false;
        }
        validBits = Le16(body + 18);
        channelMask = Le32(body + 20) & Platform::kNamedSpeakerBits;
        sampleFormat = Le16(body + 24);
    }
    return true;
}

bool WavFileHeader::IsDecodable() const {
    if (!Platform::IsWithinSourceLimits(channels, sampleRate)) {
        return false;
    }
    const bool integer = sampleFormat == kIntegerFormat &&
                         (bitsPerSample == 8 || bitsPerSample == 16 || bitsPerSample == 24 || bitsPerSample == 32);
    const bool floating = sampleFormat == kFloatFormat && bitsPerSample == 32;
    // Every frame must be whole bytes of every channel: 2 channels of 24 bits give a blockAlign of
    // 6.
    return (integer || floating) && blockAlign == channels * bitsPerSample / 8;
}

std::unique_ptr<juce::InputStream> WavFileHeader::MakeCheckedStream(std::unique_ptr<juce::InputStream> file) const {
    // Example: 1001 data bytes with a blockAlign of 4 give 1000.
    const juce::int64 bytes = dataBytes / blockAlign * blockAlign;  // whole frames only
    const bool extensible = formatTag == kExtensibleFormat;
    const uint32_t formatLength = extensible ? 40 : 16;
    // Counts "WAVE", both chunk heads, the fmt body and the data: for 16-byte fmt and 1000 bytes,
    // 4 + 8 + 16 + 8 + 1000 = 1036.
    const juce::int64 riffSize = 4 + 8 + formatLength + 8 + bytes;
    // Data beyond what a RIFF size can count are declared the RF64 way.
    const bool rf64 = riffSize > 0xFFFFFFF0;
    juce::MemoryOutputStream out;
    out.write(rf64 ? "RF64" : "RIFF", 4);
    out.writeInt(rf64 ? -1 : static_cast<int>(riffSize));
    out.write("WAVE", 4);
    if (rf64) {
        out.write("ds64", 4);
        out.writeInt(28);
        // The RIFF size here also counts the ds64 chunk (8 + 28). The twelve zero bytes are the
        // sample count and table length, which are left empty.
        out.writeInt64(riffSize + 36);
        out.writeInt64(bytes);
        out.writeRepeatedByte(0, 12);
    }
    out.write("fmt ", 4);
    out.writeInt(static_cast<int>(formatLength));
    out.writeShort(static_cast<short>(formatTag));
    out.writeShort(static_cast<short>(channels));
    out.writeInt(static_cast<int>(sampleRate));
    out.writeInt(static_cast<int>(sampleRate * blockAlign));
    out.writeShort(static_cast<short>(blockAlign));
    out.writeShort(static_cast<short>(bitsPerSample));
    if (extensible) {
        // 22 is the size of the extension that follows.
        out.writeShort(22);
        out.writeShort(static_cast<short>(validBits));
        out.writeInt(static_cast<int>(channelMask));
        out.writeShort(static_cast<short>(sampleFormat));
        out.write(kSubFormatTail, sizeof kSubFormatTail);
    }
    out.write("data", 4);
    out.writeInt(rf64 ? -1 : static_cast<int>(bytes));
    // The rebuilt header is read first, then `bytes` bytes of the file taken from dataStart.
    return std::make_unique<RebuiltHeaderInputStream>(out.getMemoryBlock(), std::move(file), dataStart, bytes);
}

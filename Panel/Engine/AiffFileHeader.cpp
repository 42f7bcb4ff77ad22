/*
 * Checks an AIFF or AIFF-C file by hand. Read takes the FORM header, walks the chunks to find the
 * first COMM and the first SSND, refuses a format that IsDecodable rejects, and caps the frame
 * count by the sound bytes the file actually holds. MakeCheckedStream then builds a fresh minimal
 * header from those checked fields in memory and places it before the file's sound data at
 * dataStart.
 */
#include "Panel/Engine/AiffFileHeader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Panel/Engine/RebuiltHeaderInputStream.h"
#include "Platform/Audio/AudioSourceLimits.h"

namespace {

constexpr int kMostChunks = 4096;  // a header of more chunks than this is not a header

bool ReadAt(juce::InputStream& stream, juce::int64 position, void* bytes, int count) {
    return stream.setPosition(position) && stream.read(bytes, count) == count;
}

uint32_t Be32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

int16_t Be16Signed(const uint8_t* p) {
    return static_cast<int16_t>((p[0] << 8) | p[1]);
}

bool IsId(const uint8_t* p, const char* id) {
    return std::memcmp(p, id, 4) == 0;
}

// The 80-bit extended number of the common chunk; 0 for a negative or unusable one.
double ExtendedToDouble(const uint8_t* p) {
    if ((p[0] & 0x80) != 0) {
        return 0.0;
    }
    const int exponent = ((p[0] & 0x7F) << 8) | p[1];
    const uint64_t mantissa = (static_cast<uint64_t>(Be32(p + 2)) << 32) | Be32(p + 6);
    // The 15-bit exponent has a bias of 16383, and the 64-bit mantissa keeps its integer bit,
    // hence the extra 63. For example, 44100 is stored as exponent 16398 with mantissa 0xAC44
    // shifted up 48 bits, and 0xAC44 · 2^48 · 2^(16398 - 16383 - 63) = 44100.
    return std::ldexp(static_cast<double>(mantissa), exponent - 16383 - 63);
}

}  // namespace

std::optional<AiffFileHeader> AiffFileHeader::Read(juce::InputStream& stream) {
    const juce::int64 fileSize = stream.getTotalLength();
    uint8_t form[12];
    if (!ReadAt(stream, 0, form, 12) || !IsId(form, "FORM")) {
        return std::nullopt;
    }
    AiffFileHeader header;
    header.compressedForm = IsId(form + 8, "AIFC");
    if (!header.compressedForm && !IsId(form + 8, "AIFF")) {
        return std::nullopt;
    }
    // The FORM size counts from after its own 8 bytes; a size that ends inside the 12-byte form
    // header or past the file falls back to the file's length.
    const juce::int64 formEnd = static_cast<juce::int64>(Be32(form + 4)) + 8;
    const juce::int64 end = formEnd <= 12 || formEnd > fileSize ? fileSize : formEnd;
    juce::int64 soundBytes = 0;
    juce::int64 position = 12;
    // Each chunk needs a full 8-byte header before end, and the count limit bounds the walk
    // whatever the lengths claim.
    for (int chunk = 0; chunk < kMostChunks && position + 8 <= end; ++chunk) {
        uint8_t head[8];
        if (!ReadAt(stream, position, head, 8)) {
            break;
        }
        const uint32_t length = Be32(head + 4);
        const juce::int64 body = position + 8;
        if (IsId(head, "COMM")) {
            if (header.commonFound || !header.ReadCommon(stream, body, length)) {
                return std::nullopt;
            }
        } else if (IsId(head, "SSND") && header.dataStart < 0) {
            uint8_t offset[4];
            if (length < 8 || !ReadAt(stream, body, offset, 4)) {
                return std::nullopt;
            }
            // The SSND body opens with a 4-byte offset and a 4-byte block size, and samples start
            // offset bytes after both, so a body at 44 with offset 0 puts the data at 52.
            header.dataStart = body + 8 + Be32(offset);
            const juce::int64 available = std::max<juce::int64>(0, fileSize - header.dataStart);
            soundBytes = std::min<juce::int64>(available, static_cast<juce::int64>(length) - 8 - Be32(offset));
        }
        // Chunks are padded to even lengths, so a 7-byte body moves the walk 8 bytes on.
        position = body + length + (length & 1);
    }
    if (!header.commonFound || header.dataStart < 0 || !header.IsDecodable()) {
        return std::nullopt;
    }
    // For example, 2 channels of 16 bits make 4 bytes a frame, so 1000 sound bytes give 250 frames
    // even when COMM declares 300; a negative soundBytes counts as 0.
    header.frames = std::min(header.declaredFrames, std::max<juce::int64>(soundBytes, 0) / header.BytesPerFrame());
    return header;
}

bool AiffFileHeader::ReadCommon(juce::InputStream& stream, juce::int64 bodyStart, uint32_t bodyLength) {
    uint8_t body[22] = {};
    // 18 bytes make up the AIFF common chunk; AIFF-C adds the 4-byte compression type, which is
    // read when present.
    if (bodyLength < 18 || !ReadAt(stream, bodyStart, body, static_cast<int>(std::min<uint32_t>(bodyLength, 22)))) {
        return false;
    }
    commonFound = true;
    channels = Be16Signed(body);
    declaredFrames = Be32(body + 2);
    sampleSize = Be16Signed(body + 6);
    std::memcpy(rate, body + 8, sizeof rate);
    // Plain AIFF, or an AIFF-C common chunk too short to name a type, keeps the default NONE.
    if (compressedForm && bodyLength >= 22) {
        std::memcpy(compression, body + 18, sizeof compression);
    }
    return true;
}

bool AiffFileHeader::IsDecodable() const {
    if (!Platform::IsWithinSourceLimits(channels, ExtendedToDouble(rate))) {
        return false;
    }
    // Only uncompressed types pass: big-endian NONE or twos, little-endian sowt, and 32-bit float.
    const bool integer = IsId(compression, "NONE") || IsId(compression, "twos") || IsId(compression, "sowt");
    const bool floatingPoint = IsId(compression, "fl32") || IsId(compression, "FL32");
    if (floatingPoint) {
        return sampleSize == 32;
    }
    return integer && (sampleSize == 8 || sampleSize == 16 || sampleSize == 24 || sampleSize == 32);
}

std::unique_ptr<juce::InputStream> AiffFileHeader::MakeCheckedStream(std::unique_ptr<juce::InputStream> file) const {
    const juce::int64 bytes = frames * BytesPerFrame();
    // These are 18 or 22 bytes, matching what ReadCommon reads. The form size adds the form type
    // (4), the COMM and SSND chunk headers (8 each), the SSND offset and block size (8) and the
    // sound bytes.
    const uint32_t commonLength = compressedForm ? 22 : 18;
    juce::MemoryOutputStream out;
    out.write("FORM", 4);
    // The reader takes the form's size as a signed number; the frame count set on it afterwards is exact.
    out.writeIntBigEndian(static_cast<int>(std::min<juce::int64>(4 + 8 + commonLength + 8 + 8 + bytes, 0x7FFFFFFF)));
    out.write(compressedForm ? "AIFCCOMM" : "AIFFCOMM", 8);
    out.writeIntBigEndian(static_cast<int>(commonLength));
    out.writeShortBigEndian(static_cast<short>(channels));
    out.writeIntBigEndian(static_cast<int>(frames));
    out.writeShortBigEndian(static_cast<short>(sampleSize));
    out.write(rate, sizeof rate);
    if (compressedForm) {
        out.write(compression, sizeof compression);
    }
    out.write("SSND", 4);
    out.writeIntBigEndian(static_cast<int>(std::min<juce::int64>(8 + bytes, 0xFFFFFFFF)));
    out.writeInt64(0);  // offset and block size
    return std::make_unique<RebuiltHeaderInputStream>(out.getMemoryBlock(), std::move(file), dataStart, bytes);
}

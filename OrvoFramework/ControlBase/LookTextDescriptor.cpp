/*
 * Builds the text form of a look's label description. The layout record becomes 40 bytes in a
 * fixed byte order, then base64, followed by the visual part's name and, for a non-default font,
 * the font's own text form. Also holds the shared "no text" descriptor.
 */
#include "ControlBase/LookTextDescriptor.h"

#include <array>
#include <bit>
#include <cstring>

namespace Orvo {

namespace {

using RecordBytes = std::array<unsigned char, sizeof(TextLayoutRecord)>;

// Least significant byte first: 0x11223344 is written as 44 33 22 11.
void PutLittleEndian(unsigned char* out, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

// The record's bytes in a fixed order, whatever the machine's byte order.
RecordBytes EncodeRecord(const TextLayoutRecord& r) {
    // Floats go by their bit pattern and integers by their two's-complement value, in the record's
    // field order; a leftAbs of -1 gives FF FF FF FF.
    const uint32_t values[] = {
        std::bit_cast<uint32_t>(r.leftRel),    static_cast<uint32_t>(r.leftAbs),
        std::bit_cast<uint32_t>(r.rightRel),   static_cast<uint32_t>(r.rightAbs),
        std::bit_cast<uint32_t>(r.xAlignment), std::bit_cast<uint32_t>(r.topRel),
        static_cast<uint32_t>(r.topAbs),       std::bit_cast<uint32_t>(r.bottomRel),
        static_cast<uint32_t>(r.bottomAbs),    std::bit_cast<uint32_t>(r.yAlignment),
    };
    // Ten values of four bytes each fill the 40 bytes exactly.
    RecordBytes bytes{};
    for (size_t i = 0; i < std::size(values); ++i) {
        PutLittleEndian(bytes.data() + 4 * i, values[i]);
    }
    return bytes;
}

}  // namespace

LLookTextDescriptor::LLookTextDescriptor(const TextLayoutRecord& textLayout,
                                         const ConstRCPtr<LVisualPartDescriptor>& part,
                                         const ConstRCPtr<LFontDescriptor>& fontDescriptor)
    : textLayout(textLayout),
      part(part),
      fontDescriptor(fontDescriptor ? fontDescriptor->CopyTo() : LFontDescriptor::Create()) {}

const RCPtr<LLookTextDescriptor>& EmptyLookTextDescriptor() {
    // Never destroyed: looks that outlive static destruction may still hold it.
    static const RCPtr<LLookTextDescriptor>& empty =
        *new RCPtr<LLookTextDescriptor>(new LLookTextDescriptor(TextLayoutRecord(), nullptr, nullptr));
    return empty;
}

WString LLookTextDescriptor::ToString() const {
    const RecordBytes bytes = EncodeRecord(textLayout);
    const WString base64(NString(ENCODING_BASE64, bytes.data(), static_cast<uint32_t>(bytes.size())));
    const WString partName = part ? part->GetName() : WString();
    // A default font leaves the third field off, so the same layout and part give "base64:name"
    // rather than "base64:name:font".
    if (!fontDescriptor || fontDescriptor->IsDefault()) {
        return WString(u"%s:%s", base64, partName);
    }
    return WString(u"%s:%s:%s", base64, partName, fontDescriptor->ToString());
}

}  // namespace Orvo

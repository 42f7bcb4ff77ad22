/*
 * Converts between UTF-16 and UTF-8 one character at a time, through cursors that the functions
 * advance only past whole characters that fit. Utf16ToUtf8 joins a high surrogate with a following
 * low one into a code point and writes its 1 to 4 bytes through WriteUtf8. Utf8ToUtf16 sizes each
 * sequence by its lead byte, checks it with IsLegalUtf8, then decodes it and writes one unit or a
 * surrogate pair. Utf8LengthOfWholeCharacters looks only at the tail of a buffer and cuts off an
 * incomplete last character.
 */
#include "Utilities/Storage/UtfConversion.h"

namespace Orvo {

namespace {

bool IsHighSurrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// A lone surrogate is below 0x10000 and so takes 3 bytes.
int32_t Utf8LengthOf(uint32_t codePoint) {
    if (codePoint < 0x80) {
        return 1;
    }
    if (codePoint < 0x800) {
        return 2;
    }
    return codePoint < 0x10000 ? 3 : 4;
}

// Continuation bytes are filled from the end with 6 bits each, and the lead mark takes the rest:
// U+20AC gives 0xAC, then 0x82, then 0xE0|0x2, that is E2 82 AC.
void WriteUtf8(uint32_t codePoint, int32_t length, char* out) {
    static constexpr unsigned char kLeadMarks[] = {0x00, 0x00, 0xC0, 0xE0, 0xF0};
    for (int32_t i = length - 1; i > 0; --i) {
        out[i] = static_cast<char>(0x80 | (codePoint & 0x3F));
        codePoint >>= 6;
    }
    out[0] = static_cast<char>(kLeadMarks[length] | codePoint);
}

// Continuation bytes a lead byte announces; bytes that cannot lead announce none and fail the legality test.
int32_t ExtraBytesOf(unsigned char lead) {
    // ASCII and stray continuation bytes both announce none; a stray one then fails the lead test
    // of IsLegalUtf8.
    if (lead < 0xC0) {
        return 0;
    }
    if (lead < 0xE0) {
        return 1;
    }
    if (lead < 0xF0) {
        return 2;
    }
    if (lead < 0xF8) {
        return 3;
    }
    // Leads from 0xF8 announce 4 or 5 bytes, lengths that IsLegalUtf8 rejects.
    return lead < 0xFC ? 4 : 5;
}

}  // namespace

int32_t Utf16ToUtf8(const char16_t*& source, const char16_t* sourceEnd, char*& target, char* targetEnd) {
    while (source < sourceEnd) {
        const char16_t* start = source;
        uint32_t codePoint = *source++;
        if (IsHighSurrogate(codePoint)) {
            // A high surrogate at the very end is left unconsumed, so the caller can supply the
            // rest of the text and resume.
            if (source == sourceEnd) {
                source = start;
                return UTF_SOURCE_EXHAUSTED;
            }
            // Only a real low surrogate is consumed: D83D DE00 gives 0x10000 + (0x3D << 10) +
            // 0x200 = 0x1F600, and an unpaired high surrogate is encoded alone.
            if (IsLowSurrogate(*source)) {
                codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (*source++ - 0xDC00u);
            }
        }
        const int32_t length = Utf8LengthOf(codePoint);
        // The room is checked before writing, so the target never holds part of a character.
        if (targetEnd - target < length) {
            source = start;
            return UTF_TARGET_EXHAUSTED;
        }
        WriteUtf8(codePoint, length, target);
        target += length;
    }
    return UTF_CONVERSION_OK;
}

int32_t Utf8ToUtf16(const char*& source, const char* sourceEnd, char16_t*& target, char16_t* targetEnd) {
    while (source < sourceEnd) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(source);
        const int32_t extra = ExtraBytesOf(bytes[0]);
        // The sequence would run past sourceEnd; the cursor has not moved, because it advances
        // only at the end of each pass.
        if (extra >= sourceEnd - source) {
            return UTF_SOURCE_EXHAUSTED;
        }
        if (!IsLegalUtf8(bytes, extra + 1)) {
            return UTF_SOURCE_ILLEGAL;
        }
        // The mask keeps the lead's payload bits, 0x1F, 0x0F or 0x07 for 1 to 3 extra bytes: E2 82
        // AC gives 0x2, then 0x82, then 0x20AC.
        uint32_t codePoint = extra == 0 ? bytes[0] : (bytes[0] & (0x3Fu >> extra));
        for (int32_t i = 1; i <= extra; ++i) {
            codePoint = (codePoint << 6) | (bytes[i] & 0x3Fu);
        }
        // 0x1F600 less 0x10000 is 0xF600; its high 10 bits (0x3D) and low 10 bits (0x200) give
        // D83D DE00.
        const int32_t units = codePoint > 0xFFFF ? 2 : 1;
        if (targetEnd - target < units) {
            return UTF_TARGET_EXHAUSTED;
        }
        if (units == 1) {
            *target++ = static_cast<char16_t>(codePoint);
        } else {
            *target++ = static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
            *target++ = static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        }
        source += extra + 1;
    }
    return UTF_CONVERSION_OK;
}

// The later bytes must be continuation bytes, 0x80 to 0xBF. The second byte is narrowed after E0
// and F0 to exclude overlong forms, after ED to exclude surrogates, and after F4 to stay at or
// below U+10FFFF.
bool IsLegalUtf8(const unsigned char* lead, int32_t length) {
    if (length < 1 || length > 4) {
        return false;
    }
    for (int32_t i = length - 1; i >= 2; --i) {
        if (lead[i] < 0x80 || lead[i] > 0xBF) {
            return false;
        }
    }
    if (length >= 2) {
        const unsigned char second = lead[1];
        if (second < 0x80 || second > 0xBF) {
            return false;
        }
        switch (lead[0]) {
            case 0xE0:
                return second >= 0xA0;
            case 0xED:
                return second <= 0x9F;
            case 0xF0:
                return second >= 0x90;
            case 0xF4:
                return second <= 0x8F;
            default:
                break;
        }
    }
    // C0 and C1 can only start overlong forms, and leads above F4 can only exceed U+10FFFF.
    return lead[0] < 0x80 || (lead[0] >= 0xC2 && lead[0] <= 0xF4);
}

size_t Utf8LengthOfWholeCharacters(const char* utf8, size_t length) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8);
    size_t start = length;
    // Steps back over at most three trailing continuation bytes, to the byte that should lead
    // them.
    while (start > 0 && length - start < 3 && (bytes[start - 1] & 0xC0) == 0x80) {
        --start;
    }
    // A buffer made only of continuation bytes is returned whole.
    if (start == 0) {
        return length;
    }
    const unsigned char lead = bytes[start - 1];
    // An ASCII byte or a fourth continuation byte ends nothing incomplete, so nothing is cut.
    if (lead < 0xC0) {
        return length;
    }
    const size_t needed = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    // "a" E2 82 with length 3 finds the lead at index 1, sees 2 of the 3 bytes it needs and
    // returns 1.
    return length - (start - 1) < needed ? start - 1 : length;
}

}  // namespace Orvo

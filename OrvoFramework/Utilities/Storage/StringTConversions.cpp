// The StringT members that turn other data into strings and strings into other data: exact conversions
// between the forms, formatting, numbers and byte blocks.
#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "Utilities/Storage/FastMutex.h"
#include "Utilities/Storage/StringFormat.h"
#include "Utilities/Storage/StringT.h"
#include "Utilities/Storage/UtfConversion.h"

namespace Orvo {

namespace {

// Indexed by the six-bit values 0 to 63 that Base64Text cuts from each group of three bytes.
constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// The characters a file name may not hold.
constexpr char16_t kFileNameCharacters[] = u"/\\:*?\"<>|";
// The characters MakeConstantName turns into underscores.
constexpr char16_t kConstantNameSeparators[] = u".-";

// One process-wide scratch buffer per form, used only under its lock: formatting never allocates.
template <class C>
struct FormatBuffer {
    // Held for the whole format-and-copy in AssignFormatted, so two threads never write into the
    // same scratch units.
    FastMutex lock;
    // FormatInto is given kFormatBufferUnits as its limit, which is what bounds the length of any
    // formatted string.
    C text[kFormatBufferUnits];
};

// A function-local static is built on its first call, so formatting also works while other files'
// statics are still being initialised.
template <class C>
FormatBuffer<C>& GetFormatBuffer() {
    static FormatBuffer<C> buffer;
    return buffer;
}

// High nibble first, upper-case digits: the byte 0x3C gives "3C", so length bytes give 2 * length
// characters.
std::string HexText(const unsigned char* bytes, uint32_t length) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(2 * static_cast<size_t>(length));
    for (uint32_t i = 0; i < length; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

std::string Base64Text(const unsigned char* bytes, uint32_t length) {
    std::string text;
    // Four characters per started group of three bytes: 5 bytes reserve (5 + 2) / 3 * 4 = 8.
    text.reserve((static_cast<size_t>(length) + 2) / 3 * 4);
    for (uint32_t i = 0; i < length; i += 3) {
        // Always 3, except in a last group where only 1 or 2 bytes remain; missing bytes read as 0
        // below.
        const uint32_t present = std::min<uint32_t>(3, length - i);
        const uint32_t b0 = bytes[i];
        const uint32_t b1 = present > 1 ? bytes[i + 1] : 0;
        const uint32_t b2 = present > 2 ? bytes[i + 2] : 0;
        // The 24 bits of the group split into four six-bit indices. Example: 0x4D 0x61 with a zero
        // third byte gives 19, 22, 4, 0.
        const uint32_t indices[4] = {b0 >> 2, ((b0 & 0x03) << 4) | (b1 >> 4), ((b1 & 0x0F) << 2) | (b2 >> 6),
                                     b2 & 0x3F};
        // present bytes fill present + 1 characters and 3 - present "=" signs pad the group to
        // four. In the example above, 19, 22 and 4 are written, followed by one "=".
        for (uint32_t k = 0; k <= present; ++k) {
            text += kBase64Alphabet[indices[k]];
        }
        text.append(3 - present, '=');
    }
    return text;
}

// Numbers are read in the "C" locale whatever locale a library may have set for the process.
locale_t GetClassicLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

}  // namespace

// Assign runs while the lock is still held, because the next caller overwrites the scratch text. A
// locked string is written in place, cut to its room.
template <class C, class Other>
void StringT<C, Other>::AssignFormatted(const C* format, FormatArgList args) {
    FormatBuffer<C>& buffer = GetFormatBuffer<C>();
    FastMutexLock lock(buffer.lock);
    FormatInto(buffer.text, kFormatBufferUnits, format, args);
    Assign(buffer.text, kNoLimit);
}

template <class C, class Other>
StringT<C, Other>::StringT(const C* format, FormatArgList args) : StringT() {
    AssignFormatted(format, args);
}

template <class C, class Other>
StringT<C, Other>::StringT(int32_t encoding, const unsigned char* bytes, uint32_t length)
    requires(!kIsWide)
    : StringT() {
    // An unknown encoding below also leaves the string empty.
    if (!bytes || length == 0) {
        return;
    }
    std::string text;
    if (encoding == ENCODING_HEX) {
        text = HexText(bytes, length);
    } else if (encoding == ENCODING_BASE64) {
        text = Base64Text(bytes, length);
    } else {
        return;
    }
    // The clamp keeps the cast to int32_t from turning a huge size negative.
    Assign(text.c_str(), static_cast<int32_t>(std::min<size_t>(text.size(), kNoLimit)));
}

template <class C, class Other>
ORVORESULT StringT<C, Other>::SetFromWide(RCPtr<LIBuffer>& target, const char16_t* text, int32_t length)
    requires(!kIsWide)
{
    // Empty input shares the form's empty buffer and allocates nothing.
    if (!text || text[0] == 0) {
        target = GetEmptyString().m_buffer;
        return S_OK;
    }
    // A negative length also counts the terminator, so the converted text ends with a zero of its
    // own.
    const size_t units = length < 0 ? std::char_traits<char16_t>::length(text) + 1 : static_cast<size_t>(length);
    // Four bytes per unit, plus one for the terminator, covers every output: a pair of 2 units
    // gives 4 bytes and a lone unit at most 3. For example, 10 units reserve 41 bytes. Larger
    // sizes cannot be expressed in the uint32_t sizes of the buffer.
    const uint64_t room = static_cast<uint64_t>(units) * 4 + 1;
    if (room > UINT32_MAX) {
        target = GetEmptyString().m_buffer;
        return E_FAIL;
    }
    RCPtr<LIBuffer> converted = CreateBuffer(static_cast<uint32_t>(room), 0, true);
    const char16_t* source = text;
    char* out = static_cast<char*>(converted->GetData());
    const int32_t result = Utf16ToUtf8(source, text + units, out, out + room);
    char* data = static_cast<char*>(converted->GetData());
    // strlen now stops inside the buffer even when the converter ran up to the end.
    data[room - 1] = 0;
    // Shrinks the buffer to the text and one zero, the shape a shareable buffer must have. After a
    // failure, the prefix converted before the bad sequence is kept.
    converted->Resize(static_cast<uint32_t>(std::strlen(data) + 1));
    target = std::move(converted);
    return result == UTF_CONVERSION_OK ? S_OK : E_FAIL;
}

template <class C, class Other>
ORVORESULT StringT<C, Other>::SetFromNarrow(RCPtr<LIBuffer>& target, const char* utf8, int32_t length)
    requires(kIsWide)
{
    if (!utf8 || utf8[0] == 0) {
        target = GetEmptyString().m_buffer;
        return S_OK;
    }
    const size_t bytes = length < 0 ? std::strlen(utf8) + 1 : static_cast<size_t>(length);
    // Each UTF-8 byte yields at most one UTF-16 unit (4 bytes give 2 units), plus one unit for the
    // terminator. The buffer takes room * 2 bytes.
    const uint64_t room = static_cast<uint64_t>(bytes) + 1;
    if (room * 2 > UINT32_MAX) {
        target = GetEmptyString().m_buffer;
        return E_FAIL;
    }
    RCPtr<LIBuffer> converted = CreateBuffer(static_cast<uint32_t>(room * 2), 0, true);
    const char* source = utf8;
    auto* out = static_cast<char16_t*>(converted->GetData());
    const int32_t result = Utf8ToUtf16(source, utf8 + bytes, out, out + room);
    auto* data = static_cast<char16_t*>(converted->GetData());
    data[room - 1] = 0;
    // Sizes are in bytes: 2 per unit, terminator included.
    converted->Resize(static_cast<uint32_t>((std::char_traits<char16_t>::length(data) + 1) * 2));
    target = std::move(converted);
    return result == UTF_CONVERSION_OK ? S_OK : E_FAIL;
}

template <class C, class Other>
void StringT<C, Other>::AdoptConverted(const RCPtr<LIBuffer>& converted) {
    // A locked string keeps its private buffer, and the text is copied in and cut to its room. An
    // unlocked string just shares the new buffer.
    if (IsLocked()) {
        Assign(static_cast<const C*>(converted->GetData()), kNoLimit);
    } else {
        m_buffer = converted;
    }
}

template <class C, class Other>
ORVORESULT StringT<C, Other>::SetFromWide(const char16_t* text, int32_t length)
    requires(!kIsWide)
{
    RCPtr<LIBuffer> converted;
    // The partial buffer of a failed conversion is still adopted; only the result tells the caller
    // about the failure.
    const ORVORESULT result = SetFromWide(converted, text, length);
    AdoptConverted(converted);
    return result;
}

template <class C, class Other>
ORVORESULT StringT<C, Other>::SetFromNarrow(const char* utf8, int32_t length)
    requires(kIsWide)
{
    RCPtr<LIBuffer> converted;
    const ORVORESULT result = SetFromNarrow(converted, utf8, length);
    AdoptConverted(converted);
    return result;
}

template <class C, class Other>
StringT<C, Other> StringT<C, Other>::FromInt64(int64_t value, int32_t width)
    requires(kIsWide)
{
    StringT result;
    // "%0*" pads with zeros to width and counts the sign: (-7, 4) gives "-007". A width of 0 pads
    // nothing.
    result = width < 0 ? StringT(u"%lld", value) : StringT(u"%0*lld", width, value);
    return result;
}

template <class C, class Other>
StringT<C, Other> StringT<C, Other>::FromUInt64(uint64_t value, int32_t width)
    requires(kIsWide)
{
    StringT result;
    // (42, 5) gives "00042"; a negative width uses the plain format.
    result = width < 0 ? StringT(u"%llu", value) : StringT(u"%0*llu", width, value);
    return result;
}

template <class C, class Other>
StringT<C, Other> StringT<C, Other>::FromDouble(double value, int32_t precision)
    requires(kIsWide)
{
    StringT result;
    // Without a precision the format's default of six digits applies.
    result = precision < 0 ? StringT(u"%Lf", value) : StringT(u"%.*Lf", precision, value);
    return result;
}

template <class C, class Other>
double StringT<C, Other>::ToDouble() const
    requires(kIsWide)
{
    // Only ASCII can belong to a number: the prefix up to the first other unit is all the parser needs.
    std::string ascii;
    // The prefix ends at the first unit of 0x80 or above; the units before it pass on as their
    // one-byte ASCII values.
    for (const char16_t unit : View()) {
        if (unit >= 0x80) {
            break;
        }
        ascii += static_cast<char>(unit);
    }
    // A null end pointer ignores where parsing stopped: "1.5e3x" gives 1500.0, and text with no
    // number gives 0.0.
    return strtod_l(ascii.c_str(), nullptr, GetClassicLocale());
}

template <class C, class Other>
StringT<C, Other> StringT<C, Other>::GetValidFileNameCharacters()
    requires(kIsWide)
{
    // 95 characters from space to tilde, less the 9 excluded ones, leaves the 86 the header names.
    const std::u16string_view excluded(kFileNameCharacters);
    std::u16string valid;
    for (char16_t c = u' '; c <= u'~'; ++c) {
        if (excluded.find(c) == std::u16string_view::npos) {
            valid += c;
        }
    }
    return StringT(std::u16string_view(valid));
}

template <class C, class Other>
StringT<C, Other> StringT<C, Other>::MakeConstantName(const StringT& text)
    requires(!kIsWide)
{
    StringT copy(text);
    // The separators are kept in wide form and converted here. Both are ASCII, so each becomes one
    // byte.
    const StringT separators(WString(kConstantNameSeparators).ToUTF8());
    // The search resumes at position, which now holds "_" and no longer matches, so it moves on.
    // "a.b-c" becomes "A_B_C" after the upper-casing below.
    for (int32_t position = copy.FindOneOf(separators, 0); position != -1;
         position = copy.FindOneOf(separators, position)) {
        copy.SetCharAt(static_cast<uint32_t>(position), '_');
    }
    return copy.ToUpper();
}

// The class itself is instantiated in StringT.cpp; the members defined here are instantiated here.
template void StringT<char16_t, char>::AssignFormatted(const char16_t*, FormatArgList);
// Explicit instantiations give other translation units definitions to link against for both forms.
template void StringT<char, char16_t>::AssignFormatted(const char*, FormatArgList);
template StringT<char16_t, char>::StringT(const char16_t*, FormatArgList);
template StringT<char, char16_t>::StringT(const char*, FormatArgList);
template StringT<char, char16_t>::StringT(int32_t, const unsigned char*, uint32_t);
template ORVORESULT StringT<char, char16_t>::SetFromWide(RCPtr<LIBuffer>&, const char16_t*, int32_t);
template ORVORESULT StringT<char16_t, char>::SetFromNarrow(RCPtr<LIBuffer>&, const char*, int32_t);
template void StringT<char16_t, char>::AdoptConverted(const RCPtr<LIBuffer>&);
template void StringT<char, char16_t>::AdoptConverted(const RCPtr<LIBuffer>&);
template ORVORESULT StringT<char, char16_t>::SetFromWide(const char16_t*, int32_t);
template ORVORESULT StringT<char16_t, char>::SetFromNarrow(const char*, int32_t);
template StringT<char16_t, char> StringT<char16_t, char>::FromInt64(int64_t, int32_t);
template StringT<char16_t, char> StringT<char16_t, char>::FromUInt64(uint64_t, int32_t);
template StringT<char16_t, char> StringT<char16_t, char>::FromDouble(double, int32_t);
template double StringT<char16_t, char>::ToDouble() const;
template StringT<char16_t, char> StringT<char16_t, char>::GetValidFileNameCharacters();
template StringT<char, char16_t> StringT<char, char16_t>::MakeConstantName(const StringT&);

}  // namespace Orvo

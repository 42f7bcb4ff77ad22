/*
 * Formats printf-style texts into a bounded buffer of either unit form. Format walks the format,
 * copying literal runs and handing each "%" to ReadDirective, which fills a Directive and takes
 * any "*" width or precision from the arguments before the conversion's own argument. The Put
 * functions then read that argument through FormatArg's accessors and write sign or prefix,
 * padding and body into an Output, which stops at the capacity and never ends inside a character.
 * TakesArguments runs the same parser with a take that checks each argument's kind, so both walks
 * consume arguments in one order.
 */
#include "Utilities/Storage/StringFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "Platform/Kernel/Utf.h"
#include "Utilities/Storage/UtfConversion.h"

namespace Orvo {

uint64_t FormatArg::GetBits() const {
    switch (m_kind) {
        case Kind::Signed:
            return static_cast<uint64_t>(m_value.signedValue);
        case Kind::Unsigned:
            return m_value.unsignedValue;
        case Kind::Floating: {
            // Out of range (or NaN) a conversion to an integer is undefined; read such values as 0.
            const double value = m_value.floating;
            return (value > -9.2e18 && value < 9.2e18) ? static_cast<uint64_t>(static_cast<int64_t>(value)) : 0;
        }
        default:
            return reinterpret_cast<uintptr_t>(m_value.pointer);
    }
}

// The value read by floating conversions: integers are converted, and any other kind reads as 0.0.
double FormatArg::GetDouble() const {
    switch (m_kind) {
        case Kind::Floating:
            return m_value.floating;
        case Kind::Signed:
            return static_cast<double>(m_value.signedValue);
        case Kind::Unsigned:
            return static_cast<double>(m_value.unsignedValue);
        default:
            return 0.0;
    }
}

namespace {

// Widths and precisions beyond the buffer cannot show; capping them keeps the output's prefix unchanged.
constexpr int64_t kLargestField = static_cast<int64_t>(kFormatBufferUnits);

enum class IntegerSize { Default, Byte, Short, Int32, Int64, Pointer };
enum class TextForm { Default, Narrow, Wide };

// One parsed conversion. A precision of -1 means none was given; ReadDirective leaves width
// non-negative and at most kLargestField.
struct Directive {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alternate = false;
    bool zero = false;
    int64_t width = 0;
    int64_t precision = -1;
    IntegerSize size = IntegerSize::Default;
    TextForm form = TextForm::Default;
    char conversion = 0;
};

// The length of the prefix of count units that ends on a character boundary.
size_t WholeCharacters(const char16_t* text, size_t count) {
    // Only a trailing high surrogate (0xD800 to 0xDBFF) can be the unfinished half of a character,
    // so only it is dropped; a lone low surrogate at the end is kept.
    if (count > 0 && text[count - 1] >= 0xD800 && text[count - 1] <= 0xDBFF) {
        return count - 1;
    }
    return count;
}

size_t WholeCharacters(const char* text, size_t count) {
    return Utf8LengthOfWholeCharacters(text, count);
}

template <class C>
size_t LengthUpTo(const C* text, size_t max) {
    size_t length = 0;
    while (length < max && text[length] != 0) {
        ++length;
    }
    return length;
}

// The bounded output: keeps what fits and remembers that something was cut.
template <class C>
class Output {
public:
    // One unit of the capacity is held back for the terminator, so Put and Repeat never write past
    // capacity - 1 and Finish always has room for the zero.
    Output(C* buffer, size_t capacity) : m_buffer(buffer), m_room(capacity - 1) {}

    void Put(C c) { Put(&c, 1); }
    void Put(const C* text, size_t count) {
        // Copies only what still fits and records the cut; once the room is full, later calls add
        // nothing.
        const size_t n = std::min(count, m_room - m_length);
        std::memcpy(m_buffer + m_length, text, n * sizeof(C));
        m_length += n;
        m_truncated |= n < count;
    }
    void PutAscii(std::string_view text) {
        for (char c : text) {
            Put(static_cast<C>(c));
        }
    }
    void Repeat(C c, int64_t count) {
        if (count <= 0) {
            return;
        }
        const size_t n = std::min(static_cast<size_t>(count), m_room - m_length);
        std::fill_n(m_buffer + m_length, n, c);
        m_length += n;
        m_truncated |= n < static_cast<size_t>(count);
    }
    // Only a cut output can end inside a character, so only then is the tail trimmed; a surrogate
    // pair split by the limit loses its high half.
    size_t Finish() {
        if (m_truncated) {
            m_length = WholeCharacters(m_buffer, m_length);
        }
        m_buffer[m_length] = 0;
        return m_length;
    }

private:
    C* m_buffer;
    size_t m_room;
    size_t m_length = 0;
    bool m_truncated = false;
};

// Field padding around a body of bodyLength units; the zero flag pads with zeros after the prefix.
template <class C>
class Padding {
public:
    // The fill is whatever the width leaves beyond the field's length, never negative: width 8
    // around "-42" gives 5. Zero fill needs the caller's consent, the zero flag and right
    // alignment, so "-" wins over "0".
    Padding(const Directive& directive, size_t length, bool zeroAllowed)
        : m_directive(directive), m_fill(std::max<int64_t>(0, directive.width - static_cast<int64_t>(length))),
          m_zeros(zeroAllowed && directive.zero && !directive.left) {}
    // The calls must run in the order Before, prefix, AfterPrefix, body, After; exactly one of the
    // three emits the fill, so "%05d" of -42 gives "-0042" and "%5d" gives "  -42".
    void Before(Output<C>& out) const {
        if (!m_directive.left && !m_zeros) {
            out.Repeat(C(' '), m_fill);
        }
    }
    void AfterPrefix(Output<C>& out) const {
        if (m_zeros) {
            out.Repeat(C('0'), m_fill);
        }
    }
    void After(Output<C>& out) const {
        if (m_directive.left) {
            out.Repeat(C(' '), m_fill);
        }
    }

private:
    // Held by reference, so a Padding must not outlive its directive; each one here lives only
    // within the call that builds it.
    const Directive& m_directive;
    int64_t m_fill;
    bool m_zeros;
};

template <class C>
void PutField(Output<C>& out, const Directive& directive, const C* body, size_t length) {
    // Text fields follow the Windows run-time: the zero flag pads them with zeros too.
    const Padding<C> padding(directive, length, true);
    padding.Before(out);
    padding.AfterPrefix(out);
    out.Put(body, length);
    padding.After(out);
}

template <class C>
std::basic_string<C> ConvertText(const FormatArg& arg, size_t length);

template <>
std::u16string ConvertText<char16_t>(const FormatArg& arg, size_t length) {
    return Platform::Utf8ToUtf16(std::string_view(static_cast<const char*>(arg.GetText()), length));
}

template <>
std::string ConvertText<char>(const FormatArg& arg, size_t length) {
    return Platform::Utf16ToUtf8(std::u16string_view(static_cast<const char16_t*>(arg.GetText()), length));
}

template <class C>
void PutText(Output<C>& out, const Directive& directive, const FormatArg& arg) {
    static constexpr C kNull[] = {'(', 'n', 'u', 'l', 'l', ')', 0};
    const size_t limit = directive.precision < 0 ? SIZE_MAX : static_cast<size_t>(directive.precision);
    // With no text, a null value prints "(null)" cut to the precision ("%.3s" gives "(nu"), while
    // any other value prints an empty body; both are still padded to the width.
    if (!arg.GetText()) {
        const bool isNull = arg.GetBits() == 0;
        const size_t length = isNull ? std::min<size_t>(6, limit) : 0;
        PutField(out, directive, kNull, length);
        return;
    }
    // The argument's form decides, not the conversion letter: when it matches the output's form
    // its units are copied without conversion.
    const bool ownForm = (arg.GetKind() == FormatArg::Kind::WideText) == std::is_same_v<C, char16_t>;
    const size_t sourceLength = arg.GetTextLength();
    if (ownForm) {
        const auto* text = static_cast<const C*>(arg.GetText());
        // The precision counts output units. When the precision stopped the scan short of the
        // given length, a character split at the cut is dropped.
        size_t length = LengthUpTo(text, std::min(sourceLength, limit));
        if (length == limit && limit < sourceLength) {
            length = WholeCharacters(text, length);
        }
        PutField(out, directive, text, length);
        return;
    }
    size_t length = sourceLength;
    // A zero-terminated argument is measured in its own form; the precision is then applied to the
    // converted units.
    if (length == FormatArg::kZeroTerminated) {
        length = arg.GetKind() == FormatArg::Kind::WideText
                     ? LengthUpTo(static_cast<const char16_t*>(arg.GetText()), SIZE_MAX)
                     : LengthUpTo(static_cast<const char*>(arg.GetText()), SIZE_MAX);
    }
    const std::basic_string<C> converted = ConvertText<C>(arg, length);
    size_t shown = converted.size();
    // A wide "é" in narrow output with "%.1s" converts to two UTF-8 bytes; a cut at 1 would split
    // it, so nothing is shown.
    if (shown > limit) {
        shown = WholeCharacters(converted.data(), limit);
    }
    PutField(out, directive, converted.data(), shown);
}

// "%c": the argument is one character of the form the conversion names.
template <class C>
void PutCharacter(Output<C>& out, const Directive& directive, const FormatArg& arg) {
    constexpr bool kWideOutput = std::is_same_v<C, char16_t>;
    // "c" takes a character of the output's own form and "C" one of the other form; an "h", "l" or
    // "w" modifier overrides either.
    bool wideArgument = directive.conversion == 'c' ? kWideOutput : !kWideOutput;
    if (directive.form != TextForm::Default) {
        wideArgument = directive.form == TextForm::Wide;
    }
    const uint64_t bits = arg.GetBits();
    if constexpr (kWideOutput) {
        // A wide argument keeps the low 16 bits of the value, a narrow one only its low byte.
        const auto byte = static_cast<unsigned char>(bits);
        // A lone byte above 0x7F is not a UTF-8 character.
        const char16_t c = wideArgument ? static_cast<char16_t>(bits) : (byte < 0x80 ? byte : u'\uFFFD');
        PutField(out, directive, &c, 1);
    } else if (!wideArgument) {
        const char c = static_cast<char>(bits);
        PutField(out, directive, &c, 1);
    } else {
        const char16_t unit = static_cast<char16_t>(bits);
        char utf8[4];
        const char16_t* source = &unit;
        char* target = utf8;
        // A lone high surrogate cannot be completed here: it is written as the 3-byte form of its value.
        if (Utf16ToUtf8(source, &unit + 1, target, utf8 + 4) == UTF_SOURCE_EXHAUSTED) {
            // For example 0xD83D becomes the bytes ED A0 BD.
            utf8[0] = static_cast<char>(0xE0 | (unit >> 12));
            utf8[1] = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            utf8[2] = static_cast<char>(0x80 | (unit & 0x3F));
            target = utf8 + 3;
        }
        PutField(out, directive, utf8, static_cast<size_t>(target - utf8));
    }
}

// No modifier, "l" and "I32" read 32 bits; "I", "z" and "t" read 64.
int SizeInBits(IntegerSize size) {
    switch (size) {
        case IntegerSize::Byte:
            return 8;
        case IntegerSize::Short:
            return 16;
        case IntegerSize::Int64:
        case IntegerSize::Pointer:
            return 64;
        default:
            return 32;
    }
}

template <class C>
void PutInteger(Output<C>& out, const Directive& directive, const FormatArg& arg) {
    const char conversion = directive.conversion;
    const bool isSigned = conversion == 'd' || conversion == 'i';
    const bool isPointer = conversion == 'p';
    const int bits = isPointer ? 64 : SizeInBits(directive.size);
    uint64_t value = arg.GetBits();
    if (bits < 64) {
        // Masking keeps only the bits the modifier names, so "%hhu" of 300 gives 44 (300 & 0xFF).
        value &= (uint64_t{1} << bits) - 1;
    }
    bool negative = false;
    if (isSigned) {
        const int shift = 64 - bits;
        // Shifting the narrowed sign bit to bit 63 and back sign-extends it, so "%hhd" of 255
        // gives -1. Unsigned negation then gives the magnitude, exact even for the most negative
        // 64-bit value.
        const int64_t signedValue = static_cast<int64_t>(value << shift) >> shift;
        negative = signedValue < 0;
        value = negative ? 0 - static_cast<uint64_t>(signedValue) : static_cast<uint64_t>(signedValue);
    }
    const unsigned base = (conversion == 'o') ? 8 : (conversion == 'x' || conversion == 'X' || isPointer) ? 16 : 10;
    // Only "x" uses lower-case digits; "X" and "%p" use upper case.
    const char* digitSet = (conversion == 'x') ? "0123456789abcdef" : "0123456789ABCDEF";

    char digits[24];
    size_t count = 0;
    // A pointer always gets 16 digits: 0x1A prints as "000000000000001A".
    const int64_t precision = isPointer ? 16 : directive.precision;
    // Digits come out lowest first and are reversed below. A zero value gets one digit unless the
    // precision is 0, so "%.0d" of 0 writes no digits.
    for (uint64_t rest = value; rest != 0 || (count == 0 && precision != 0); rest /= base) {
        digits[count++] = digitSet[rest % base];
    }
    std::reverse(digits, digits + count);
    // A precision pads the digits with zeros up to its count ("%.5d" of 42 gives "00042"); with no
    // precision (-1) this is 0.
    int64_t zeros = std::max<int64_t>(0, std::min(precision, kLargestField) - static_cast<int64_t>(count));
    // "#" with "o" adds one leading zero unless a zero already leads, so "%#o" of 8 gives "010"
    // and of 0 gives "0".
    if (directive.alternate && conversion == 'o' && zeros == 0 && (count == 0 || digits[0] != '0')) {
        zeros = 1;
    }
    std::string prefix;
    if (negative) {
        prefix = "-";
    } else if (isSigned && directive.plus) {
        prefix = "+";
    } else if (isSigned && directive.space) {
        prefix = " ";
    }
    // "0x" comes only with "#", an "x" or "X" conversion and a non-zero value; "%p" never has it.
    if (directive.alternate && (conversion == 'x' || conversion == 'X') && value != 0) {
        prefix += conversion == 'x' ? "0x" : "0X";
    }
    const size_t length = prefix.size() + static_cast<size_t>(zeros) + count;
    // A precision turns off zero padding, so "%08.3d" of 5 gives "     005".
    const Padding<C> padding(directive, length, directive.precision < 0);
    padding.Before(out);
    out.PutAscii(prefix);
    padding.AfterPrefix(out);
    out.Repeat(C('0'), zeros);
    out.PutAscii(std::string_view(digits, count));
    padding.After(out);
}

// The "%#g" form: trailing zeros stay, which the standard library's general form cannot keep.
std::to_chars_result AlternateGeneral(char* first, char* last, double magnitude, int precision) {
    // A precision of 0 means one significant digit. The scientific form fixes the exponent after
    // rounding: 9.9999999 at 6 digits gives "1.00000e+01", exponent 1. When the exponent lies in
    // [-4, precision), the fixed form with precision - 1 - exponent decimals replaces it, so that
    // value gives "10.0000" and 1.5 gives "1.50000".
    const int significant = precision == 0 ? 1 : precision;
    std::to_chars_result result = std::to_chars(first, last, magnitude, std::chars_format::scientific, significant - 1);
    const char* exponentMark = std::find(first, result.ptr, 'e');
    int exponent = 0;
    // Skips the "e" and any "+"; a "-" is left for from_chars to read.
    std::from_chars(exponentMark + (exponentMark[1] == '+' ? 2 : 1), result.ptr, exponent);
    if (significant > exponent && exponent >= -4) {
        result = std::to_chars(first, last, magnitude, std::chars_format::fixed, significant - 1 - exponent);
    }
    return result;
}

std::string FloatingBody(const Directive& directive, double magnitude) {
    // No precision means 6; larger ones are capped at kLargestField, beyond which nothing can
    // show.
    const int precision = static_cast<int>(directive.precision < 0 ? 6 : std::min(directive.precision, kLargestField));
    if (!std::isfinite(magnitude)) {
        // No digits for these; PutFloating adds the sign.
        return std::isnan(magnitude) ? "nan" : "inf";
    }
    // Room for the 309 integer digits of the largest double, plus the fraction digits asked for
    // and an exponent.
    std::string body(400 + static_cast<size_t>(precision), '\0');
    char* first = body.data();
    char* last = first + body.size();
    std::to_chars_result result{};
    // Setting bit 0x20 lower-cases the ASCII letter, so both cases share one branch; a conversion
    // that is not f, e or g here is "a".
    const char conversion = static_cast<char>(directive.conversion | 0x20);
    if (conversion == 'f') {
        result = std::to_chars(first, last, magnitude, std::chars_format::fixed, precision);
    } else if (conversion == 'e') {
        result = std::to_chars(first, last, magnitude, std::chars_format::scientific, precision);
    } else if (conversion == 'g') {
        result = directive.alternate ? AlternateGeneral(first, last, magnitude, precision)
                                : std::to_chars(first, last, magnitude, std::chars_format::general, precision);
    } else if (directive.precision < 0) {
        // Without a precision the shortest exact hexadecimal form; PutFloating adds the "0x" that
        // to_chars leaves out.
        result = std::to_chars(first, last, magnitude, std::chars_format::hex);
    } else {
        result = std::to_chars(first, last, magnitude, std::chars_format::hex, precision);
    }
    body.resize(static_cast<size_t>(result.ptr - first));
    // "#" forces a decimal point before any exponent: "%#.0f" of 3 gives "3.", "%#.0e" gives
    // "3.e+00", "%#g" of 123456 gives "123456.".
    if (directive.alternate && body.find('.') == std::string::npos) {
        const size_t exponent = body.find_first_of("ep");
        body.insert(exponent == std::string::npos ? body.size() : exponent, 1, '.');
    }
    return body;
}

template <class C>
void PutFloating(Output<C>& out, const Directive& directive, const FormatArg& arg) {
    const double value = arg.GetDouble();
    const bool upper = directive.conversion >= 'A' && directive.conversion <= 'Z';
    // The sign comes from the sign bit, so -0.0 prints "-0.000000" and a NaN with its sign bit set
    // prints "-nan".
    std::string prefix = std::signbit(value) ? "-" : directive.plus ? "+" : directive.space ? " " : "";
    if ((directive.conversion | 0x20) == 'a') {
        prefix += "0x";
    }
    std::string body = FloatingBody(directive, std::fabs(value));
    // Upper-case conversions raise both prefix and body, giving "0X", "E", "P", "INF" and "NAN".
    if (upper) {
        const auto toUpper = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
        std::transform(prefix.begin(), prefix.end(), prefix.begin(), toUpper);
        std::transform(body.begin(), body.end(), body.begin(), toUpper);
    }
    // Zero padding applies only to finite values, so "%05f" of infinity pads with spaces.
    const Padding<C> padding(directive, prefix.size() + body.size(), std::isfinite(value));
    padding.Before(out);
    out.PutAscii(prefix);
    padding.AfterPrefix(out);
    out.PutAscii(body);
    padding.After(out);
}

// Reads a field width or precision: digits, or "*" taken from the arguments (as a 32-bit int).
template <class C, class Take>
int64_t ReadNumber(const C*& p, Take& take, bool& fromArgument) {
    // A "*" reads the next argument's low 32 bits as a signed int, so 0xFFFFFFFF counts as -1.
    fromArgument = *p == C('*');
    if (fromArgument) {
        ++p;
        return static_cast<int32_t>(static_cast<uint32_t>(take().GetBits()));
    }
    int64_t number = 0;
    while (*p >= C('0') && *p <= C('9')) {
        // The cap applies at each digit, so a long run of digits never overflows.
        number = std::min(number * 10 + (*p++ - C('0')), kLargestField);
    }
    return number;
}

template <class C>
bool Next(const C*& p, char a, char b = 0, char c = 0) {
    // p[0] is compared first, so p[1] and p[2] are read only after the units before them matched
    // and so were not the terminator. p moves only on a full match.
    if (p[0] != C(a) || (b && p[1] != C(b)) || (b && c && p[2] != C(c))) {
        return false;
    }
    p += c ? 3 : b ? 2 : 1;
    return true;
}

template <class C>
void ReadLengthModifier(const C*& p, Directive& directive) {
    // Longer modifiers are tried first, so "hh" is not read as "h", "ll" not as "l", and "I64" or
    // "I32" not as "I".
    if (Next(p, 'h', 'h')) {
        directive.size = IntegerSize::Byte;
        directive.form = TextForm::Narrow;
    } else if (Next(p, 'h')) {
        directive.size = IntegerSize::Short;
        directive.form = TextForm::Narrow;
    } else if (Next(p, 'l', 'l') || Next(p, 'I', '6', '4') || Next(p, 'j') || Next(p, 'q')) {
        directive.size = IntegerSize::Int64;
    } else if (Next(p, 'l') || Next(p, 'w')) {
        directive.size = IntegerSize::Int32;
        directive.form = TextForm::Wide;
    } else if (Next(p, 'I', '3', '2')) {
        directive.size = IntegerSize::Int32;
    } else if (Next(p, 'I') || Next(p, 'z') || Next(p, 't')) {
        directive.size = IntegerSize::Pointer;
    } else {
        Next(p, 'L');  // "L" with a floating conversion takes a double like any other
    }
}

// Reads one conversion after its "%"; false for an unknown conversion (p is then past what was read).
template <class C, class Take>
bool ReadDirective(const C*& p, Directive& directive, Take& take) {
    // Flags may repeat and come in any order until the first other character.
    for (;; ++p) {
        if (*p == C('-')) {
            directive.left = true;
        } else if (*p == C('+')) {
            directive.plus = true;
        } else if (*p == C(' ')) {
            directive.space = true;
        } else if (*p == C('#')) {
            directive.alternate = true;
        } else if (*p == C('0')) {
            directive.zero = true;
        } else {
            break;
        }
    }
    bool fromArgument = false;
    directive.width = ReadNumber(p, take, fromArgument);
    // A negative "*" width means left alignment by its magnitude: "%*d" with -5 and 42 gives "42
    // ".
    if (directive.width < 0) {
        directive.left = true;
        directive.width = std::min(-directive.width, kLargestField);
    }
    if (*p == C('.')) {
        ++p;
        // A "." followed by no digits gives precision 0.
        directive.precision = ReadNumber(p, take, fromArgument);
        if (directive.precision < 0) {
            directive.precision = -1;  // a negative precision from the arguments counts as none
        }
    }
    ReadLengthModifier(p, directive);
    // The end of the format or a non-ASCII unit is no conversion; p stays on it, and any "*"
    // arguments already taken stay taken.
    if (*p == 0 || static_cast<uint32_t>(*p) > 0x7F) {
        return false;
    }
    directive.conversion = static_cast<char>(*p++);
    // "%n" and other unknown letters fail here with p past the letter, so the caller copies the
    // whole directive including it.
    return std::strchr("diouxXpcCsSfFeEgGaA%", directive.conversion) != nullptr;
}

template <class C>
size_t Format(C* buffer, size_t capacity, const C* format, FormatArgList args) {
    Output<C> out(buffer, capacity);
    if (!format) {
        return out.Finish();
    }
    // Conversions beyond the given arguments read this default-built argument.
    const FormatArg missing;
    size_t next = 0;
    auto take = [&]() -> const FormatArg& { return next < args.size() ? args[next++] : missing; };
    for (const C* p = format; *p != 0;) {
        if (*p != C('%')) {
            const C* start = p;
            while (*p != 0 && *p != C('%')) {
                ++p;
            }
            out.Put(start, static_cast<size_t>(p - start));
            continue;
        }
        const C* start = p++;
        Directive directive;
        if (!ReadDirective(p, directive, take)) {
            // The failed directive is copied from its "%" to where parsing stopped: "%5n" stays
            // "%5n", and a "%" at the very end stays "%".
            out.Put(start, static_cast<size_t>(p - start));
            continue;
        }
        switch (directive.conversion) {
            case '%':
                out.Put(C('%'));
                break;
            case 's':
            case 'S':
                PutText(out, directive, take());
                break;
            case 'c':
            case 'C':
                PutCharacter(out, directive, take());
                break;
            case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
                PutFloating(out, directive, take());
                break;
            default:
                PutInteger(out, directive, take());
                break;
        }
    }
    return out.Finish();
}

// The kind of argument a conversion reads; None for "%%" and for what is copied as it stands.
enum class ArgumentKind { None, Integer, Floating, Text, Pointer };

// The kind each conversion must be given under FormatTakesArguments; "c" and "C" count as
// integers, "%p" needs a pointer.
ArgumentKind KindReadBy(char conversion) {
    if (conversion == 'p') {
        return ArgumentKind::Pointer;
    }
    if (conversion == 's' || conversion == 'S') {
        return ArgumentKind::Text;
    }
    if (std::strchr("fFeEgGaA", conversion) != nullptr) {
        return ArgumentKind::Floating;
    }
    return std::strchr("diouxXcC", conversion) != nullptr ? ArgumentKind::Integer : ArgumentKind::None;
}

bool IsOfKind(const FormatArg& arg, ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::Integer:
            return arg.GetKind() == FormatArg::Kind::Signed || arg.GetKind() == FormatArg::Kind::Unsigned;
        case ArgumentKind::Floating:
            return arg.GetKind() == FormatArg::Kind::Floating;
        case ArgumentKind::Text:
            return arg.IsText();
        case ArgumentKind::Pointer:
            return arg.GetKind() == FormatArg::Kind::Pointer;
        default:
            return true;
    }
}

// Walks format as Format does, taking arguments in the same order.
template <class C>
bool TakesArguments(const C* format, FormatArgList args) {
    // A null format formats to nothing and so fits only an empty list.
    if (!format) {
        return args.empty();
    }
    const FormatArg missing;
    size_t next = 0;
    bool fits = true;
    // A missing argument or one of the wrong kind clears fits, which stops the walk; an argument
    // is still returned so parsing can finish the directive.
    auto take = [&](ArgumentKind kind) -> const FormatArg& {
        if (next >= args.size()) {
            fits = false;
            return missing;
        }
        fits = fits && IsOfKind(args[next], kind);
        return args[next++];
    };
    auto takeCount = [&]() -> const FormatArg& { return take(ArgumentKind::Integer); };
    for (const C* p = format; *p != 0 && fits;) {
        if (*p++ != C('%')) {
            continue;
        }
        Directive directive;
        // "*" widths and precisions are checked as integers through takeCount, in the order Format
        // takes them; "%%" and unknown conversions take nothing.
        if (ReadDirective(p, directive, takeCount) && KindReadBy(directive.conversion) != ArgumentKind::None) {
            take(KindReadBy(directive.conversion));
        }
    }
    // Arguments that no conversion reads also make the format not fit.
    return fits && next == args.size();
}

}  // namespace

bool FormatTakesArguments(const char16_t* format, FormatArgList args) { return TakesArguments(format, args); }

bool FormatTakesArguments(const char* format, FormatArgList args) { return TakesArguments(format, args); }

WString FormatChecked(const WString& format, FormatArgList args) {
    // When the arguments do not fit, the format is returned unchanged, conversions and all.
    return FormatTakesArguments(format.GetString(), args) ? WString(format.GetString(), args) : format;
}

size_t FormatInto(char16_t* buffer, size_t capacity, const char16_t* format, FormatArgList args) {
    return Format(buffer, capacity, format, args);
}

size_t FormatInto(char* buffer, size_t capacity, const char* format, FormatArgList args) {
    return Format(buffer, capacity, format, args);
}

}  // namespace Orvo

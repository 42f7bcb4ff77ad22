#pragma once
// StringT, the framework's one string type: StringT<char16_t, char> holds UTF-16 code units (the wide form,
// used almost everywhere), StringT<char, char16_t> holds UTF-8 bytes (the narrow form, for text that leaves
// the program as 8-bit text). Lengths and indices count code units of the form.
//
// The characters live in a reference-counted string buffer; copies share it. A string that is written in
// place first takes a private buffer and marks it unshareable (Lock), and makes it shareable again when the
// writing is done (Unlock). A shareable buffer holds exactly the text and one zero character.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "ObjectBase/RefCountedObject.h"
#include "Utilities/Storage/FormatArg.h"
#include "Utilities/Storage/LBufferT.h"

namespace Orvo {

template <class C, class Other>
class StringArrayT;

// Encodings of the narrow constructor from a byte block.
constexpr int32_t ENCODING_HEX = 0;
constexpr int32_t ENCODING_BASE64 = 1;

namespace Detail {
// (bytes, length) after a leading literal 0 could also read as a format call: such a call is a byte block.
template <class... Args>
constexpr bool kLooksLikeByteBlock = false;
template <class Bytes, class Length>
constexpr bool kLooksLikeByteBlock<Bytes, Length> =
    std::is_convertible_v<const Bytes&, const unsigned char*> && std::is_integral_v<Length>;
}  // namespace Detail

template <class C, class Other>
class StringT {
public:
    using CharType = C;
    using OtherString = StringT<Other, C>;
    static constexpr bool kIsWide = std::is_same_v<C, char16_t>;

    // The length without limit that constructors and copies pass to Assign.
    static constexpr int32_t kNoLimit = 0x7FFFFFFE;

    // The empty string (shares the one empty buffer of the form).
    StringT();
    StringT(const StringT& other);
    // One character; the character 0 gives a new empty buffer of its own.
    explicit StringT(C c);
    // A zero-terminated text; null gives the empty string.
    StringT(const C* text);
    StringT(std::basic_string_view<C> text);
    // Narrow: adopts a byte buffer, cut at its first zero byte (the buffer is changed: hand over only a
    // buffer that is no longer used elsewhere). A locked buffer is copied instead.
    explicit StringT(const RCPtr<LIBuffer>& bytes)
        requires(!kIsWide);
    // Conversions between the forms (malformed input becomes U+FFFD).
    explicit StringT(const OtherString& other);
    // Wide: from UTF-8 text.
    explicit StringT(const char* utf8)
        requires(kIsWide);
    // printf-style formatting with the meanings of the Windows run-time (StringFormat.h), for example
    // WString(u"File %s skipped (%I32d)", path, code). At most 16383 characters; a longer text is cut.
    template <class... Args>
        requires(sizeof...(Args) > 0 && !(!kIsWide && Detail::kLooksLikeByteBlock<Args...>) &&
                 (std::is_constructible_v<FormatArg, const Args&> && ...))
    StringT(const C* format, const Args&... args) : StringT() {
        const FormatArg list[] = {FormatArg(args)...};
        AssignFormatted(format, FormatArgList(list));
    }
    // The same with a ready argument list.
    StringT(const C* format, FormatArgList args);
    // Narrow: the text of a byte block in ENCODING_HEX (two upper-case digits per byte) or ENCODING_BASE64
    // (standard alphabet, "=" padding, no line breaks); another encoding or no bytes give the empty string.
    StringT(int32_t encoding, const unsigned char* bytes, uint32_t length)
        requires(!kIsWide);
    virtual ~StringT();

    // The static empty string of the form; safe to use during static initialisation.
    static const StringT& GetEmptyString();

    // Valid while the string holds that buffer.
    const C* GetString() const { return static_cast<const C*>(m_buffer->GetData()); }
    std::basic_string_view<C> View() const { return {GetString(), GetLength()}; }
    uint32_t GetLength() const;
    bool IsEmpty() const { return GetString()[0] == 0; }
    bool IsLocked() const { return !m_buffer->IsShareable(); }

    // Takes the first at most max characters of text; null, empty or max <= 0 gives the empty string.
    // A locked string is written in place, cut to its room.
    void Assign(const C* text, int32_t max = kNoLimit);
    // Wide: takes the UTF-16 form of the first at most maxBytes bytes of utf8 (negative: all of it); a
    // character cut by the limit is dropped.
    void AssignNarrow(const char* utf8, int32_t maxBytes = -1)
        requires(kIsWide);
    StringT& operator=(const StringT& other);

    // A private, unshareable buffer of room characters (0: length + 1) holding the text cut to room - 1
    // characters; the owner may write up to room - 1 characters and a zero. Null when already locked.
    C* Lock(int32_t room = 0);
    // Ends a lock: 0 done, 1 when the string was not locked.
    int32_t Unlock();
    void Clear();
    // Replaces the character at index; throws a Runtime Error when index is not below the length.
    void SetCharAt(uint32_t index, C c);

    StringT& operator+=(const StringT& other);
    StringT& Append(const StringT& other) { return *this += other; }
    StringT operator+(const StringT& other) const;

    // Exact comparison of code units; null or empty text equals exactly the empty string.
    bool operator==(const C* text) const;
    bool operator==(const StringT& other) const;
    bool IsEqual(const StringT& other) const { return *this == other; }
    bool IsDifferent(const StringT& other) const { return !(*this == other); }
    // Ordinal order of unsigned code units.
    bool operator<(const StringT& other) const;
    // -1, 0 or 1; case-insensitively only the ASCII letters are folded.
    int32_t Compare(const StringT& other, bool caseSensitive = true) const;
    bool StartsWith(const StringT& other) const;
    bool EndsWith(const StringT& other) const;

    // Index of the first occurrence of sub at or after start, -1 when none; an empty sub is found at start.
    int32_t Find(const StringT& sub, int32_t start = 0) const;
    // Index at or after start of the first character that occurs in set, or -1.
    int32_t FindOneOf(const StringT& set, int32_t start = 0) const;
    // Substring; a negative start counts from the end.
    StringT Mid(int32_t start, uint32_t count) const;
    StringT Mid(int32_t start) const;

    // Inserts before the character at index; E_INVALIDARG past the end (nothing changes).
    ORVORESULT Insert(uint32_t index, const StringT& s);
    ORVORESULT Insert(uint32_t index, const C* text, uint32_t max);
    ORVORESULT Insert(uint32_t index, const char* utf8, uint32_t max)
        requires(kIsWide);
    // Removes count characters at index; false (nothing changes) when they are not all inside.
    bool Remove(uint32_t index, uint32_t count);
    // Removes occurrences of sub, resuming at each removal point; returns how many.
    int32_t RemoveAll(const StringT& sub);
    // Wide: replaces occurrences of find, left to right, at most maxCount of them (negative: all); the
    // search resumes behind each inserted text, so it is never searched again. Returns how many. An
    // empty find or replacement, or a maxCount of 0, replaces nothing (RemoveAll removes text).
    int32_t Replace(const StringT& find, const StringT& replacement, int32_t maxCount = -1)
        requires(kIsWide);
    // Every character that occurs in set becomes replacement (0: nothing changes).
    StringT& ReplaceChars(const C* set, C replacement);
    // This without the trailing characters that occur in set.
    StringT TrimRight(StringT set) const;
    // ASCII letters only.
    StringT ToUpper() const;
    StringT ToLower() const;

    // Wide: the UTF-8 form.
    OtherString ToUTF8() const
        requires(kIsWide);

    // Exact conversions that report failure (the constructors replace malformed input instead). length
    // counts source units; negative: up to and including the terminator. target receives a new buffer
    // holding the text converted before the first unconvertible sequence, which gives E_FAIL; a null or
    // empty text gives the shared empty buffer and S_OK. UTF-16 to UTF-8 is lenient: a lone surrogate is
    // written as the 3-byte form of its value, so every UTF-16 text (a file name) crosses whole.
    static ORVORESULT SetFromWide(RCPtr<LIBuffer>& target, const char16_t* text, int32_t length)
        requires(!kIsWide);
    static ORVORESULT SetFromNarrow(RCPtr<LIBuffer>& target, const char* utf8, int32_t length)
        requires(kIsWide);
    // The same into this string.
    ORVORESULT SetFromWide(const char16_t* text, int32_t length)
        requires(!kIsWide);
    ORVORESULT SetFromNarrow(const char* utf8, int32_t length)
        requires(kIsWide);

    // Wide: decimal text of value, padded with leading zeros to at least width characters (a minus sign
    // counts; width < 0 or 0 pads nothing).
    static StringT FromInt64(int64_t value, int32_t width)
        requires(kIsWide);
    static StringT FromUInt64(uint64_t value, int32_t width)
        requires(kIsWide);
    // Wide: fixed-point text with precision digits after the point (precision < 0: six).
    static StringT FromDouble(double value, int32_t precision)
        requires(kIsWide);
    // Wide: the longest numeric prefix after leading white space ("C" locale), 0.0 when there is none.
    double ToDouble() const
        requires(kIsWide);

    // Wide: this string becomes its first token (delimiters before it skipped); returns the rest of the text
    // after the one delimiter that ended the token (further delimiters stay at its start), or empty.
    StringT Tokenize(const StringT& delimiters)
        requires(kIsWide);
    // Wide: out receives the pieces between delimiters (include "Utilities/Storage/StringArrayT.h"). Each
    // delimiter separates two pieces, so delimiters in a row or at the start give empty pieces; a delimiter
    // at the end gives an empty last piece only with keepTrailingEmpty. A text without delimiters (the empty
    // text too) gives one piece. Returns the number of pieces.
    int32_t SplitInto(StringArrayT<C, Other>& out, const StringT& delimiters, bool keepTrailingEmpty) const
        requires(kIsWide);
    StringArrayT<C, Other> Split(const StringT& delimiters, bool keepTrailingEmpty) const
        requires(kIsWide);

    // Wide: every character from space to tilde that may appear in a file name (86 characters).
    static StringT GetValidFileNameCharacters()
        requires(kIsWide);
    // Wide: the object's ToString, or the empty string for a null reference.
    template <class T, class P>
    static StringT ToStringOrEmpty(const ConstRCPtr<T, P>& reference)
        requires(kIsWide)
    {
        return reference ? StringT(reference->ToString()) : GetEmptyString();
    }
    // Narrow: text with every "." and "-" made "_", upper-cased: the constant names of generated headers.
    static StringT MakeConstantName(const StringT& text)
        requires(!kIsWide);

    // The buffer, for code that hands it on (file writing, conversions).
    const RCPtr<LIBuffer>& GetBuffer() const { return m_buffer; }

private:
    C* Data() const { return static_cast<C*>(m_buffer->GetData()); }
    // Characters the locked buffer holds, terminator included.
    uint32_t Room() const { return m_buffer->GetSize() / sizeof(C); }
    void ShareEmpty();
    void SetFromOther(const Other* text, size_t length);
    void AssignFormatted(const C* format, FormatArgList args);
    void AdoptConverted(const RCPtr<LIBuffer>& converted);

    RCPtr<LIBuffer> m_buffer;
};

template <class C, class Other>
FormatArg::FormatArg(const StringT<C, Other>& text)
    : FormatArg(StringT<C, Other>::kIsWide ? Kind::WideText : Kind::NarrowText, text.GetString(), text.GetLength()) {}

using WString = StringT<char16_t, char>;
using NString = StringT<char, char16_t>;

// The text form of a string as a reference-counted value: a copy.
inline WString StringToString(const WString& s) { return s; }

extern template class StringT<char16_t, char>;
extern template class StringT<char, char16_t>;

// Copies of GetEmptyString() made at start-up. In static initialisers use GetEmptyString() instead.
extern const WString EmptyString;
extern const NString EmptyNarrowString;

}  // namespace Orvo

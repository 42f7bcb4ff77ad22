/*
 * Implements reference-counted strings in a wide (UTF-16) and a narrow (UTF-8) form, each built
 * from the other by conversion. An unlocked string's buffer holds exactly its text plus one
 * terminating unit and may be shared by any number of copies; every empty string shares the buffer
 * of GetEmptyString. Lock gives the owner an unshareable buffer with a chosen room to write into;
 * while locked, the length is found by scanning and assignments copy into the room. Unlock trims
 * the buffer back to the text and makes it shareable again. Changes that would touch a shared
 * buffer go through Lock, which copies it first, or build new strings with Mid and + and assign
 * them.
 */
#include "Utilities/Storage/StringT.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Platform/Kernel/Utf.h"
#include "Utilities/Storage/UtfConversion.h"

namespace Orvo {

namespace {

template <class C>
size_t LengthUpTo(const C* text, size_t max) {
    size_t length = 0;
    while (length < max && text[length] != 0) {
        ++length;
    }
    return length;
}

// Only ASCII letters change case; every other unit, non-ASCII letters included, passes unchanged.
template <class C>
C AsciiUpper(C c) {
    return (c >= C('a') && c <= C('z')) ? C(c - C('a') + C('A')) : c;
}

template <class C>
C AsciiLower(C c) {
    return (c >= C('A') && c <= C('Z')) ? C(c - C('A') + C('a')) : c;
}

template <class C>
auto Unit(C c) {
    return static_cast<std::make_unsigned_t<C>>(c);
}

}  // namespace

template <class C, class Other>
const StringT<C, Other>& StringT<C, Other>::GetEmptyString() {
    // A function-local static, so it exists on first use, even from static initialisers such as
    // EmptyString below; it holds one zero unit.
    static const StringT empty{C(0)};
    return empty;
}

template <class C, class Other>
StringT<C, Other>::StringT() : m_buffer(GetEmptyString().m_buffer) {}

template <class C, class Other>
StringT<C, Other>::StringT(const StringT& other) {
    // A locked source's buffer is unshareable and may still be written by its owner, so its
    // current text is copied instead of shared.
    if (!other.IsLocked()) {
        m_buffer = other.m_buffer;
    } else {
        ShareEmpty();
        Assign(other.GetString(), kNoLimit);
    }
}

template <class C, class Other>
StringT<C, Other>::StringT(C c) : m_buffer(CreateBuffer(c == 0 ? sizeof(C) : 2 * sizeof(C), 0, true)) {
    Data()[0] = c;
}

template <class C, class Other>
StringT<C, Other>::StringT(const C* text) : StringT() {
    Assign(text, kNoLimit);
}

template <class C, class Other>
StringT<C, Other>::StringT(std::basic_string_view<C> text) : StringT() {
    // The text ends at the view's end or at its first zero unit, whichever comes first; an empty
    // result keeps the shared empty buffer.
    const size_t length = LengthUpTo(text.data(), text.size());
    if (length != 0) {
        m_buffer = CreateBuffer(static_cast<uint32_t>((length + 1) * sizeof(C)), 0, false);
        std::memcpy(Data(), text.data(), length * sizeof(C));
        Data()[length] = 0;
    }
}

template <class C, class Other>
StringT<C, Other>::StringT(const RCPtr<LIBuffer>& bytes)
    requires(!kIsWide)
{
    if (!bytes) {
        ShareEmpty();
        return;
    }
    // A shareable buffer is taken over as it stands, an unshareable one copied. The text then ends
    // at the first zero byte and the buffer is resized to it plus a terminator: 5 bytes "ab\0cd"
    // leave "ab" in 3 bytes.
    if (bytes->IsShareable()) {
        m_buffer = bytes;
    } else {
        m_buffer = RCPtr<LIBuffer>(bytes->CreateCopy());
    }
    const uint32_t size = m_buffer->GetSize();
    const uint32_t length = size == 0 ? 0 : static_cast<uint32_t>(LengthUpTo(Data(), size));
    m_buffer->Resize(length + 1);
    Data()[length] = 0;
}

template <class C, class Other>
StringT<C, Other>::StringT(const OtherString& other) : StringT() {
    SetFromOther(other.GetString(), other.GetLength());
}

template <class C, class Other>
StringT<C, Other>::StringT(const char* utf8)
    requires(kIsWide)
    : StringT() {
    AssignNarrow(utf8, -1);
}

template <class C, class Other>
StringT<C, Other>::~StringT() = default;

template <class C, class Other>
void StringT<C, Other>::ShareEmpty() {
    m_buffer = GetEmptyString().m_buffer;
}

template <class C, class Other>
void StringT<C, Other>::SetFromOther(const Other* text, size_t length) {
    // The whole given length is converted at once, then assigned with its length capped at
    // kNoLimit; assignment also stops at a zero unit inside.
    if constexpr (kIsWide) {
        const std::u16string converted = Platform::Utf8ToUtf16(std::string_view(text, length));
        Assign(converted.c_str(), static_cast<int32_t>(std::min<size_t>(converted.size(), kNoLimit)));
    } else {
        const std::string converted = Platform::Utf16ToUtf8(std::u16string_view(text, length));
        Assign(converted.c_str(), static_cast<int32_t>(std::min<size_t>(converted.size(), kNoLimit)));
    }
}

template <class C, class Other>
uint32_t StringT<C, Other>::GetLength() const {
    // An unlocked buffer holds exactly the text and one terminator, so the length follows from its
    // size: 8 bytes of char16_t give 3. A locked room may hold less text and is scanned.
    if (!IsLocked()) {
        return m_buffer->GetSize() / sizeof(C) - 1;
    }
    return static_cast<uint32_t>(LengthUpTo(GetString(), Room()));
}

template <class C, class Other>
void StringT<C, Other>::Assign(const C* text, int32_t max) {
    // A null or empty text or a non-positive max empties the string: a locked one keeps its room
    // with a zero at the start, an unlocked one returns to the shared empty buffer.
    if (!text || text[0] == 0 || max <= 0) {
        if (IsLocked()) {
            Data()[0] = 0;
        } else {
            ShareEmpty();
        }
        return;
    }
    size_t length = LengthUpTo(text, static_cast<size_t>(max));
    if (IsLocked()) {
        // Never past the room: the text is cut to room - 1 characters.
        length = std::min<size_t>(length, Room() - 1);
        // memmove, as text may point into this string's own locked buffer.
        std::memmove(Data(), text, length * sizeof(C));
        Data()[length] = 0;
        return;
    }
    // An unlocked string always gets a fresh buffer of exactly length + 1 units, so strings that
    // shared the old one keep their text and GetLength's size rule holds.
    RCPtr<LIBuffer> buffer = CreateBuffer(static_cast<uint32_t>((length + 1) * sizeof(C)), 0, false);
    C* out = static_cast<C*>(buffer->GetData());
    std::memcpy(out, text, length * sizeof(C));
    out[length] = 0;
    m_buffer = std::move(buffer);
}

template <class C, class Other>
void StringT<C, Other>::AssignNarrow(const char* utf8, int32_t maxBytes)
    requires(kIsWide)
{
    if (!utf8 || utf8[0] == 0 || maxBytes == 0) {
        Assign(nullptr, 0);
        return;
    }
    // A negative maxBytes means no limit.
    const size_t limit = maxBytes < 0 ? SIZE_MAX : static_cast<size_t>(maxBytes);
    size_t length = LengthUpTo(utf8, limit);
    if (length == limit) {
        // The byte limit may have cut a character: it is dropped, not turned into a replacement. (The byte
        // after the limit is never read: callers hand over blocks of exactly maxBytes.)
        length = Utf8LengthOfWholeCharacters(utf8, length);
    }
    SetFromOther(utf8, length);
}

template <class C, class Other>
StringT<C, Other>& StringT<C, Other>::operator=(const StringT& other) {
    if (this == &other) {
        return *this;
    }
    // Only two unlocked strings share. A locked target copies the text into its room, cut to fit;
    // a locked source is copied because its buffer may still change.
    if (!IsLocked() && !other.IsLocked()) {
        m_buffer = other.m_buffer;
    } else {
        Assign(other.GetString(), kNoLimit);
    }
    return *this;
}

template <class C, class Other>
C* StringT<C, Other>::Lock(int32_t room) {
    // A second Lock before Unlock returns null.
    if (IsLocked()) {
        return nullptr;
    }
    // The room counts units including the terminator; 0 or less makes it the current text plus
    // one, so "abc" gets 4.
    if (room <= 0) {
        room = static_cast<int32_t>(GetLength()) + 1;
    }
    const uint32_t bytes = static_cast<uint32_t>(room) * sizeof(C);
    // A buffer shared with other strings is first copied at the new size, so writes through the
    // returned pointer reach only this string; a failed copy throws.
    if (m_buffer->GetReferenceCount() > 1) {
        RCPtr<LIBuffer> copy = m_buffer->CreateResizedCopy(bytes, 0);
        if (!copy) {
            ORVO_THROW_RUNTIME_ERROR("");
        }
        m_buffer = std::move(copy);
    }
    m_buffer->SetUnshareable(true);
    m_buffer->Resize(bytes);
    // Zeroing the room's last unit makes every scan of the locked text end within the room.
    Data()[room - 1] = 0;
    return Data();
}

template <class C, class Other>
int32_t StringT<C, Other>::Unlock() {
    // Returns 1 when the string was not locked, otherwise 0.
    if (!IsLocked()) {
        return 1;
    }
    // The text is what the owner left before its first zero, which may be shorter than the room.
    const uint32_t length = GetLength();
    if (length == 0) {
        ShareEmpty();
        return 0;
    }
    m_buffer->SetUnshareable(false);
    m_buffer->Resize((length + 1) * sizeof(C));
    Data()[length] = 0;  // the owner may have written over the last zero of the room
    return 0;
}

template <class C, class Other>
void StringT<C, Other>::Clear() {
    Assign(nullptr, 0);
}

template <class C, class Other>
void StringT<C, Other>::SetCharAt(uint32_t index, C c) {
    if (index >= GetLength()) {
        ORVO_THROW_RUNTIME_ERROR("");
    }
    // Writing the same character is skipped, so a shared buffer is not copied for nothing.
    if (GetString()[index] == c) {
        return;
    }
    if (IsLocked()) {
        Data()[index] = c;
        return;
    }
    // Lock copies a shared buffer first, so other strings sharing it keep their text; Unlock
    // restores the exact size.
    Lock(0)[index] = c;
    Unlock();
}

template <class C, class Other>
StringT<C, Other>& StringT<C, Other>::operator+=(const StringT& other) {
    if (other.IsEmpty()) {
        return *this;
    }
    const uint32_t length = GetLength();
    const uint32_t otherLength = other.GetLength();
    const uint32_t total = length + otherLength;
    const bool wasShareable = !IsLocked();
    // Keeps the other text alive and readable when it is this string's own buffer.
    const RCPtr<LIBuffer> source = other.m_buffer;
    // An unlocked string locks with room for both texts and unlocks afterwards: "ab" += "cd" locks
    // a room of 5, copies "cd" at index 2 and ends with 5 units. A string already locked grows in
    // place and stays locked.
    if (wasShareable) {
        Lock(static_cast<int32_t>(total + 1));
    } else {
        m_buffer->Resize((total + 1) * sizeof(C));
        Data()[total] = 0;
    }
    // Read the other text only now: growing a locked buffer may have moved it.
    std::memmove(Data() + length, source->GetData(), otherLength * sizeof(C));
    Data()[total] = 0;
    if (wasShareable) {
        Unlock();
    }
    return *this;
}

template <class C, class Other>
StringT<C, Other> StringT<C, Other>::operator+(const StringT& other) const {
    StringT result(*this);
    result += other;
    return result;
}

template <class C, class Other>
bool StringT<C, Other>::operator==(const C* text) const {
    // A null or empty text equals only an empty string.
    if (!text || text[0] == 0) {
        return IsEmpty();
    }
    if (IsEmpty()) {
        return false;
    }
    const C* mine = GetString();
    // Units are compared up to and including the terminator, so a text that is a prefix of the
    // other differs at its zero.
    for (size_t i = 0;; ++i) {
        if (mine[i] != text[i]) {
            return false;
        }
        if (mine[i] == 0) {
            return true;
        }
    }
}

template <class C, class Other>
bool StringT<C, Other>::operator==(const StringT& other) const {
    // Strings sharing a buffer are equal without a scan.
    return m_buffer == other.m_buffer || *this == other.GetString();
}

template <class C, class Other>
bool StringT<C, Other>::operator<(const StringT& other) const {
    return Compare(other, true) < 0;
}

template <class C, class Other>
int32_t StringT<C, Other>::Compare(const StringT& other, bool caseSensitive) const {
    const C* a = GetString();
    const C* b = other.GetString();
    // The same pointer, as with shared buffers or two empty strings, is equal at once.
    if (a == b) {
        return 0;
    }
    for (size_t i = 0;; ++i) {
        auto x = Unit(a[i]);
        auto y = Unit(b[i]);
        // Folding touches only ASCII letters, so "Ä" and "ä" stay different.
        if (!caseSensitive) {
            x = Unit(AsciiLower(a[i]));
            y = Unit(AsciiLower(b[i]));
        }
        if (x != y) {
            return x < y ? -1 : 1;
        }
        if (x == 0) {
            return 0;
        }
    }
}

template <class C, class Other>
bool StringT<C, Other>::StartsWith(const StringT& other) const {
    // Mid stops at this string's end, so a longer other gets a shorter piece and differs; an empty
    // other gets an empty piece and matches.
    return Mid(0, other.GetLength()) == other;
}

template <class C, class Other>
bool StringT<C, Other>::EndsWith(const StringT& other) const {
    const uint32_t otherLength = other.GetLength();
    if (otherLength == 0) {
        return true;
    }
    if (otherLength > GetLength()) {
        return false;
    }
    // A negative start counts from the end, taking the last otherLength units.
    return Mid(-static_cast<int32_t>(otherLength), otherLength) == other;
}

template <class C, class Other>
int32_t StringT<C, Other>::Find(const StringT& sub, int32_t start) const {
    const auto text = View();
    // A negative start searches from 0. A start past the end finds nothing, except an empty sub,
    // which is reported at start itself: Find("", 9) on "abc" gives 9.
    const size_t from = start < 0 ? 0 : static_cast<size_t>(start);
    if (from > text.size()) {
        return sub.IsEmpty() ? start : -1;
    }
    const size_t found = text.find(sub.View(), from);
    return found == std::basic_string_view<C>::npos ? -1 : static_cast<int32_t>(found);
}

template <class C, class Other>
int32_t StringT<C, Other>::FindOneOf(const StringT& set, int32_t start) const {
    const size_t from = start < 0 ? 0 : static_cast<size_t>(start);
    // The first position holding any unit of set; an empty set or a start past the end gives -1.
    const size_t found = View().find_first_of(set.View(), from);
    return found == std::basic_string_view<C>::npos ? -1 : static_cast<int32_t>(found);
}

template <class C, class Other>
StringT<C, Other> StringT<C, Other>::Mid(int32_t start, uint32_t count) const {
    StringT result;
    const int64_t length = GetLength();
    int64_t first = start;
    int64_t wanted = count;
    // A negative start counts from the end; a start still before the text shortens count by the
    // overhang, so on a 5-unit text Mid(-7, 3) gives the first unit and Mid(-7, 2) nothing.
    if (first < 0) {
        first += length;
        if (first < 0) {
            if (wanted <= -first) {
                return result;
            }
            wanted += first;
            first = 0;
        }
    }
    if (first >= length || wanted == 0) {
        return result;
    }
    wanted = std::min(wanted, length - first);
    result.Assign(GetString() + first, static_cast<int32_t>(wanted));
    return result;
}

template <class C, class Other>
StringT<C, Other> StringT<C, Other>::Mid(int32_t start) const {
    // The count runs to the end; with a negative start it is larger than needed and clamped, so
    // Mid(-2) on a 5-unit text gives the last two units.
    return Mid(start, static_cast<uint32_t>(static_cast<int64_t>(GetLength()) - start));
}

template <class C, class Other>
ORVORESULT StringT<C, Other>::Insert(uint32_t index, const StringT& s) {
    const uint32_t length = GetLength();
    // An index past the end fails and changes nothing; an index equal to the length appends.
    if (index > length) {
        return E_INVALIDARG;
    }
    if (index == length) {
        const StringT copy(s.GetString());
        *this += copy;
    } else if (index == 0) {
        *this = s + *this;
    } else {
        *this = Mid(0, index) + s + Mid(static_cast<int32_t>(index));
    }
    return S_OK;
}

template <class C, class Other>
ORVORESULT StringT<C, Other>::Insert(uint32_t index, const C* text, uint32_t max) {
    // The index is checked before text is read.
    if (index > GetLength()) {
        return E_INVALIDARG;
    }
    StringT piece;
    piece.Assign(text, static_cast<int32_t>(std::min<uint32_t>(max, kNoLimit)));
    return Insert(index, piece);
}

template <class C, class Other>
ORVORESULT StringT<C, Other>::Insert(uint32_t index, const char* utf8, uint32_t max)
    requires(kIsWide)
{
    if (index > GetLength()) {
        return E_INVALIDARG;
    }
    StringT piece;
    piece.AssignNarrow(utf8, static_cast<int32_t>(std::min<uint32_t>(max, kNoLimit)));
    return Insert(index, piece);
}

template <class C, class Other>
bool StringT<C, Other>::Remove(uint32_t index, uint32_t count) {
    const uint32_t length = GetLength();
    // Fails when index is at or past the end or the range runs beyond it; a count of 0 at a valid
    // index succeeds and changes nothing.
    if (index >= length || count > length - index) {
        return false;
    }
    *this = Mid(0, index) + Mid(static_cast<int32_t>(index + count));
    return true;
}

template <class C, class Other>
int32_t StringT<C, Other>::RemoveAll(const StringT& sub) {
    if (sub.IsEmpty()) {
        return 0;
    }
    StringT copy(*this);
    const uint32_t subLength = sub.GetLength();
    // Works on a copy and assigns once at the end. Each search resumes at the last removal point
    // in the shortened text, so "abab" with "ab" removes twice and leaves "". An occurrence formed
    // by a removal but starting before that point stays: "aabb" gives "ab" and returns 1.
    int32_t position = copy.Find(sub);
    int32_t removed = 0;
    while (position >= 0) {
        copy.Remove(static_cast<uint32_t>(position), subLength);
        ++removed;
        const int32_t offset = copy.Mid(position).Find(sub);
        if (offset < 0) {
            break;
        }
        position += offset;
    }
    *this = copy;
    return removed;
}

template <class C, class Other>
StringT<C, Other>& StringT<C, Other>::ReplaceChars(const C* set, C replacement) {
    // A zero replacement or a null or empty set leaves the string unchanged.
    if (replacement == 0 || !set || set[0] == 0) {
        return *this;
    }
    const std::basic_string_view<C> characters(set);
    std::basic_string<C> text(View());
    bool changed = false;
    for (C& c : text) {
        if (characters.find(c) != std::basic_string_view<C>::npos) {
            c = replacement;
            changed = true;
        }
    }
    // Only a changed text is assigned, so an unchanged string keeps its shared buffer.
    if (changed) {
        Assign(text.c_str(), static_cast<int32_t>(text.size()));
    }
    return *this;
}

template <class C, class Other>
StringT<C, Other> StringT<C, Other>::TrimRight(StringT set) const {
    const auto characters = set.View();
    const auto text = View();
    size_t end = text.size();
    // Units are dropped from the end while they appear in set; an empty set drops nothing.
    while (end > 0 && characters.find(text[end - 1]) != std::basic_string_view<C>::npos) {
        --end;
    }
    StringT result;
    result.Assign(text.data(), static_cast<int32_t>(end));
    return result;
}

template <class C, class Other>
StringT<C, Other> StringT<C, Other>::ToUpper() const {
    // Only ASCII letters change; the result is built through the view constructor.
    std::basic_string<C> text(View());
    for (C& c : text) {
        c = AsciiUpper(c);
    }
    return StringT(std::basic_string_view<C>(text));
}

template <class C, class Other>
StringT<C, Other> StringT<C, Other>::ToLower() const {
    std::basic_string<C> text(View());
    for (C& c : text) {
        c = AsciiLower(c);
    }
    return StringT(std::basic_string_view<C>(text));
}

template <class C, class Other>
typename StringT<C, Other>::OtherString StringT<C, Other>::ToUTF8() const
    requires(kIsWide)
{
    return OtherString(*this);
}

// The wide form pairs with UTF-8 as its other form, the narrow form with UTF-16.
template class StringT<char16_t, char>;
template class StringT<char, char16_t>;

// Copies of each form's empty string that share its buffer.
const WString EmptyString(WString::GetEmptyString());
const NString EmptyNarrowString(NString::GetEmptyString());

}  // namespace Orvo

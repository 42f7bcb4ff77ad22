/*
 * Implements the debug channel's stream buffers. basic_debugbuf fills a fixed array of
 * kPieceLength characters through the put area and, on sync, on a full buffer or on destruction,
 * hands the pending text to DebugConsole::WriteDebugText, converting UTF-16 to UTF-8 on the way.
 * On a sync a trailing high surrogate is held back, so a pair is never split across two pieces.
 * ConsoleWideBuffer keeps no put area: each write is converted and passed straight to
 * Platform::OutputDebugText, and a lone high surrogate is carried into the next write.
 */
#include "Application/DebugConsoleStreams.h"

#include <algorithm>
#include <type_traits>

#include "Application/DebugConsole.h"
#include "Platform/Kernel/DebugOutput.h"
#include "Platform/Kernel/Utf.h"

namespace Orvo {
namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

}  // namespace

// Example: "ab" followed by a high surrogate gives 2; empty text gives 0.
size_t CompleteUtf16Length(std::u16string_view text) {
    return !text.empty() && IsHighSurrogate(text.back()) ? text.size() - 1 : text.size();
}

template <class Ch>
basic_debugbuf<Ch>::basic_debugbuf(DebugConsole& console) : m_console(console) {
    // The put area is exactly the array, so a single character written when pptr reaches the end
    // goes to overflow.
    this->setp(m_pending, m_pending + kPieceLength);
}

template <class Ch>
basic_debugbuf<Ch>::~basic_debugbuf() {
    HandOnPending(true);
}

template <class Ch>
std::streamsize basic_debugbuf<Ch>::xsputn(const Ch* text, std::streamsize count) {
    std::streamsize written = 0;
    while (written < count) {
        // A full buffer is flushed first; when sync keeps a high surrogate, one unit stays pending
        // and the next piece holds at most 1022 new units.
        if (GetPendingCount() > kPieceLength - 1) {
            sync();
        }
        // Example: 1500 characters into an empty buffer copy 1023, flush on the next turn, then
        // copy 477 that wait for a later flush.
        const std::streamsize piece = std::min(count - written, kPieceLength - GetPendingCount());
        traits_type::copy(this->pptr(), text + written, static_cast<size_t>(piece));
        this->pbump(static_cast<int>(piece));
        written += piece;
    }
    // Text is never refused: the whole count is reported written, even though part of it may still
    // be pending.
    return count;
}

template <class Ch>
typename basic_debugbuf<Ch>::int_type basic_debugbuf<Ch>::overflow(int_type ch) {
    if (traits_type::eq_int_type(ch, traits_type::eof())) {
        // A flush request without a character: not_eof reports success.
        return traits_type::not_eof(ch);
    }
    const Ch character = traits_type::to_char_type(ch);
    xsputn(&character, 1);
    return ch;
}

template <class Ch>
int basic_debugbuf<Ch>::sync() {
    HandOnPending(false);
    return 0;
}

template <class Ch>
void basic_debugbuf<Ch>::HandOnPending(bool wholeText) {
    const std::basic_string_view<Ch> pending(this->pbase(), static_cast<size_t>(GetPendingCount()));
    if (pending.empty()) {
        return;
    }
    size_t handedOn = pending.size();
    if constexpr (std::is_same_v<Ch, char>) {
        m_console.WriteDebugText(pending);
    } else {
        // A pair split between two pieces would reach the other end as two replacement characters: the
        // first half waits for the next piece.
        if (!wholeText) {
            // Only a sync keeps the half; the destructor passes wholeText, so a lone half still
            // goes out, converted on its own.
            handedOn = CompleteUtf16Length(pending);
        }
        if (handedOn > 0) {
            m_console.WriteDebugText(Platform::Utf16ToUtf8(pending.substr(0, handedOn)));
        }
    }
    const size_t kept = pending.size() - handedOn;
    // The kept half moves to the front, and the put area restarts with it already counted as
    // pending.
    traits_type::move(m_pending, m_pending + handedOn, kept);
    this->setp(m_pending, m_pending + kPieceLength);
    this->pbump(static_cast<int>(kept));
}

template class basic_debugbuf<char>;
template class basic_debugbuf<char16_t>;

ConsoleWideBuffer::~ConsoleWideBuffer() {
    if (m_highSurrogate != 0) {
        // A half whose second never came is written alone at destruction rather than lost.
        Platform::OutputDebugText(Platform::Utf16ToUtf8(std::u16string_view(&m_highSurrogate, 1)));
    }
}

std::streamsize ConsoleWideBuffer::xsputn(const char16_t* text, std::streamsize count) {
    std::u16string units;
    // One extra unit for a half carried over from the last write.
    units.reserve(static_cast<size_t>(count) + 1);
    if (m_highSurrogate != 0) {
        units.push_back(m_highSurrogate);
        m_highSurrogate = 0;
    }
    units.append(text, static_cast<size_t>(count));
    const size_t complete = CompleteUtf16Length(units);
    // A new trailing half is kept for the next write instead of being converted alone.
    if (complete < units.size()) {
        m_highSurrogate = units.back();
        units.pop_back();
    }
    if (!units.empty()) {
        Platform::OutputDebugText(Platform::Utf16ToUtf8(units));
    }
    // The whole count is reported written, including a half that is only held.
    return count;
}

ConsoleWideBuffer::int_type ConsoleWideBuffer::overflow(int_type ch) {
    if (traits_type::eq_int_type(ch, traits_type::eof())) {
        return traits_type::not_eof(ch);
    }
    const char16_t unit = traits_type::to_char_type(ch);
    xsputn(&unit, 1);
    return ch;
}

}  // namespace Orvo

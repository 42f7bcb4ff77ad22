#pragma once
// The streams of the debug channel. A basic_debugbuf holds at most 1023 characters of pending text and
// hands it to the channel (DebugConsole) whenever it is flushed or full, so that every piece that leaves
// the process (a line on the debugger's output, a UDP datagram) holds at most 1023 characters. The wide
// form holds UTF-16 and hands its text on as UTF-8.
//
// The wide streams write only text: there is no locale for char16_t, so write line ends as u"\n" and flush
// the stream rather than use std::endl, and do not format numbers into them.
#include <memory>
#include <ostream>
#include <streambuf>
#include <string_view>

namespace Orvo {

class DebugConsole;

template <class Ch>
class basic_debugbuf : public std::basic_streambuf<Ch> {
public:
    using traits_type = typename std::basic_streambuf<Ch>::traits_type;
    using int_type = typename traits_type::int_type;

    // The most characters (of Ch) that one flush hands on.
    static constexpr std::streamsize kPieceLength = 1023;

    explicit basic_debugbuf(DebugConsole& console);
    // Hands on what is still pending.
    ~basic_debugbuf() override;
    basic_debugbuf(const basic_debugbuf&) = delete;
    basic_debugbuf& operator=(const basic_debugbuf&) = delete;

    // The characters written and not handed on yet.
    std::streamsize GetPendingCount() const { return this->pptr() - this->pbase(); }

protected:
    // Writes in pieces, flushing whenever 1023 characters are pending; returns count.
    std::streamsize xsputn(const Ch* text, std::streamsize count) override;
    // A single character when the buffer is full: flush first.
    int_type overflow(int_type ch) override;
    // Hands the pending text on and empties the buffer; 0.
    int sync() override;

private:
    // wholeText: hand on everything, also a first half of a UTF-16 pair that still waits for its second.
    void HandOnPending(bool wholeText);

    DebugConsole& m_console;
    Ch m_pending[kPieceLength];
};

namespace Detail {
// Makes a stream's buffer before the stream itself (base-from-member), so that the stream can be given it.
template <class Buffer>
struct OwnedStreamBuffer {
    explicit OwnedStreamBuffer(std::unique_ptr<Buffer> buffer) : ownedBuffer(std::move(buffer)) {}
    std::unique_ptr<Buffer> ownedBuffer;
};
}  // namespace Detail

// An output stream over a basic_debugbuf of its own; deleting the buffer hands on what is pending.
template <class Ch>
class basic_dostream : private Detail::OwnedStreamBuffer<basic_debugbuf<Ch>>, public std::basic_ostream<Ch> {
public:
    explicit basic_dostream(DebugConsole& console)
        : Detail::OwnedStreamBuffer<basic_debugbuf<Ch>>(std::make_unique<basic_debugbuf<Ch>>(console)),
          std::basic_ostream<Ch>(this->ownedBuffer.get()) {}

    basic_debugbuf<Ch>& GetDebugBuffer() { return *this->ownedBuffer; }
};

// Wide text straight to the console (the process's standard error) as UTF-8, unbuffered: the wide
// counterpart of std::cerr once the console is open.
class ConsoleWideBuffer : public std::basic_streambuf<char16_t> {
public:
    ~ConsoleWideBuffer() override;

protected:
    std::streamsize xsputn(const char16_t* text, std::streamsize count) override;
    int_type overflow(int_type ch) override;

private:
    // The first half of a UTF-16 pair whose second half has not been written yet; 0 when none.
    char16_t m_highSurrogate = 0;
};

class ConsoleWideStream : private Detail::OwnedStreamBuffer<ConsoleWideBuffer>,
                          public std::basic_ostream<char16_t> {
public:
    ConsoleWideStream()
        : Detail::OwnedStreamBuffer<ConsoleWideBuffer>(std::make_unique<ConsoleWideBuffer>()),
          std::basic_ostream<char16_t>(this->ownedBuffer.get()) {}
};

// The length of text without a last unit that is the first half of a UTF-16 pair.
size_t CompleteUtf16Length(std::u16string_view text);

extern template class basic_debugbuf<char>;
extern template class basic_debugbuf<char16_t>;

}  // namespace Orvo

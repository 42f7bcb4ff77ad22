#pragma once
// One argument of the framework's printf-style formatting (StringFormat.h). The arguments are captured with
// their types, so a 64-bit value, a pointer or a handle never shifts the arguments after it whatever the
// format says; the conversion then reads the value at the size its length modifier names, as the Windows
// run-time would.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Orvo {

template <class C, class Other>
class StringT;

class FormatArg {
public:
    enum class Kind : uint8_t { Signed, Unsigned, Floating, Pointer, WideText, NarrowText };
    static constexpr size_t kZeroTerminated = static_cast<size_t>(-1);

    // A missing argument: reads as 0, or as a null text.
    FormatArg() : m_kind(Kind::Pointer) { m_value.pointer = nullptr; }

    template <class T>
        requires(std::is_integral_v<T> && std::is_signed_v<T>)
    FormatArg(T value) : m_kind(Kind::Signed) {
        m_value.signedValue = value;
    }
    template <class T>
        requires(std::is_integral_v<T> && !std::is_signed_v<T>)
    FormatArg(T value) : m_kind(Kind::Unsigned) {
        m_value.unsignedValue = value;
    }
    template <class T>
        requires(std::is_enum_v<T>)
    FormatArg(T value) : FormatArg(static_cast<std::underlying_type_t<T>>(value)) {}
    template <class T>
        requires(std::is_floating_point_v<T>)
    FormatArg(T value) : m_kind(Kind::Floating) {
        m_value.floating = static_cast<double>(value);
    }

    FormatArg(const char16_t* text) : FormatArg(Kind::WideText, text, kZeroTerminated) {}
    FormatArg(const char* utf8) : FormatArg(Kind::NarrowText, utf8, kZeroTerminated) {}
    FormatArg(std::u16string_view text) : FormatArg(Kind::WideText, text.data(), text.size()) {}
    FormatArg(std::string_view utf8) : FormatArg(Kind::NarrowText, utf8.data(), utf8.size()) {}
    FormatArg(const std::u16string& text) : FormatArg(std::u16string_view(text)) {}
    FormatArg(const std::string& utf8) : FormatArg(std::string_view(utf8)) {}
    // The string must live until the formatting ends (true of an argument written in the call).
    template <class C, class Other>
    FormatArg(const StringT<C, Other>& text);

    template <class T>
        requires(!std::is_same_v<std::remove_cv_t<T>, char> && !std::is_same_v<std::remove_cv_t<T>, char16_t>)
    FormatArg(T* pointer) : m_kind(Kind::Pointer) {
        m_value.pointer = const_cast<const void*>(static_cast<const volatile void*>(pointer));
    }
    FormatArg(std::nullptr_t) : FormatArg() {}

    Kind GetKind() const { return m_kind; }
    bool IsText() const { return m_kind == Kind::WideText || m_kind == Kind::NarrowText; }
    // The bits of the value as an integer conversion reads them (a floating value is truncated).
    uint64_t GetBits() const;
    double GetDouble() const;
    // Texts: the characters and their count (kZeroTerminated: up to the terminator); null for other kinds.
    const void* GetText() const { return IsText() ? m_value.pointer : nullptr; }
    size_t GetTextLength() const { return m_length; }

private:
    FormatArg(Kind kind, const void* text, size_t length) : m_kind(kind), m_length(length) {
        m_value.pointer = text;
    }

    union {
        int64_t signedValue;
        uint64_t unsignedValue;
        double floating;
        const void* pointer;
    } m_value;
    Kind m_kind;
    size_t m_length = kZeroTerminated;
};

// The arguments of one formatting call, in order.
using FormatArgList = std::span<const FormatArg>;

}  // namespace Orvo

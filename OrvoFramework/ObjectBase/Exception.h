#pragma once
// The framework's exceptions: standard exception types with the mix-in ExceptionBase, the one-line
// throw functions and the fixed message layout
//     kind : [detail : ...] function : file : Line n
// Code throws through the ORVO_THROW_* macros below, which fill in function, file and line.
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Platform/Kernel/Types.h"

namespace Orvo {

// Lets framework code recognise its own exceptions; What() is the what() of the exception it is mixed into.
class ExceptionBase {
public:
    virtual ~ExceptionBase() = default;
    const char* What() const;
};

// A standard exception carrying a message of the framework's layout.
template <class T>
class Exception : public T, public ExceptionBase {
public:
    explicit Exception(const std::string& message) : T(message) {}
    explicit Exception(const char* message) : T(message) {}
};

// Bad Alloc keeps no message: its text is always "bad allocation".
template <>
class Exception<std::bad_alloc> : public std::bad_alloc, public ExceptionBase {
public:
    explicit Exception(const char*) {}
    explicit Exception(const std::string&) {}
    const char* what() const noexcept override { return "bad allocation"; }
};

// The standard exception behind "Failed Result" messages.
class FailedResultException : public std::exception {
public:
    explicit FailedResultException(std::string message) : m_message(std::move(message)) {}
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

[[noreturn]] void ThrowLogicError(const std::string& message);
[[noreturn]] void ThrowLogicError(const char* message);
[[noreturn]] void ThrowRuntimeError(const std::string& message);
[[noreturn]] void ThrowRuntimeError(const char* message);
[[noreturn]] void ThrowOutOfRange(const char* message);
[[noreturn]] void ThrowDomainError(const char* message);
[[noreturn]] void ThrowInvalidArgument(const char* message);
[[noreturn]] void ThrowBadAlloc(const char* message);
[[noreturn]] void ThrowFailedResult(const std::string& message);

// "ORVORESULT = " and the code in lower-case hexadecimal (its 32-bit pattern), no prefix, no padding.
std::string FormatResult(ORVORESULT result);

// The qualified function name out of a compiler signature such as __PRETTY_FUNCTION__:
// return type and parameter list are dropped; template bindings are kept, written as g++ writes them
// ("[with T = int; U = long]", "{anonymous}::") whichever compiler built the caller.
std::string QualifiedFunctionName(std::string_view signature);

// Joins the parts of a message: kind, detail (left out when empty), function, file and "Line n".
std::string ComposeExceptionMessage(std::string_view kind, std::string_view detail, const char* signature,
                                    const char* file, int line);

}  // namespace Orvo

#define ORVO_EXCEPTION_MESSAGE(kind, detail) \
    ::Orvo::ComposeExceptionMessage((kind), (detail), __PRETTY_FUNCTION__, __FILE__, __LINE__)

// Each takes a detail text (std::string or C string; "" for none) and throws; none returns.
#define ORVO_THROW_LOGIC_ERROR(detail) ::Orvo::ThrowLogicError(ORVO_EXCEPTION_MESSAGE("Logic Error", detail))
#define ORVO_THROW_RUNTIME_ERROR(detail) \
    ::Orvo::ThrowRuntimeError(ORVO_EXCEPTION_MESSAGE("Runtime Error", detail))
#define ORVO_THROW_OUT_OF_RANGE(detail) \
    ::Orvo::ThrowOutOfRange(ORVO_EXCEPTION_MESSAGE("Out of Range", detail).c_str())
#define ORVO_THROW_DOMAIN_ERROR(detail) \
    ::Orvo::ThrowDomainError(ORVO_EXCEPTION_MESSAGE("Domain Error", detail).c_str())
#define ORVO_THROW_INVALID_ARGUMENT(detail) \
    ::Orvo::ThrowInvalidArgument(ORVO_EXCEPTION_MESSAGE("Invalid Argument", detail).c_str())
#define ORVO_THROW_BAD_ALLOC() ::Orvo::ThrowBadAlloc(ORVO_EXCEPTION_MESSAGE("Bad Alloc", "").c_str())

// "Runtime Error : Null Pointer : <explanation> : ..." for a missing required object.
#define ORVO_THROW_NULL_POINTER(explanation) \
    ORVO_THROW_RUNTIME_ERROR(std::string("Null Pointer : ") + (explanation))
#define ORVO_THROW_IF_NULL(pointer, explanation)   \
    do {                                           \
        if (!(pointer)) {                          \
            ORVO_THROW_NULL_POINTER(explanation);  \
        }                                          \
    } while (0)

// "Failed Result : ORVORESULT = 80004005 : ..." for a failed code the caller cannot go on after.
#define ORVO_THROW_FAILED_RESULT(result) \
    ::Orvo::ThrowFailedResult(ORVO_EXCEPTION_MESSAGE("Failed Result", ::Orvo::FormatResult(result)))
#define ORVO_THROW_IF_FAILED(result)                            \
    do {                                                        \
        const ORVORESULT orvoCheckedResult_ = (result);         \
        if (FAILED(orvoCheckedResult_)) {                       \
            ORVO_THROW_FAILED_RESULT(orvoCheckedResult_);       \
        }                                                       \
    } while (0)

#include "ObjectBase/Exception.h"

#include <sstream>

namespace Orvo {

const char* ExceptionBase::What() const {
    const auto* standard = dynamic_cast<const std::exception*>(this);
    return standard ? standard->what() : "";
}

void ThrowLogicError(const std::string& message) { throw Exception<std::logic_error>(message); }
void ThrowLogicError(const char* message) { throw Exception<std::logic_error>(message); }
void ThrowRuntimeError(const std::string& message) { throw Exception<std::runtime_error>(message); }
void ThrowRuntimeError(const char* message) { throw Exception<std::runtime_error>(message); }
void ThrowOutOfRange(const char* message) { throw Exception<std::out_of_range>(message); }
void ThrowDomainError(const char* message) { throw Exception<std::domain_error>(message); }
void ThrowInvalidArgument(const char* message) { throw Exception<std::invalid_argument>(message); }
void ThrowBadAlloc(const char* message) { throw Exception<std::bad_alloc>(message); }
void ThrowFailedResult(const std::string& message) { throw Exception<FailedResultException>(message); }

std::string FormatResult(ORVORESULT result) {
    std::ostringstream text;
    text << "ORVORESULT = " << std::hex << static_cast<uint32_t>(result);
    return text.str();
}

namespace {

constexpr std::string_view kGccBindings = " [with ";

bool Opens(char c) { return c == '<' || c == '(' || c == '['; }
bool Closes(char c) { return c == '>' || c == ')' || c == ']'; }

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Where a trailing " [...]" of template bindings begins, or npos. g++ writes "[with T = int; U = long]", clang
// "[T = int, U = long]"; the bindings themselves may hold brackets.
size_t FindBindings(std::string_view signature) {
    if (const auto with = signature.find(kGccBindings); with != std::string_view::npos) {
        return with;
    }
    if (signature.empty() || signature.back() != ']') {
        return std::string_view::npos;
    }
    int depth = 0;
    for (size_t i = signature.size(); i-- > 0;) {
        const char c = signature[i];
        if (Closes(c)) {
            ++depth;
        } else if (Opens(c) && --depth == 0) {
            return (i > 0 && signature[i - 1] == ' ') ? i - 1 : std::string_view::npos;
        }
    }
    return std::string_view::npos;
}

// Both compilers' bindings in g++'s form, so that a message reads the same whichever compiler built it.
std::string CanonicalBindings(std::string_view bindings) {
    if (bindings.empty() || bindings.substr(0, kGccBindings.size()) == kGccBindings) {
        return std::string(bindings);
    }
    std::string canonical(kGccBindings);
    int depth = 0;
    for (size_t i = 2; i < bindings.size(); ++i) {  // after " ["
        const char c = bindings[i];
        if (Opens(c)) {
            ++depth;
        } else if (Closes(c)) {
            --depth;
        }
        if (c == ',' && depth == 0 && i + 1 < bindings.size() && bindings[i + 1] == ' ') {
            canonical += ';';
        } else {
            canonical += c;
        }
    }
    return canonical;
}

// The name between the return type and the parameter list of a signature without bindings.
std::string_view NameOf(std::string_view signature) {
    // The parameter list is the last top-level "(...)"; what precedes the name at depth 0 is the return type.
    size_t end = signature.size();
    int depth = 0;
    for (size_t i = signature.size(); i-- > 0;) {
        const char c = signature[i];
        if (c == ')') {
            ++depth;
        } else if (c == '(') {
            if (--depth == 0) {
                end = i;
                break;
            }
        }
    }
    size_t begin = 0;
    depth = 0;
    for (size_t i = 0; i < end; ++i) {
        const char c = signature[i];
        if (Opens(c)) {
            ++depth;
        } else if (Closes(c)) {
            --depth;
        } else if (c == ' ' && depth == 0) {
            // "operator new" and the like keep their blank.
            if (signature.substr(i + 1).rfind("operator", 0) != 0 &&
                signature.substr(0, i).find("operator") == std::string_view::npos) {
                begin = i + 1;
            }
        }
    }
    return signature.substr(begin, end - begin);
}

}  // namespace

std::string QualifiedFunctionName(std::string_view signature) {
    // clang's "(anonymous namespace)" would read as a parameter list; g++ writes "{anonymous}".
    std::string canonical(signature);
    ReplaceAll(canonical, "(anonymous namespace)", "{anonymous}");
    const std::string_view whole(canonical);
    const size_t bindingsAt = FindBindings(whole);
    if (bindingsAt == std::string_view::npos) {
        return std::string(NameOf(whole));
    }
    return std::string(NameOf(whole.substr(0, bindingsAt))) + CanonicalBindings(whole.substr(bindingsAt));
}

std::string ComposeExceptionMessage(std::string_view kind, std::string_view detail, const char* signature,
                                    const char* file, int line) {
    std::string message(kind);
    if (!detail.empty()) {
        message += " : ";
        message += detail;
    }
    message += " : ";
    message += QualifiedFunctionName(signature);
    message += " : ";
    message += file;
    message += " : Line ";
    message += std::to_string(line);
    return message;
}

}  // namespace Orvo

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

std::string QualifiedFunctionName(std::string_view signature) {
    std::string_view bindings;
    if (const auto with = signature.find(" [with "); with != std::string_view::npos) {
        bindings = signature.substr(with);
        signature = signature.substr(0, with);
    }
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
        if (c == '<' || c == '(' || c == '[') {
            ++depth;
        } else if (c == '>' || c == ')' || c == ']') {
            --depth;
        } else if (c == ' ' && depth == 0) {
            // "operator new" and the like keep their blank.
            if (signature.substr(i + 1).rfind("operator", 0) != 0 &&
                signature.substr(0, i).find("operator") == std::string_view::npos) {
                begin = i + 1;
            }
        }
    }
    std::string name(signature.substr(begin, end - begin));
    name += bindings;
    return name;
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

/*
 * Builds and shows the message that ends a failed start-up. GetStartupErrorTexts starts from the
 * built-in defaults and lets the framework string table override each one. ShowStartupError writes
 * the text, and any cause taken from the exception being handled, to standard error before it
 * shows the message box.
 */
#include "Application/StartupError.h"

#include <cstdio>
#include <exception>
#include <string>

#include "Platform/Kernel/Utf.h"
#include "Platform/Window/MessageBoxService.h"
#include "System/StringTable.h"

namespace Orvo {

// Each output is set to its default first, so a null table or a missing key still leaves usable
// text.
void GetStartupErrorTexts(const ConstRCPtr<LStringTable>& strings, WString& text, WString& caption) {
    text = WString(kDefaultStartupErrorText);
    caption = WString(kDefaultStartupErrorCaption);
    if (strings) {
        // A missing key leaves the default in place.
        strings->GetString(u"STARTUP_ERROR", text);
        strings->GetString(u"STARTUP_ERROR_CAPTION", caption);
    }
}

// std::current_exception is null outside a catch block, so the function returns empty there.
std::string DescribeCurrentException() {
    const std::exception_ptr current = std::current_exception();
    if (!current) {
        return {};
    }
    // Rethrowing is the only way to reach the exception's type and its what() text. Anything not
    // derived from std::exception gets the fixed phrase.
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}

void ShowStartupError(const ConstRCPtr<LStringTable>& strings) {
    WString text;
    WString caption;
    GetStartupErrorTexts(strings, text, caption);
    // Standard error gets the text before the box is shown, so it is recorded even when no box can
    // appear.
    std::fprintf(stderr, "%s: %s\n", Platform::Utf16ToUtf8(caption.View()).c_str(),
                 Platform::Utf16ToUtf8(text.View()).c_str());
    // The box speaks to the user; the cause is for whoever reads the program's output.
    if (const std::string cause = DescribeCurrentException(); !cause.empty()) {
        std::fprintf(stderr, "Cause: %s\n", cause.c_str());
    }
    Platform::GetMessageBoxService().Show(nullptr, text.View(), caption.View(), Platform::MB_ICONERROR);
}

}  // namespace Orvo

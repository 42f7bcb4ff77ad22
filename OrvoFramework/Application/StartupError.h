#pragma once
// The message that ends a start-up that failed, or a run whose message loop threw: the framework string
// table's localized "STARTUP_ERROR" text and "STARTUP_ERROR_CAPTION" caption, or the defaults.
#include <string>

#include "Utilities/Storage/StringT.h"
#include "ObjectBase/RefCountedObject.h"

namespace Orvo {

class LStringTable;

inline constexpr char16_t kDefaultStartupErrorText[] =
    u"The application encountered problems during startup and will now close.";
inline constexpr char16_t kDefaultStartupErrorCaption[] = u"Error";

// The text and caption, localized where strings (which may be null) has them.
void GetStartupErrorTexts(const ConstRCPtr<LStringTable>& strings, WString& text, WString& caption);
// What the exception being handled says, when there is one (empty outside a handler).
std::string DescribeCurrentException();
// Shows the box with the error icon and no owner, and writes the text to standard error too, with the cause
// when it is called while an exception is handled.
void ShowStartupError(const ConstRCPtr<LStringTable>& strings);

}  // namespace Orvo

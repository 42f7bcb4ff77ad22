#pragma once
// "NID_TEXTBOX_VALIDATING", then "NID_TEXTBOX_VALIDATED": the text a text box is about to accept. Handlers
// may replace text or clear valid; the text box reads both after the synchronous delivery.
#include "ObjectBase/RefCountedObject.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

class LTextValidationParams : public LRefCountedObject {
public:
    LTextValidationParams(const WString& text, const WString& previousText) : text(text), previousText(previousText) {}

    WString text;
    // The text the box accepted last.
    WString previousText;
    bool valid = true;
};

}  // namespace Orvo

/*
 * Creates key parameters on the heap and gives their text through KeyCode's own formatting.
 */
#include "Notification/KeyParam.h"

namespace Orvo {

RCPtr<LKeyParam> LKeyParam::Create(const KeyCode& keyCode, bool fromInput) {
    return RCPtr<LKeyParam>(new LKeyParam(keyCode, fromInput));
}

WString LKeyParam::ToString() const { return KeyCode::ToText(keyCode); }

}  // namespace Orvo

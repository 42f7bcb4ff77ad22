#pragma once
// The string item: a wide string as a reference-counted object. The clipboard hands its text out in one
// and puts only such items on the system clipboard as text; anything else it holds is a private object.
#include "ObjectBase/Wrapper.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

using LStringWrapper = LWrapperStringable<WString, &StringToString>;

inline RCPtr<LStringWrapper> MakeStringWrapper(const WString& text) {
    return RCPtr<LStringWrapper>(new LStringWrapper(text));
}

}  // namespace Orvo

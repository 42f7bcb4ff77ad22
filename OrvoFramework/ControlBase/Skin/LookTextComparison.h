#pragma once
// Equality and order of look text descriptors, the part of a look definition's identity and registry
// order that its text contributes.
#include "ControlBase/LookTextDescriptor.h"

namespace Orvo {

// Equal layout records (floats by float equality), foreground parts both null or equal, fonts both null
// or equal. False when either is null.
bool LookTextHasSameContent(const LLookTextDescriptor* a, const LLookTextDescriptor* b);
// The layout record field by field, then the foreground part, then the font (null before set). False when
// either is null; a NaN in the records makes neither less.
bool LookTextIsLessThan(const LLookTextDescriptor* a, const LLookTextDescriptor* b);

}  // namespace Orvo

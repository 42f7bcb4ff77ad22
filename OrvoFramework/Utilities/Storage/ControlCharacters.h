#pragma once
// Text as it is shown: a control character (a tab, a line break, any other below the space, and DEL) has no
// glyph, and a font would draw a box of hex digits for it; shown text has a space there instead.
#include "Utilities/Storage/StringT.h"

namespace Orvo {

bool IsControlCharacter(char16_t c);
WString WithControlCharactersAsSpaces(const WString& text);

}  // namespace Orvo

#pragma once
// Where a font goes when its own face gives no family (a face that is not installed, or one the font
// library cannot use): the system's default user-interface face, as the application reports it. Renderers
// make a font's family through MakeFontFamily, so all of them fall back alike and such text is still
// measured and drawn.
#include "Utilities/Storage/StringT.h"

namespace Orvo {

// The system's default user-interface face; empty when the application cannot tell.
WString GetFallbackFontFace();

// The family of face, made with makeFamily (a callable taking a face and returning a family that tests
// true when it exists); when face gives none, the family of the fallback face. When neither gives one,
// the failed result, for the caller to measure and draw without a family.
template <typename MakeFamily>
auto MakeFontFamily(const WString& face, MakeFamily&& makeFamily) -> decltype(makeFamily(face)) {
    auto family = makeFamily(face);
    if (family) {
        return family;
    }
    const WString fallback = GetFallbackFontFace();
    if (fallback.IsEmpty()) {
        return family;
    }
    return makeFamily(fallback);
}

}  // namespace Orvo

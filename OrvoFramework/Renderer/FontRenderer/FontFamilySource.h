#pragma once
// The system's installed fonts, as the font check needs them: one full font name per installed family.
// The platform layer provides the real source over the system's font configuration.
#include <functional>

#include "Utilities/Storage/StringT.h"

namespace Orvo {

class IFontFamilySource {
public:
    virtual ~IFontFamilySource() = default;
    // Calls report with the full name of one font of each installed family.
    virtual void EnumerateFamilies(const std::function<void(const WString& fullName)>& report) = 0;
    // Whether text in the face is drawn in an installed family the system binds to that name (Liberation Sans
    // for "Arial"), though no installed family carries it.
    virtual bool ResolvesThroughAlias(const WString& face) = 0;
};

// The process-wide source; null when none is installed (then no font counts as installed). Returns the
// previous source.
IFontFamilySource* GetFontFamilySource();
IFontFamilySource* SetFontFamilySource(IFontFamilySource* source);

}  // namespace Orvo

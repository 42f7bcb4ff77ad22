#pragma once
// A skin that the skin editor makes under a new name exists from then on: it is found by its name and
// listed among its class's skins. A skin object lives only while something holds it, and a new skin is
// worn by no control yet, so the duplicates made here are held for the rest of the session.
#include "ControlBase/Skin/SkinDescriptor.h"

namespace Orvo {

// LSkinDescriptor::Duplicate of skin under newName (overrides copied), held until the process ends.
RCPtr<LSkinDescriptor> DuplicateSkinUnderNewName(const LSkinDescriptor& skin, const WString& newName);

}  // namespace Orvo

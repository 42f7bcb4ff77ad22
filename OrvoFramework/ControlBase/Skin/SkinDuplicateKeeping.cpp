#include "ControlBase/Skin/SkinDuplicateKeeping.h"

namespace Orvo {

namespace {

// Never destroyed: the skin registry it keeps entries in is never destroyed either.
RCPtrArray<LSkinDescriptor>& KeptDuplicates() {
    static RCPtrArray<LSkinDescriptor>& kept = *new RCPtrArray<LSkinDescriptor>();
    return kept;
}

}  // namespace

RCPtr<LSkinDescriptor> DuplicateSkinUnderNewName(const LSkinDescriptor& skin, const WString& newName) {
    const RCPtr<LSkinDescriptor> duplicate = skin.Duplicate(newName, false);
    KeptDuplicates().Add(duplicate);
    return duplicate;
}

}  // namespace Orvo

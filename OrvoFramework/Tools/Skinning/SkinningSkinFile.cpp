/*
 * Finds and reads the editor's built-in skin descriptor: IsBuiltIn only probes the program's
 * ORVOJSON resources for it, and Load passes kFileName with the "::" resource root to the
 * descriptor file reader.
 */
#include "Tools/Skinning/SkinningSkinFile.h"

#include "Utilities/Storage/ResourceOrFile.h"

namespace Orvo {

namespace {

const char16_t kResourcesRoot[] = u"::";
const char16_t kResourceType[] = u"ORVOJSON";
// The resource name under which the build embeds kFileName.
const char16_t kResourceName[] = u"SKINNING_DSC";

}  // namespace

bool SkinningSkinFile::IsBuiltIn() {
    const void* data = nullptr;
    int32_t size = 0;
    // The found data and size are thrown away; only whether the lookup returns S_OK counts.
    return GetResourceData(WString(kResourceName), WString(kResourceType), data, size) == S_OK;
}

ORVORESULT SkinningSkinFile::Load(RCPtr<LApplicationDescriptor>& descriptor, ControlSkinMap& controlSkins) {
    return LoadApplicationDescriptorFile(descriptor, controlSkins, WString(kResourcesRoot), WString(kFileName));
}

}  // namespace Orvo

#pragma once
// The skin editor's own skin, "Framework.Skinning": the application descriptor "Skinning.dsc" kept beside this
// source. The converter does not ship it. A developer program or test that opens the editor builds it in as a
// resource, in its CMakeLists.txt:
//     orvo_embed_resources(<target> RESOURCES ORVOJSON SKINNING_DSC
//                          ${CMAKE_SOURCE_DIR}/OrvoFramework/Tools/Skinning/Skinning.dsc)
// and reads it through the JSON skin backend from the program's resources.
#include "ControlBase/Skin/JsonDescriptorReader.h"

namespace Orvo {

class SkinningSkinFile {
public:
    // The name of the application skin that the editor's dialogs and panels are made from.
    static constexpr const char16_t* kSkinName = u"Framework.Skinning";
    // The descriptor's item name among the program's resources (resource "SKINNING_DSC" of type ORVOJSON).
    static constexpr const char16_t* kFileName = u"Skinning.dsc";

    // Whether this program was built with the descriptor.
    static bool IsBuiltIn();
    // Reads the built-in descriptor; E_FAIL, the references untouched, when the program lacks it or it
    // does not read.
    static ORVORESULT Load(RCPtr<LApplicationDescriptor>& descriptor, ControlSkinMap& controlSkins);
};

}  // namespace Orvo

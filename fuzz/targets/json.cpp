// The skin's JSON documents as the control factory reads them: the input is read as the application
// descriptor, as an application skin file and as each shared component file of a skin-source folder
// (look, non-client list, part). Every reader answers with a result; none may crash or hang.
#include <cstdint>

#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "ControlBase/Skin/AppSkin.h"
#include "ControlBase/Skin/JsonDescriptorReader.h"
#include "ControlBase/Skin/JsonSkinStorageBackend.h"
#include "ControlBase/Skin/SkinUtils.h"
#include "FuzzSupport.h"

namespace {

using namespace Orvo;

WString ScratchRoot() { return WString(FuzzSupport::ScratchFolder().string().c_str()); }

void ReadAsDescriptor(const uint8_t* data, size_t size) {
    FuzzSupport::WriteScratchFile("Application.dsc", data, size);
    JsonSkinStorageBackend backend;
    backend.SetFolder(ScratchRoot());
    RCPtr<LApplicationDescriptor> descriptor;
    const ORVORESULT result = backend.Load(descriptor, WString(u"Application.dsc"));
    FuzzSupport::Check(result == S_OK || result == E_FAIL, "the descriptor loads or fails");
    FuzzSupport::Check(result == S_OK || backend.GetControlSkins().empty(), "a failed load keeps no control skin");
}

void ReadAsAppSkin(const uint8_t* data, size_t size) {
    FuzzSupport::WriteScratchFile("AppSkins/Fuzz.appskin", data, size);
    RCPtr<LAppSkin> skin;
    const ORVORESULT result = LoadAppSkinFile(skin, ScratchRoot(), WString(u"Fuzz.appskin"));
    FuzzSupport::Check(result == S_OK || (result == E_FAIL && !skin), "the application skin loads or fails");
}

void ReadAsSharedComponents(const uint8_t* data, size_t size) {
    FuzzSupport::WriteScratchFile("SharedComponents/Looks/Fuzz.lkd", data, size);
    FuzzSupport::WriteScratchFile("SharedComponents/NonClientLists/Fuzz.ncl", data, size);
    FuzzSupport::WriteScratchFile("SharedComponents/Parts/Fuzz.vpt", data, size);
    JsonSkinStorageBackend backend;
    backend.SetFolder(ScratchRoot());
    backend.LoadLook(WString(u"Fuzz"));
    backend.LoadNonClientList(WString(u"Fuzz"));
    backend.LoadPart(WString(u"Fuzz"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Shared components and control skin files are looked for only in a skin-source folder.
    SkinUtils::SetSkinSourceFolder(ScratchRoot());
    ReadAsDescriptor(data, size);
    ReadAsAppSkin(data, size);
    ReadAsSharedComponents(data, size);
    return 0;
}

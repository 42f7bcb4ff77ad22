#pragma once
// Saving the skin model as JSON skin files below a skin-source folder: "AppSkins/Application.dsc", the
// application skin file of "Framework.Skinning" in "SharedComponents/Skins" and one ".skn" file per
// externally stored control skin in "AppSkins/<class>". Every file is written whole or not at all; a save
// that fails part-way leaves the files it had not yet replaced as they were.
#include "ControlBase/Skin/JsonSkinWriter.h"

namespace Orvo {

// Where SaveAppSkinFile puts an application skin file.
enum AppSkinFileLocation : int32_t {
    APP_SKIN_LOCATION_APP_SKINS = 0,
    APP_SKIN_LOCATION_SHARED_SKINS = 1,
};

// Writes the descriptor and the files it needs below rootFolder; fileName is the descriptor's name in
// "AppSkins" ("Application.dsc"). Bit 0 of includeExternal: external control skins are also defined in the
// descriptor's "controls". 0, or E_FAIL on any failure.
ORVORESULT SaveApplicationDescriptorFile(const RCPtr<LApplicationDescriptor>& descriptor,
                                         const WString& rootFolder, const WString& fileName,
                                         int32_t includeExternal);
// Writes "<skin name>.appskin" in the folder of location. 0, or E_FAIL on any failure.
ORVORESULT SaveAppSkinFile(const RCPtr<LAppSkin>& skin, const WString& rootFolder, int32_t location,
                           int32_t includeExternal, JsonSkinWriter::WrittenSkins* writtenSkins);
// Writes the control skin worn by a control of className to "AppSkins/<className>/<stem>.skn".
// 0, or E_FAIL on any failure.
ORVORESULT SaveControlSkinFile(const RCPtr<LSkinDescriptor>& skin, const WString& className,
                               const WString& rootFolder, JsonSkinWriter::WrittenSkins* writtenSkins);

}  // namespace Orvo

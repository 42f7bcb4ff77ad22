#pragma once
// Reading the skin's JSON documents into the skin model: the application descriptor ("Application.dsc"),
// application skin files (".appskin") and control skin files (".skn"). Names inside a document are
// resolved only against that document's own sections. Every loader catches whatever a document throws
// and answers E_FAIL, leaving its out reference as it was; sub-controls nested deeper than the skin
// nesting limit, however their skins refer to one another, fail the load the same way.
#include <map>
#include <set>

#include "ControlBase/LookTextDescriptor.h"
#include "ControlBase/Skin/ControlSkinKey.h"
#include "ControlBase/Skin/DockedPart.h"
#include "ControlBase/Skin/JsonSkinRecords.h"

namespace Orvo {

class LAppSkin;
class LApplicationDescriptor;
class LColorizer;
class LSkinDescriptor;

using ControlSkinMap = std::map<ControlSkinKey, RCPtr<LSkinDescriptor>>;

// The control skin files read on behalf of one top document: each file is read once and later users get
// a duplicate. The keys being read stop a skin file that reaches itself through its sub-controls; depth
// and nesting keep the sub-controls within the nesting limit across files.
struct ExternalSkinCache {
    ControlSkinMap skins;
    std::set<ControlSkinKey> loading;
    // How deep below the top document the sub-control being read sits.
    int32_t depth = 0;
    // The levels of sub-controls below each skin read from a file.
    std::map<ControlSkinKey, int32_t> nesting;
};

// Reads the descriptor fileName under root ("::" for the program's resources, type ORVOJSON). On success
// the descriptor and the control skins of its "controls" section replace descriptor and controlSkins.
ORVORESULT LoadApplicationDescriptorFile(RCPtr<LApplicationDescriptor>& descriptor, ControlSkinMap& controlSkins,
                                         const WString& root, const WString& fileName);
// One application skin file; the skin is named after the file without its extension.
ORVORESULT LoadAppSkinFile(RCPtr<LAppSkin>& skin, const WString& root, const WString& fileName);
// The ".skn" file of (className, skinName) in the skin-source folder, through the cache.
ORVORESULT LoadControlSkinFile(RCPtr<LSkinDescriptor>& skin, const WString& root, const WString& className,
                               const WString& skinName, const StringArray& suffixes, ExternalSkinCache& cache);

// With the root "::", "::" and the name unchecked; else the first existing candidate, or empty:
// root/name, root/AppSkins/name (and root/SharedComponents/Skins/name for application skins).
WString FindDescriptorFile(const WString& root, const WString& fileName);
WString FindAppSkinFile(const WString& root, const WString& fileName);
// root/name, root/Images/name, root/SharedComponents/Images/name.
WString FindImageFile(const WString& root, const WString& fileName);

// The named colorizer of the record, else (name taken, or a generated name) the one of its content.
// A radial gradient becomes a solid colorizer of its colour: the renderer cannot draw radial fills.
RCPtr<LColorizer> MakeColorizerFromRecord(const ColorizerRecord& record);
RCPtr<LColorizer> MakeUnnamedColorizerFromRecord(const ColorizerRecord& record);
// The text rectangle of a look text record: left, right, horizontal alignment, top, bottom, vertical.
TextLayoutRecord MakeTextLayout(const LookTextRecord& record);
// Docking flags from the offsets present; width and height count only when positive.
DockingRecord MakeDockingRecord(const DockedPartEntry& entry);

}  // namespace Orvo

#pragma once
// JsonSkinWriter: builds one skin document (the application descriptor, an application skin file or a
// control skin file) from the skin model. While it builds the controls of a document it gathers every
// shared skin object they reach (control skins, looks, non-client lists, parts, colorizers), so that the
// document defines exactly what its references name; each section lists its objects sorted by name.
// One writer per document; the model is only read.
#include <map>
#include <set>

#include "ControlBase/Skin/AppSkin.h"
#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "ControlBase/Skin/ControlSkinKey.h"
#include "ControlBase/Skin/LookDescriptor.h"
#include "ControlBase/Skin/SkinDescriptor.h"
#include "ControlBase/Skin/SkinJsonValues.h"

namespace Orvo {

class JsonSkinWriter {
public:
    // Control skins already written to their own files during one save.
    using WrittenSkins = std::set<ControlSkinKey>;

    // Bit 0 of includeExternal: control skins stored in their own files are gathered like the others.
    // writtenSkins may be null for a writer that writes no control skin files.
    JsonSkinWriter(const WString& folder, int32_t includeExternal, WrittenSkins* writtenSkins);

    // The "Application.dsc" document. Writes the application skin file of "Framework.Skinning" and the
    // files of the externally stored control skins on the way; raises on any failure.
    SkinJson ApplicationToJson(const RCPtr<LApplicationDescriptor>& descriptor);
    // An ".appskin" document.
    SkinJson AppSkinFileToJson(const RCPtr<LAppSkin>& skin);
    // A ".skn" document: the skin's look list and sub-controls, without class and skin name.
    SkinJson ControlSkinFileToJson(const RCPtr<LSkinDescriptor>& skin);
    // One element of "skins"; gathers what its controls reach.
    SkinJson AppSkinToJson(const RCPtr<LAppSkin>& skin);
    // One element of "controls", for the skin that descriptor wears.
    SkinJson ControlSkinToJson(const LControlDescriptor& descriptor) const;
    // One element of a "subControls" array; gathers the control skin it wears.
    SkinJson SubControlToJson(const RCPtr<LControlDescriptor>& descriptor);
    // Adds the non-empty sections "colorizers", "parts", "nonClientLists", "looks" and "controls".
    void SectionsToJson(SkinJson& document) const;

    // Gathering.
    // Empties the four name maps; the control skins stay.
    void ClearLookups();
    // Gathers the skin that descriptor wears and, once per skin, the skins of its sub-controls.
    void AddControlSkin(const RCPtr<LControlDescriptor>& descriptor);
    // Stores descriptor under its skin's key and gathers the skin's looks; false when the key was there.
    bool InsertControlSkin(const RCPtr<LControlDescriptor>& descriptor);
    // Each look entry under its definition's name, the first of a name kept.
    void AddLooks(const LookList* looks);
    // Adds what the gathered looks reach: their parts and non-client lists, then the lists' parts, then the
    // parts' colorizers.
    void CompleteLookups();

private:
    SkinJson SubControlEntry(const LControlDescriptor& descriptor) const;
    SkinJson LookToJson(const LLookDescriptor& entry) const;
    void WriteExternalControlSkins();
    void AddLookComponents(const LLookDescriptor& entry);
    void AddPart(const ConstRCPtr<LVisualPartDescriptor>& part);

    std::map<WString, ConstRCPtr<LColorizer>> m_colorizers;
    std::map<WString, ConstRCPtr<LVisualPartDescriptor>> m_parts;
    std::map<WString, ConstRCPtr<LNonClientList>> m_nonClientLists;
    std::map<WString, ConstRCPtr<LLookDescriptor>> m_looks;
    std::map<ControlSkinKey, ConstRCPtr<LControlDescriptor>> m_controlSkins;
    WString m_folder;
    int32_t m_includeExternal;
    WrittenSkins* m_writtenSkins;
};

// The key of the control skin that descriptor wears: its identifier's class and name, its suffixes.
ControlSkinKey MakeControlSkinKey(const LSkinDescriptor& skin);

}  // namespace Orvo

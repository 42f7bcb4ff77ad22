/*
 * Turns the skin model into SkinJson documents: the application descriptor, an application skin
 * file or a control skin file. Each builder writes its controls through SubControlToJson, which
 * emits the entry and gathers the control skin it wears into m_controlSkins, recursing into that
 * skin's sub-controls and recording its look entries. CompleteLookups then widens the gathered
 * set: looks give parts and non-client lists, lists give parts, and parts give colorizers.
 * SectionsToJson emits every map in key order, so CompleteLookups must run after all gathering and
 * before SectionsToJson. ApplicationToJson also writes separate skin files through SaveAppSkinFile
 * and SaveControlSkinFile, recording written control skins in the shared WrittenSkins set.
 */
#include "ControlBase/Skin/JsonSkinWriter.h"

#include "ControlBase/Skin/JsonFormat.h"

#include "ControlBase/Skin/SkinFileSaving.h"
#include "ControlBase/Skin/SkinStorageNames.h"
#include "ObjectBase/Exception.h"

namespace Orvo {

namespace {

// Adds value under key unless it is null, an empty array or an empty object.
void AddWhenNotEmpty(SkinJson& object, const char* key, SkinJson value) {
    // empty() is true for null and for empty arrays and objects, and false for any scalar, so
    // strings and numbers are always added, an empty string included.
    if (!value.is_null() && !value.empty()) {
        object[key] = std::move(value);
    }
}

// One text per suffix, in list order; no suffixes gives an empty array, which AddWhenNotEmpty then
// drops.
SkinJson SuffixesToJson(const StringArray& suffixes) {
    SkinJson json = SkinJson::array();
    for (int32_t i = 0; i < suffixes.GetCount(); ++i) {
        json.push_back(SkinJsonText(suffixes[static_cast<uint32_t>(i)]));
    }
    return json;
}

// Null entries and entries without a definition become JSON null rather than being skipped, so
// every later entry keeps its index in the list.
SkinJson LookListToJson(const LookList* looks) {
    SkinJson json = SkinJson::array();
    if (looks == nullptr) {
        return json;
    }
    for (int32_t i = 0; i < looks->GetCount(); ++i) {
        const RCPtr<LLookDescriptor>& entry = (*looks)[static_cast<uint32_t>(i)];
        if (entry && entry->GetLook()) {
            json.push_back(SkinJsonText(entry->GetLook()->GetName()));
        } else {
            json.push_back(nullptr);
        }
    }
    return json;
}

// Only the offsets of docked edges are written: flags DOCK_LEFT|DOCK_TOP give name, offsetLeft and
// offsetTop, plus width or height when set. The visual part must be non-null; the only caller
// checks this.
SkinJson DockedPartToJson(const LDockedPart& dockedPart) {
    const DockingRecord& record = dockedPart.GetRecord();
    SkinJson json = SkinJson::object();
    json["name"] = SkinJsonText(dockedPart.GetVisualPart()->GetName());
    if (record.flags & DOCK_LEFT) {
        json["offsetLeft"] = record.left;
    }
    if (record.flags & DOCK_TOP) {
        json["offsetTop"] = record.top;
    }
    if (record.flags & DOCK_RIGHT) {
        json["offsetRight"] = record.right;
    }
    if (record.flags & DOCK_BOTTOM) {
        json["offsetBottom"] = record.bottom;
    }
    if (record.hasWidth) {
        json["width"] = record.width;
    }
    if (record.hasHeight) {
        json["height"] = record.height;
    }
    return json;
}

// Docked parts that are null or have no visual part are skipped; "parts" is written even when it
// ends up empty.
SkinJson NonClientListToJson(const LNonClientList& list) {
    SkinJson parts = SkinJson::array();
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        const ConstRCPtr<LDockedPart>& dockedPart = list.GetAt(i);
        if (dockedPart && dockedPart->GetVisualPart()) {
            parts.push_back(DockedPartToJson(*dockedPart));
        }
    }
    SkinJson json = SkinJson::object();
    json["name"] = SkinJsonText(list.GetName());
    json["parts"] = std::move(parts);
    return json;
}

// The text a look entry draws with: its own override, else its definition's.
const LLookTextDescriptor* EffectiveText(const LLookDescriptor& entry) {
    // With no override, the entry must have a definition; both callers only see entries taken from
    // m_looks, which AddLooks fills only with entries that have one.
    if (entry.GetTextDescriptor()) {
        return entry.GetTextDescriptor().Get();
    }
    return entry.GetLook()->GetTextDescriptor().Get();
}

// A look whose client part names no part cannot be read back; the save fails rather than write it.
const LDockedPart& RequireClientPart(const LLookDescriptorBase& look) {
    if (!look.GetClientPart() || !look.GetClientPart()->GetVisualPart()) {
        ThrowRuntimeError("look without client part: " + SkinJsonText(look.GetName()));
    }
    return *look.GetClientPart();
}

const LSkinDescriptor& RequireSkin(const LControlDescriptor& descriptor) {
    if (!descriptor.GetSkin()) {
        ThrowRuntimeError("control descriptor without skin: " + SkinJsonText(descriptor.GetName()));
    }
    return *descriptor.GetSkin();
}

// Calls visit with each sub-control of skin, in order.
template <class Visit>
void ForEachSubControl(const LSkinDescriptor& skin, Visit visit) {
    // A null list means no sub-controls; null elements are skipped, so visit always gets a
    // non-null descriptor.
    const RCPtr<LSkinDescriptor::SubControlList>& subControls = skin.GetSubControls();
    if (!subControls) {
        return;
    }
    for (int32_t i = 0; i < subControls->GetCount(); ++i) {
        const RCPtr<LControlDescriptor>& subControl = (*subControls)[static_cast<uint32_t>(i)];
        if (subControl) {
            visit(subControl);
        }
    }
}

}  // namespace

ControlSkinKey MakeControlSkinKey(const LSkinDescriptor& skin) {
    return ControlSkinKey(skin.GetOwnerClass(), skin.GetSkinName(), skin.GetSuffixes());
}

JsonSkinWriter::JsonSkinWriter(const WString& folder, int32_t includeExternal,
                               WrittenSkins* writtenSkins)
    : m_folder(folder), m_includeExternal(includeExternal), m_writtenSkins(writtenSkins) {}

SkinJson JsonSkinWriter::ApplicationToJson(const RCPtr<LApplicationDescriptor>& descriptor) {
    if (!descriptor) {
        ThrowRuntimeError("application descritor is nullptr");
    }
    // Only the four name maps are cleared; control skins gathered earlier stay and are written
    // under "controls".
    ClearLookups();
    SkinJson skins = SkinJson::array();
    const LApplicationDescriptor::SkinList& appSkins = descriptor->GetAppSkins();
    for (int32_t i = 0; i < appSkins.GetCount(); ++i) {
        const RCPtr<LAppSkin>& skin = appSkins[static_cast<uint32_t>(i)];
        // The skin with this name goes to its own application skin file at the shared location
        // instead of into "skins". It gets a fresh WrittenSkins set, so keys recorded while saving
        // it do not enter m_writtenSkins. A negative result raises.
        if (skin && skin->GetName().name == SkinStorageNames::kSkinningSkinName) {
            WrittenSkins ownSet;
            if (SaveAppSkinFile(skin, m_folder, APP_SKIN_LOCATION_SHARED_SKINS, 1, &ownSet) < 0) {
                ThrowRuntimeError("Failed to save application skin");
            }
        } else {
            skins.push_back(AppSkinToJson(skin));
        }
    }
    // This must follow the loop, because the SubControlToJson calls in the loop are what fill
    // m_controlSkins.
    WriteExternalControlSkins();
    CompleteLookups();

    SkinJson locales = SkinJson::array();
    const LApplicationDescriptor::LocaleList& localeList = descriptor->GetLocales();
    for (int32_t i = 0; i < localeList.GetCount(); ++i) {
        // Each locale is written as an unsigned number, in list order.
        locales.push_back(static_cast<uint32_t>(localeList[static_cast<uint32_t>(i)]));
    }
    SkinJson document = SkinJson::object();
    document["version"] = 1;
    document["name"] = SkinJsonText(descriptor->GetName());
    document["locales"] = std::move(locales);
    SectionsToJson(document);
    document["skins"] = std::move(skins);
    return document;
}

void JsonSkinWriter::WriteExternalControlSkins() {
    // Goes through the skins in key order, skipping those stored inline and those already in the
    // shared set. Each one written is added to the set, so a later writer sharing the set does not
    // write it again. With no set, this writer writes every external skin it gathered.
    for (const auto& [key, descriptor] : m_controlSkins) {
        const RCPtr<LSkinDescriptor>& skin = descriptor->GetSkin();
        if (!skin->IsExternallyStored() || (m_writtenSkins != nullptr && m_writtenSkins->count(key) != 0)) {
            continue;
        }
        if (SaveControlSkinFile(skin, descriptor->GetClassName(), m_folder, m_writtenSkins) < 0) {
            ThrowRuntimeError("Failed to save control descriptor to separate file");
        }
        if (m_writtenSkins != nullptr) {
            m_writtenSkins->insert(key);
        }
    }
}

SkinJson JsonSkinWriter::AppSkinFileToJson(const RCPtr<LAppSkin>& skin) {
    if (!skin) {
        ThrowRuntimeError("application skin is nullptr");
    }
    // Unlike AppSkinToJson, an empty sub-control array is dropped here, and the skin's name is not
    // written.
    SkinJson subControls = SkinJson::array();
    const LAppSkin::ControlList& controls = skin->GetTopLevelControls();
    for (int32_t i = 0; i < controls.GetCount(); ++i) {
        subControls.push_back(SubControlToJson(controls[static_cast<uint32_t>(i)]));
    }
    CompleteLookups();

    SkinJson document = SkinJson::object();
    document["version"] = 1;
    SectionsToJson(document);
    AddWhenNotEmpty(document, "suffixes", SuffixesToJson(skin->GetName().suffixes));
    AddWhenNotEmpty(document, "font", AppSkinFontToSkinJson(skin->GetFont().Get()));
    AddWhenNotEmpty(document, "stringTable", StringTableToSkinJson(skin->GetStringTable().Get()));
    AddWhenNotEmpty(document, "subControls", std::move(subControls));
    return document;
}

SkinJson JsonSkinWriter::ControlSkinFileToJson(const RCPtr<LSkinDescriptor>& skin) {
    if (!skin) {
        ThrowRuntimeError("skin descriptor is nullptr");
    }
    // The skin itself is never inserted into m_controlSkins, so "controls" holds only the skins
    // its sub-controls reach. Its own looks are gathered so that "looks" defines the names in its
    // inline "lookList".
    ClearLookups();
    SkinJson subControls = SkinJson::array();
    ForEachSubControl(*skin, [&](const RCPtr<LControlDescriptor>& subControl) {
        subControls.push_back(SubControlToJson(subControl));
    });
    AddLooks(skin->GetLooks().Get());
    CompleteLookups();

    SkinJson document = SkinJson::object();
    document["version"] = 1;
    SectionsToJson(document);
    document["lookList"] = LookListToJson(skin->GetLooks().Get());
    document["subControls"] = std::move(subControls);
    return document;
}

SkinJson JsonSkinWriter::AppSkinToJson(const RCPtr<LAppSkin>& skin) {
    if (!skin) {
        ThrowRuntimeError("application skin is nullptr");
    }
    SkinJson subControls = SkinJson::array();
    const LAppSkin::ControlList& controls = skin->GetTopLevelControls();
    for (int32_t i = 0; i < controls.GetCount(); ++i) {
        subControls.push_back(SubControlToJson(controls[static_cast<uint32_t>(i)]));
    }
    SkinJson json = SkinJson::object();
    json["name"] = SkinJsonText(skin->GetName().name);
    AddWhenNotEmpty(json, "suffixes", SuffixesToJson(skin->GetName().suffixes));
    AddWhenNotEmpty(json, "font", AppSkinFontToSkinJson(skin->GetFont().Get()));
    AddWhenNotEmpty(json, "stringTable", StringTableToSkinJson(skin->GetStringTable().Get()));
    // Size 1 means only "name" was added. For example, a skin with no suffixes, font or string
    // table is written as name plus an empty "subControls" array.
    if (json.size() == 1) {
        // An entry with its name alone would read back as a reference to a skin file of that name.
        json["subControls"] = std::move(subControls);
    } else {
        AddWhenNotEmpty(json, "subControls", std::move(subControls));
    }
    return json;
}

// Const: nothing is gathered here. Sub-controls use SubControlEntry because AddControlSkin has
// already reached them, and "lookList" is always present, even when it is empty.
SkinJson JsonSkinWriter::ControlSkinToJson(const LControlDescriptor& descriptor) const {
    const LSkinDescriptor& skin = RequireSkin(descriptor);
    SkinJson json = SkinJson::object();
    json["class"] = SkinJsonText(descriptor.GetClassName());
    json["skin"] = SkinJsonText(skin.GetSkinName());
    json["lookList"] = LookListToJson(skin.GetLooks().Get());
    SkinJson subControls = SkinJson::array();
    ForEachSubControl(skin, [&](const RCPtr<LControlDescriptor>& subControl) {
        subControls.push_back(SubControlEntry(*subControl));
    });
    AddWhenNotEmpty(json, "subControls", std::move(subControls));
    return json;
}

// Writing the entry first means a descriptor without a skin raises before anything is gathered;
// descriptor must be non-null.
SkinJson JsonSkinWriter::SubControlToJson(const RCPtr<LControlDescriptor>& descriptor) {
    SkinJson json = SubControlEntry(*descriptor);
    AddControlSkin(descriptor);
    return json;
}

SkinJson JsonSkinWriter::SubControlEntry(const LControlDescriptor& descriptor) const {
    const LSkinDescriptor& skin = RequireSkin(descriptor);
    SkinJson json = SkinJson::object();
    json["name"] = SkinJsonText(descriptor.GetName());
    json["class"] = SkinJsonText(descriptor.GetClassName());
    json["skin"] = SkinJsonText(skin.GetSkinName());
    // The storage marker appears only for externally stored skins; readers see none for inline
    // ones.
    if (skin.IsExternallyStored()) {
        json["storage"] = JsonFormat::ComponentStorageText(JsonFormat::kStorageExternal);
    }
    AddWhenNotEmpty(json, "createParams", CreateParamsToSkinJson(descriptor.GetCreateParams().Get()));
    AddWhenNotEmpty(json, "stringTable", StringTableToSkinJson(descriptor.GetStringTable().Get()));
    // Readers require a layout; a descriptor without one is written with the layout it would get.
    const RCPtr<LLayoutDescriptor> layout =
        descriptor.GetLayout() ? descriptor.GetLayout() : RCPtr<LLayoutDescriptor>(new LLayoutDescriptor());
    json["layout"] = LayoutToSkinJson(*layout);
    AddWhenNotEmpty(json, "font",
                    ControlFontToSkinJson(descriptor.GetFont().Get(), descriptor.GetFontInheritsFromParent()));
    return json;
}

// Sections come out in a fixed order, each sorted by its map key, and empty ones are omitted. The
// control skins must already be complete, since ControlSkinToJson raises on a descriptor without a
// skin.
void JsonSkinWriter::SectionsToJson(SkinJson& document) const {
    SkinJson colorizers = SkinJson::array();
    for (const auto& [name, colorizer] : m_colorizers) {
        colorizers.push_back(ColorizerToSkinJson(*colorizer));
    }
    SkinJson parts = SkinJson::array();
    for (const auto& [name, part] : m_parts) {
        parts.push_back(VisualPartToSkinJson(*part));
    }
    SkinJson nonClientLists = SkinJson::array();
    for (const auto& [name, list] : m_nonClientLists) {
        nonClientLists.push_back(NonClientListToJson(*list));
    }
    SkinJson looks = SkinJson::array();
    for (const auto& [name, entry] : m_looks) {
        looks.push_back(LookToJson(*entry));
    }
    SkinJson controls = SkinJson::array();
    for (const auto& [key, descriptor] : m_controlSkins) {
        controls.push_back(ControlSkinToJson(*descriptor));
    }
    AddWhenNotEmpty(document, "colorizers", std::move(colorizers));
    AddWhenNotEmpty(document, "parts", std::move(parts));
    AddWhenNotEmpty(document, "nonClientLists", std::move(nonClientLists));
    AddWhenNotEmpty(document, "looks", std::move(looks));
    AddWhenNotEmpty(document, "controls", std::move(controls));
}

SkinJson JsonSkinWriter::LookToJson(const LLookDescriptor& entry) const {
    const LLookDescriptorBase& look = *entry.GetLook();
    // Raises when the look has no client part. All four client offsets are always written, unlike
    // DockedPartToJson, which writes only the docked edges.
    const LDockedPart& clientPart = RequireClientPart(look);
    const DockingRecord& record = clientPart.GetRecord();
    SkinJson client = SkinJson::object();
    client["name"] = SkinJsonText(clientPart.GetVisualPart()->GetName());
    client["offsetLeft"] = record.left;
    client["offsetTop"] = record.top;
    client["offsetRight"] = record.right;
    client["offsetBottom"] = record.bottom;

    SkinJson json = SkinJson::object();
    json["name"] = SkinJsonText(look.GetName());
    json["clientPart"] = std::move(client);
    if (look.GetNonClientList()) {
        json["nonClientList"] = SkinJsonText(look.GetNonClientList()->GetName());
    }
    // A text without foreground part cannot be read back, so it is left out.
    const LLookTextDescriptor* text = EffectiveText(entry);
    // Text is written only when the definition has a text descriptor; an entry's own override
    // without one in its definition is not written.
    if (look.GetTextDescriptor() && text != nullptr && text->part) {
        json["text"] = LookTextToSkinJson(*text);
    }
    return json;
}

void JsonSkinWriter::ClearLookups() {
    m_colorizers.clear();
    m_parts.clear();
    m_nonClientLists.clear();
    m_looks.clear();
}

void JsonSkinWriter::AddControlSkin(const RCPtr<LControlDescriptor>& descriptor) {
    const LSkinDescriptor& skin = RequireSkin(*descriptor);
    // Bit 0 of includeExternal decides this. With includeExternal 0, an external skin is neither
    // gathered nor descended into, so the skins of its sub-controls are not gathered through it
    // either.
    if (skin.IsExternallyStored() && (m_includeExternal & 1) == 0) {
        return;
    }
    // A key that is already present stops the recursion, which also ends the walk when a skin
    // reaches itself through its sub-controls.
    if (!InsertControlSkin(descriptor)) {
        return;
    }
    ForEachSubControl(skin, [&](const RCPtr<LControlDescriptor>& subControl) { AddControlSkin(subControl); });
}

bool JsonSkinWriter::InsertControlSkin(const RCPtr<LControlDescriptor>& descriptor) {
    const LSkinDescriptor& skin = RequireSkin(*descriptor);
    // emplace keeps the first descriptor for a key; later descriptors wearing a skin with the same
    // class, name and suffixes are ignored, and their looks are not added.
    if (!m_controlSkins.emplace(MakeControlSkinKey(skin), descriptor).second) {
        return false;
    }
    AddLooks(skin.GetLooks().Get());
    return true;
}

void JsonSkinWriter::AddLooks(const LookList* looks) {
    if (looks == nullptr) {
        return;
    }
    for (int32_t i = 0; i < looks->GetCount(); ++i) {
        const RCPtr<LLookDescriptor>& entry = (*looks)[static_cast<uint32_t>(i)];
        if (entry && entry->GetLook()) {
            // The first entry for a look name wins, so a later entry with the same definition name
            // is not the one written, even when its text override differs.
            m_looks.emplace(entry->GetLook()->GetName(), entry);
        }
    }
}

void JsonSkinWriter::CompleteLookups() {
    // The order matters: looks add parts and lists, lists then add their parts, and parts then add
    // colorizers. Each loop changes only maps that later loops read, so running the lists or parts
    // loop earlier would miss what the looks add.
    for (const auto& [name, entry] : m_looks) {
        AddLookComponents(*entry);
    }
    for (const auto& [name, list] : m_nonClientLists) {
        for (int32_t i = 0; i < list->GetCount(); ++i) {
            const ConstRCPtr<LDockedPart>& dockedPart = list->GetAt(i);
            // Null docked parts are skipped here, and AddPart drops null visual parts.
            if (dockedPart) {
                AddPart(dockedPart->GetVisualPart());
            }
        }
    }
    for (const auto& [name, part] : m_parts) {
        if (part->GetColorizer()) {
            // Colorizers are keyed by name and the first one wins; parts without a colorizer add
            // nothing.
            m_colorizers.emplace(part->GetColorizer()->GetName(), part->GetColorizer());
        }
    }
}

void JsonSkinWriter::AddLookComponents(const LLookDescriptor& entry) {
    const LLookDescriptorBase& look = *entry.GetLook();
    if (look.GetClientPart()) {
        AddPart(look.GetClientPart()->GetVisualPart());
    }
    if (look.GetNonClientList()) {
        m_nonClientLists.emplace(look.GetNonClientList()->GetName(), look.GetNonClientList());
    }
    if (look.GetTextDescriptor()) {
        // The definition's text part and the effective one are often the same object; emplace
        // keeps a single entry under that name.
        AddPart(look.GetTextDescriptor()->part);
        // The written text is the entry's own when it overrides the definition's, so its part must be
        // defined too.
        AddPart(EffectiveText(entry)->part);
    }
}

void JsonSkinWriter::AddPart(const ConstRCPtr<LVisualPartDescriptor>& part) {
    if (part) {
        // The first part of a name is kept; a different part object with the same name is dropped
        // silently.
        m_parts.emplace(part->GetName(), part);
    }
}

}  // namespace Orvo

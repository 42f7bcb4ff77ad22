#pragma once
// LAppSkin: one complete, user-selectable appearance of the program: a name with suffixes, a default
// font, its own string table and the descriptors of its top-level controls, whose skins hold every other
// control. The identifiers of its top-level controls carry its full name.
#include "ControlBase/Skin/ControlDescriptor.h"
#include "ObjectBase/TaggableObject.h"

namespace Orvo {

// The name of an application skin and its suffixes (variants such as "Dark" or "Large").
class AppSkinName {
public:
    AppSkinName() = default;
    AppSkinName(const WString& name, const StringArray& suffixes) : name(name), suffixes(suffixes) {}
    virtual ~AppSkinName() = default;

    // The name, or the name, "--" and the suffixes joined with "_".
    WString GetFullName() const;
    // Same number of suffixes, name and suffixes (index by index) equal without regard to case.
    bool IsEqual(const AppSkinName& other) const;

    WString name;
    StringArray suffixes;
};

class LAppSkin : public LTaggableObject {
public:
    using ControlList = RCPtrArray<LControlDescriptor>;

    // A skin with copies of the name, the font and table references and the descriptor array; each
    // top-level descriptor is keyed under the skin's full name.
    static RCPtr<LAppSkin> Create(const AppSkinName& name, const RCPtr<LFontDescriptor>& font,
                                  const RCPtr<LStringTable>& stringTable,
                                  const IConstIterable<RCPtr<LControlDescriptor>>& topLevelControls);
    ~LAppSkin() override;

    // The name without suffixes.
    WString ToString() const override { return m_name.name; }

    const AppSkinName& GetName() const { return m_name; }
    // Renames the skin and re-keys its top-level descriptors (and their skins) under the new full name;
    // the new name without suffixes.
    const WString& SetSkinName(const AppSkinName& name);
    const RCPtr<LFontDescriptor>& GetFont() const { return m_font; }
    void SetFont(const RCPtr<LFontDescriptor>& font) { m_font = font; }
    const RCPtr<LStringTable>& GetStringTable() const { return m_stringTable; }
    RCPtr<LStringTable>& GetStringTableField() { return m_stringTable; }
    void SetStringTable(const RCPtr<LStringTable>& stringTable) { m_stringTable = stringTable; }
    ControlList& GetTopLevelControls() { return m_controls; }
    const ControlList& GetTopLevelControls() const { return m_controls; }

    // Makes this skin a deep copy of source for the skin editor to work on: the name, suffixes and a copy
    // of the font; clones of the top-level descriptors keyed under this skin. The string table is the
    // source's object: every copy edits the one set of texts.
    void CopyFrom(const LAppSkin& source);

    // The index of the last top-level descriptor of that name (exact); -1 when none.
    int32_t FindControl(const WString& name) const;
    // The key of the skin's own table: ("-App-", full name, "-Root-").
    RCPtr<LControlIdentifier> GetStringTableIdentifier() const;
    // The own table under its key, then every top-level descriptor's tables.
    void CollectStringTables(StringTableCollection& collection, int32_t& conflicts, bool share);

private:
    LAppSkin() = default;

    AppSkinName m_name;
    RCPtr<LFontDescriptor> m_font;
    RCPtr<LStringTable> m_stringTable;
    ControlList m_controls;
};

// A new application skin made a deep copy of source (LAppSkin::CopyFrom); null for null.
RCPtr<LAppSkin> CloneAppSkin(const ConstRCPtr<LAppSkin>& source);

}  // namespace Orvo

/*
 * Builds, names, copies and searches application skins. A skin's full name, made of its name and
 * suffixes, keys its top-level control descriptors through SetOwnerAppSkin and also keys its own
 * string table. Create, CopyFrom and SetSkinName therefore re-key the descriptors after the name
 * or the list changes. CloneAppSkin creates an empty skin and fills it with CopyFrom.
 * CollectStringTables walks the skin's own table first, then its descriptors.
 */
#include "ControlBase/Skin/AppSkin.h"

namespace Orvo {

namespace {

constexpr const char16_t* kSuffixSeparator = u"--";
constexpr const char16_t* kSuffixJoiner = u"_";
constexpr const char16_t* kAppOwner = u"-App-";
constexpr const char16_t* kRootControl = u"-Root-";

}  // namespace

// Example: the name "Main" with the suffixes "Dark" and "Large" gives "Main--Dark_Large". With no
// suffixes the result is the bare name.
WString AppSkinName::GetFullName() const {
    if (suffixes.GetCount() == 0) {
        return name;
    }
    WString fullName = name + WString(kSuffixSeparator);
    for (int32_t i = 0; i < suffixes.GetCount(); ++i) {
        if (i > 0) {
            fullName += WString(kSuffixJoiner);
        }
        fullName += suffixes[static_cast<uint32_t>(i)];
    }
    return fullName;
}

bool AppSkinName::IsEqual(const AppSkinName& other) const {
    // The counts are checked first so the loop below can index both arrays alike.
    if (suffixes.GetCount() != other.suffixes.GetCount() || name.Compare(other.name, false) != 0) {
        return false;
    }
    for (int32_t i = suffixes.GetCount() - 1; i >= 0; --i) {
        const WString& mine = suffixes[static_cast<uint32_t>(i)];
        const WString& theirs = other.suffixes[static_cast<uint32_t>(i)];
        // Two suffixes sharing one buffer are equal without a compare; otherwise case is ignored.
        if (mine.GetString() != theirs.GetString() && mine.Compare(theirs, false) != 0) {
            return false;
        }
    }
    return true;
}

RCPtr<LAppSkin> LAppSkin::Create(const AppSkinName& name, const RCPtr<LFontDescriptor>& font,
                                 const RCPtr<LStringTable>& stringTable,
                                 const IConstIterable<RCPtr<LControlDescriptor>>& topLevelControls) {
    RCPtr<LAppSkin> skin(new LAppSkin());
    skin->m_name = name;
    skin->m_font = font;
    skin->m_stringTable = stringTable;
    skin->m_controls.Append(topLevelControls);
    // Null entries stay in the list but are not keyed.
    for (int32_t i = 0; i < skin->m_controls.GetCount(); ++i) {
        if (const RCPtr<LControlDescriptor>& control = skin->m_controls[static_cast<uint32_t>(i)]) {
            control->SetOwnerAppSkin(skin);
        }
    }
    return skin;
}

LAppSkin::~LAppSkin() = default;

void LAppSkin::CopyFrom(const LAppSkin& source) {
    m_name = source.m_name;
    // The font is copied rather than shared, so edits to it do not reach the source. Without a
    // source font it stays null.
    m_font = nullptr;
    if (source.m_font) {
        m_font = source.m_font->CopyTo();
    }
    m_stringTable = source.m_stringTable;
    // The clones are keyed under this skin, which a reference holds while they are made.
    const RCPtr<LAppSkin> self(this);
    // The old descriptors are replaced, and a null source entry stays null in its slot.
    m_controls.SetCount(source.m_controls.GetCount());
    for (int32_t i = 0; i < source.m_controls.GetCount(); ++i) {
        const RCPtr<LControlDescriptor>& control = source.m_controls[static_cast<uint32_t>(i)];
        RCPtr<LControlDescriptor> copy = control ? control->Clone(WString()) : nullptr;
        if (copy) {
            copy->SetOwnerAppSkin(self);
        }
        m_controls[static_cast<uint32_t>(i)] = copy;
    }
}

const WString& LAppSkin::SetSkinName(const AppSkinName& name) {
    // The name is set before re-keying, so each descriptor is keyed under the new full name.
    m_name = name;
    const RCPtr<LAppSkin> self(this);
    for (int32_t i = 0; i < m_controls.GetCount(); ++i) {
        if (const RCPtr<LControlDescriptor>& control = m_controls[static_cast<uint32_t>(i)]) {
            control->SetOwnerAppSkin(self);
        }
    }
    return m_name.name;
}

int32_t LAppSkin::FindControl(const WString& name) const {
    // Walks backwards so the last match wins. The compare is exact, unlike AppSkinName::IsEqual.
    for (int32_t i = m_controls.GetCount() - 1; i >= 0; --i) {
        const RCPtr<LControlDescriptor>& control = m_controls[static_cast<uint32_t>(i)];
        if (control && control->GetName() == name) {
            return i;
        }
    }
    return -1;
}

RCPtr<LAppSkin> CloneAppSkin(const ConstRCPtr<LAppSkin>& source) {
    if (!source) {
        return nullptr;
    }
    // An empty skin held by an RCPtr, which CopyFrom then fills.
    RCPtr<LAppSkin> copy = LAppSkin::Create(AppSkinName(), nullptr, nullptr, LAppSkin::ControlList());
    copy->CopyFrom(*source);
    return copy;
}

RCPtr<LControlIdentifier> LAppSkin::GetStringTableIdentifier() const {
    // The key follows the full name, so renaming the skin or changing its suffixes moves its table
    // to another key.
    return LControlIdentifier::Get(WString(kAppOwner), m_name.GetFullName(), WString(kRootControl));
}

void LAppSkin::CollectStringTables(StringTableCollection& collection, int32_t& conflicts, bool share) {
    if (m_stringTable) {
        // A non-null result counts as a conflict, and with share the kept table replaces the
        // skin's own. conflicts is added to here, not reset.
        if (RCPtr<LStringTable> kept = CollectStringTable(collection, GetStringTableIdentifier(), m_stringTable)) {
            ++conflicts;
            if (share) {
                m_stringTable = kept;
            }
        }
    }
    for (int32_t i = 0; i < m_controls.GetCount(); ++i) {
        if (const RCPtr<LControlDescriptor>& control = m_controls[static_cast<uint32_t>(i)]) {
            control->CollectStringTables(collection, conflicts, share);
        }
    }
}

}  // namespace Orvo

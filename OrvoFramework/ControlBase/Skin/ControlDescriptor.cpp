/*
 * Implements a control descriptor's registration, identity edits, copying, fonts and string
 * tables. Each constructor ends by adding the descriptor to the process-wide registry and, when
 * that succeeds, taking one internal reference, which ReleaseInternalReferences gives back when it
 * removes the entry. Name and owner texts are read through the identifier, and edits to the
 * identifier or class name are passed on to the worn skin so the two stay in step. Language
 * changes and string-table collection walk the skin's sub-control list recursively.
 */
#include "ControlBase/Skin/ControlDescriptor.h"

#include "ControlBase/Skin/AppSkin.h"
#include "ControlBase/Skin/SkinDescriptor.h"
#include "Utilities/Storage/ArrayUtils.h"

namespace Orvo {

namespace {

// Every new descriptor starts with its own font that clips text horizontally and vertically.
// SetFont with a null font uses a plain LFontDescriptor::Create instead.
RCPtr<LFontDescriptor> MakeClippingFont() {
    RCPtr<LFontDescriptor> font = LFontDescriptor::Create();
    font->xOverflow = LFontDescriptor::OVERFLOW_CLIP;
    font->yOverflow = LFontDescriptor::OVERFLOW_CLIP;
    return font;
}

const WString& OwnerTextOrEmpty(const RCPtr<LControlIdentifier>& identifier, bool ownerClass) {
    if (!identifier || !identifier->GetSkin()) {
        return WString::GetEmptyString();
    }
    return ownerClass ? identifier->GetSkin()->GetOwner() : identifier->GetSkin()->GetSkinName();
}

}  // namespace

bool IsExcluded(const LControlDescriptor::ExclusionList& excluded, const LControlDescriptor* descriptor) {
    for (int32_t i = 0; i < excluded.GetCount(); ++i) {
        if (excluded[static_cast<uint32_t>(i)] == descriptor) {
            return true;
        }
    }
    return false;
}

// The identifier is requested only when the owner skin name is non-empty. Otherwise the descriptor
// has no identifier and its name reads as empty.
LControlDescriptor::LControlDescriptor(const WString& className, const WString& name, const WString& ownerClass,
                                       const WString& ownerSkinName)
    : m_className(className), m_font(MakeClippingFont()) {
    if (!ownerSkinName.IsEmpty()) {
        m_identifier = LControlIdentifier::Get(ownerClass, ownerSkinName, name);
    }
    Register();
}

LControlDescriptor::LControlDescriptor(const WString& className, const WString& name,
                                       const ConstRCPtr<LAppSkin>& appSkin)
    : m_className(className), m_font(MakeClippingFont()) {
    if (appSkin) {
        m_identifier = LControlIdentifier::Get(WString(), appSkin->GetName().GetFullName(), name);
    }
    Register();
}

LControlDescriptor::~LControlDescriptor() = default;

LControlDescriptor::Registry& LControlDescriptor::GetRegistry() {
    static Registry& registry = *new Registry();
    return registry;
}

void LControlDescriptor::Register() {
    // The internal reference is taken only when Add reports an index, so it pairs with the single
    // registry entry that ReleaseInternalReferences removes.
    if (GetRegistry().Add(RCPtr<LControlDescriptor>(this)) >= 0) {
        AddInternalRef();
    }
}

ORVORESULT LControlDescriptor::ReleaseInternalReferences() {
    Registry& registry = GetRegistry();
    for (int32_t i = 0; i < registry.GetCount(); ++i) {
        // Only the first entry for this object is removed, matching the one internal reference
        // Register took. removed is cleared at once, so the registry's reference is gone before
        // the counts are checked.
        if (registry[static_cast<uint32_t>(i)].Get() == this) {
            RCPtr<LControlDescriptor> removed;
            registry.RemoveItem(static_cast<uint32_t>(i), removed);
            ReleaseInternalRef();
            removed = nullptr;
            break;
        }
    }
    // S_OK means only the caller's single reference is left, i.e. internal count 0 and reference
    // count 1. Any other holder yields E_FAIL.
    return (GetInternalReferenceCount() == 0 && GetReferenceCount() == 1) ? S_OK : E_FAIL;
}

const WString& LControlDescriptor::GetName() const {
    return m_identifier ? m_identifier->GetName() : WString::GetEmptyString();
}

const WString& LControlDescriptor::GetOwnerClassName() const { return OwnerTextOrEmpty(m_identifier, true); }

const WString& LControlDescriptor::GetOwnerSkinName() const { return OwnerTextOrEmpty(m_identifier, false); }

ORVORESULT LControlDescriptor::SetIdentifier(const RCPtr<LControlIdentifier>& identifier) {
    if (!identifier) {
        return E_INVALIDARG;
    }
    m_identifier = identifier;
    if (m_skin) {
        m_skin->SetControlIdentifier(identifier);
    }
    return S_OK;
}

void LControlDescriptor::SetOwnerAppSkin(const RCPtr<LAppSkin>& appSkin) {
    if (!appSkin) {
        return;
    }
    // The current name is kept and the owner class is left empty, which marks a top-level
    // descriptor. SetIdentifier's result is not checked.
    SetIdentifier(LControlIdentifier::Get(WString(), appSkin->GetName().GetFullName(), GetName()));
}

ORVORESULT LControlDescriptor::SetClassName(const WString& className) {
    if (className.IsEmpty()) {
        return E_INVALIDARG;
    }
    if (className == m_className) {
        return S_FALSE;
    }
    m_className = className;
    if (m_skin) {
        // The skin's identity is the pair of class name and skin name, so a new class name needs a
        // new skin identifier under the same skin name.
        m_skin->SetSkinIdentifier(LSkinIdentifier::Get(className, m_skin->GetSkinName()));
    }
    return S_OK;
}

ORVORESULT LControlDescriptor::SetName(const WString& name) {
    if (name.IsEmpty()) {
        return E_INVALIDARG;
    }
    if (name == GetName()) {
        return S_FALSE;
    }
    // Without identifier there are no owner texts to key the new name under.
    if (RCPtr<LControlIdentifier> identifier = LControlIdentifier::Get(GetOwnerClassName(), GetOwnerSkinName(), name)) {
        SetIdentifier(identifier);
    }
    return S_OK;
}

ORVORESULT LControlDescriptor::SetLayout(const RCPtr<LLayoutDescriptor>& layout) {
    if (!layout) {
        return E_INVALIDARG;
    }
    if (layout == m_layout) {
        return S_FALSE;
    }
    m_layout = layout;
    return S_OK;
}

RCPtr<LControlDescriptor> LControlDescriptor::Clone(const WString& newName) const {
    const WString name = newName.IsEmpty() ? GetName() : newName;
    RCPtr<LControlDescriptor> copy;
    ConstRCPtr<LAppSkin> appSkin;
    // Only a top-level descriptor (empty owner class, non-empty owner skin) looks up its
    // application skin. When that skin is found, the copy is keyed under its full name, as the
    // appSkin constructor does.
    if (GetOwnerClassName().IsEmpty() && !GetOwnerSkinName().IsEmpty()) {
        appSkin = GetOwnerAppSkin();
    }
    if (appSkin) {
        copy = new LControlDescriptor(m_className, name, appSkin);
    } else {
        // A top-level descriptor whose skin is no longer found keeps its owner texts this way.
        copy = new LControlDescriptor(m_className, name, GetOwnerClassName(), GetOwnerSkinName());
    }
    if (m_skin) {
        // The copy wears its own duplicate of the skin, and the duplicate is pointed at the copy's
        // identifier when both descriptors have one.
        copy->m_skin = m_skin->Duplicate(WString(), false);
        if (m_identifier && copy->m_identifier) {
            copy->m_skin->SetControlIdentifier(copy->m_identifier);
        }
    }
    // These parts are shared, not copied: the copy and the original hold the same layout,
    // parameter table, string table and font objects, so an in-place edit of one of them shows in
    // both.
    copy->m_layout = m_layout;
    copy->m_createParams = m_createParams;
    copy->m_stringTable = m_stringTable;
    copy->m_font = m_font;
    copy->m_createFunction = m_createFunction;
    copy->m_fontInheritsFromParent = m_fontInheritsFromParent;
    return copy;
}

ORVORESULT LControlDescriptor::SetFont(const RCPtr<LFontDescriptor>& font, bool inheritsFromParent) {
    // The stored font is a copy, so later edits to the caller's font object do not reach this
    // descriptor.
    m_font = font ? font->CopyTo() : LFontDescriptor::Create();
    m_fontInheritsFromParent = inheritsFromParent;
    return S_OK;
}

RCPtr<LFont> LControlDescriptor::ResolveFont(std::optional<ControlDpi> controlDpi) const {
    return ResolveFontDescriptor(m_font.Get(), controlDpi);
}

ORVORESULT LControlDescriptor::SetStringTableLanguages(int32_t primary, int32_t secondary) {
    if (SubControlList* list = GetSubControlList()) {
        for (int32_t i = 0; i < list->GetCount(); ++i) {
            if (const RCPtr<LControlDescriptor>& subControl = (*list)[static_cast<uint32_t>(i)]) {
                subControl->SetStringTableLanguages(primary, secondary);
            }
        }
    }
    if (m_stringTable) {
        m_stringTable->primaryLanguage = primary;
        m_stringTable->secondaryLanguage = secondary;
    }
    return S_OK;
}

void LControlDescriptor::CollectStringTables(StringTableCollection& collection, int32_t& conflicts, bool share) {
    // A table without an owner identifier has no key to be collected under.
    if (m_stringTable && m_identifier) {
        // Any non-null result is counted as a conflict. With share set and equal contents, this
        // descriptor drops its own table and holds the kept one, so the two descriptors share one
        // object.
        if (RCPtr<LStringTable> kept = CollectStringTable(collection, m_identifier, m_stringTable)) {
            ++conflicts;
            if (share && HaveSameStringTableContents(*kept, *m_stringTable)) {
                m_stringTable = kept;
            }
        }
    }
    if (SubControlList* list = GetSubControlList()) {
        for (int32_t i = 0; i < list->GetCount(); ++i) {
            if (const RCPtr<LControlDescriptor>& subControl = (*list)[static_cast<uint32_t>(i)]) {
                subControl->CollectStringTables(collection, conflicts, share);
            }
        }
    }
}

}  // namespace Orvo

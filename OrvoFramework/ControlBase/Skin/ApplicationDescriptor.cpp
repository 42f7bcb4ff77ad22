/*
 * Creates, copies, compares and searches the root of the skin model, and hands the chosen
 * languages to the string tables. Equality is built from helpers that compare skins by name, font,
 * table contents and top-level descriptors in order, with two missing parts counting as equal.
 * Lookups that return a reference hand back a shared null slot, reset on each call, when nothing
 * matches. The skin named "Framework.Skinning" is skipped when tables are collected or searched,
 * but still takes part in GetStringIds and SetLanguages.
 */
#include "ControlBase/Skin/ApplicationDescriptor.h"

#include "ControlBase/FrameworkAppServices.h"
#include "ControlBase/Skin/ApplicationDescriptorSource.h"

namespace Orvo {

namespace {

// The skin of the skin editor's own dialogs, whose texts are not the application's.
constexpr const char16_t* kSkinningSkinName = u"Framework.Skinning";

// Only the name counts; suffixes are ignored, so every variant of the editor's skin is skipped.
bool IsSkinningSkin(const LAppSkin& skin) { return skin.GetName().name == kSkinningSkinName; }

// A skin without a font (or without a table) equals another one without: a copy of such a skin must not
// count as an edit of it.
bool HaveEqualFonts(const LFontDescriptor* mine, const LFontDescriptor* theirs) {
    if (mine == nullptr || theirs == nullptr) {
        return mine == theirs;
    }
    return mine->IsEqual(theirs);
}

// Tables are compared by contents, so two distinct tables with the same texts count as equal.
bool HaveEqualTables(const LStringTable* mine, const LStringTable* theirs) {
    if (mine == nullptr || theirs == nullptr) {
        return mine == theirs;
    }
    return HaveSameStringTableContents(*mine, *theirs);
}

// Order matters: descriptors are compared index by index, and a null entry on a's side makes the
// skins unequal whatever b holds.
bool HaveEqualControls(const LAppSkin& a, const LAppSkin& b) {
    const LAppSkin::ControlList& controlsA = a.GetTopLevelControls();
    const LAppSkin::ControlList& controlsB = b.GetTopLevelControls();
    if (controlsA.GetCount() != controlsB.GetCount()) {
        return false;
    }
    for (int32_t i = 0; i < controlsA.GetCount(); ++i) {
        const LControlDescriptor* controlA = controlsA[static_cast<uint32_t>(i)].Get();
        if (controlA == nullptr || !controlA->IsEqual(controlsB[static_cast<uint32_t>(i)].Get())) {
            return false;
        }
    }
    return true;
}

bool HaveEqualSkins(const LAppSkin* a, const LAppSkin* b) {
    if (a == nullptr || b == nullptr) {
        return a == b;
    }
    // The name is checked first, then the font, the texts and the descriptors.
    return a->GetName().IsEqual(b->GetName()) && HaveEqualFonts(a->GetFont().Get(), b->GetFont().Get()) &&
           HaveEqualTables(a->GetStringTable().Get(), b->GetStringTable().Get()) && HaveEqualControls(*a, *b);
}

RCPtr<LAppSkin>& NullSkinSlot() {
    // The slot is allocated once and never destroyed, so the reference it returns stays valid for
    // the rest of the program. It is reset on each call for the same reason as the table slot
    // below.
    static RCPtr<LAppSkin>& slot = *new RCPtr<LAppSkin>();
    slot = nullptr;
    return slot;
}

RCPtr<LStringTable>& NullTableSlot() {
    static RCPtr<LStringTable>& slot = *new RCPtr<LStringTable>();
    // A caller may have stored into the shared null slot; it must read null for the next caller.
    slot = nullptr;
    return slot;
}

}  // namespace

RCPtr<LApplicationDescriptor> GetFactoryApplicationDescriptor() {
    // Null when the current factory is not a descriptor source.
    auto* source = dynamic_cast<IApplicationDescriptorSource*>(GetCurrentControlFactory());
    return source ? source->GetApplicationDescriptor() : nullptr;
}

RCPtr<LApplicationDescriptor> LApplicationDescriptor::Create(const WString& name,
                                                             const IConstIterable<RCPtr<LAppSkin>>& skins) {
    RCPtr<LApplicationDescriptor> descriptor(new LApplicationDescriptor());
    descriptor->m_name = name;
    descriptor->m_skins.Append(skins);
    // Every new descriptor starts with English as its only locale.
    descriptor->m_locales.Add(static_cast<unsigned long>(kLanguageEnglish));
    return descriptor;
}

LApplicationDescriptor::~LApplicationDescriptor() = default;

RCPtr<LApplicationDescriptor> CloneApplicationDescriptor(const ConstRCPtr<LApplicationDescriptor>& source) {
    if (!source) {
        return nullptr;
    }
    LApplicationDescriptor::SkinList skins;
    for (int32_t i = 0; i < source->m_skins.GetCount(); ++i) {
        // Each skin is deep-copied, and a null skin gives null.
        skins.Add(CloneAppSkin(source->m_skins[static_cast<uint32_t>(i)]));
    }
    RCPtr<LApplicationDescriptor> copy = LApplicationDescriptor::Create(source->m_name, skins);
    // The locales and language are the source's. The default font is a copy, or null.
    copy->m_locales.Copy(source->m_locales);
    copy->m_currentLanguage = source->m_currentLanguage;
    copy->m_defaultFont = source->m_defaultFont ? source->m_defaultFont->CopyTo() : nullptr;
    return copy;
}

RCPtr<LAppSkin> FindSkinningSkin() {
    const RCPtr<LApplicationDescriptor> descriptor = GetFactoryApplicationDescriptor();
    return descriptor ? descriptor->FindAppSkin(AppSkinName(WString(kSkinningSkinName), StringArray())) : nullptr;
}

const RCPtr<LAppSkin>& LApplicationDescriptor::FindAppSkin(const AppSkinName& name) const {
    // Walks backwards so the last match wins.
    for (int32_t i = m_skins.GetCount() - 1; i >= 0; --i) {
        const RCPtr<LAppSkin>& skin = m_skins[static_cast<uint32_t>(i)];
        if (skin && skin->GetName().IsEqual(name)) {
            return skin;
        }
    }
    return NullSkinSlot();
}

bool LApplicationDescriptor::IsEqual(const LApplicationDescriptor* other) const {
    // The name and the sizes of the locale and skin lists are checked first.
    if (other == nullptr || m_name != other->m_name || m_locales.GetCount() != other->m_locales.GetCount() ||
        m_skins.GetCount() != other->m_skins.GetCount()) {
        return false;
    }
    for (int32_t i = 0; i < m_locales.GetCount(); ++i) {
        // Each of this list's locales must be in the other's, so the order of the locales does not
        // matter.
        if (other->m_locales.Find(m_locales[static_cast<uint32_t>(i)]) < 0) {
            return false;
        }
    }
    // Skins are compared in order, so the same skins in another order are unequal.
    for (int32_t i = 0; i < m_skins.GetCount(); ++i) {
        if (!HaveEqualSkins(m_skins[static_cast<uint32_t>(i)].Get(), other->m_skins[static_cast<uint32_t>(i)].Get())) {
            return false;
        }
    }
    return true;
}

int32_t LApplicationDescriptor::CollectStringTables(StringTableCollection& collection, bool share) {
    // The collection is emptied and conflicts are counted from 0, so the count covers this call
    // alone.
    collection.clear();
    int32_t conflicts = 0;
    for (int32_t i = 0; i < m_skins.GetCount(); ++i) {
        const RCPtr<LAppSkin>& skin = m_skins[static_cast<uint32_t>(i)];
        if (skin && !IsSkinningSkin(*skin)) {
            skin->CollectStringTables(collection, conflicts, share);
        }
    }
    return conflicts;
}

std::set<WString> LApplicationDescriptor::GetStringIds() {
    // A scratch collection with share false leaves every skin's tables as they are. The set keeps
    // each key once, however many tables use it.
    StringTableCollection scratch;
    int32_t conflicts = 0;
    for (int32_t i = 0; i < m_skins.GetCount(); ++i) {
        if (const RCPtr<LAppSkin>& skin = m_skins[static_cast<uint32_t>(i)]) {
            skin->CollectStringTables(scratch, conflicts, false);
        }
    }
    std::set<WString> ids;
    for (const auto& [owner, table] : scratch) {
        for (const auto& [key, entry] : table->GetEntries()) {
            ids.insert(key);
        }
    }
    return ids;
}

// Identifiers are compared as objects, not by content. A skin whose own key matches is decided by
// its table alone: without a table, its controls are not searched and the next skin is tried.
RCPtr<LStringTable>& LApplicationDescriptor::FindStringTable(const RCPtr<LControlIdentifier>& identifier) {
    for (int32_t i = 0; i < m_skins.GetCount(); ++i) {
        const RCPtr<LAppSkin>& skin = m_skins[static_cast<uint32_t>(i)];
        if (!skin || IsSkinningSkin(*skin)) {
            continue;
        }
        if (skin->GetStringTableIdentifier().Get() == identifier.Get()) {
            if (skin->GetStringTable()) {
                return skin->GetStringTableField();
            }
            continue;
        }
        const LAppSkin::ControlList& controls = skin->GetTopLevelControls();
        for (int32_t j = 0; j < controls.GetCount(); ++j) {
            const RCPtr<LControlDescriptor>& top = controls[static_cast<uint32_t>(j)];
            ConstRCPtr<LControlDescriptor> found = top ? top->FindByIdentifier(identifier) : nullptr;
            if (found) {
                // The first holder of the identifier decides for this skin, as the pre-order search does.
                if (found->GetStringTable()) {
                    return const_cast<LControlDescriptor*>(found.Get())->GetStringTableField();
                }
                // A holder without a table ends the search in this skin, and the next skin is
                // tried.
                break;
            }
        }
    }
    return NullTableSlot();
}

bool LApplicationDescriptor::HasLocale(int32_t language) const {
    // Locale entries are unsigned, so the language is converted before the search.
    return m_locales.Find(static_cast<unsigned long>(language)) >= 0;
}

// Example: when 0x1A05 is not listed, its low byte 0x05 is tried. The secondary language gets the
// same fallback but is used whether it is listed or not. Every skin, "Framework.Skinning"
// included, gets the languages on each top-level descriptor and on its own table, even when the
// result is E_FAIL.
ORVORESULT LApplicationDescriptor::SetLanguages(int32_t primary, int32_t secondary) {
    const int32_t candidate = HasLocale(primary) ? primary : (primary & 0xFF);
    const int32_t chosenSecondary = HasLocale(secondary) ? secondary : (secondary & 0xFF);
    const bool listed = HasLocale(candidate);
    m_currentLanguage = listed ? candidate : kLanguageEnglish;
    for (int32_t i = 0; i < m_skins.GetCount(); ++i) {
        const RCPtr<LAppSkin>& skin = m_skins[static_cast<uint32_t>(i)];
        if (!skin) {
            continue;
        }
        LAppSkin::ControlList& controls = skin->GetTopLevelControls();
        for (int32_t j = 0; j < controls.GetCount(); ++j) {
            if (const RCPtr<LControlDescriptor>& control = controls[static_cast<uint32_t>(j)]) {
                control->SetStringTableLanguages(m_currentLanguage, chosenSecondary);
            }
        }
        if (const RCPtr<LStringTable>& table = skin->GetStringTable()) {
            table->primaryLanguage = m_currentLanguage;
            table->secondaryLanguage = chosenSecondary;
        }
    }
    return listed ? S_OK : E_FAIL;
}

}  // namespace Orvo

#pragma once
// LApplicationDescriptor: the root of the skin model: the application's name, the languages its texts are
// written in, the language in use and the selectable application skins. The control factory owns the one
// of the running program; the skin editor compares it with the copy of its last save.
#include <set>

#include "ControlBase/Skin/AppSkin.h"
#include "Utilities/Storage/Array.h"

namespace Orvo {

class LApplicationDescriptor : public virtual LRefCountedObject {
public:
    using SkinList = RCPtrArray<LAppSkin>;
    using LocaleList = Array<unsigned long>;

    // A descriptor with that name, a copy of the skin array, the locales {9}, language 9, no default font.
    static RCPtr<LApplicationDescriptor> Create(const WString& name, const IConstIterable<RCPtr<LAppSkin>>& skins);
    ~LApplicationDescriptor() override;

    const WString& GetName() const { return m_name; }
    void SetName(const WString& name) { m_name = name; }
    SkinList& GetAppSkins() { return m_skins; }
    const SkinList& GetAppSkins() const { return m_skins; }
    LocaleList& GetLocales() { return m_locales; }
    const LocaleList& GetLocales() const { return m_locales; }
    int32_t GetCurrentLanguage() const { return m_currentLanguage; }
    const RCPtr<LFontDescriptor>& GetDefaultFont() const { return m_defaultFont; }
    void SetDefaultFont(const RCPtr<LFontDescriptor>& font) { m_defaultFont = font; }

    // The slot of the last skin whose name and suffixes match without regard to case; else a null slot.
    const RCPtr<LAppSkin>& FindAppSkin(const AppSkinName& name) const;
    using LRefCountedObject::IsEqual;
    // Same name, locales (as a set of the same size) and, skin by skin, names, fonts, texts and
    // top-level controls. The current language and default font take no part. False for null.
    bool IsEqual(const LApplicationDescriptor* other) const;
    // Empties collection and collects every skin's tables but "Framework.Skinning"'s; the conflicts.
    int32_t CollectStringTables(StringTableCollection& collection, bool share);
    // Every key of every string table, the editor's own skin included.
    std::set<WString> GetStringIds();
    // The string-table field of the owner holding identifier (an application skin's table key or a
    // control's identifier) that has a table; else a null slot.
    RCPtr<LStringTable>& FindStringTable(const RCPtr<LControlIdentifier>& identifier);
    // Chooses the language (primary when listed, else its primary-language byte when listed, else 9) and
    // hands it with the secondary language to every string table; 0, or E_FAIL when it fell back to 9.
    ORVORESULT SetLanguages(int32_t primary, int32_t secondary);

private:
    friend RCPtr<LApplicationDescriptor> CloneApplicationDescriptor(const ConstRCPtr<LApplicationDescriptor>& source);

    LApplicationDescriptor() = default;
    bool HasLocale(int32_t language) const;

    WString m_name;
    SkinList m_skins;
    LocaleList m_locales;
    int32_t m_currentLanguage = kLanguageEnglish;
    RCPtr<LFontDescriptor> m_defaultFont;
};

// A deep copy of source for the skin editor: copies of its skins (CloneAppSkin), its locales and its
// language; the string tables stay the source's objects. Null for null.
RCPtr<LApplicationDescriptor> CloneApplicationDescriptor(const ConstRCPtr<LApplicationDescriptor>& source);

// The application skin "Framework.Skinning" (without suffixes) of the current control factory's
// descriptor, from which the skin editor's windows are made; null when there is none.
RCPtr<LAppSkin> FindSkinningSkin();

}  // namespace Orvo

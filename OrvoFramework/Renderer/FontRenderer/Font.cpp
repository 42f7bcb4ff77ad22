#include "Renderer/FontRenderer/Font.h"

#include "ControlBase/FrameworkAppServices.h"
#include "Renderer/FontRenderer/FontFamilySource.h"

namespace Orvo {

namespace {

// Font ids key renderer caches; the first font gets 1 and ids are never reused.
int32_t NextUniqueId() {
    static int32_t counter = 0;
    return ++counter;
}

bool SameFace(const WString& a, const WString& b) {
    return a.GetString() == b.GetString() || a.Compare(b, false) == 0;
}

}  // namespace

LFont::LFont(const WString& face, float size, int32_t style, int32_t uniqueId)
    : m_face(face), m_size(size), m_style(style), m_uniqueId(uniqueId) {}

LFont::FontList& LFont::GetFontList() {
    // Made on first use (thread-safe) and never destroyed: fonts held by other static objects, and the
    // string buffers of the listed faces, must not outlive the allocator that static destruction may
    // already have taken down.
    static FontList& fonts = *new FontList();
    return fonts;
}

bool LFont::HasKey(const WString& face, float size, int32_t style) const {
    return SameFace(m_face, face) && m_size == size && m_style == style;
}

int32_t LFont::FindFont(const WString& face, float size, int32_t style) {
    const FontList& fonts = GetFontList();
    for (int32_t i = fonts.GetCount() - 1; i >= 0; --i) {
        if (fonts[i]->HasKey(face, size, style)) {
            return i;
        }
    }
    return -1;
}

RCPtr<LFont> LFont::Create(const WString& face, float size, int32_t style) {
    FontList& fonts = GetFontList();
    const int32_t index = FindFont(face, size, style);
    if (index >= 0) {
        return fonts[index];
    }
    // An independent copy of the face, so no caller's later writes can reach the key.
    RCPtr<LFont> font(new LFont(WString(face.GetString()), size, style, NextUniqueId()));
    fonts.Add(font);
    font->AddInternalRef();
    return font;
}

int32_t LFont::GetUniqueID(const ConstRCPtr<LFont>& font) { return font ? font->m_uniqueId : 0; }

void LFont::FetchMetrics() const {
    if (m_lineHeight >= 0) {
        return;
    }
    RCPtr<LMeasurementRenderer> renderer = GetCurrentMeasurementRenderer();
    if (!renderer) {
        return;
    }
    // The answer is taken whole or not at all: a renderer that fails may have written some outputs, and
    // offsets from a failed query must not sit beside the unknown line height.
    int32_t lineHeight = -1;
    int32_t topOffset = 0;
    int32_t bottomOffset = 0;
    renderer->GetFontMetrics(ConstRCPtr<LFont>(this), lineHeight, topOffset, bottomOffset);
    if (lineHeight >= 0) {
        m_lineHeight = lineHeight;
        m_topOffset = topOffset;
        m_bottomOffset = bottomOffset;
    }
}

int32_t LFont::GetLineHeight() const {
    FetchMetrics();
    return m_lineHeight;
}

int32_t LFont::GetTopOffset() const {
    FetchMetrics();
    return m_topOffset;
}

int32_t LFont::GetBottomOffset() const {
    FetchMetrics();
    return m_bottomOffset;
}

ORVORESULT LFont::ReleaseInternalReferences() {
    // Searched by identity rather than by key: a font whose size is NaN matches no key, and would
    // otherwise stay listed (and alive) after its last holder let go.
    FontList& fonts = GetFontList();
    for (int32_t i = fonts.GetCount() - 1; i >= 0; --i) {
        if (fonts[i].Get() == this) {
            ReleaseInternalRef();
            RCPtr<LFont> removed;
            fonts.RemoveItem(static_cast<uint32_t>(i), removed);
            return S_OK;
        }
    }
    return E_FAIL;
}

StringArray& LFont::GetInstalledFamilies() {
    static StringArray& families = *new StringArray();  // never destroyed, like the font list
    return families;
}

void LFont::CollectFontFamily(const WString& fullName) {
    WString name = fullName;
    if (fullName == u"Montserrat Regular") {
        name = WString(u"Montserrat");
    } else if (fullName == u"Nunito Regular") {
        name = WString(u"Nunito");
    }
    GetInstalledFamilies().Add(name);
}

bool LFont::IsFontInstalled(const WString& face) {
    StringArray& families = GetInstalledFamilies();
    IFontFamilySource* source = GetFontFamilySource();
    if (families.GetCount() == 0 && source != nullptr) {
        source->EnumerateFamilies([](const WString& fullName) { CollectFontFamily(fullName); });
    }
    for (int32_t i = 0; i < families.GetCount(); ++i) {
        if (SameFace(families[i], face)) {
            return true;
        }
    }
    // A skin's "Arial" is drawn in the family the system puts in its place: the face is there to draw with.
    return !face.IsEmpty() && source != nullptr && source->ResolvesThroughAlias(face);
}

}  // namespace Orvo

#pragma once
// LFont: the font key every text carries to the renderer: face name, size in points and style bits.
// Fonts are interned in one process-wide list, so equal keys give the same object and renderers can keep
// their per-font resources keyed by the font (or its unique id). Line metrics are fetched once, on demand.
#include <cstdint>

#include "ObjectBase/RefCountedObject.h"
#include "Utilities/Storage/RCPtrArray.h"
#include "Utilities/Storage/StringArrayT.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

class LFont : public virtual LRefCountedObject {
public:
    static constexpr int32_t STYLE_REGULAR = 0;
    static constexpr int32_t STYLE_BOLD = 1;
    static constexpr int32_t STYLE_ITALIC = 2;
    static constexpr int32_t STYLE_UNDERLINE = 4;
    static constexpr int32_t STYLE_STRIKEOUT = 8;

    using FontList = RCPtrArray<LFont>;

    // The listed font with this key (face without regard to case), made and listed when there is none.
    static RCPtr<LFont> Create(const WString& face, float size, int32_t style);
    // Index in the font list of the newest font with this key, or -1.
    static int32_t FindFont(const WString& face, float size, int32_t style);
    static FontList& GetFontList();
    static int32_t GetUniqueID(const ConstRCPtr<LFont>& font);
    // Whether the face is among the installed families (without regard to case).
    static bool IsFontInstalled(const WString& face);
    // Adds one reported full font name to the installed-family list, under its family name for the
    // faces that report a "Regular" full name.
    static void CollectFontFamily(const WString& fullName);

    const WString& GetFace() const { return m_face; }
    float GetSize() const { return m_size; }
    int32_t GetStyle() const { return m_style; }

    // Metrics in pixels, fetched from the application's measurement renderer the first time they are asked
    // for. The line height is -1 while no renderer could answer; the next call asks again.
    int32_t GetLineHeight() const;
    int32_t GetTopOffset() const;
    int32_t GetBottomOffset() const;

    // Leaves the font list.
    ORVORESULT ReleaseInternalReferences() override;
    ~LFont() override = default;

private:
    LFont(const WString& face, float size, int32_t style, int32_t uniqueId);
    bool HasKey(const WString& face, float size, int32_t style) const;
    void FetchMetrics() const;
    static StringArray& GetInstalledFamilies();

    WString m_face;
    float m_size;
    int32_t m_style;
    mutable int32_t m_lineHeight = -1;
    mutable int32_t m_topOffset = 0;
    mutable int32_t m_bottomOffset = 0;
    int32_t m_uniqueId;
};

}  // namespace Orvo

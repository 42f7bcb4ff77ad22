#pragma once
// LColorizer: a fill that the skin applies to a visual part, a solid colour or a gradient between two
// colours. Colorizers are shared: every one lives in the colorizer registry and is made only by Create (by
// content) or CreateNamed (by name), so equal fills are one object.
#include "ControlBase/Skin/SkinObjectRegistry.h"
#include "ObjectBase/TaggableObject.h"
#include "Utilities/Graphics/ColorF.h"

namespace Orvo {

enum ColorizerType : int32_t {
    COLORIZER_SOLID = 0,
    COLORIZER_LINEAR_GRADIENT = 1,
    // Compared and named like the linear gradient; the renderer cannot draw it.
    COLORIZER_RADIAL_GRADIENT = 2,
};

class LColorizer : public LTaggableObject {
public:
    using Registry = SkinObjectRegistry<LColorizer>;

    // The registered colorizer of this content, named "*" + its text form when new. Never null. Coordinates
    // are fractions of the filled part's width and height; a solid colorizer ignores the gradient values.
    static RCPtr<LColorizer> Create(const ColorF& color, int32_t type, const ColorF& endColor, float startX,
                                    float startY, float endX, float endY);
    // The colorizer of that name and content; null for an empty name, one beginning with "*", or a name
    // that a colorizer of other content carries.
    static RCPtr<LColorizer> CreateNamed(const WString& name, const ColorF& color, int32_t type,
                                         const ColorF& endColor, float startX, float startY, float endX,
                                         float endY);

    // Type, colours and, for gradients, end colour and coordinates (float equality); the name ignored.
    bool HasSameContent(const LColorizer* other) const;
    // Same content and the same name, case-sensitive.
    bool IsIdentical(const LColorizer* other) const;
    // The registry order: type, colour (signed ARGB), for gradients end colour and coordinates, then name.
    bool IsLessThan(const LColorizer* other) const;

    // "%d:%s" of type and colour; gradients add ":%s:%f:%f:%f:%f" of end colour, start and end point.
    WString ToString() const override;
    // Leaves the colorizer registry.
    ORVORESULT ReleaseInternalReferences() override { return Registry::Remove(this); }

    const WString& GetName() const { return m_name; }
    int32_t GetType() const { return m_type; }
    bool IsGradient() const { return m_type != COLORIZER_SOLID; }
    const ColorF& GetColor() const { return m_color; }
    const ColorF& GetEndColor() const { return m_endColor; }
    float GetStartX() const { return m_startX; }
    float GetStartY() const { return m_startY; }
    float GetEndX() const { return m_endX; }
    float GetEndY() const { return m_endY; }

private:
    friend class SkinObjectRegistry<LColorizer>;

    LColorizer(const WString& name, const ColorF& color, int32_t type, const ColorF& endColor, float startX,
               float startY, float endX, float endY);
    void SetName(const WString& name) { m_name = name; }

    WString m_name;
    int32_t m_type;
    ColorF m_color;
    ColorF m_endColor;
    float m_startX;
    float m_startY;
    float m_endX;
    float m_endY;
};

}  // namespace Orvo

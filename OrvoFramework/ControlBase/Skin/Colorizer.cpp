/*
 * Builds colorizers only through the shared registry and supplies the three relations it uses:
 * equal content, identity (content plus name) and a strict order. Create passes an empty name and
 * lets the registry find or register a colorizer by content, while CreateNamed turns away an empty
 * name before it registers by name. The constructor normalises solid fills so that their unused
 * gradient fields never differ. The comparisons read the gradient fields only when the type is not
 * solid.
 */
#include "ControlBase/Skin/Colorizer.h"

namespace Orvo {

namespace {

// Smaller signed ARGB value first, so colours of alpha 128 and more sort before the more transparent.
// Colours that pack alike but differ in a component are neither less nor greater.
enum class Order { Less, NotLess, Equal };

// Only Less comes from the signed packed value. For example, 0x80FF0000 is negative as int32, so
// it comes before 0x7FFF0000 even though its alpha is higher.
Order CompareColors(const ColorF& a, const ColorF& b) {
    if (static_cast<int32_t>(a.ToARGB()) < static_cast<int32_t>(b.ToARGB())) {
        return Order::Less;
    }
    return a == b ? Order::Equal : Order::NotLess;
}

Order CompareFloats(float a, float b) {
    if (a < b) {
        return Order::Less;
    }
    return a == b ? Order::Equal : Order::NotLess;
}

}  // namespace

LColorizer::LColorizer(const WString& name, const ColorF& color, int32_t type, const ColorF& endColor, float startX,
                       float startY, float endX, float endY)
    : m_name(name),
      m_type(type),
      m_color(color),
      m_endColor(endColor),
      m_startX(startX),
      m_startY(startY),
      m_endX(endX),
      m_endY(endY) {
    // A solid colorizer keeps a default end colour and zero coordinates whatever the caller
    // passed, so two solids of one colour hold identical fields whatever gradient arguments they
    // were given.
    if (m_type == COLORIZER_SOLID) {
        m_endColor = ColorF();
        m_startX = m_startY = m_endX = m_endY = 0;
    }
}

RCPtr<LColorizer> LColorizer::Create(const ColorF& color, int32_t type, const ColorF& endColor, float startX,
                                     float startY, float endX, float endY) {
    return Registry::CreateByContent(new LColorizer(WString(), color, type, endColor, startX, startY, endX, endY));
}

RCPtr<LColorizer> LColorizer::CreateNamed(const WString& name, const ColorF& color, int32_t type,
                                          const ColorF& endColor, float startX, float startY, float endX,
                                          float endY) {
    if (name.IsEmpty()) {
        return nullptr;
    }
    return Registry::CreateNamed(new LColorizer(name, color, type, endColor, startX, startY, endX, endY));
}

bool LColorizer::HasSameContent(const LColorizer* other) const {
    if (other == nullptr || other->m_type != m_type || !(other->m_color == m_color)) {
        return false;
    }
    if (!IsGradient()) {
        return true;
    }
    return other->m_endColor == m_endColor && other->m_startX == m_startX && other->m_startY == m_startY &&
           other->m_endX == m_endX && other->m_endY == m_endY;
}

bool LColorizer::IsIdentical(const LColorizer* other) const {
    return HasSameContent(other) && other->m_name == m_name;
}

// Type decides first, so solids (type 0) sort before the gradient types. For gradients the end
// colour is checked, then start X, start Y, end X and end Y, stopping at the first that is not
// Equal. Only when all of them tie does the name decide.
bool LColorizer::IsLessThan(const LColorizer* other) const {
    if (other == nullptr) {
        return false;
    }
    if (m_type != other->m_type) {
        return m_type < other->m_type;
    }
    Order order = CompareColors(m_color, other->m_color);
    if (order != Order::Equal) {
        return order == Order::Less;
    }
    if (IsGradient()) {
        order = CompareColors(m_endColor, other->m_endColor);
        const float mine[] = {m_startX, m_startY, m_endX, m_endY};
        const float theirs[] = {other->m_startX, other->m_startY, other->m_endX, other->m_endY};
        for (size_t i = 0; i < std::size(mine) && order == Order::Equal; ++i) {
            order = CompareFloats(mine[i], theirs[i]);
        }
        if (order != Order::Equal) {
            return order == Order::Less;
        }
    }
    return m_name < other->m_name;
}

WString LColorizer::ToString() const {
    WString text(u"%d:%s", m_type, m_color.ToString());
    if (IsGradient()) {
        text += WString(u":%s:%f:%f:%f:%f", m_endColor.ToString(), m_startX, m_startY, m_endX, m_endY);
    }
    return text;
}

}  // namespace Orvo

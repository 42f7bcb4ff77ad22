// LControl: the control's looks and their weights, what drawing and placement ask of them, and the
// operations with which controls change their appearance (regions, bitmaps, the label's part).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ControlBase/Control.h"
#include "ControlBase/ControlGeometry.h"
#include "ControlBase/LookTextDescriptor.h"
#include "ControlBase/Looks/Look.h"
#include "Renderer/FontRenderer/Font.h"
#include "Renderer/Renderer.h"

namespace Orvo {

namespace {

// Look rectangles widen to doubles within 2^52; text measures are floats within 2^23.
constexpr double kLookRectLimit = 4503599627370496.0;
constexpr double kTextLimit = 8388608.0;

// Values inside the limit pass unchanged, so 10.0 stays 10.0, while anything beyond ±2^52 is
// pinned to the limit before the look rectangle uses it.
double LimitedToLookRect(double value) { return std::clamp(value, -kLookRectLimit, kLookRectLimit); }
float AsTextMeasure(double value) { return static_cast<float>(std::clamp(value, -kTextLimit, kTextLimit)); }

// snprintf truncates the formatted index to the 64-char buffer rather than overrunning it, and the
// narrow text is then widened into a WString; for example, the format "Look Index %02u:" with 3
// gives "Look Index 03:".
WString IndexName(const char* format, uint32_t index) {
    char text[64];
    std::snprintf(text, sizeof text, format, index);
    WString name;
    name.AssignNarrow(text);
    return name;
}

}  // namespace

// ---- Looks and weights ----

int32_t LControl::AddLook(const ConstRCPtr<LLook>& look) {
    // looks and lookWeights are parallel arrays indexed by slot, and here the weight array is only
    // grown. If a weight already exists for the new slot it is kept; otherwise the slot starts at
    // weight 0 and stays hidden until SetLookWeight or ShowLook raises it.
    const int32_t index = looks.Add(RCPtr<LLook>(look));
    if (lookWeights.GetCount() < looks.GetCount()) {
        lookWeights.Add(0.0f);
    }
    return index;
}

// An in-range index returns that slot even when it holds null. Any other index, such as -1, falls
// back to the first non-null look with positive weight, then the first non-null look, and finally
// a shared empty pointer. That empty pointer is allocated once and never freed, so the returned
// reference stays valid.
const RCPtr<LLook>& LControl::GetLook(int32_t index) const {
    static const RCPtr<LLook>* const none = new RCPtr<LLook>();
    const int32_t count = looks.GetCount();
    if (index >= 0 && index < count) {
        return looks[static_cast<uint32_t>(index)];
    }
    for (int32_t i = 0; i < count; ++i) {
        if (looks[static_cast<uint32_t>(i)] && GetLookWeight(i) > 0.0f) {
            return looks[static_cast<uint32_t>(i)];
        }
    }
    for (int32_t i = 0; i < count; ++i) {
        if (looks[static_cast<uint32_t>(i)]) {
            return looks[static_cast<uint32_t>(i)];
        }
    }
    return *none;
}

// Unlike GetLook this has no fallback: an out-of-range index yields nullptr, so loops over slots
// reach each look only through its own slot.
LLook* LControl::LookInSlot(int32_t index) const {
    return index >= 0 && index < looks.GetCount() ? looks[static_cast<uint32_t>(index)].Get() : nullptr;
}

// Only indexes past the end of looks get the "Undefined" prefix; the index is unsigned, so there
// is no negative case.
WString LControl::GetLookIndexName(uint32_t index) {
    return IndexName(index < static_cast<uint32_t>(looks.GetCount()) ? "Look Index %02u:" : "Undefined Look Index %02u:",
                     index);
}

// A slot with no stored weight reads as 0, which every caller here treats as hidden.
float LControl::GetLookWeight(int32_t index) const {
    return index >= 0 && index < lookWeights.GetCount() ? lookWeights[static_cast<uint32_t>(index)] : 0.0f;
}

// This is the lowest slot holding a look with positive weight, which is the same look GetLook(-1)
// picks when one is visible; the result is -1 when none is.
int32_t LControl::GetActiveLookIndex() const {
    for (int32_t i = 0; i < looks.GetCount(); ++i) {
        if (looks[static_cast<uint32_t>(i)] && GetLookWeight(i) > 0.0f) {
            return i;
        }
    }
    return -1;
}

// An out-of-range index fails before anything changes. A weight outside [0,1] is ignored, but
// exclusive still zeroes every other slot. The whole control is invalidated only if some weight
// really changed; for example, setting slot 2 to 1.0 exclusively while slot 0 is 0.5 zeroes slot 0
// and repaints.
ORVORESULT LControl::SetLookWeight(uint32_t index, float weight, bool exclusive) {
    if (index >= static_cast<uint32_t>(lookWeights.GetCount())) {
        return E_INVALIDARG;
    }
    bool changed = false;
    // Written so that NaN fails the test too.
    if (weight >= 0.0f && weight <= 1.0f) {
        changed = lookWeights[index] != weight;
        lookWeights[index] = weight;
    }
    // exclusive is part of the loop condition, so a non-exclusive call skips the loop entirely.
    for (int32_t i = lookWeights.GetCount() - 1; exclusive && i >= 0; --i) {
        if (static_cast<uint32_t>(i) != index && lookWeights[static_cast<uint32_t>(i)] != 0.0f) {
            lookWeights[static_cast<uint32_t>(i)] = 0.0f;
            changed = true;
        }
    }
    if (changed) {
        InvalidateWhole();
    }
    return S_OK;
}

// A negative index becomes a huge unsigned value, which SetLookWeight rejects with E_INVALIDARG.
ORVORESULT LControl::ShowLook(int32_t index) { return SetLookWeight(static_cast<uint32_t>(index), 1.0f, true); }

// The control's own bounds are invalidated in local coordinates; the flag passed along is true
// when there is no layout or the layout clips.
void LControl::InvalidateWhole() { Invalidate({0, 0, rect.width, rect.height}, !layout || layout->clip); }

// ---- Geometry of the looks ----

RectD LControl::GetLookClientRect(int32_t index) const {
    // Any index that is not a valid slot, including -1, goes through GetLook's fallback to the
    // visible look.
    const LLook* look = GetLook(index).Get();
    if (look == nullptr) {
        return {0, 0, rect.width, rect.height};
    }
    const RectL& client = look->GetClientRect();
    return {LimitedToLookRect(client.x), LimitedToLookRect(client.y), LimitedToLookRect(client.width),
            LimitedToLookRect(client.height)};
}

RectD LControl::GetLookChildClipRect(int32_t index) const {
    if (const LLook* look = GetLook(index).Get()) {
        return ControlGeometry::ToDouble(look->GetChildClipRect());
    }
    return ControlGeometry::ToDouble(ControlGeometry::RoundRect(GetLookClientRect(index)));
}

// The margin is the space beyond the client area on the far side. For example, look width 100 with
// client x 5 and width 80 gives 15. Any axis other than AXIS_X is treated as vertical.
double LControl::GetLookMargin(int32_t axis) const {
    const LLook* look = GetLook(-1).Get();
    if (look == nullptr) {
        return 0;
    }
    const RectL& client = look->GetClientRect();
    return axis == LLayoutDescriptor::AXIS_X ? static_cast<double>(look->GetWidth()) - client.width - client.x
                                             : static_cast<double>(look->GetHeight()) - client.height - client.y;
}

void LControl::LayOutLooks() {
    // The double size is rounded once, so every look receives the same integer size together with
    // the current scale.
    const PointL size = RoundPoint(rect.width, rect.height);
    const float scale = GetScaleFactor();
    for (int32_t i = 0; i < looks.GetCount(); ++i) {
        if (LLook* look = LookInSlot(i)) {
            look->SetScale(scale);
            look->SetSize(size.x, size.y);
        }
    }
}

// ---- Text and font of the looks ----

void LControl::GiveLooksText() {
    for (int32_t i = looks.GetCount() - 1; i >= 0; --i) {
        if (LLook* look = LookInSlot(i)) {
            look->SetText(text);
        }
    }
}

void LControl::GiveLooksFont(const ConstRCPtr<LFont>& newFont) {
    for (int32_t i = looks.GetCount() - 1; i >= 0; --i) {
        if (LLook* look = LookInSlot(i)) {
            look->SetFont(newFont);
        }
    }
}

// The label text comes from the highest-numbered slot that has nonzero weight and whose look has a
// text descriptor. The result is null without a control font, when no such descriptor exists, or
// when that descriptor has no part.
ConstRCPtr<LLookTextDescriptor> LControl::GetLabelTextDescriptor() const {
    if (!font) {
        return nullptr;
    }
    const LLookTextDescriptor* text = nullptr;
    // The scan runs from the top slot down and stops at the first descriptor found, so higher
    // slots win here, whereas GetLook(-1) prefers the lowest visible slot.
    for (int32_t i = lookWeights.GetCount() - 1; i >= 0 && text == nullptr; --i) {
        const LLook* look = LookInSlot(i);
        if (GetLookWeight(i) != 0.0f && look != nullptr) {
            text = look->GetTextDescriptor().Get();
        }
    }
    if (text == nullptr || !text->part) {
        return nullptr;
    }
    // The control's font, overridden by whatever the look's text sets.
    const RCPtr<LFontDescriptor> merged = LFontDescriptor::Create();
    merged->family = font->GetFace();
    merged->style = font->GetStyle();
    merged->size = font->GetSize();
    merged->xOverflow = textOverflowX;
    merged->yOverflow = textOverflowY;
    if (const LFontDescriptor* own = text->fontDescriptor.Get()) {
        if (!own->family.IsEmpty()) {
            merged->family = own->family;
        }
        if (own->style != LFontDescriptor::STYLE_NOT_SET) {
            merged->style = own->style;
        }
        if (own->size != 0.0f) {
            // A size of zero means the font size is left alone. A relative size scales the
            // control's size, so 1.5 with a 12-point font gives 18, while an absolute 14 replaces
            // it.
            merged->size = own->sizeIsRelative ? own->size * merged->size : own->size;
        }
        if (own->xOverflow != LFontDescriptor::OVERFLOW_NOT_SET) {
            merged->xOverflow = own->xOverflow;
        }
        if (own->yOverflow != LFontDescriptor::OVERFLOW_NOT_SET) {
            merged->yOverflow = own->yOverflow;
        }
    }
    // A new descriptor is built on every call from the look's layout and part plus the merged
    // font.
    return ConstRCPtr<LLookTextDescriptor>(new LLookTextDescriptor(text->textLayout, text->part, merged));
}

// This raises minimum so the visible look's label fits along one axis at the proposed size. It
// only increases minimum, except where the X maximum caps it. Nothing happens without a look, a
// text block or a text descriptor.
void LControl::GrowToLabelText(int32_t axis, const PointD& size, double& minimum) {
    const LLook* look = GetLook(-1).Get();
    if (look == nullptr || !look->GetTextBlock() || !look->GetTextDescriptor()) {
        return;
    }
    LFontText& label = *look->GetTextBlock();
    const RectF box = look->GetTextRect(AsTextMeasure(size.x), AsTextMeasure(size.y));
    const PointF relative = look->GetTextRelativeSize();
    const bool x = axis == LLayoutDescriptor::AXIS_X;
    const double current = x ? size.x : size.y;
    // How much the control grows per pixel of missing text room: a text box that does not grow with the
    // control (a relative size of 0 or less) cannot be widened by growing it.
    const auto growBy = [&](float missing, float perPixel) {
        if (missing > 0.0f && perPixel > 0.0f) {
            // For example, 30 missing pixels with a relative size of 0.5 means the box grows half
            // a pixel per control pixel, so the control needs current + 60.
            const double needed = current + std::ceil(static_cast<double>(missing) / perPixel);
            minimum = std::max(minimum, needed);
        }
    };
    if (x) {
        // Widening applies only when horizontal overflow is set to expand; otherwise the label's
        // wrap state is left as it was.
        if (textOverflowX != LFontDescriptor::OVERFLOW_EXPAND) {
            return;
        }
        // Wrap is switched off first, so the widest line is measured on unwrapped text.
        label.SetWrap(false);
        growBy(std::ceil(static_cast<float>(label.GetWidestLineWidth()) - box.width), relative.x);
        const LSizeLimitPlacement& maximum = layout->xMaxSize;
        const double scaledMaximum = maximum.absOffset * GetScaleFactor();
        // For example, absOffset 200 at scale 1.5 caps the minimum at 300, and wrap is turned back
        // on so the text fits that width.
        if (maximum.reference == SIZE_LIMIT_REFERENCE_SELF && maximum.absOffset > 0 && minimum > scaledMaximum) {
            // Too wide for the maximum: the label wraps there instead.
            minimum = scaledMaximum;
            label.SetWrap(true);
        }
        return;
    }
    // The vertical pass measures the label's height at the text box's width, truncated to whole
    // pixels.
    const int32_t height = label.GetTextHeight(static_cast<int32_t>(box.width));
    growBy(std::ceil(static_cast<float>(height) - box.height), relative.y);
}

// ---- Drawing the looks ----

void LControl::RenderLookLayers(const ConstRCPtr<LRenderer>& renderer, const RectRegion& region, bool clientParts) {
    // Each look with positive weight is drawn inside its own pushed render state, so the opacity
    // scaling for one look is undone before the next is drawn. clientParts chooses between the
    // client part and the non-client parts.
    LRenderer* target = renderer.GetRaw();
    for (int32_t i = 0; i < lookWeights.GetCount(); ++i) {
        const LLook* look = LookInSlot(i);
        const float weight = GetLookWeight(i);
        // Writing the test as !(weight > 0) also skips a NaN weight.
        if (look == nullptr || !(weight > 0.0f)) {
            continue;
        }
        target->PushRenderState();
        if (LRenderContextInfo* context = target->GetCurrentContext()) {
            // For example, a look at weight 0.5 drawn while the context opacity is 0.8 draws at
            // 0.4.
            context->state.opacity *= weight;
        }
        if (clientParts) {
            look->DrawClientPart(renderer, region);
        } else {
            look->DrawNonClientParts(renderer, region);
        }
        target->PopRenderState();
    }
}

void LControl::RenderLabelText(const ConstRCPtr<LRenderer>& renderer, const RectRegion& region, int32_t lookIndex) {
    // Only the given slot is drawn, with no fallback; the label is shifted by scrollOffset only
    // when looksScroll is set.
    if (const LLook* look = LookInSlot(lookIndex)) {
        look->DrawLabelText(renderer, region, looksScroll ? scrollOffset : PointD{});
    }
}

// ---- Appearance changes ----

ORVORESULT LControl::SetLookRegion(int32_t index, const RectRegion& region) {
    // The index follows GetLook's fallbacks, so -1 targets the visible look; that look's region is
    // emptied and then refilled from the given region before repainting.
    LLook* look = GetLook(index).Get();
    if (look == nullptr) {
        return E_INVALIDARG;
    }
    look->GetRegion().Clear();
    look->GetRegion().AppendRegion(region);
    InvalidateWhole();
    return S_OK;
}

// The look gets the control's rounded bounds minus the other look's region. For example, a 100.4 x
// 50.6 control starts from 100 x 51 before the subtraction.
ORVORESULT LControl::SetLookRegionExcluding(int32_t index, int32_t excludedIndex) {
    LLook* look = GetLook(index).Get();
    const LLook* excluded = GetLook(excludedIndex).Get();
    if (look == nullptr || excluded == nullptr) {
        return E_INVALIDARG;
    }
    RectRegion remaining;
    remaining.AddRect({0, 0, static_cast<int32_t>(rect.width + 0.5), static_cast<int32_t>(rect.height + 0.5)});
    remaining.SubtractRegion(excluded->GetRegion());
    remaining.Optimize();
    look->GetRegion() = std::move(remaining);
    InvalidateWhole();
    return S_OK;
}

// Unlike SetLookRegion, clearing a region does not invalidate the control.
void LControl::ClearLookRegion(int32_t index) {
    if (LLook* look = GetLook(index).Get()) {
        look->GetRegion().Clear();
    }
}

void LControl::ClearLookRegions() {
    for (int32_t i = looks.GetCount() - 1; i >= 0; --i) {
        if (LLook* look = LookInSlot(i)) {
            look->GetRegion().Clear();
        }
    }
}

// The result is E_FAIL when no look resolves, otherwise the look's own result. A repaint happens
// only when that result is not S_FALSE and the raw index equals GetActiveLookIndex, so -1 repaints
// only when no look is visible.
ORVORESULT LControl::SetLookBitmap(const ConstRCPtr<LBitmap>& bitmap, int32_t resizeType, int32_t index,
                                   bool bitmapReplacesClient) {
    LLook* look = GetLook(index).Get();
    if (look == nullptr) {
        return E_FAIL;
    }
    const ORVORESULT result = look->SetBitmap(bitmap, resizeType, bitmapReplacesClient);
    if (result != S_FALSE && index == GetActiveLookIndex()) {
        InvalidateWhole();
    }
    return result;
}

ORVORESULT LControl::SetBitmapForAllLooks(const ConstRCPtr<LBitmap>& bitmap, int32_t resizeType,
                                          bool bitmapReplacesClient) {
    // The active slot is read once, before any bitmap changes. The loop stops at the first
    // negative result and returns it; otherwise it returns the result from the lowest non-null
    // slot, which is set last.
    const int32_t active = GetActiveLookIndex();
    ORVORESULT result = S_OK;
    for (int32_t i = looks.GetCount() - 1; i >= 0 && result >= 0; --i) {
        LLook* look = LookInSlot(i);
        if (look == nullptr) {
            continue;
        }
        result = look->SetBitmap(bitmap, resizeType, bitmapReplacesClient);
        if (result != S_FALSE && i == active) {
            InvalidateWhole();
        }
    }
    return result;
}

// The look is checked before the part, so a missing look reports E_FAIL even when part is also
// null.
ORVORESULT LControl::SetLookVisualPart(const ConstRCPtr<LVisualPart>& part, int32_t index) {
    LLook* look = GetLook(index).Get();
    if (look == nullptr) {
        return E_FAIL;
    }
    if (!part) {
        return E_INVALIDARG;
    }
    look->SetTextPart(part);
    return S_OK;
}

// The first line's width is compared with the label room, computed as (width*rightRel + rightAbs)
// - (width*leftRel + leftAbs). For example, width 200 with left 0 and 10 and right 1 and -10 gives
// 190 - 10 = 180.
bool LControl::IsTextTruncated() {
    const LLook* look = GetLook(-1).Get();
    const LLookTextDescriptor* descriptorText = look ? look->GetTextDescriptor().Get() : nullptr;
    if (descriptorText == nullptr) {
        return false;
    }
    const TextLayoutRecord& box = descriptorText->textLayout;
    const float width = AsTextMeasure(rect.width);
    const float room = (width * box.rightRel + static_cast<float>(box.rightAbs)) -
                       (width * box.leftRel + static_cast<float>(box.leftAbs));
    float textWidth = 0.0f;
    if (const RCPtr<LFontText>& label = look->GetTextBlock()) {
        // The layout is refreshed before the line rects are read, so the width reflects the
        // current text and size.
        label->UpdateLayout();
        textWidth = label->GetLineRects().GetCount() > 0 ? label->GetLineRects()[0].width : 0.0f;
    } else if (!text.IsEmpty()) {
        return true;
    }
    return textWidth > room;
}

}  // namespace Orvo

// LControl: the text, the value kept in 0..1 with the real range it maps to, and the string table.
#include <algorithm>
#include <cmath>

#include "Application/RootWindow.h"
#include "ControlBase/Control.h"
#include "ControlBase/ControlNotifications.h"
#include "Notification/Notification.h"
#include "Notification/ValueParam.h"
#include "System/StringTable.h"

namespace Orvo {

namespace {

// These are the values SetValueRange stores in valueMapping; it refuses any other, so the two
// conversions only ever meet these.
constexpr int32_t kLinearMapping = 0;
constexpr int32_t kLogarithmicMapping = 1;

}  // namespace

// ---- Text ----

ORVORESULT LControl::SetText(const WString& newText) { return SetTextAndRelayout(newText, true) ? S_OK : S_FALSE; }

// An equal text changes nothing and returns false, which SetText turns into S_FALSE.
bool LControl::SetTextAndRelayout(const WString& newText, bool relayout) {
    if (text == newText) {
        return false;
    }
    // A control with no parent, in a root window that has native services, also hands its text to
    // the window title.
    if (!parent && rootWindow && rootWindow->GetWindowServices() != nullptr) {
        rootWindow->GetWindowServices()->SetTitle(newText);
    }
    text = newText;
    GiveLooksText();
    // A new placement is needed only where the minimum size on an axis follows the control's own
    // text.
    if (relayout && (AutoSizesOnAxis(LLayoutDescriptor::AXIS_X) || AutoSizesOnAxis(LLayoutDescriptor::AXIS_Y))) {
        UpdatePlacement();
    }
    Invalidate({0, 0, rect.width, rect.height}, !layout || layout->clip);
    return true;
}

bool LControl::AutoSizesOnAxis(int32_t axis) const {
    if (!layout) {
        return false;
    }
    const bool x = axis == LLayoutDescriptor::AXIS_X;
    const LSizeLimitPlacement& minimum = x ? layout->xMinSize : layout->yMinSize;
    // Both conditions must hold: the minimum refers to the control itself, and text overflow is
    // set on that axis.
    return minimum.reference == SIZE_LIMIT_REFERENCE_SELF && (x ? textOverflowX : textOverflowY) != 0;
}

// ---- Value ----

double LControl::SetValue(double newValue) {
    // A NaN would pass both bounds and leave the range.
    if (std::isnan(newValue)) {
        return value;
    }
    const double clamped = std::clamp(newValue, 0.0, 1.0);
    // A clamped result equal to the stored value returns early, with no ProcessValueChange and no
    // notification.
    if (clamped == value) {
        return value;
    }
    value = clamped;
    ProcessValueChange();
    const double mapped = NormalizedToRealValue(value);
    Distribute(LNotification::Create(NID_VALUE_CHANGE, LValueParam::Create(value, mapped)));
    return value;
}

void LControl::ProcessValueChange() {}

ORVORESULT LControl::SetValueRange(double minimum, double maximum, int32_t mapping) {
    if (mapping != kLinearMapping && mapping != kLogarithmicMapping) {
        return E_INVALIDARG;
    }
    // The logarithmic conversions divide by rangeMin and take logs of ratios, so both bounds must
    // be positive; the linear mapping accepts any bounds, even equal or reversed ones.
    if (mapping == kLogarithmicMapping && !(minimum > 0.0 && maximum > 0.0)) {
        return E_INVALIDARG;
    }
    valueMapping = mapping;
    rangeMin = minimum;
    rangeMax = maximum;
    return S_OK;
}

double LControl::NormalizedToRealValue(double normalized) const {
    if (valueMapping == kLogarithmicMapping) {
        // For example, range 20..20000 with value 0.5 gives 20 * 1000^0.5 ≈ 632.5; linear 0..10
        // with 0.25 gives 2.5.
        return rangeMin * std::pow(rangeMax / rangeMin, normalized);
    }
    return rangeMin + (rangeMax - rangeMin) * normalized;
}

double LControl::RealToNormalizedValue(double real) const {
    // The range may be given in either direction.
    const double bounded = std::clamp(real, std::min(rangeMin, rangeMax), std::max(rangeMin, rangeMax));
    // Equal bounds would divide by zero, so every real value maps to 0.
    if (rangeMin == rangeMax) {
        return 0.0;
    }
    if (valueMapping == kLogarithmicMapping) {
        return std::log(bounded / rangeMin) / std::log(rangeMax / rangeMin);
    }
    return (bounded - rangeMin) / (rangeMax - rangeMin);
}

double LControl::SetRealValue(double real) {
    // Returns what the stored value maps back to, which can differ from real: with linear 0..10,
    // real 15 clamps to 10.
    SetValue(RealToNormalizedValue(real));
    return NormalizedToRealValue(value);
}

ORVORESULT LControl::ApplyRealValue(double real) {
    SetRealValue(real);
    return S_OK;
}

// ---- Strings ----

RCPtr<LStringTable> LControl::GetStringTable() { return RCPtr<LStringTable>(stringTable); }

WString LControl::GetString(const WString& key) const {
    WString found;
    // Without a string table, the result is the empty string.
    if (stringTable) {
        stringTable->GetString(key.GetString(), found);
    }
    return found;
}

}  // namespace Orvo

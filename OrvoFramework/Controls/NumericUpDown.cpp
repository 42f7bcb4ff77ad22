// LNumericUpDown: the children, the text form of the value, stepping and the repair of typed text.
#include "Controls/NumericUpDown.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "ControlBase/Skin/CreateParamTable.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "Controls/Button.h"
#include "Controls/TextBox.h"
#include "ObjectBase/Exception.h"
#include "Platform/Window/VirtualKeys.h"

namespace Orvo {

namespace {

// The arrow keys pressed without modifiers.
constexpr uint32_t kUpKey = KEYCODE_DOWN | (static_cast<uint32_t>(Platform::VK_UP) << 16);
// Any modifier bits make a code differ from these, so Shift+Up, for example, does not match.
constexpr uint32_t kDownKey = KEYCODE_DOWN | (static_cast<uint32_t>(Platform::VK_DOWN) << 16);

// Null when no child has that name or the child is not a T, since the cast is a dynamic_cast.
template <class T>
RCPtr<T> FindChildAs(const LControl& control, const char16_t* childName) {
    return RCPtr<T>(dynamic_cast<T*>(control.FindChild(WString(childName)).Get()));
}

// The leading integer of text (white space and a sign allowed), 0 without one, held to the 32-bit range.
int32_t ReadInteger(const WString& text) {
    // long can be wider than 32 bits, so the result is held to the int32_t range: "9999999999"
    // gives INT32_MAX.
    const long read = std::strtol(text.ToUTF8().GetString(), nullptr, 10);
    if (read > INT32_MAX) {
        return INT32_MAX;
    }
    return read < INT32_MIN ? INT32_MIN : static_cast<int32_t>(read);
}

// Text that cannot stand for a number of the field: a minus after the start, a lone minus or point, more
// than one point, or nothing at all.
bool NeedsRepair(std::u16string_view text) {
    // Examples: "1-2" needs repair (minus at index 1), "-5" does not, "1.2.3" does (first and last
    // point differ), and "" does.
    const size_t lastMinus = text.rfind(u'-');
    if (lastMinus != std::u16string_view::npos && lastMinus >= 1) {
        return true;
    }
    if (text.empty() || text == u"-" || text == u".") {
        return true;
    }
    return text.find(u'.') != text.rfind(u'.');
}

LTextValidationParams* ValidationParamsOf(const ConstRCPtr<LNotification>& notification) {
    if (!notification) {
        return nullptr;
    }
    // The pass hands its parameters to the handlers to be changed.
    return dynamic_cast<LTextValidationParams*>(const_cast<LRefCountedObject*>(notification->payload.Get()));
}

}  // namespace

LNumericUpDown::LNumericUpDown(const RCPtr<LControl>& parent, const WString& name) : LPanel(parent, name) {}

LNumericUpDown::~LNumericUpDown() = default;

// ---- Text form ----

void LNumericUpDown::SetDecimalPlaces(int32_t count) {
    if (count < 0) {
        return;
    }
    decimalPlaces = count;
    UpdateAllowedCharacters();
    UpdateText();
}

WString LNumericUpDown::FormatValue() const { return WString::FromDouble(NormalizedToRealValue(value), decimalPlaces); }

void LNumericUpDown::UpdateAllowedCharacters() {
    // The filter is rebuilt from scratch each call. For example, 0 decimals and a minimum of -5
    // allow the digits and "-" only. SetDecimalPlaces and SetValueRange both call it, so the
    // filter follows both settings.
    WString characters(u"0123456789");
    if (decimalPlaces > 0) {
        characters += WString(u".");
    }
    if (rangeMin < 0.0) {
        characters += WString(u"-");
    }
    if (created && textBox) {
        textBox->SetCharacterFilter(characters, true);
    }
}

ORVORESULT LNumericUpDown::UpdateText() {
    if (!created || !textBox) {
        return S_FALSE;
    }
    return textBox->SetText(FormatValue());
}

// ---- Creation ----

ORVORESULT LNumericUpDown::Initialize() {
    const ORVORESULT base = LPanel::Initialize();
    if (base < 0) {
        return base;
    }
    // The children are found by name. FindChildAs yields null for a missing child or one of
    // another class, which the check below turns into a throw.
    textBox = FindChildAs<LTextBox>(*this, u"textBox");
    buttonUp = FindChildAs<LButton>(*this, u"buttonUp");
    buttonDown = FindChildAs<LButton>(*this, u"buttonDown");
    if (!textBox || !buttonUp || !buttonDown) {
        ORVO_THROW_NULL_POINTER("Child Control Not Found");
    }
    buttonUp->autoRepeat = true;
    buttonDown->autoRepeat = true;
    m_notificationHandler = LNotificationHandler<LNumericUpDown>::Create(this);
    const ConstRCPtr<LNotificationDistributor> box(textBox);
    m_notificationHandler->RegisterHandler(&LNumericUpDown::OnTextValidating, box, NID_TEXTBOX_VALIDATING);
    m_notificationHandler->RegisterHandler(&LNumericUpDown::OnTextValidated, box, NID_TEXTBOX_VALIDATED);
    for (const RCPtr<LButton>& arrow : {buttonUp, buttonDown}) {
        m_notificationHandler->RegisterHandler(&LNumericUpDown::OnButtonAutoRepeat,
                                               ConstRCPtr<LNotificationDistributor>(arrow), NID_BUTTON_AUTOREPEAT);
    }
    return base;
}

ORVORESULT LNumericUpDown::InitializeComplete() {
    // The panel's result is ignored, so this always returns S_OK.
    LPanel::InitializeComplete();
    SetNotFocusable(false);
    buttonUp->SetNotFocusable(true);
    buttonDown->SetNotFocusable(true);
    return S_OK;
}

ORVORESULT LNumericUpDown::ApplyCreateParams() {
    const ORVORESULT base = LPanel::ApplyCreateParams();
    if (const LCreateParamTable* params = descriptor ? descriptor->GetCreateParams().Get() : nullptr) {
        ApplyNumericUpDownParams(params, *this);
    }
    return base;
}

// RANGE_TYPE comes after both bounds, so a mapping is applied to the final bounds rather than to
// the old ones.
bool ApplyNumericUpDownParams(const LCreateParamTable* params, LNumericUpDown& upDown) {
    if (params == nullptr) {
        return true;
    }
    WString text;
    if (params->GetValue(u"DECIMAL_PLACES", text)) {
        upDown.SetDecimalPlaces(ReadInteger(text));
    }
    if (params->GetValue(u"INCREMENT", text)) {
        // The increment is taken as read, with no check of its sign or size.
        upDown.step = text.ToDouble();
    }
    // Each bound is applied against the other's current value, so a minimum above the old maximum fails.
    if (params->GetValue(u"RANGE_MIN", text)) {
        upDown.SetValueRange(text.ToDouble(), upDown.GetRangeMaximum(), upDown.GetValueMapping());
    }
    if (params->GetValue(u"RANGE_MAX", text)) {
        upDown.SetValueRange(upDown.GetRangeMinimum(), text.ToDouble(), upDown.GetValueMapping());
    }
    if (params->GetValue(u"RANGE_TYPE", text)) {
        const int32_t mapping = ReadInteger(text);
        // Only values below 2 reach SetValueRange. A negative value is passed on, and
        // SetValueRange refuses it there.
        if (mapping < 2) {
            upDown.SetValueRange(upDown.GetRangeMinimum(), upDown.GetRangeMaximum(), mapping);
        }
    }
    return false;
}

// ---- Value and range ----

ORVORESULT LNumericUpDown::SetText(const WString& newText) {
    const double read = newText.ToDouble();
    if (!std::isnan(read)) {
        SetValue(RealToNormalizedValue(read));
    }
    return S_OK;
}

ORVORESULT LNumericUpDown::SetValueRange(double minimum, double maximum, int32_t mapping) {
    // An infinite bound would make the mapped value, and so the text, not a number.
    if (!std::isfinite(minimum) || !std::isfinite(maximum) || minimum > maximum) {
        return E_FAIL;
    }
    const ORVORESULT result = LPanel::SetValueRange(minimum, maximum, mapping);
    if (FAILED(result)) {
        return result;
    }
    // Only after the base accepted the range: for example, lowering the minimum below 0 adds "-"
    // to the filter, and the text is rewritten for the new range.
    UpdateAllowedCharacters();
    UpdateText();
    return S_OK;
}

void LNumericUpDown::ProcessValueChange() {
    LPanel::ProcessValueChange();
    if (!created || !textBox) {
        return;
    }
    // The reference keeps the up-down alive while the text box's calls may run handlers.
    const RCPtr<LControl> self(this);
    UpdateText();
    textBox->CanLoseFocus();
}

// ---- Keys and arrows ----

void LNumericUpDown::ProcessKeyEvent(const ConstRCPtr<LKeyParam>& key) {
    if (key && buttonUp && buttonDown) {
        const uint32_t code = key->keyCode.code;
        if (code == kUpKey || code == kDownKey) {
            const RCPtr<LButton>& arrow = code == kUpKey ? buttonUp : buttonDown;
            // The key takes the same path as a click on the arrow, instead of changing the value
            // here.
            SendNotificationTo(ConstRCPtr<LNotificationReceiver>(arrow), NID_SIMULATE_CLICK, nullptr);
            return;
        }
    }
    LPanel::ProcessKeyEvent(key);
}

int LNumericUpDown::OnButtonAutoRepeat(const ConstRCPtr<LNotificationDistributor>& sender,
                                       const ConstRCPtr<LNotification>&) {
    const LNotificationDistributor* from = sender.Get();
    // The step is taken in real units and then mapped back. For example, with range 0 .. 10,
    // current 9 and step 1, the new real value is 10.
    const double current = NormalizedToRealValue(value);
    if (from == static_cast<const LNotificationDistributor*>(buttonUp.Get())) {
        SetValue(RealToNormalizedValue(current + step));
    } else if (from == static_cast<const LNotificationDistributor*>(buttonDown.Get())) {
        SetValue(RealToNormalizedValue(current - step));
    }
    return 1;
}

// ---- Validation ----

int LNumericUpDown::OnTextValidating(const ConstRCPtr<LNotificationDistributor>&,
                                     const ConstRCPtr<LNotification>& notification) {
    // The owner is asked first, through a re-sent NID_TEXTBOX_VALIDATING with the same payload
    // object, so it can rewrite the text or clear valid. If it refuses, the text is left as the
    // owner left it.
    LTextValidationParams* params = ValidationParamsOf(notification);
    if (params == nullptr) {
        return 1;
    }
    const RCPtr<LControl> self(this);
    const ConstRCPtr<LRefCountedObject> payload(notification->payload);
    Distribute(LNotification::Create(NID_TEXTBOX_VALIDATING, payload));
    if (!params->valid) {
        return 1;
    }
    // When repairing, typed stays at the current value, so only the text is rewritten. For
    // example, "1-" with value 5 shows "5" again.
    const double current = NormalizedToRealValue(value);
    double typed = current;
    const double parsed = params->text.ToDouble();
    // Text that reads as no number (an owner's rewrite, say) is repaired like any other non-number.
    const bool repair = NeedsRepair(params->text.View()) || std::isnan(parsed);
    if (!repair) {
        typed = parsed;
    }
    // With range 0 .. 10 and current 5, typing "12" clamps to 10: the value becomes 10 and the
    // text becomes "10".
    const double clamped = typed < rangeMin ? rangeMin : std::min(typed, rangeMax);
    if (repair || current != clamped) {
        if (current != clamped) {
            SetValue(RealToNormalizedValue(clamped));
        }
        params->text = FormatValue();
        params->valid = true;
        return 1;
    }
    // A typed number equal to the value is reformatted only at a bound or at zero. For example,
    // "-0" becomes "0", and "10.000" at maximum 10 with 0 decimals becomes "10".
    if (current == rangeMin || current == rangeMax || clamped == 0.0) {
        params->text = FormatValue();
        params->valid = true;
    }
    return 1;
}

int LNumericUpDown::OnTextValidated(const ConstRCPtr<LNotificationDistributor>&,
                                    const ConstRCPtr<LNotification>& notification) {
    if (notification) {
        // The payload is passed on unchanged to the up-down's own listeners.
        Distribute(LNotification::Create(NID_TEXTBOX_VALIDATED, notification->payload));
    }
    return 1;
}

}  // namespace Orvo

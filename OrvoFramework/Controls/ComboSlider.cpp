// LComboSlider: the value mirrored into the slider, the panel opened inside the top-level control, and
// the keys that open and close it.
#include "Controls/ComboSlider.h"

#include "ControlBase/ControlNotifications.h"
#include "Controls/ComboViewPlacement.h"
#include "Controls/Slider.h"
#include "Notification/ValueParam.h"

namespace Orvo {

namespace {

// Key words of a plain pressed key (its virtual key in bits 16-23).
constexpr uint32_t kKeyDown = 0x20280000u;
// These are compared as whole key words, so a key code with any further bit set matches none of
// them.
constexpr uint32_t kKeyEnter = 0x200d0000u;
constexpr uint32_t kKeyEscape = 0x201b0000u;

}  // namespace

LComboSlider::LComboSlider(const RCPtr<LControl>& parent, const WString& name) : LDropDownControl(parent, name) {}

LComboSlider::~LComboSlider() = default;

RCPtr<LSlider> LComboSlider::GetSlider() const {
    // The slider is null without a panel, and also when the panel has no child "slider" of slider
    // type.
    if (!dropDownPanel) {
        return {};
    }
    return RCPtr<LSlider>(dynamic_cast<LSlider*>(dropDownPanel->FindChild(WString(u"slider")).Get()));
}

// ---- Creation ----

ORVORESULT LComboSlider::Initialize() {
    if (FAILED(LDropDownControl::Initialize())) {
        return E_FAIL;
    }
    dropDownPanel = RCPtr<LPanel>(dynamic_cast<LPanel*>(FindChild(WString(u"dropDownPanel")).Get()));
    // Without a panel, no handler is created and S_OK is still returned. Every later slider lookup
    // then finds nothing.
    if (dropDownPanel) {
        dropDownPanel->SetVisible(false);
        m_notificationHandler = LNotificationHandler<LComboSlider>::Create(this);
        // Only a slider present at this point is followed.
        if (const RCPtr<LSlider> slider = GetSlider()) {
            m_notificationHandler->RegisterHandler(&LComboSlider::OnSliderValueChange,
                                                   ConstRCPtr<LNotificationDistributor>(slider), NID_VALUE_CHANGE);
            // The end of a thumb drag is announced even when it changed nothing.
            slider->notifyValueOnRelease = true;
        }
    }
    return S_OK;
}

ORVORESULT LComboSlider::InitializeComplete() {
    LDropDownControl::InitializeComplete();
    if (dropDownPanel) {
        dropDownPanel->SetVisible(false);
    }
    return S_OK;
}

// ---- Drop-down ----

bool LComboSlider::IsDropDownOpen() { return dropDownPanel && dropDownPanel->IsDisplayed(false); }

ORVORESULT LComboSlider::ShowDropDown(bool open) {
    if (!dropDownPanel) {
        return E_FAIL;
    }
    if (open) {
        // Only axis 0 is placed, and only when opening. Closing just hides the panel.
        PlaceDropDownPartOnAxis(*this, *dropDownPanel, 0, false);
    }
    dropDownPanel->SetVisible(open);
    return S_OK;
}

// ---- Value ----

double LComboSlider::SetValue(double newValue) {
    // The slider takes the new value before the base stores it in value.
    if (const RCPtr<LSlider> slider = GetSlider()) {
        slider->SetValue(newValue);
    }
    return LDropDownControl::SetValue(newValue);
}

void LComboSlider::ProcessValueChange() {
    if (const RCPtr<LSlider> slider = GetSlider()) {
        slider->SetValue(value);
    }
    // The text shows the real value rounded to a whole number. For example, 42.6 shows as "43".
    SetText(WString(u"%0.0f", NormalizedToRealValue(value)));
}

int LComboSlider::OnSliderValueChange(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    const RCPtr<LSlider> slider = GetSlider();
    if (!slider) {
        return 1;
    }
    // This is the drag-end announcement: the value is sent on as NID_VALUE_CHANGE with both its
    // normalized and its real form.
    if (slider->GetValue() == value) {
        // The slider's announcement at the end of a drag reaches our listeners although nothing changed.
        Distribute(LNotification::Create(
            NID_VALUE_CHANGE, ConstRCPtr<LRefCountedObject>(LValueParam::Create(value, NormalizedToRealValue(value)))));
    } else {
        // A different value is adopted through SetValue, which also writes it back to the slider.
        SetValue(slider->GetValue());
    }
    return 1;
}

// ---- Looks and keys ----

void LComboSlider::ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) {
    LDropDownControl::ProcessConditionChange(changed);
    // The look is picked after the base handling, from the current open state.
    ShowLook(ComboViewLookIndex(*this, IsDropDownOpen()));
}

ORVORESULT LComboSlider::ProcessKey(const ConstRCPtr<LKeyParam>& key) {
    // A null key counts as code 0, which matches no key, so the call answers S_FALSE.
    const uint32_t code = key ? key->keyCode.code : 0;
    if (!IsDropDownOpen()) {
        if (code == kKeyDown || code == kKeyEnter) {
            ShowDropDown(true);
            return S_OK;
        }
    } else if (code == kKeyEscape) {
        ShowDropDown(false);
        return S_OK;
    }
    return S_FALSE;
}

void LComboSlider::ProcessKeyEvent(const ConstRCPtr<LKeyParam>& key) {
    // Escape hides the panel whether it is open or not. Every other key is dropped here.
    if (key && key->keyCode.code == kKeyEscape) {
        ShowDropDown(false);
    }
}

}  // namespace Orvo

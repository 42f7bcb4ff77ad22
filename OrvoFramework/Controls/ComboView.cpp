// LComboView: the value mirrored into the view and the view opened inside the top-level control.
#include "Controls/ComboView.h"

#include <iterator>

#include "ControlBase/ControlNotifications.h"
#include "Controls/ComboViewPlacement.h"

namespace Orvo {

LComboView::LComboView(const RCPtr<LControl>& parent, const WString& name) : LDropDownControl(parent, name) {}

LComboView::~LComboView() = default;

ORVORESULT LComboView::Initialize() {
    if (FAILED(LDropDownControl::Initialize())) {
        return E_FAIL;
    }
    // A child "view" that is not a scroll view counts as missing, and Initialize still returns
    // S_OK.
    view = RCPtr<LScrollView>(dynamic_cast<LScrollView*>(FindChild(WString(u"view")).Get()));
    if (view) {
        view->SetVisible(false);
        m_notificationHandler = LNotificationHandler<LComboView>::Create(this);
        // The handler and its single registration exist only when a view was found.
        m_notificationHandler->RegisterHandler(&LComboView::OnViewValueChange, ConstRCPtr<LNotificationDistributor>(view),
                                               NID_VALUE_CHANGE);
    }
    return S_OK;
}

// ---- Drop-down ----

bool LComboView::IsDropDownOpen() { return view && view->IsDisplayed(false); }

ORVORESULT LComboView::ShowDropDown(bool open) {
    if (!view) {
        return E_FAIL;
    }
    if (!open) {
        view->SetVisible(false);
        // Closing also ends the focus that FocusDropDownPart gave the view.
        EndDropDownPartFocus(*view);
        return S_OK;
    }
    // self keeps this control referenced while listeners run and the focus moves.
    const RCPtr<LControl> self(this);
    // Listeners hear of the opening before the view is placed or shown.
    Distribute(LNotification::Create(NID_DROPDOWN_OPENING, ConstRCPtr<LRefCountedObject>()));
    // Both axes, 0 and 1, are placed before showing.
    PlaceDropDownPartOnAxis(*this, *view, 0, true);
    PlaceDropDownPartOnAxis(*this, *view, 1, true);
    view->SetVisible(true);
    FocusDropDownPart(*view);
    return S_OK;
}

// ---- Value ----

double LComboView::SetValue(double newValue) {
    if (view) {
        // The view takes the new value before the base stores it.
        view->SetValue(newValue);
    }
    return LDropDownControl::SetValue(newValue);
}

void LComboView::ProcessValueChange() {
    if (view) {
        view->SetValue(value);
    }
    // The text shows the real value rounded to a whole number. For example, 42.6 shows as "43".
    SetText(WString(u"%0.0f", NormalizedToRealValue(value)));
}

int LComboView::OnViewValueChange(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    if (view) {
        // The view's value is adopted through SetValue, which writes it back to the view.
        SetValue(view->GetValue());
    }
    return 1;
}

// ---- Looks ----

void LComboView::ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) {
    LDropDownControl::ProcessConditionChange(changed);
    ShowLook(ComboViewLookIndex(*this, IsDropDownOpen()));
}

WString LComboView::GetLookIndexName(uint32_t index) {
    static const char16_t* const kNames[] = {u"COMBO_VIEW_CLOSED",
                                             u"COMBO_VIEW_CLOSED_FOCUSED",
                                             u"COMBO_VIEW_CLOSED_HOVER",
                                             u"COMBO_VIEW_CLOSED_HOVER_FOCUSED",
                                             u"COMBO_VIEW_OPEN_FOCUSED",
                                             u"COMBO_VIEW_OPEN_HOVER_FOCUSED",
                                             u"COMBO_VIEW_DISABLED"};
    // Indices 0 to 6 name the LookIndex values in order, and larger indices go to the base.
    if (index < std::size(kNames)) {
        return WString(kNames[index]);
    }
    return LDropDownControl::GetLookIndexName(index);
}

}  // namespace Orvo

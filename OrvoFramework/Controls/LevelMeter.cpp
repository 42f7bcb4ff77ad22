// LLevelMeter: the overlay, the peak marker and the clip light.
#include "Controls/LevelMeter.h"

#include "ControlBase/ControlGeometry.h"
#include "ControlBase/ControlNotifications.h"
#include "Controls/Panel.h"
#include "ObjectBase/Exception.h"

namespace Orvo {

namespace {

using ControlGeometry::Round;

RCPtr<LPanel> FindPanel(const LControl& control, const char16_t* name) {
    // The result is null when there is no such child or when the child is not an LPanel.
    return RCPtr<LPanel>(dynamic_cast<LPanel*>(control.FindChild(WString(name)).Get()));
}

void HideForGood(LControl& control) {
    control.SetVisible(false);
    control.SetNotFocusable(true);
}

}  // namespace

LLevelMeter::LLevelMeter(const RCPtr<LControl>& parent, const WString& name) : LControl(parent, name) {}

LLevelMeter::~LLevelMeter() = default;

// ---- Creation ----

ORVORESULT LLevelMeter::Initialize() {
    const ORVORESULT base = LControl::Initialize();
    m_notificationHandler = LNotificationHandler<LLevelMeter>::Create(this);
    peakMarker = FindPanel(*this, u"peakLo");
    activeOverlay = FindPanel(*this, u"activeOverlay");
    // The marker and the overlay lie over the meter: hovering them shows the meter's tool tip.
    for (LPanel* panel : {peakMarker.Get(), activeOverlay.Get()}) {
        if (panel != nullptr) {
            panel->SetUsesParentToolTip(true);
        }
    }
    clipButton = FindChild(WString(u"clipButton"));
    // The overlay is what shows the level: a meter without it cannot work.
    if (!activeOverlay) {
        // The throw comes after the handler and the markers are already set.
        ORVO_THROW_NULL_POINTER("Child Control Not Found");
    }
    return base;
}

ORVORESULT LLevelMeter::InitializeComplete() {
    LControl::InitializeComplete();
    // A square meter counts as horizontal (0); only a meter taller than it is wide is vertical
    // (1).
    orientation = rect.height > rect.width ? 1 : 0;
    if (peakMarker) {
        HideForGood(*peakMarker);
        // peakLo gives the marker's low end and peakHi its high end; both stay hidden as children,
        // and the marker is shown again only by PlacePeak.
        lowPeakPosition = {peakMarker->GetRect().x, peakMarker->GetRect().y};
        if (const RCPtr<LControl>& high = FindChild(WString(u"peakHi"))) {
            HideForGood(*high);
            highPeakPosition = {high->GetRect().x, high->GetRect().y};
        } else {
            // Without the second position the marker has nowhere to slide.
            peakMarker = nullptr;
        }
    }
    // Initialize has thrown if the overlay is missing, so the dereference here has a target;
    // PlaceOverlay shows it again once the level reaches one pixel.
    HideForGood(*activeOverlay);
    if (clipButton) {
        clipButton->SetNotFocusable(true);
    }
    SetNotFocusable(true);
    // The qualified call draws the starting value with peak 0, bypassing any override.
    LLevelMeter::ProcessValueChange();
    return S_OK;
}

// ---- Level ----

void LLevelMeter::ProcessValueChange() {
    // updating is set while SetLevelAndClip sets the value, so a value change that arrives from
    // that call does not run it again. A value set from elsewhere redraws with peak 0 and keeps
    // the clip count.
    if (!updating) {
        SetLevelAndClip(value, 0.0, clipCounter);
    }
}

ORVORESULT LLevelMeter::SetLevel(double level, double peak) { return SetLevelAndClip(level, peak, clipCounter); }

ORVORESULT LLevelMeter::SetLevelAndClip(double level, double peak, int32_t clip) {
    const RCPtr<LControl> self(this);
    if (clipButton) {
        // A new clip count lights the button. With the same count, a non-latching light goes out,
        // while a latching light stays lit until it is clicked or the latching mode changes.
        if (clip != clipCounter) {
            clipButton->SetValue(1.0);
        } else if (!latching) {
            clipButton->SetValue(0.0);
        }
    }
    clipCounter = clip;
    updating = true;
    SetValue(level);
    updating = false;
    PlaceOverlay(level);
    PlacePeak(peak);
    return S_OK;
}

void LLevelMeter::PlaceOverlay(double level) {
    if (!activeOverlay) {
        return;
    }
    // For example, a width of 200 at level 0.3 gives 60. Vertically, the overlay covers the part
    // above the level, so height × (1 - level).
    const double length = Round(orientation == 0 ? rect.width * level : rect.height * (1.0 - level));
    if (length < 1.0) {
        activeOverlay->SetVisible(false);
        return;
    }
    activeOverlay->SetVisible(true);
    const int32_t axis = orientation == 0 ? 0 : 1;
    LPositionPlacement position{};
    LSizePlacement size{};
    if (SUCCEEDED(activeOverlay->GetAxisPlacement(axis, position, size))) {
        // The overlay's length on the axis becomes an absolute size of length pixels.
        size.reference = SIZE_REFERENCE_SELF;
        size.relOffset = 0.0f;
        size.absOffset = length;
        activeOverlay->SetAxisPlacement(axis, position, size);
    }
}

void LLevelMeter::PlacePeak(double peak) {
    if (!peakMarker) {
        return;
    }
    const int32_t axis = orientation == 0 ? 0 : 1;
    // For example, low x 10 and high x 110 give a span of 100, so a peak of 0.42 sets the marker's
    // absolute offset to 42.
    const double span = axis == 0 ? highPeakPosition.x - lowPeakPosition.x : highPeakPosition.y - lowPeakPosition.y;
    const double offset = Round(span * peak);
    if (offset == 0.0) {
        peakMarker->SetVisible(false);
        return;
    }
    peakMarker->SetVisible(true);
    LPositionPlacement position{};
    LSizePlacement size{};
    if (SUCCEEDED(peakMarker->GetAxisPlacement(axis, position, size))) {
        position.absOffset = offset;
        peakMarker->SetAxisPlacement(axis, position, size);
    }
}

// ---- Clip light ----

bool LLevelMeter::IsClipLit() const { return clipButton && clipButton->GetValue() >= 0.5; }

ORVORESULT LLevelMeter::SetClipLatching(bool latch) {
    if (!clipButton) {
        return E_FAIL;
    }
    // Changing the mode, or setting it again to the same one, always puts the light out.
    clipButton->SetValue(0.0);
    if (latch != latching) {
        latching = latch;
        const ConstRCPtr<LNotificationDistributor> source(clipButton);
        if (latch) {
            // Clicks unlatch the light only while latching is on; otherwise the handler is
            // removed.
            m_notificationHandler->RegisterHandler(&LLevelMeter::OnClipButtonClick, source, NID_LEFT_CLICK);
        } else {
            m_notificationHandler->UnregisterHandler(source.Get(), NID_LEFT_CLICK);
        }
    }
    return S_OK;
}

int LLevelMeter::OnClipButtonClick(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    // A click on a lit button puts it out and sends NID_CLIPLIGHT_UNLATCHED; a click on an unlit
    // one does nothing.
    if (clipButton && clipButton->GetValue() >= 0.5) {
        clipButton->SetValue(0.0);
        Distribute(LNotification::Create(NID_CLIPLIGHT_UNLATCHED));
    }
    return 1;
}

}  // namespace Orvo

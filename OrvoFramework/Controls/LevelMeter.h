#pragma once
// LLevelMeter: shows a signal level as an overlay that grows (horizontal meter) or shrinks (vertical meter,
// where the overlay is the unlit part), a peak marker sliding between the skin positions of "peakLo" and
// "peakHi", and a clip light ("clipButton") that lights when the caller's clip count changes and either
// follows the caller or latches until the user clicks it.
#include "ControlBase/Control.h"

namespace Orvo {

class LPanel;

// A latched clip light was cleared by the user's click; no payload.
ORVO_NOTIFICATION_ID(NID_CLIPLIGHT_UNLATCHED);

class LLevelMeter : public LControl {
    ORVO_NOTIFICATION_HANDLER_TABLE(LLevelMeter, LControl, created);

public:
    LLevelMeter(const RCPtr<LControl>& parent, const WString& name);
    ~LLevelMeter() override;

    // SetLevelAndClip with the stored clip counter.
    virtual ORVORESULT SetLevel(double level, double peak);
    // The level (0..1), the peak (0..1) and the caller's clip count. 0.
    virtual ORVORESULT SetLevelAndClip(double level, double peak, int32_t clipCounter);
    // Turns the light off and latches it from now on (or not); E_FAIL without a clip button.
    virtual ORVORESULT SetClipLatching(bool latch);
    virtual bool IsClipLit() const;
    virtual int32_t GetClipCounter() const { return clipCounter; }
    // Stores the count without touching the light.
    virtual void SetClipCounter(int32_t counter) { clipCounter = counter; }

    // Binds the children; "activeOverlay" is required.
    ORVORESULT Initialize() override;
    ORVORESULT InitializeComplete() override;
    // A plain value is a level without peak.
    void ProcessValueChange() override;

    int32_t GetOrientation() const { return orientation; }
    bool HasPeakMarker() const { return static_cast<bool>(peakMarker); }

protected:
    int OnClipButtonClick(const ConstRCPtr<LNotificationDistributor>& sender,
                          const ConstRCPtr<LNotification>& notification);
    void PlaceOverlay(double level);
    void PlacePeak(double peak);

    int32_t clipCounter = 0;
    bool latching = false;
    PointD lowPeakPosition;
    PointD highPeakPosition;
    RCPtr<LPanel> peakMarker;
    RCPtr<LPanel> activeOverlay;
    RCPtr<LControl> clipButton;
    bool updating = false;
    int32_t orientation = 0;
};

}  // namespace Orvo

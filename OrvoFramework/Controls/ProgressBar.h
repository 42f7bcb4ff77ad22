#pragma once
// LProgressBar: how far a long operation has come. The skin gives it a filled overlay ("activeOverlay")
// whose width follows the value, a percentage label ("percentCompleteLabel") and a label for the time
// left ("timeRemainingLabel"). Callers set the value as a percentage (the range is 0..100); once the
// estimate is switched on, the bar extrapolates the average rate since then to the end and writes the
// time left in the words of the framework's string table. It takes no input and never the focus.
#include "ControlBase/Control.h"

namespace Orvo {

class LLabel;
class LPanel;

class LProgressBar : public LControl {
    ORVO_NOTIFICATION_HANDLER_TABLE(LProgressBar, LControl, created);

public:
    LProgressBar(const RCPtr<LControl>& parent, const WString& name);
    ~LProgressBar() override;

    // Binds the three children (the time label starts hidden), reads the time words once and sets the
    // range 0..100. Throws a Runtime Error ("Null Pointer : Child Control Not Found") when a child is
    // missing or of another class: everything the bar does writes to them.
    ORVORESULT Initialize() override;
    // Out of the focus cycle, and the overlay and percentage drawn for the starting value. 0.
    ORVORESULT InitializeComplete() override;
    // Sizes the overlay, writes the percentage and, while estimating, the time left.
    void ProcessValueChange() override;

    // Shows the time label with seconds written as hours, minutes and seconds remaining; a negative
    // number reads as 0.
    virtual void SetTimeRemaining(int32_t seconds);
    // Switching on starts the estimate from the current value and time; switching on again while it runs
    // keeps the first start. Switching off leaves the time label as it is.
    virtual void SetShowTimeRemaining(bool on);

    // Hides the time label until the next estimate writes it.
    void HideTimeRemaining();

    bool IsEstimating() const { return estimating; }

    // The words of the time text, in the order of their string-table keys.
    enum TimeWord : int32_t {
        WORD_HOUR = 0,
        WORD_HOURS,
        WORD_MINUTE,
        WORD_MINUTES,
        WORD_SECOND,
        WORD_SECONDS,
        WORD_REMAINING,
        TIME_WORD_COUNT
    };

    // The text the time label shows for seconds, with words in TimeWord order.
    static WString FormatTimeRemaining(int32_t seconds, const WString (&words)[TIME_WORD_COUNT]);
    // Seconds left at rate (value per second) from value, rounded half away from zero and held to the
    // 32-bit range, so that a crawling rate reads as a very long time instead of overflowing.
    static int32_t EstimateSecondsRemaining(double value, double rate);

private:
    void ReadTimeWords();
    void SizeOverlay(double percent);
    void UpdateEstimate();

    RCPtr<LPanel> overlay;
    RCPtr<LLabel> timeLabel;
    RCPtr<LLabel> percentLabel;
    WString words[TIME_WORD_COUNT];
    double startTime = 0.0;
    double startValue = 0.0;
    double markTime = 0.0;
    double markValue = 0.0;
    bool estimating = false;
};

}  // namespace Orvo

// LProgressBar: the overlay and percentage that follow the value, and the estimate of the time left.
#include "Controls/ProgressBar.h"

#include <cmath>
#include <cstdint>

#include "ControlBase/FrameworkAppServices.h"
#include "Controls/Label.h"
#include "Controls/Panel.h"
#include "System/StringTable.h"

namespace Orvo {

namespace {

// Keeps the skin's overlay width and percentage label in step with the normalized value and, while
// estimating is on, writes the time left from the average rate since estimating began.
// ProcessValueChange is the single path: it sizes the overlay, writes the percentage and calls
// UpdateEstimate. UpdateEstimate rewrites the time text only when the value rises above the last
// mark. The time words are read once in Initialize, through these keys, whose order must match
// TimeWord.
constexpr const char16_t* kTimeWordKeys[LProgressBar::TIME_WORD_COUNT] = {
    u"HOURS_SINGULAR", u"HOURS_PLURAL", u"MINUTES_SINGULAR", u"MINUTES_PLURAL",
    u"SECONDS_SINGULAR", u"SECONDS_PLURAL", u"REMAINING"};

// How long the text of the time left may stay before a higher value rewrites it.
constexpr double kMarkInterval = 1.0;

// Null when the child is missing or of another class.
template <class T>
RCPtr<T> FindChildAs(const LControl& control, const char16_t* childName) {
    return RCPtr<T>(dynamic_cast<T*>(control.FindChild(WString(childName)).Get()));
}

// Writes "number word" with no leading or trailing space.
void AppendNumberAndWord(WString& text, int64_t number, const WString& word) {
    text += WString::FromInt64(number, 0);
    text += WString(u" ");
    text += word;
}

}  // namespace

LProgressBar::LProgressBar(const RCPtr<LControl>& parent, const WString& name) : LControl(parent, name) {}

LProgressBar::~LProgressBar() = default;

ORVORESULT LProgressBar::Initialize() {
    const ORVORESULT base = LControl::Initialize();
    // A failing base initialisation is returned before any child is bound.
    if (base < 0) {
        return base;
    }
    m_notificationHandler = LNotificationHandler<LProgressBar>::Create(this);
    overlay = FindChildAs<LPanel>(*this, u"activeOverlay");
    timeLabel = FindChildAs<LLabel>(*this, u"timeRemainingLabel");
    percentLabel = FindChildAs<LLabel>(*this, u"percentCompleteLabel");
    if (!overlay || !timeLabel || !percentLabel) {
        ORVO_THROW_NULL_POINTER("Child Control Not Found");
    }
    timeLabel->SetVisible(false);
    ReadTimeWords();
    // value is a fraction, and ProcessValueChange multiplies it by 100 for the percentage.
    SetValue(0.0);
    SetValueRange(0.0, 100.0, 0);
    return base;
}

void LProgressBar::ReadTimeWords() {
    IFrameworkAppServices* app = GetCurrentFrameworkApp();
    const ConstRCPtr<LStringTable> table = app != nullptr ? app->GetFrameworkStringTable() : nullptr;
    if (!table) {
        return;
    }
    for (int32_t i = 0; i < TIME_WORD_COUNT; ++i) {
        words[i] = WString();
        table->GetString(kTimeWordKeys[i], words[i]);
    }
}

ORVORESULT LProgressBar::InitializeComplete() {
    SetNotFocusable(true);
    // The qualified call runs this class's version even when a subclass overrides it.
    LProgressBar::ProcessValueChange();
    return S_OK;
}

void LProgressBar::ProcessValueChange() {
    const double percent = value * 100.0;
    SizeOverlay(percent);
    if (percentLabel) {
        percentLabel->SetText(WString::FromDouble(percent, 0));
    }
    if (estimating) {
        UpdateEstimate();
    }
}

// Example: width 250 at 37 percent is round(92.5) = 93 pixels. At 0.1 percent the width rounds to
// 0, so the overlay is hidden instead of being drawn 0 wide.
void LProgressBar::SizeOverlay(double percent) {
    if (!overlay) {
        return;
    }
    const double width = std::round(rect.width * percent / 100.0);
    if (width < 1.0) {
        overlay->SetVisible(false);
        return;
    }
    overlay->SetVisible(true);
    LPositionPlacement position{};
    LSizePlacement size{};
    if (FAILED(overlay->GetAxisPlacement(0, position, size))) {
        return;
    }
    size.reference = SIZE_REFERENCE_SELF;
    size.referenceName = WString();
    size.absOffset = width;
    overlay->SetAxisPlacement(0, position, size);
}

void LProgressBar::UpdateEstimate() {
    const double now = GetApplicationElapsedSeconds();
    const double current = value;
    // Only a rise above the mark, at a later time, rewrites the text; both divisors are then positive.
    if (current - markValue > 0.0 && now - markTime > 0.0) {
        // The rate is the average since the estimate began, not since the mark. Example: 0.2 at t
        // = 10 and 0.5 at t = 40 give 0.01 per second and 50 seconds left.
        const double rate = (current - startValue) / (now - startTime);
        // The mark advances only after more than kMarkInterval seconds. Between marks, every value
        // above the mark rewrites the text.
        if (now - markTime > kMarkInterval) {
            markValue = current;
            markTime = now;
        }
        SetTimeRemaining(EstimateSecondsRemaining(current, rate));
    }
    // Reaching the end switches estimating off and leaves the last text shown.
    if (current >= 1.0) {
        estimating = false;
    }
}

// Example: value 0.5 at rate 0.01 gives 50. A rate of 1e-12 gives 5e11 and so INT32_MAX. Negative
// infinity gives INT32_MIN.
int32_t LProgressBar::EstimateSecondsRemaining(double value, double rate) {
    const double seconds = std::round((1.0 - value) / rate);
    // Also catches NaN, which compares false everywhere.
    if (!(seconds < static_cast<double>(INT32_MAX))) {
        return seconds < 0.0 ? INT32_MIN : INT32_MAX;
    }
    if (seconds <= static_cast<double>(INT32_MIN)) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(seconds);
}

void LProgressBar::SetShowTimeRemaining(bool on) {
    // Switching on while already on returns here, which keeps the first start.
    if (on == estimating) {
        return;
    }
    estimating = on;
    if (on) {
        startTime = markTime = GetApplicationElapsedSeconds();
        startValue = markValue = value;
    }
}

void LProgressBar::SetTimeRemaining(int32_t seconds) {
    if (!timeLabel) {
        return;
    }
    timeLabel->SetVisible(true);
    timeLabel->SetText(FormatTimeRemaining(seconds, words));
}

void LProgressBar::HideTimeRemaining() {
    if (timeLabel) {
        timeLabel->SetVisible(false);
    }
}

// Example: 3725 gives hours 1, minutes 2 and the rest 5, so the singular hour, plural minutes and
// plural seconds words, then the remaining word. 3600 writes 1 hour, 0 minutes and 0 seconds. Any
// negative number writes 0 seconds.
WString LProgressBar::FormatTimeRemaining(int32_t seconds, const WString (&words)[TIME_WORD_COUNT]) {
    const int64_t s = seconds;
    const int64_t hours = s >= 3600 ? s / 3600 : 0;
    const int64_t minutes = s >= 60 ? (s % 3600) / 60 : 0;
    const int64_t rest = s > 0 ? (s % 3600) % 60 : 0;
    WString text;
    if (s != 0) {
        if (hours > 0) {
            AppendNumberAndWord(text, hours, words[hours == 1 ? WORD_HOUR : WORD_HOURS]);
            text += WString(u" ");
            // With hours shown, the minutes are written even when there are none.
            if (minutes == 0) {
                AppendNumberAndWord(text, 0, words[WORD_MINUTES]);
                text += WString(u" ");
            }
        }
        if (minutes > 0) {
            AppendNumberAndWord(text, minutes, words[minutes == 1 ? WORD_MINUTE : WORD_MINUTES]);
            text += WString(u" ");
        }
        // The seconds are always written, even 0 after hours or minutes.
        AppendNumberAndWord(text, rest, words[rest == 1 ? WORD_SECOND : WORD_SECONDS]);
    } else {
        AppendNumberAndWord(text, 0, words[WORD_SECONDS]);
    }
    text += WString(u" ");
    text += words[WORD_REMAINING];
    return text;
}

}  // namespace Orvo

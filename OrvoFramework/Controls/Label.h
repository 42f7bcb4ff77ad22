#pragma once
// LLabel: the plain text control. It shows its text through its looks like every control, never takes
// the focus, switches its text with its look ("LABEL.LOOK.<n>" strings) and offers its whole text as its
// tool tip when the text does not fit. Status bars, progress bars and dialogs hold labels.
#include "ControlBase/Control.h"

namespace Orvo {

class LLabel : public LControl {
public:
    LLabel(const RCPtr<LControl>& parent, const WString& name);
    ~LLabel() override;

    // Shows the look alone, then takes the text its "LABEL.LOOK.<index>" string gives, if any; the
    // result of showing the look (E_INVALIDARG for a bad index, and the text stays).
    ORVORESULT ShowLook(int32_t index) override;
    // Labels never take the focus, whatever their layout's tab stop says. 0.
    ORVORESULT InitializeComplete() override;
    // The label's own text when it is cut off, else its "TOOLTIP" text.
    WString GetToolTipText() const override;
};

// The decimal number at the start of text, read as the C library reads it: leading blanks, an optional
// sign, then digits up to the first other character; 0 without digits. Held to the 32-bit range.
int32_t ReadLeadingDecimal(const WString& text);

}  // namespace Orvo

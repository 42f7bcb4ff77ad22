#pragma once
// What a scroll view asks of the scroll bars it owns ("hBar" and "vBar"): the steps and the thumb share it
// writes after each layout change, and the re-placing of the thumb that follows. A bar's value, its range
// and its NID_VALUE_CHANGE are the control's own (LControl), so the scroll view reaches those directly.
namespace Orvo {

class IScrollBar {
public:
    virtual ~IScrollBar() = default;

    // The value change of one arrow step and of one page, in 0..1 value units.
    virtual double GetSmallStep() const = 0;
    virtual void SetSmallStep(double step) = 0;
    virtual double GetPageStep() const = 0;
    virtual void SetPageStep(double step) = 0;
    // The thumb's length as a share 0..1 of the channel.
    virtual double GetThumbSize() const = 0;
    virtual void SetThumbSize(double size) = 0;
    // Places and sizes the thumb from its share and the value.
    virtual void UpdateThumb() = 0;
};

}  // namespace Orvo

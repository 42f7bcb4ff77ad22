#pragma once
// LCheckedComboBox: a combo box whose drop-down list is a checked list box, with a check box button next
// to its text. A three-state check box (a multi-state button with three states) sums up the check states:
// off when no item is checked, on when all are, in between otherwise. A list with shared icons puts the
// combo box into icon mode: the check box shows the selected item's icon and ignores the mouse. The
// looks 7 to 13 repeat the combo box's seven looks while at least one item is checked.
#include "Controls/ComboBox.h"

namespace Orvo {

class LButton;
class LCheckedListBox;

class LCheckedComboBox : public LComboBox {
    ORVO_NOTIFICATION_HANDLER_TABLE(LCheckedComboBox, LComboBox, created);

public:
    // Added to a combo box look index while at least one item is checked.
    static constexpr int32_t CHECKED_LOOK_OFFSET = 7;

    LCheckedComboBox(const RCPtr<LControl>& parent, const WString& name);
    ~LCheckedComboBox() override;

    // Checks or unchecks the item without a notification; the summary and the looks follow.
    virtual void SetItemChecked(int32_t index, bool checked);

    // The child "checkBox" as a button; null when missing.
    RCPtr<LButton> GetCheckBox() const;
    // Whether the check box is a multi-state button.
    bool HasMultiStateCheckBox() const;
    // The check box size of the list's rows; 16 by 16 without rows.
    PointL GetCheckBoxSize() const;
    const RCPtr<LCheckedListBox>& GetCheckedListBox() const { return checkedList; }
    bool IsIconMode() const { return iconMode; }

    // ---- Combo box overrides ----
    // The combo box's creation; a "listBox" that is not a checked list box counts as missing.
    ORVORESULT Initialize() override;
    // The check box shows the selected item's icon.
    ORVORESULT InitializeComplete() override;
    ORVORESULT SetItemCount(int32_t count) override;
    // The check box shows the item's icon and check state.
    int32_t SetSelectedIndex(int32_t index) override;
    ORVORESULT UpdateLook() override;

protected:
    // NID_ITEM_CHECK_CHANGE from the list: the summary and the looks follow, then it is passed on.
    int OnItemCheckChange(const ConstRCPtr<LNotificationDistributor>& sender,
                          const ConstRCPtr<LNotification>& notification);

private:
    bool HasThreeStateCheckBox() const;
    // The three-state check box shows the summary of checked out of the list's items.
    void ShowCheckedSummary(int32_t checked);
    // Every look of the check box shows the item's icon; none for an index outside the items.
    void ShowItemIcon(int32_t index);

    RCPtr<LCheckedListBox> checkedList;
    bool iconMode = false;
};

}  // namespace Orvo

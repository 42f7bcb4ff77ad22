#pragma once
// LCheckedListBox: the list box whose rows carry a check box and, optionally, an icon. It keeps a checked
// flag and an icon with every item record, mirrors them into the check box of the row that shows the item
// and tells its listeners when the user clicks a check box. Rows are LCheckedListBoxItem controls with a
// child "checkBox" (an LButton). A list whose check boxes are not clickable reports the click and leaves
// the toggling to its listener; a read-only list ignores the mouse on its check boxes.
//
// A list made as "Framework.ListBoxWithIcons" lists its icons as the docked parts of its fourth look: item
// n shows icon n modulo their number, and its check boxes are read-only.
#include <vector>

#include "Controls/ListBox.h"
#include "Notification/IndexedDataParam.h"
#include "Notification/NotificationHandler.h"
#include "Utilities/Graphics/Bitmap.h"

namespace Orvo {

class LButton;
class LCheckedListBoxItem;

// A clickable check box changed its value; LIndexedDataWithValueParam (null data, item index, new value).
ORVO_NOTIFICATION_ID(NID_ITEM_CHECK_CHANGE);
// A check box of a list that is not clickable was clicked; LIndexedDataWithValueParam with the unchanged value.
ORVO_NOTIFICATION_ID(NID_ITEM_CHECKBOX_CLICKED);

class LCheckedListBox : public LListBox {
public:
    // The list box's record, followed by the check state and the item's own icon.
    struct CheckedItemRecord : ItemRecord {
        bool checked = false;
        ConstRCPtr<LBitmap> icon;
    };

    LCheckedListBox(const RCPtr<LControl>& parent, const WString& name);
    ~LCheckedListBox() override;

    // ---- Operations that derived lists override ----
    virtual void SetCheckBoxesClickable(bool clickable);
    // Recounts the checked items.
    virtual void CountCheckedItems();
    // The record, unchecked: valid indices only.
    virtual CheckedItemRecord* GetCheckedItemRecord(int32_t index);

    // ---- Check states and icons ----
    // False out of range.
    bool IsItemChecked(int32_t index) const;
    // Stores the flag and refreshes the item's row; no notification. Nothing out of range or when unchanged.
    void SetItemChecked(int32_t index, bool checked);
    int32_t GetCheckedCount() const { return checkedCount; }
    // E_FAIL out of range.
    ORVORESULT SetItemIcon(int32_t index, const ConstRCPtr<LBitmap>& icon);
    // The shared icon for the item when the list has shared icons, else the item's own; null out of range.
    ConstRCPtr<LBitmap> GetItemIcon(int32_t index) const;
    void SetCheckBoxesReadOnly(bool readOnly);
    bool AreCheckBoxesReadOnly() const { return readOnly; }
    bool AreCheckBoxesClickable() const { return clickable; }
    // The check box size of the first row, rounded; E_FAIL (16 by 16) without rows.
    ORVORESULT GetCheckBoxSize(int32_t& width, int32_t& height) const;
    // The row of a slot as a checked row; null when there is no such slot.
    RCPtr<LCheckedListBoxItem> GetRowControl(int32_t slot) const;
    // The row's child "checkBox".
    static RCPtr<LButton> GetRowCheckBox(const ConstRCPtr<LControl>& row);
    size_t GetSharedIconCount() const { return sharedIcons.size(); }

    // ---- List box overrides ----
    void Receive(const ConstRCPtr<LNotificationDistributor>& sender,
                 const ConstRCPtr<LNotification>& notification) override;
    ORVORESULT RemoveRegistration(const ConstRCPtr<LNotificationDistributor>& distributor,
                                  const char16_t* identifier) override;
    ORVORESULT Initialize() override;
    int32_t GetItemCount() const override;
    int32_t SetItemCount(int32_t count) override;
    void CreateRowControl() override;
    ORVORESULT UpdateRowControl(int32_t index, int32_t& row) override;
    ORVORESULT SwapItems(int32_t a, int32_t b) override;
    ItemRecord* GetItemRecord(int32_t index) override;
    void InsertItemRecord(int32_t index) override;
    void RemoveItemRecord(int32_t index) override;

    // ---- Handlers of the row check boxes ----
    int OnCheckBoxValueChange(const ConstRCPtr<LNotificationDistributor>& sender,
                              const ConstRCPtr<LNotification>& notification);
    int OnCheckBoxClick(const ConstRCPtr<LNotificationDistributor>& sender,
                        const ConstRCPtr<LNotification>& notification);

private:
    // Hooks the check box for the notification the clickable option calls for.
    void RegisterCheckBoxHandler(const RCPtr<LButton>& checkBox);
    // The item whose row sent the notification, -1 when none; value receives the check box's value.
    int32_t ItemOfCheckBox(const ConstRCPtr<LNotificationDistributor>& sender, double& value) const;
    // Selects the item and distributes the notification with the item and the value.
    void ReportCheckBox(int32_t index, double value, const char16_t* notification);
    // Sets the check box's value without the change coming back as the user's.
    void SetCheckBoxValue(LButton& checkBox, double value);
    // Gives every look of the check box the icon (null removes it).
    static void SetCheckBoxIcon(LButton& checkBox, const ConstRCPtr<LBitmap>& icon);
    // The record of a valid index, read through GetCheckedItemRecord.
    const CheckedItemRecord& CheckedRecordAt(int32_t index) const;
    // Takes the icons of the fourth look of a list with icons.
    void TakeSharedIcons();

    RCPtr<LNotificationHandler<LCheckedListBox>> checkHandlers;
    std::vector<CheckedItemRecord> checkedRecords;
    bool readOnly = false;
    bool clickable = true;
    int32_t checkedCount = 0;
    std::vector<ConstRCPtr<LBitmap>> sharedIcons;
    // Set while the list itself writes a check box value, so that the change is not taken for a click.
    bool settingCheckBox = false;

public:
    // The row icon's resize type, as the rows' looks take it.
    static constexpr int32_t kIconResizeType = 3;
};

}  // namespace Orvo

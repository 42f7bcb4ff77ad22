#pragma once
// LCheckedListBoxItem: the row control of a checked list box. It owns a child "checkBox" (an LButton)
// that its list drives; the row keeps the check box a passive part of itself: it never takes the focus,
// hovering it highlights the whole row, and it is hidden while the row shows no item.
#include "Controls/ListBoxItem.h"
#include "Notification/NotificationHandler.h"

namespace Orvo {

class LCheckedListBoxItem : public LListBoxItem {
public:
    LCheckedListBoxItem(const RCPtr<LControl>& parent, const WString& name);
    ~LCheckedListBoxItem() override;

    // Shows the look alone on the row; true when it did. The flag is for derived rows.
    virtual bool ShowRowLook(int32_t look, bool flag);
    // Shows the look alone on the check box; 1 before the row is created.
    ORVORESULT ShowCheckBoxLook(int32_t look);

    // ---- Overrides ----
    void Receive(const ConstRCPtr<LNotificationDistributor>& sender,
                 const ConstRCPtr<LNotification>& notification) override;
    ORVORESULT RemoveRegistration(const ConstRCPtr<LNotificationDistributor>& distributor,
                                  const char16_t* identifier) override;
    // Throws "Null Pointer : Child Control Not Found" without a "checkBox" child.
    ORVORESULT Initialize() override;
    // The empty record (a row past the items) hides the check box and its icon.
    ORVORESULT SetItemRecord(const LListBox::ItemRecord& record, bool refresh) override;

    int OnCheckBoxHoverChange(const ConstRCPtr<LNotificationDistributor>& sender,
                              const ConstRCPtr<LNotification>& notification);

private:
    RCPtr<LNotificationHandler<LCheckedListBoxItem>> rowHandlers;
};

}  // namespace Orvo

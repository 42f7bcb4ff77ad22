#pragma once
// LTreeView: a tree shown as a checked list. Every item is a row of the tree and each row's check box is
// its expander: a checked row is expanded, an unchecked one hides all its descendants. The rows are kept
// in one flat list in depth-first order (a row's descendants follow it without a gap), each holding the
// index of its parent row (-1 at the top level, always below the row's own index). Rows are indented by
// their depth, and the expander of a row without children is disabled. Rows are LTreeViewItem controls.
//
// The tree keeps its own records: every list box and checked list box operation acts on the tree rows.
#include <vector>

#include "Controls/CheckedListBox.h"
#include "Notification/NotificationHandler.h"

namespace Orvo {

class LTreeViewItem;

class LTreeView : public LCheckedListBox {
public:
    // The checked list's record and the index of the parent row.
    struct TreeRowRecord : CheckedItemRecord {
        int32_t parent = -1;
    };

    LTreeView(const RCPtr<LControl>& parent, const WString& name);
    ~LTreeView() override;

    // ---- Operations that derived trees override ----
    // Moves the row and its whole subtree to the end of the new parent's children (a negative parent: the
    // end of the list, at the top level); the row's new index. The row is left where it is when it is out
    // of range or the first row, when the new parent is the row, one of its descendants, out of range or
    // already its parent.
    virtual int32_t MoveRow(int32_t row, int32_t newParent);
    // -1 out of range.
    virtual int32_t GetParentRow(int32_t row) const;
    // The number of ancestors; 0 out of range.
    virtual int32_t GetRowDepth(int32_t row) const;
    // The rows that directly follow the row and are deeper; 0 out of range.
    virtual int32_t GetDescendantCount(int32_t row) const;
    // The record, unchecked: valid indices only.
    virtual TreeRowRecord* GetRowRecord(int32_t row);
    // Hides every descendant of the row that has a collapsed ancestor and shows the others.
    virtual void UpdateDescendantVisibility(int32_t row);

    // ---- Tree access ----
    // Whether a is a parent, grandparent... of b; false out of range.
    bool IsAncestorRow(int32_t a, int32_t b) const;
    // The row control of a slot; null when there is no such slot.
    RCPtr<LTreeViewItem> GetTreeRowControl(int32_t slot) const;
    // Expands the row through its expander when a row control shows it, else directly.
    void ExpandRow(int32_t row);

    // ---- Overrides ----
    void Receive(const ConstRCPtr<LNotificationDistributor>& sender,
                 const ConstRCPtr<LNotification>& notification) override;
    ORVORESULT RemoveRegistration(const ConstRCPtr<LNotificationDistributor>& distributor,
                                  const char16_t* identifier) override;
    ORVORESULT Initialize() override;
    void ProcessIdle() override;
    void SetCheckBoxesClickable(bool clickable) override;
    int32_t GetItemCount() const override;
    // A tree keeps its order: false, nothing changes.
    bool Sort() override;
    void CreateRowControl() override;
    ORVORESULT UpdateRowControl(int32_t index, int32_t& row) override;
    ORVORESULT SwapItems(int32_t a, int32_t b) override;
    ItemRecord* GetItemRecord(int32_t index) override;
    CheckedItemRecord* GetCheckedItemRecord(int32_t index) override;
    // The new row becomes a sibling of the row it is inserted before (at the end: a top-level row); the
    // parent indices after it are renumbered.
    void InsertItemRecord(int32_t index) override;
    // Removes the row with its whole subtree and renumbers the parents of the rows after it.
    void RemoveItemRecord(int32_t index) override;

    // ---- Handlers of the expanders ----
    int OnCheckBoxValueChange(const ConstRCPtr<LNotificationDistributor>& sender,
                              const ConstRCPtr<LNotification>& notification);
    int OnCheckBoxClick(const ConstRCPtr<LNotificationDistributor>& sender,
                        const ConstRCPtr<LNotification>& notification);

private:
    void RegisterExpanderHandler(const RCPtr<LButton>& checkBox);
    // The row whose expander sent the notification, -1 when none; value receives the expander's value.
    int32_t RowOfExpander(const ConstRCPtr<LNotificationDistributor>& sender, double& value) const;
    // Shows the expanded state, selects the row and reports it.
    void ExpanderChanged(int32_t row, double value, const char16_t* notification);
    // Refreshes the row controls and the scroll extent.
    void RefreshTree();

    RCPtr<LNotificationHandler<LTreeView>> treeHandlers;
    std::vector<TreeRowRecord> rows;
    // Set while the tree writes a row control: the expander handlers then do nothing.
    bool updatingRows = false;
};

}  // namespace Orvo

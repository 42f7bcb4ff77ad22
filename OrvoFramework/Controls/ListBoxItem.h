#pragma once
// LListBoxItem: the row control of list boxes. It shows the record of one item (text, selection level,
// alternate and separator flags) through fourteen looks, and never changes the list's data itself: the list
// box pushes records into it. Its control value is the selection level. A row whose skin holds a child
// "editable" carries an in-place editor. Checked rows, menu rows and tree rows derive from it.
#include "Controls/ListBox.h"

namespace Orvo {

class LListBoxItem : public LControl {
public:
    // The looks of a row, by index.
    enum LookIndex : int32_t {
        LB_ITEM_UNSELECTED = 0,
        LB_ITEM_UNSELECTED_HOVER = 1,
        LB_ITEM_UNSELECTED_PRESSED = 2,
        LB_ITEM_UNSELECTED_ALT = 3,
        LB_ITEM_UNSELECTED_ALT_HOVER = 4,
        LB_ITEM_UNSELECTED_ALT_PRESSED = 5,
        LB_ITEM_UNSELECTED_DISABLED = 6,
        LB_ITEM_SELECTED = 7,
        LB_ITEM_SELECTED_HOVER = 8,
        LB_ITEM_SELECTED_PRESSED = 9,
        LB_ITEM_SELECTED_ALT = 10,
        LB_ITEM_SELECTED_ALT_HOVER = 11,
        LB_ITEM_SELECTED_ALT_PRESSED = 12,
        LB_ITEM_SELECTED_DISABLED = 13,
        LB_ITEM_LOOK_COUNT = 14,
    };

    LListBoxItem(const RCPtr<LControl>& parent, const WString& name);
    ~LListBoxItem() override;

    // ---- Operations that derived rows override (in this order) ----
    // Takes a record from the list box; refresh false skips re-laying out the text. 0.
    virtual ORVORESULT SetItemRecord(const LListBox::ItemRecord& record, bool refresh);
    // The look the row shows now, 0 .. 13.
    virtual int32_t GetLookIndex() const;
    // Reads the editor's value and distributes NID_ITEM_EDITED with it as a text item; 1.
    virtual ORVORESULT CommitEdit();
    // Loads text into the editor without committing it; E_FAIL without an editor.
    virtual ORVORESULT SetEditorText(const WString& newText);

    // ---- Record and looks ----
    const LListBox::ItemRecord& GetItemRecordCopy() const { return record; }
    // Empty for a separator or a record without data, else the data's text.
    WString GetDisplayText() const;
    // Enabled exactly with data and no separator, the look of GetLookIndex shown alone, repainted whole.
    void UpdateLook();
    // The width with an empty text and the height with a sample text of tall letters; E_FAIL (height 14)
    // when the height is not positive. The row's text is kept.
    ORVORESULT MeasureRow(int32_t& paddingWidth, int32_t& measuredHeight);
    // 1 when unchanged; else pushes a copy of its own record with the flag changed.
    ORVORESULT SetSeparatorState(bool separator);
    // The row's height as a separator.
    double GetSeparatorRowHeight();

    // ---- What the list box sets ----
    void SetDropDownRow(bool dropDown) { dropDownRow = dropDown; }
    bool IsDropDownRow() const { return dropDownRow; }
    void SetUsesParentToolTip(bool uses) { useParentToolTip = uses; }
    // The next capture this row would take goes to another row instead (the list handed the press on).
    void RefuseNextCapture() { refuseNextCapture = true; }
    const RCPtr<LControl>& GetEditor() const { return editor; }
    bool HasEditor() const { return static_cast<bool>(editor); }
    // The editor is a combo box.
    bool HasComboEditor() const;
    // The editor is shown (it opened when the row took the focus).
    bool IsEditorOpen() const;
    // Before the row is given another item: an open editor's value goes to the item it was typed for,
    // checked as a focus loss checks it (commit true, text boxes only), or is dropped; the editor closes.
    void SettleEditor(bool commit);
    int32_t GetLookCount() const { return looks.GetCount(); }

    // ---- Control-base overrides ----
    // A row's text comes only from its record: always E_FAIL.
    ORVORESULT SetText(const WString& newText) override;
    void ProcessValueChange() override;
    void ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) override;
    WString GetLookIndexName(uint32_t index) override;
    // The row's own text when it is cut off, else its "TOOLTIP" text.
    WString GetToolTipText() const override;
    // A drop-down row hands the press to its list box.
    ORVORESULT BeginMouseCapture(int32_t button, const PointL& point) override;
    // Reads none of the row's own parameters: hands those of its list box whose names begin with
    // "LIST_ITEM_", without the prefix, to a numeric up-down editor. 1 when the list has no parameters or
    // the editor is of another kind.
    ORVORESULT ApplyCreateParams() override;
    // Finds the editor child "editable" (a text box, combo box or numeric up-down), hides it and hooks its
    // commit; the row takes the focus exactly when it has an editor.
    ORVORESULT InitializeComplete() override;
    // Escape and Enter close the editor by giving the focus back to the row.
    void ProcessKeyEvent(const ConstRCPtr<LKeyParam>& key) override;
    // An editable row passes the keys that move through a list to its list box.
    ORVORESULT ProcessKey(const ConstRCPtr<LKeyParam>& key) override;
    // Tab commits through the editor's focus loss and moves on to the next row; from the last row (the
    // first, backwards) it leaves the list.
    void ProcessTabKey(const ConstRCPtr<LKeyParam>& key) override;
    // The editor's value notification: commits the edit.
    int OnEditorCommit(const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>& notification);

    // Own handler table first (once created), then LControl's.
    ORVO_NOTIFICATION_HANDLER_TABLE(LListBoxItem, LControl, created);

    bool dropDownRow = false;
    RCPtr<LControl> editor;
    // The item's choices still have to be loaded into a combo-box editor.
    bool choicesPending = false;
    LListBox::ItemRecord record;
    bool refuseNextCapture = false;
    // Set while the row's own edit travels to its list box, which stores it back into the row.
    bool committing = false;

private:
    bool IsPressed() const;
    // Opens or closes the editor after a focus change of the row (EditableListBoxItem.cpp).
    void UpdateEditorForFocus(const LConditionsParam& changed);
    // Gives the focus back to the row without committing; cancel also reloads the item's text.
    void CloseEditor(bool cancel);
    // Tab from the row (which holds the focus) to the row of the next item, or the previous one backwards,
    // scrolled into view; false when there is none, so that Tab leaves the list.
    bool TabToNeighbourItem(bool backward);
    // Shows the editor and gives it the focus.
    void OpenEditor();
    // The notification by which the editor commits its value; null for an editor of no known kind.
    const char16_t* GetEditorCommitNotification() const;
    // A new item reached a combo-box editor: a list of choices waits for the focus, any other item empties
    // the editor's list and shows its text.
    void PrepareComboEditor();
    // Hands a pending list of choices to the combo-box editor.
    void LoadPendingChoices();
};

}  // namespace Orvo

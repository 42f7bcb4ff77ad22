#pragma once
// LComboBox: the drop-down list with an optional text box. Its drop-down part is the child "listBox", a list
// box switched into drop-down mode that the combo box places below itself (above when there is no room
// below). The combo box is editable exactly when its skin gives it a text box "textBox". It keeps a
// selected index and keeps its own text, and the text box's, equal to the selected item's text; typed text
// selects the item it names (letter case aside). Selection changes are announced with NID_SELECTION_CHANGE.
//
// The code is split by concern: ComboBox.cpp (creation, items, selection and text, the children's
// notifications) and ComboBoxDropDown.cpp (opening and placing the list, looks, keys).
#include "Controls/DropDownControl.h"
#include "Controls/ListBox.h"

namespace Orvo {

class LTextBox;

// Distributed synchronously by a combo box before its list opens, so that listeners may still change the
// items; no payload.
ORVO_NOTIFICATION_ID(NID_DROPDOWN_OPENING);

class LComboBox : public LDropDownControl {
    ORVO_NOTIFICATION_HANDLER_TABLE(LComboBox, LDropDownControl, created);

public:
    // The looks of a combo box, by index.
    enum LookIndex : int32_t {
        COMBO_CLOSED = 0,
        COMBO_CLOSED_FOCUSED = 1,
        COMBO_CLOSED_HOVER = 2,
        COMBO_CLOSED_HOVER_FOCUSED = 3,
        COMBO_OPEN_FOCUSED = 4,
        COMBO_OPEN_HOVER_FOCUSED = 5,
        COMBO_DISABLED = 6,
        COMBO_LOOK_COUNT = 7,
    };

    LComboBox(const RCPtr<LControl>& parent, const WString& name);
    ~LComboBox() override;

    // ---- Operations that derived combo boxes may override (in this order) ----
    // Grows the list with empty items or cuts it; a selection past the new end is cleared and an open list
    // placed again. The list box's result; E_FAIL without list box.
    virtual ORVORESULT SetItemCount(int32_t count);
    // items must be an item array (LListBox::ItemArray); then SetItems. E_INVALIDARG otherwise.
    virtual ORVORESULT AssignItems(const ConstRCPtr<LRefCountedObject>& items);
    // Replaces the items and selects the one named by the array's own text (letter case aside), or nothing.
    // E_INVALIDARG for null, E_FAIL without list box, else 0.
    virtual ORVORESULT SetItems(const ConstRCPtr<LListBox::ItemArray>& items);
    // Selects the item alone and copies its text into the control and the text box; a negative index clears
    // the selection and keeps the text. NID_SELECTION_CHANGE follows when the index changed. The selected
    // index afterwards (-1 when the list refused the index or there is no list box).
    virtual int32_t SetSelectedIndex(int32_t index);
    // Shows the look that the open state, hover, focus and enabled state pick. 0.
    virtual ORVORESULT UpdateLook();

    // ---- The drop-down part ----
    // The list box is shown with an area.
    bool IsDropDownOpen() override;
    // Opening places the list below or above the combo box, as fits, selects the item that shows the combo
    // text and gives the list the focus. E_FAIL without list box, else 0.
    ORVORESULT ShowDropDown(bool open) override;

    // ---- Items ----
    // Appends a text item; its index, or a failure code.
    int32_t AddItem(const WString& itemText);
    // Inserts item at index (0 .. count); its index, E_INVALIDARG for null, E_FAIL without list box.
    int32_t InsertItem(int32_t index, const RCPtr<LTaggableObject>& item);
    // The item, the shared null reference out of range or without list box.
    const RCPtr<LTaggableObject>& GetItem(int32_t index) const;
    int32_t GetItemCount() const;
    int32_t GetSelectedIndex() const { return selectedIndex; }

    // ---- Children ----
    // The child "listBox" as a list box (null when missing or of another class).
    RCPtr<LListBox> GetListBox() const;
    // The child "textBox" as a text box (null when missing or of another class).
    RCPtr<LTextBox> GetTextBox() const;
    bool HasTextBox() const;
    // The text box's read-only mode; E_FAIL without text box.
    ORVORESULT SetReadOnly(bool readOnly);

    // ---- Control-base overrides ----
    // With a text box: the text box takes the text and the item of that text (letter case aside) is
    // selected, added first when auto-add is on. Without: the control text, and the last item of that text
    // is selected. 1 when the control text was the same, else 0.
    ORVORESULT SetText(const WString& newText) override;
    void ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) override;
    WString GetLookIndexName(uint32_t index) override;
    // Down and Enter open the closed list, Escape closes the open one.
    ORVORESULT ProcessKey(const ConstRCPtr<LKeyParam>& key) override;
    // Escape from the open list closes it; every key of the children ends here.
    void ProcessKeyEvent(const ConstRCPtr<LKeyParam>& key) override;
    // Binds "listBox" (E_FAIL without one) and the text box, switches the list into drop-down mode, loads a
    // string table's items and selects the initial item.
    ORVORESULT Initialize() override;
    // The base parameters, then INITIAL_SELECTED_INDEX (default 0; negative selects nothing).
    ORVORESULT ApplyCreateParams() override;
    // Closes the list and fits its size limits to the combo box where its skin leaves them open.
    ORVORESULT InitializeComplete() override;
    // The control text when it is cut off, else the tool-tip text.
    WString GetToolTipText() const override;

    // Text typed into the text box that matches no item is added as a new item and selected. Owners set it
    // directly.
    bool autoAdd = false;

protected:
    // ---- Handlers ----
    int OnItemActivated(const ConstRCPtr<LNotificationDistributor>& sender,
                        const ConstRCPtr<LNotification>& notification);
    int OnListVisibilityChange(const ConstRCPtr<LNotificationDistributor>& sender,
                               const ConstRCPtr<LNotification>& notification);
    int OnTextValidated(const ConstRCPtr<LNotificationDistributor>& sender,
                        const ConstRCPtr<LNotification>& notification);
    // NID_TEXTBOX_VALIDATING and NID_TEXTBOX_TEXT_CHANGE: passed on with the text box's payload.
    int OnTextBoxPassOn(const ConstRCPtr<LNotificationDistributor>& sender,
                        const ConstRCPtr<LNotification>& notification);
    int OnTextBoxFocusChange(const ConstRCPtr<LNotificationDistributor>& sender,
                             const ConstRCPtr<LNotification>& notification);

    // Selects the item of text (letter case aside); with auto-add, an unknown non-empty text is added first.
    void SelectTypedText(const WString& typedText);
    // The index shifts of an insertion at index, and the selection of a matching item when none is selected.
    void AdjustSelectionAfterInsert(int32_t index);
    // The list's height and direction for the room around the combo box (ComboBoxDropDown.cpp).
    void PlaceDropDown();
    // Selects the lowest item whose text is the combo text exactly, else item 0, and scrolls it into view.
    void SelectItemOfText();

    RCPtr<LListBox> listBox;
    int32_t selectedIndex = -1;
    int32_t initialSelectedIndex = 0;
    // Where the left button last went down, in the combo box's coordinates.
    PointD pressPoint{0, 0};
};

}  // namespace Orvo

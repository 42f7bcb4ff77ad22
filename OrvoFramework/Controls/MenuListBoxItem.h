#pragma once
// LMenuListBoxItem: the row control of a popup menu. It is a checked row (its check box shows the item's
// check mark) with a second child, the label "hotKeyLabel" that shows the key combination bound to the
// item. The popup menu drives both children. A row of a disabled item stays disabled although it shows
// data (a list box row takes input exactly while it shows data).
#include "Controls/CheckedListBoxItem.h"

namespace Orvo {

class LLabel;

class LMenuListBoxItem : public LCheckedListBoxItem {
public:
    LMenuListBoxItem(const RCPtr<LControl>& parent, const WString& name);
    ~LMenuListBoxItem() override;

    // Throws "Null Pointer : Child Control Not Found" without a "checkBox" or a "hotKeyLabel" child.
    ORVORESULT Initialize() override;

    // The row's "hotKeyLabel" child; null when it is missing or not a label.
    RCPtr<LLabel> GetHotKeyLabel() const;
    // Whether the item the row shows may be chosen; a row whose item may not is disabled.
    void SetItemEnabled(bool enabled);
    bool IsItemEnabled() const { return itemEnabled; }

    void ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) override;
    // A separator shows the plain disabled look: its own look is a selected row's in the menu skins.
    int32_t GetLookIndex() const override;
    // A separator row draws its line across the middle.
    ORVORESULT RenderContent(const ConstRCPtr<LRenderer>& renderer) override;

private:
    bool itemEnabled = true;
};

}  // namespace Orvo

#pragma once
// LTreeViewItem: the row control of a tree view. Its check box is the row's expander; the row is indented
// by one expander width per level of its item.
#include "Controls/CheckedListBoxItem.h"

namespace Orvo {

class LTreeViewItem : public LCheckedListBoxItem {
public:
    LTreeViewItem(const RCPtr<LControl>& parent, const WString& name);
    ~LTreeViewItem() override;

    // Throws "Null Pointer : Child Control Not Found" without a "checkBox" child.
    ORVORESULT Initialize() override;
    // Moves the row right by depth times the width of its "checkBox"; the other placement fields stay.
    void SetDepth(int32_t depth);
};

}  // namespace Orvo

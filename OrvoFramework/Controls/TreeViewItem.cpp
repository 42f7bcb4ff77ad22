// The tree row: a checked row indented by its depth.
#include "Controls/TreeViewItem.h"

#include "ControlBase/LayoutPlacement.h"

namespace Orvo {

LTreeViewItem::LTreeViewItem(const RCPtr<LControl>& parent, const WString& name) : LCheckedListBoxItem(parent, name) {}

LTreeViewItem::~LTreeViewItem() = default;

ORVORESULT LTreeViewItem::Initialize() { return LCheckedListBoxItem::Initialize(); }

void LTreeViewItem::SetDepth(int32_t depth) {
    // Without a "checkBox" child there is no expander width, so nothing changes.
    const RCPtr<LControl> checkBox = FindChild(WString(u"checkBox"));
    if (!checkBox) {
        return;
    }
    LPositionPlacement position{};
    LSizePlacement size{};
    if (GetAxisPlacement(0, position, size) < 0) {
        return;
    }
    // Only the offset is replaced. Example: depth 2 with a 16-wide check box gives 32, and depth 0
    // removes the indent.
    position.absOffset = static_cast<double>(depth) * checkBox->GetRect().width;
    SetAxisPlacement(0, position, size);
}

}  // namespace Orvo

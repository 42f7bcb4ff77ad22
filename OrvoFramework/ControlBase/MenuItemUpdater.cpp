/*
 * Forwards a menu's request to update one item to the owning control, or answers E_FAIL once that
 * control reference has been cleared.
 */
#include "ControlBase/MenuItemUpdater.h"

#include "ControlBase/Control.h"

namespace Orvo {

LMenuItemUpdater::LMenuItemUpdater(LControl* owner) : control(owner) {}

LMenuItemUpdater::~LMenuItemUpdater() { control = nullptr; }

ORVORESULT LMenuItemUpdater::UpdateMenuItem(const ConstRCPtr<LMenuDescriptor>& menu, int32_t itemIndex,
                                            const WString& itemIdentifier, MenuItemState& item) {
    if (!control) {
        return E_FAIL;
    }
    return control->UpdateMenuItem(menu, itemIndex, itemIdentifier, item);
}

}  // namespace Orvo

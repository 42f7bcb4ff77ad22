#pragma once
// LMenuItemUpdater: how a menu reaches the control it belongs to before it shows an item, so that the control
// can enable, check or rename it. Menus keep the updater rather than the control; its reference to the
// control counts as an internal reference of the control, which drops it when the control's tree is taken
// apart, so an updater may outlive its control.
#include "ObjectBase/RefCountedObject.h"
#include "Platform/Kernel/Types.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

class LControl;
class LMenuDescriptor;
struct MenuItemState;

class LMenuItemUpdater : public virtual LRefCountedObject {
public:
    // Made by the control itself (LControl::GetMenuItemUpdater), which counts the reference.
    explicit LMenuItemUpdater(LControl* owner);
    ~LMenuItemUpdater() override;

    // The control's UpdateMenuItem; E_FAIL once the control is gone.
    ORVORESULT UpdateMenuItem(const ConstRCPtr<LMenuDescriptor>& menu, int32_t itemIndex, const WString& itemIdentifier,
                              MenuItemState& item);

    RCPtr<LControl> control;
};

}  // namespace Orvo

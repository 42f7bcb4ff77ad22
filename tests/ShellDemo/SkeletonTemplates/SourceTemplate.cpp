// $ClassName$: binding the children of its skin and the handlers of their notifications.
#include "$ClassNameNoL$.h"

#include <stdexcept>

#include "AppControls_pch.h"
#include "ControlBase/ControlNotifications.h"
#include "ControlBase/RequiredChild.h"

namespace Orvo::ShellDemo {

$ClassName$::$ClassName$(const RCPtr<LControl>& parent, const WString& name) : Base(parent, name) {}

$ClassName$::~$ClassName$() = default;

ORVORESULT $ClassName$::Initialize() {
    const ORVORESULT base = Base::Initialize();
    if (base < 0) {
        return base;
    }
    m_notificationHandler = LNotificationHandler<$ClassName$>::Create(this);
    try {
$ChildrenDefinitions$
$ChildrenNotifiations$
    } catch (const std::runtime_error&) {
        return E_FAIL;
    }
    return S_OK;
}

$ChildrenNotificationMethods$
}  // namespace Orvo::ShellDemo

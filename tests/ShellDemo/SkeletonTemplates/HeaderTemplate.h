#pragma once
// $ClassName$: a control class of the demonstration program's skin. Its members name their classes, so the
// framework's controls that the skin uses are declared first.
#include "ControlBase/Control.h"
#include "ControlBase/Dialog.h"
#include "ControlBase/ScrollView.h"
#include "Controls/Button.h"
#include "Controls/Label.h"
#include "Controls/Panel.h"
#include "Controls/TabControl.h"
#include "Controls/TextBox.h"
#include "$BaseNameNoL$.h"

namespace Orvo::ShellDemo {

class $ClassName$ : public $BaseName$ {
    ORVO_NOTIFICATION_HANDLER_TABLE($ClassName$, $BaseName$, true);

public:
    using Base = $BaseName$;

    // Out of line: the members' classes need only be complete in the source.
    $ClassName$(const RCPtr<LControl>& parent, const WString& name);
    ~$ClassName$() override;
    // Binds the children and listens to them.
    ORVORESULT Initialize() override;

private:
$ChildrenDeclarations$
$ChildrenNotificationDeclarations$};

}  // namespace Orvo::ShellDemo

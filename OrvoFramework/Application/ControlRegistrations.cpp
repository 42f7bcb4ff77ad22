#include "Application/ControlRegistrations.h"

#include "ControlBase/Control.h"
#include "ControlBase/Dialog.h"
#include "ControlBase/ScrollView.h"

namespace Orvo {

namespace {

const ControlRegistration kRegistrations[] = {
    {u"Framework.ScrollView", &LControl::Create<LScrollView>},
    {u"Framework.ControlEditorDialog.TabControl.ButtonHolder", &LControl::Create<LScrollView>},
    {u"Framework.ControlEditorDialog.TabControl.PageHolder", &LControl::Create<LScrollView>},
    {u"Framework.ControlEditorDialog.LookListEditorPanel.TabControl.ButtonHolder", &LControl::Create<LScrollView>},
    {u"Framework.ControlEditorDialog.LookListEditorPanel.TabControl.PageHolder", &LControl::Create<LScrollView>},
    {u"Framework.ControlEditorDialog.LayoutEditPanel", &LControl::Create<LScrollView>},
    {u"Framework.ControlEditorDialog.LookListEditorPanel", &LControl::Create<LScrollView>},
    {u"Framework.ControlEditorDialog.ClassEditPanel", &LControl::Create<LScrollView>},
    {u"Framework.Dialog", &LControl::Create<LDialog>},
};

const char16_t* const kImplementationNames[] = {
    u"LScrollView",
    u"LDialog",
};

}  // namespace

std::span<const ControlRegistration> GetFrameworkControlRegistrations() { return kRegistrations; }

std::span<const char16_t* const> GetFrameworkControlImplementationNames() { return kImplementationNames; }

}  // namespace Orvo

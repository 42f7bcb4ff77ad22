// The converter's own control classes, as the control factory makes them from the descriptor, and the
// question whether the program may close now.
#include "Panel/UI/Application.h"

#include "Application/RootWindow.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "Controls/MultiColumnListBox.h"
#include "Panel/UI/MainControl.h"
#include "Panel/UI/OutputFileExistsDialog.h"
#include "Panel/UI/PresetEditorCommon/AboutDlg.h"

using namespace Orvo;

namespace {

// Each of these functions has the signature the control factory expects and only forwards to
// LControl::Create with its concrete class. Which one runs is chosen by the skin class name it is
// registered under.
RCPtr<LControl> CreateMainControl(const RCPtr<LControl>& parent, const RCPtr<LControlDescriptor>& descriptor,
                                  const RCPtr<LRootWindow>& window) {
    return LControl::Create<LMainControl>(parent, descriptor, window);
}

RCPtr<LControl> CreateMultiColumnListBox(const RCPtr<LControl>& parent, const RCPtr<LControlDescriptor>& descriptor,
                                         const RCPtr<LRootWindow>& window) {
    return LControl::Create<LMultiColumnListBox>(parent, descriptor, window);
}

RCPtr<LControl> CreateOutputFileExistsDialog(const RCPtr<LControl>& parent,
                                             const RCPtr<LControlDescriptor>& descriptor,
                                             const RCPtr<LRootWindow>& window) {
    return LControl::Create<LOutputFileExistsDialog>(parent, descriptor, window);
}

RCPtr<LControl> CreateAboutDlg(const RCPtr<LControl>& parent, const RCPtr<LControlDescriptor>& descriptor,
                               const RCPtr<LRootWindow>& window) {
    return LControl::Create<LAboutDlg>(parent, descriptor, window);
}

}  // namespace

// A null factory registers nothing and is not reported.
void LApplication::RegisterControlClasses(const RCPtr<LControlFactory>& factory) {
    if (!factory) {
        return;
    }
    // A name registered already keeps its first class; nothing is reported.
    factory->RegisterControlClass(WString(u"Vantor.MainControl"), &CreateMainControl);
    // The names carry two different prefixes; the skin descriptor must use exactly these strings,
    // or its controls fall back to whatever the factory does for unknown names.
    factory->RegisterControlClass(WString(u"Ambrel.MultiColumnListBox"), &CreateMultiColumnListBox);
    factory->RegisterControlClass(WString(u"Ambrel.OutputFileExistsDialog"), &CreateOutputFileExistsDialog);
    factory->RegisterControlClass(WString(u"Ambrel.AboutDialog"), &CreateAboutDlg);
}

// Closing is allowed when there is no root window. It is also allowed when the first window's root
// control is not an LMainControl. Otherwise the main control decides through ConfirmExit.
bool LApplication::CanExit() {
    const RCPtrArray<LRootWindow, 1, 0>& windows = GetRootWindowList();
    if (windows.GetCount() == 0 || !windows[0u]) {
        return true;
    }
    // The dynamic_cast also gives null for a missing root control, so that case also ends in true.
    const RCPtr<LMainControl> main(dynamic_cast<LMainControl*>(windows[0u]->GetRootControl().Get()));
    return main ? main->ConfirmExit() : true;
}

/*
 * Joins the application editor and the control editors without either naming the other. The
 * application editor gets an adapter whose calls forward to LControlEditDlg's statics. The control
 * editors get two hooks: one that exports through the open application editor and one that opens
 * it.
 */
#include "Controls/SkinEditor/SkinEditorLinks.h"

#include "Controls/SkinEditor/AppEditDlg.h"
#include "Controls/SkinEditor/ControlEditDlg.h"

namespace Orvo {

namespace {

// The control editors as the application editor sees them.
class ControlEditorsOfTheAppEditor : public IAppEditControlEditors {
public:
    bool CloseAllEditors() override { return LControlEditDlg::CloseAllEditors(); }
    bool AreEditorsOpen() override { return LControlEditDlg::AreEditorsOpen(); }
    RCPtr<LDialog> OpenForControl(const RCPtr<LControl>& control) override {
        // The dialog the control editor returns is rewrapped as a plain dialog reference.
        return RCPtr<LDialog>(LControlEditDlg::OpenForControl(control).Get());
    }
    RCPtr<LDialog> OpenForDescriptor(const RCPtr<LControlDescriptor>& descriptor, const StringArray& path) override {
        return RCPtr<LDialog>(LControlEditDlg::OpenForDescriptor(ConstRCPtr<LControlDescriptor>(descriptor), path).Get());
    }
};

}  // namespace

void LinkSkinEditors() {
    // The function-local static lives until the program ends, so the pointer handed over stays
    // valid, and every call installs this same object.
    static ControlEditorsOfTheAppEditor controlEditors;
    LAppEditDlg::SetControlEditors(&controlEditors);
    // Both hooks call LAppEditDlg's statics at the time they run, so they need no captured state.
    LControlEditDlg::SetAppEditorHooks({[] { return LAppEditDlg::ExportOpenEditor(); }, [] { LAppEditDlg::Open(); }});
}

}  // namespace Orvo

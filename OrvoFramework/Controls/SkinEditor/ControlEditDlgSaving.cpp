// LControlEditDlg: the record of unsaved edits kept across editors, the question the last editor to close
// asks, and the new baseline after an export.
#include "Application/FrameworkApp.h"
#include "Controls/SkinEditor/ControlEditDlg.h"
#include "Notification/CancelArgs.h"

namespace Orvo {

namespace {

constexpr int32_t kYesNoCancel = 3;
constexpr int32_t kAnswerCancel = 2;
constexpr int32_t kAnswerYes = 6;

}  // namespace

WString LControlEditDlg::BuildSavePrompt() const {
    WString text(u"There are have been edits to this controls: ");
    if (IsEdited()) {
        text += WString(u"\n");
        text += GetName();
    }
    const StringArray& keys = EditedControlKeys();
    for (int32_t i = 0; i < keys.GetCount(); ++i) {
        text += WString(u"\n");
        text += keys[static_cast<uint32_t>(i)];
    }
    text += WString(u"Would you like to save the Skin file ? ");
    return text;
}

int LControlEditDlg::OnDialogClosing(const ConstRCPtr<LNotificationDistributor>&,
                                     const ConstRCPtr<LNotification>& notification) {
    const ConstRCPtr<LCancelArgs> args(notification ? notification->payload : nullptr);
    bool cancel = false;
    bool saved = false;
    const bool lastEditor = GetOpenEditors().GetCount() == 1;
    if (lastEditor && (IsEdited() || ControlEditsPending())) {
        LFrameworkApp* app = LFrameworkApp::GetInstance();
        const int32_t answer = app != nullptr
                                   ? app->MessageBox(BuildSavePrompt(), WString(u"Save Changes "), kYesNoCancel)
                                   : kAnswerCancel;
        saved = answer == kAnswerYes && RunAppEditorExport() >= 0;
        // A failed export saved nothing: the editor stays open so that the edits are not left unsaved.
        cancel = answer == kAnswerCancel || (answer == kAnswerYes && !saved);
    }
    if (cancel && args) {
        args.GetRaw()->cancel = true;
    }
    if (saved) {
        // Everything is in the skin files now; no editor is left to hear of the export.
        ControlEditsPending() = false;
        EditedControlKeys().RemoveAll();
    } else if (!cancel && IsEdited()) {
        ControlEditsPending() = true;
        EditedControlKeys().Add(GetName());
    }
    return 1;
}

int LControlEditDlg::OnAppEditsExported(const ConstRCPtr<LNotificationDistributor>&,
                                        const ConstRCPtr<LNotification>&) {
    MarkBaseline();
    ControlEditsPending() = false;
    EditedControlKeys().RemoveAll();
    return 1;
}

}  // namespace Orvo

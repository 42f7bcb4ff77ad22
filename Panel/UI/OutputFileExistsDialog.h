#pragma once
// LOutputFileExistsDialog: the question the convert command asks for each output file that exists
// already. It names the file and offers "Overwrite" and "Skip"; its check button "Apply To All" makes the
// answer hold for the rest of the run. A new dialog is made for every question.
#include "ControlBase/Dialog.h"

namespace Orvo {

class LButton;
class LLabel;

class LOutputFileExistsDialog : public LDialog {
    ORVO_NOTIFICATION_HANDLER_TABLE(LOutputFileExistsDialog, LDialog, created);

public:
    LOutputFileExistsDialog(const RCPtr<LControl>& parent, const WString& name);
    ~LOutputFileExistsDialog() override;

    // Binds "labelInfoText", "buttonOverwrite", "buttonSkip" and "buttonApplyToAll" (a missing one throws
    // "Null Pointer : Child Control Not Found") and lets either choice button end the dialog. 0.
    ORVORESULT Initialize() override;

    // Shows path in the info label: its "LABEL" text with the path in place of the text's first "%s".
    void SetFileName(const WString& path);
    // Whether "Overwrite" was chosen; closing the dialog any other way answers skip.
    bool IsOverwrite() const;
    bool IsApplyToAll() const;

    // Either choice button changed its value: the dialog ends.
    int OnChoiceButton(const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>& notification);

    // The label text with path in place of its first "%s"; the text unchanged when it has none.
    static WString FormatInfoText(const WString& format, const WString& path);
    // path as the question shows it: a long one cut in the middle with an ellipsis, so that the question
    // stays inside its box and keeps the file's name.
    static WString ShownPath(const WString& path);

private:
    RCPtr<LLabel> m_infoLabel;
    RCPtr<LButton> m_overwriteButton;
    RCPtr<LButton> m_skipButton;
    RCPtr<LButton> m_applyToAllButton;
};

}  // namespace Orvo

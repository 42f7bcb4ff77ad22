#pragma once
// LAddEditAppSkinDlg: the small dialog in which the application editor names a new application skin or
// renames one: a name and its suffixes, typed as one text with "." between the suffixes. The caller hands
// over the names of all skins; a name that equals another skin's (name and suffixes, without regard to
// case) is refused as an empty name is, by keeping the dialog open.
#include "ControlBase/Dialog.h"
#include "ControlBase/Skin/AppSkin.h"
#include "Utilities/Storage/Array.h"

namespace Orvo {

class LTextBox;

// The suffixes of text: every "." ends a piece (an empty one too); a last piece is kept when not empty.
// "x..y" gives x, an empty suffix and y; "x.y." gives x and y. 0.
ORVORESULT SplitSuffixes(const WString& text, StringArray& suffixes);
// The suffixes joined with "." between them; empty for none.
WString JoinSuffixes(const StringArray& suffixes);

class LAddEditAppSkinDlg : public LDialog {
    ORVO_NOTIFICATION_HANDLER_TABLE(LAddEditAppSkinDlg, LDialog, true);

public:
    LAddEditAppSkinDlg(const RCPtr<LControl>& parent, const WString& name);
    ~LAddEditAppSkinDlg() override;

    // Binds the two boxes and listens to its own closing; E_FAIL when a box is missing.
    ORVORESULT Initialize() override;

    // Keeps the names of all skins. index -1 (adding): E_FAIL, the boxes stay as the skin made them.
    // Otherwise the edit title and the boxes show skin index: 0, or E_FAIL for an index out of range.
    ORVORESULT Setup(const Array<AppSkinName>& skinNames, int32_t index);
    // The typed name and suffixes; E_FAIL (name untouched) when a box is missing, the name is empty or
    // another skin already has that name.
    ORVORESULT GetSkinName(AppSkinName& name) const;

protected:
    // Closing with OK is refused while GetSkinName would refuse the input.
    int OnDialogClosing(const ConstRCPtr<LNotificationDistributor>& sender,
                        const ConstRCPtr<LNotification>& notification);

private:
    bool IsTakenByAnotherSkin(const AppSkinName& name) const;

    RCPtr<LTextBox> textBoxSkinName;
    RCPtr<LTextBox> textBoxSkinSuffixes;
    Array<AppSkinName> skinNames;
    // The skin being renamed, whose own name may be kept; -1 while adding.
    int32_t editedIndex = -1;
};

}  // namespace Orvo

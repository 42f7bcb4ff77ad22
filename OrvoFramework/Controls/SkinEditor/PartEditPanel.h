#pragma once
// LPartEditPanel: the skin editor's panel for one visual part: its name, whether it draws an image file,
// which file and where in it, its size, resize type, colorizer and alpha modifier. The panel never changes
// a part in place: each edit builds the shared part the fields describe (a new one gets a generated "*"
// name), shows its name and announces NID_VALUE_CHANGE; the owner then asks CreatePartDescriptor.
#include "ControlBase/Looks/NamedRect.h"
#include "Controls/Panel.h"
#include "Controls/SkinEditor/LookSectionEditors.h"

namespace Orvo {

class LButton;
class LColorizerEditPanel;
class LComboBox;
class LNumericUpDown;
class LVisualPartDescriptor;

class LPartEditPanel : public LPanel, public IPartEditor {
    ORVO_NOTIFICATION_HANDLER_TABLE(LPartEditPanel, LPanel, created);

public:
    LPartEditPanel(const RCPtr<LControl>& parent, const WString& name);
    ~LPartEditPanel() override;

    // Binds the children, sets the ranges, fills the image list and puts the rename menu on the name box.
    // E_FAIL when a child is missing.
    ORVORESULT Initialize() override;

    // The shared part the fields describe; its name is shown in the name box. 0.
    ORVORESULT CreatePartDescriptor(ConstRCPtr<LVisualPartDescriptor>& part) override;
    // Shows a part (null: the default 16 x 16 black colour part), collapsed, without announcing. 0.
    ORVORESULT LoadPart(const ConstRCPtr<LVisualPartDescriptor>& part) override;
    // Folds the whole panel including its header rows, or unfolds it. 0.
    ORVORESULT SetHidden(bool hide) override;

    // Drops the panel's reference to itself held by the name box.
    ORVORESULT ReleaseInternalReferences() override;

protected:
    // Any field changed: the limits follow, a picked name loads that part, and the edit is announced.
    int OnValueChange(const ConstRCPtr<LNotificationDistributor>& sender,
                      const ConstRCPtr<LNotification>& notification);
    int OnExpandCollapse(const ConstRCPtr<LNotificationDistributor>& sender,
                         const ConstRCPtr<LNotification>& notification);
    // The name box's "Rename Part..." item: asks for a new name and renames the shown part everywhere.
    int OnRenameComponent(const ConstRCPtr<LNotificationDistributor>& sender,
                          const ConstRCPtr<LNotification>& notification);

private:
    void BindChildren();
    void RegisterHandlers();
    void AttachRenameMenu();
    bool IsBound() const { return static_cast<bool>(colorizorPanel); }
    bool UsesImage() const;
    WString ImageFilePath() const;
    // Shows whether the part draws an image, and which: the row of its file, or its own file name marked when
    // no row stands for that file.
    void ShowImage(const ConstRCPtr<LVisualPartDescriptor>& part);
    int32_t RowOfImageFile(const WString& fileName) const;
    // For a part without an image: the list offers its first row again, not the name of a part shown before.
    void OfferFirstImageFile();
    // Lets the position fields take any value from 0 and the size fields any from minimumSize, so that a
    // loaded part's own values are not held to the image of the part shown before.
    void OpenImageLimits(double minimumSize);
    void UpdateImageLimits();
    void FitToChosenImage();
    // "Image File" switched on where no image file can be named: it goes back off, with the reason shown.
    void RefuseImageFile();
    void UpdateExpansion(bool expanded);
    void FillNameRows();
    void ShowName(const WString& name);

    RCPtr<LPanel> panelHeader;
    RCPtr<LPanel> panelNameCollapseButton;
    RCPtr<LPanel> panelPartEditor;
    RCPtr<LPanel> paneImageSettingsHeader;
    RCPtr<LButton> buttonUsesImageFile;
    RCPtr<LPanel> panelImageSettingsEditor;
    RCPtr<LPanel> panelPartSize;
    RCPtr<LPanel> panelResizeType;
    RCPtr<LPanel> panelAlphaMaskSettingsHeader;
    RCPtr<LPanel> panelAlphaMaskSetingsEditor;
    RCPtr<LButton> buttonUsesAlphaMask;
    RCPtr<LComboBox> comboTextBoxPartName;
    RCPtr<LButton> buttonExpandCollapse;
    RCPtr<LNumericUpDown> numericUpDownWidth;
    RCPtr<LNumericUpDown> numericUpDownHeight;
    RCPtr<LComboBox> comboBoxImageFile;
    RCPtr<LNumericUpDown> numericUpDownX;
    RCPtr<LNumericUpDown> numericUpDownY;
    RCPtr<LComboBox> comboBoxResizeType;
    RCPtr<LColorizerEditPanel> colorizorPanel;
    // The mask of the part last loaded: the panel does not show masks, but an edit must not drop one.
    NamedRect loadedMask;
    // The part last loaded or built: what the panel describes while its fields describe no part (an image
    // part whose file is gone), so that no edit leaves a look or a frame without the part.
    ConstRCPtr<LVisualPartDescriptor> shownPart;
    // The loaded image part whose file no row of the image list stands for (gone, or outside the image
    // folders): while the list shows its name and "Image File" is on, the fields describe this part as it
    // was loaded. Picking a row or loading another part ends it.
    ConstRCPtr<LVisualPartDescriptor> unlistedImagePart;
    // Set while the panel writes into its own children: their notifications are not user edits.
    bool updating = false;
};

}  // namespace Orvo

#pragma once
// LLookEditPanel: the skin editor's panel for one look of a control skin: its client part and that part's
// offsets, its non-client list and its text (box, alignment, colour and font). Loaded in base mode it
// shows and builds a look definition; in override mode it shows the values in effect for a look entry,
// with an override button per component, and writes the entry's overrides. It never changes a component
// in place: every user edit rebuilds the three components from the fields and announces NID_VALUE_CHANGE.
#include "ControlBase/Skin/LookDescriptor.h"
#include "Controls/Panel.h"
#include "Controls/SkinEditor/LookSectionEditors.h"

namespace Orvo {

// The user asks that every look of the skin get this panel's text; no payload.
ORVO_NOTIFICATION_ID(NID_COPY_TEXT_DESCRIPTOR_REQ);

class LButton;
class LColorizerColorSelectorPanel;
class LFontDescriptor;
class LNumericUpDown;

class LLookEditPanel : public LPanel {
    ORVO_NOTIFICATION_HANDLER_TABLE(LLookEditPanel, LPanel, created);

public:
    LLookEditPanel(const RCPtr<LControl>& parent, const WString& name);
    ~LLookEditPanel() override;

    // Binds the children and sets up the fields. E_FAIL when a child other than the copy button is missing.
    ORVORESULT Initialize() override;

    // Shows look (null loads as empty) as a definition (overrideMode false) or as an entry's overrides;
    // font is the control's font in effect, which the text font inherits from. Announces nothing. 0.
    ORVORESULT LoadLook(const RCPtr<LLookDescriptor>& look, bool asOverrides,
                        const RCPtr<LFontDescriptor>& fontInEffect);
    // Base mode: a new entry on the shared look definition with the panel's three components. E_INVALIDARG
    // in override mode, look untouched.
    ORVORESULT CreateLookDescriptor(RCPtr<LLookDescriptor>& look) const;
    // Override mode: writes the panel's three overrides into look. E_INVALIDARG for null or in base mode.
    ORVORESULT ApplyToLookDescriptor(const RCPtr<LLookDescriptor>& look) const;

protected:
    // An override or the text switch changed: the sections follow; a text change also rebuilds.
    int OnOverrideChange(const ConstRCPtr<LNotificationDistributor>& sender,
                         const ConstRCPtr<LNotification>& notification);
    // A field changed: the components are rebuilt and the change announced.
    int OnValueChange(const ConstRCPtr<LNotificationDistributor>& sender,
                      const ConstRCPtr<LNotification>& notification);
    int OnCopyToAllLooks(const ConstRCPtr<LNotificationDistributor>& sender,
                         const ConstRCPtr<LNotification>& notification);

private:
    // The number boxes of one edge of the text box.
    struct TextEdge {
        RCPtr<LNumericUpDown> absolute;
        RCPtr<LNumericUpDown> relative;
    };
    enum Edge { kTop, kLeft, kBottom, kRight, kEdgeCount };

    void BindChildren();
    void BindClientSection();
    void BindTextSection();
    void SetUpFields();
    void RegisterHandlers();
    bool IsBound() const;

    void LoadBase(const RCPtr<LLookDescriptor>& look);
    void LoadOverrides(const RCPtr<LLookDescriptor>& look);
    void ShowClientOffsets();
    void ShowText(const RCPtr<LFontDescriptor>& font);
    void UpdateSections();
    void Rebuild();
    RCPtr<LDockedPart> BuildClientPart() const;
    RCPtr<LLookTextDescriptor> BuildText() const;

    RCPtr<LDockedPart> clientPart;
    RCPtr<LNonClientList> nonClientList;
    RCPtr<LLookTextDescriptor> textDescriptor;
    bool overrideMode = false;

    RCPtr<LPanel> panelClientAreaDefinition;
    RCPtr<LPanel> panelClientHeader;
    RCPtr<LPanel> panelClientPosition;
    RCPtr<LControl> panelPart;
    IPartEditor* partEditor = nullptr;
    RCPtr<LControl> panelNonClientList;
    INonClientListEditor* nonClientListEditor = nullptr;
    RCPtr<LPanel> panelTextDescriptor;
    RCPtr<LButton> buttonOverrideClientAreaDefinition;
    RCPtr<LNumericUpDown> numericUpDownClientOffsetBottom;
    RCPtr<LNumericUpDown> numericUpDownClientOffsetLeft;
    RCPtr<LNumericUpDown> numericUpDownClientOffsetRight;
    RCPtr<LNumericUpDown> numericUpDownClientOffsetTop;
    RCPtr<LPanel> panelTextHeader;
    RCPtr<LButton> buttonIsEnabled;
    RCPtr<LButton> buttonCopyToAllOtherLooks;
    RCPtr<LButton> buttonOverrideTextDescriptor;
    RCPtr<LPanel> panelEditTextDescriptor;
    RCPtr<LColorizerColorSelectorPanel> colorSelectorPanelFontPartColorizor;
    RCPtr<LControl> font;
    IFontEditor* fontEditor = nullptr;
    TextEdge textEdges[kEdgeCount];
    RCPtr<LNumericUpDown> numericUpDownHAlignment;
    RCPtr<LNumericUpDown> numericUpDownVAlignment;
    // Set while LoadLook writes into the fields: their notifications are not user edits.
    bool updating = false;
};

}  // namespace Orvo

#pragma once
// LFontSelectionPanel: the skin editor's panel for one font (of a control, a look's text or an application
// skin). Each property has an override button; a property whose button is off is disabled and shows the
// inherited value, taken from the parent control's font or from the application's font. The owner loads a
// descriptor, hears NID_VALUE_CHANGE after each user edit and reads the edited font back with
// ApplyToFontDescriptor, which always builds a new descriptor.
#include "Controls/Panel.h"
#include "Controls/SkinEditor/LookSectionEditors.h"
#include "Utilities/Storage/StringArrayT.h"

namespace Orvo {

class LButton;
class LComboBox;
class LFontDescriptor;
class LNumericUpDown;

class LFontSelectionPanel : public LPanel, public IFontEditor {
    ORVO_NOTIFICATION_HANDLER_TABLE(LFontSelectionPanel, LPanel, created);

public:
    LFontSelectionPanel(const RCPtr<LControl>& parent, const WString& name);
    ~LFontSelectionPanel() override;

    // Binds the children, fills the lists and sets up the size box. E_FAIL when a child is missing.
    ORVORESULT Initialize() override;

    // Shows font with the values it inherits from appFont or (inherits) parentFont; either may be null.
    // Announces nothing. 0; E_FAIL without a font or on a panel that did not initialise.
    ORVORESULT LoadFontDescriptor(const ConstRCPtr<LFontDescriptor>& font, const ConstRCPtr<LFontDescriptor>& appFont,
                                  const ConstRCPtr<LFontDescriptor>& parentFont, bool inherits);
    // A new descriptor holding only the overridden properties, and whether it inherits from the parent.
    // 0; E_FAIL on a panel that did not initialise (font then null).
    ORVORESULT ApplyToFontDescriptor(RCPtr<LFontDescriptor>& font, bool& inherits) const;

    // The same two calls as the look panel's text font editor.
    ORVORESULT LoadFontDescriptor(const RCPtr<LFontDescriptor>& font, const RCPtr<LFontDescriptor>& appFont,
                                  const RCPtr<LFontDescriptor>& parentFont, bool inherits) override {
        return LoadFontDescriptor(ConstRCPtr<LFontDescriptor>(font), ConstRCPtr<LFontDescriptor>(appFont),
                                  ConstRCPtr<LFontDescriptor>(parentFont), inherits);
    }
    ORVORESULT ApplyToFontDescriptor(RCPtr<LFontDescriptor>& font, bool& inherits) override {
        return static_cast<const LFontSelectionPanel&>(*this).ApplyToFontDescriptor(font, inherits);
    }

    // The known families that are installed, in table order. E_FAIL when none is.
    static ORVORESULT GetFontFamilyNames(StringArray& names);
    // The overflow names of axis 0 (x) or 1 (y); the row index is the stored overflow value.
    static void GetTextOverflowNames(int32_t axis, StringArray& names);

protected:
    // Keeps the controls of a property in step with its override button, then announces a user edit.
    int OnChildChanged(const ConstRCPtr<LNotificationDistributor>& sender,
                       const ConstRCPtr<LNotification>& notification);

private:
    // The values a property shows while it is not overridden.
    struct InheritedFont {
        WString family;
        float size = 0.0f;
        int32_t style = -1;
        int32_t xOverflow = -1;
        int32_t yOverflow = -1;
    };

    void BindChildren();
    void FillLists();
    void RegisterHandlers();
    bool IsInApplicationEditor() const;
    void LabelForApplicationEditor();
    const InheritedFont& Inherited() const;
    void SelectFamily(const WString& family);
    void ShowInheritedSize();
    void LoadFamilyAndStyle(const LFontDescriptor& font, const InheritedFont& inherited);
    void LoadSize(const LFontDescriptor& font, const InheritedFont& inherited);
    void LoadOverflows(const LFontDescriptor& font);
    bool IsBound() const;

    RCPtr<LButton> buttonOverrideFontName;
    RCPtr<LButton> buttonOverrideFontStyle;
    RCPtr<LButton> buttonOverrideFontSize;
    RCPtr<LButton> buttonFromParent;
    RCPtr<LButton> buttonFromApp;
    RCPtr<LButton> buttonIsRelative;
    RCPtr<LComboBox> comboBoxFont;
    RCPtr<LComboBox> comboBoxStyle;
    RCPtr<LNumericUpDown> numericUpDownFontSize;
    InheritedFont appFontValues;
    InheritedFont parentFontValues;
    // Set while Initialize or LoadFontDescriptor changes the children: their notifications are not user edits.
    bool loading = false;
    RCPtr<LButton> buttonOverrideXTextOverflow;
    RCPtr<LButton> buttonOverrideYTextOverflow;
    RCPtr<LComboBox> comboBoxXTextOverflow;
    RCPtr<LComboBox> comboBoxYTextOverflow;
    ConstRCPtr<LFontDescriptor> parentFont;
};

}  // namespace Orvo

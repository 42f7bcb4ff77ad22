/*
 * Holds two static tables and three read-only lookups over them. kRegistrations ties each skin
 * class name to the factory LControl::Create<T> and to the C++ class name written for it. Several
 * skin names share one class; for example, eight names, from Framework.ScrollView to the control
 * editor's ClassEditPanel, all create LScrollView. kImplementationNames is a separate fixed list
 * of standard implementation names and is not derived from kRegistrations; it lists LPanel twice.
 * Both arrays have static storage and nothing here changes them, so the spans handed out point at
 * them for the whole run.
 */
#include "Application/ControlRegistrations.h"

#include "ControlBase/Control.h"
#include "ControlBase/Dialog.h"
#include "ControlBase/ScrollView.h"
#include "Controls/SkinEditor/AddEditAppSkinDlg.h"
#include "Controls/SkinEditor/AddEditCreateParamEntryDlg.h"
#include "Controls/SkinEditor/AddEditControlDlg.h"
#include "Controls/SkinEditor/AddEditStringTableEntryDlg.h"
#include "Controls/SkinEditor/AppChildrenPanel.h"
#include "Controls/SkinEditor/AppEditDlg.h"
#include "Controls/SkinEditor/AppSkinsPanel.h"
#include "Controls/Button.h"
#include "Controls/CheckedComboBox.h"
#include "Controls/CheckedListBox.h"
#include "Controls/CheckedListBoxItem.h"
#include "Controls/SkinEditor/ColorizerColorSelectorPanel.h"
#include "Controls/SkinEditor/ColorizerEditPanel.h"
#include "Controls/SkinEditor/NonClientListEditPanel.h"
#include "Controls/SkinEditor/PartEditPanel.h"
#include "Controls/SkinEditor/FontSelectionPanel.h"
#include "Controls/SkinEditor/SizeOrPositionPanel.h"
#include "Controls/ComboBox.h"
#include "Controls/ComboSlider.h"
#include "Controls/ComboView.h"
#include "Controls/SkinEditor/ControlEditDlg.h"
#include "Controls/SkinEditor/ControlEditStringPropertyPanel.h"
#include "Controls/CenteredSlider.h"
#include "Controls/ComboMenu.h"
#include "Controls/Dropper.h"
#include "Controls/SkinEditor/EditLookListDlg.h"
#include "Controls/FileDropper.h"
#include "Controls/Graph.h"
#include "Controls/Knob.h"
#include "Controls/Label.h"
#include "Controls/SkinEditor/LookEditPanel.h"
#include "Controls/LevelMeter.h"
#include "Controls/ListBox.h"
#include "Controls/ListBoxItem.h"
#include "Controls/MainMenu.h"
#include "Controls/MultiColumnListBox.h"
#include "Controls/MultiStateButton.h"
#include "Controls/MenuListBoxItem.h"
#include "Controls/NumericUpDown.h"
#include "Controls/Panel.h"
#include "Controls/PopupMenu.h"
#include "Controls/ProgressBar.h"
#include "Controls/RadioButtonPanel.h"
#include "Controls/SkinEditor/RenameSkinDlg.h"
#include "Controls/Scrollbar.h"
#include "Controls/Slider.h"
#include "Controls/Splitter.h"
#include "Controls/StatusBar.h"
#include "Controls/TabControl.h"
#include "Controls/TextBox.h"
#include "Controls/ToolTip.h"
#include "Controls/TreeView.h"
#include "Controls/TreeViewItem.h"

namespace Orvo {

namespace {

// In the order of registration; a name registered twice keeps its first class, so each stands once.
const ControlRegistration kRegistrations[] = {
    {u"Framework.Button", &LControl::Create<LButton>, u"LButton"},
    {u"Framework.OverlayButton", &LControl::Create<LListBoxItem>, u"LListBoxItem"},
    {u"Framework.ListBoxItem", &LControl::Create<LListBoxItem>, u"LListBoxItem"},
    {u"Framework.EditableListBoxItem", &LControl::Create<LListBoxItem>, u"LListBoxItem"},
    {u"Framework.TextBoxEditableListBoxItem", &LControl::Create<LListBoxItem>, u"LListBoxItem"},
    {u"Framework.ComboBoxEditableListBoxItem", &LControl::Create<LListBoxItem>, u"LListBoxItem"},
    {u"Framework.ListBox", &LControl::Create<LListBox>, u"LListBox"},
    {u"Framework.listboxNoScroll", &LControl::Create<LListBox>, u"LListBox"},
    {u"Framework.ListBox.NoScrollEditableText", &LControl::Create<LListBox>, u"LListBox"},
    {u"Framework.listboxNoScrollEditable", &LControl::Create<LListBox>, u"LListBox"},
    {u"Framework.ListBox.NoScrollEditableComboBox", &LControl::Create<LListBox>, u"LListBox"},
    {u"Framework.CheckedListBox", &LControl::Create<LCheckedListBox>, u"LCheckedListBox"},
    {u"Framework.ListBoxWithIcons", &LControl::Create<LCheckedListBox>, u"LCheckedListBox"},
    {u"Framework.CheckedListBoxItem", &LControl::Create<LCheckedListBoxItem>, u"LCheckedListBoxItem"},
    {u"Framework.ListBoxItemWithIcons", &LControl::Create<LCheckedListBoxItem>, u"LCheckedListBoxItem"},
    {u"Framework.listbox2ColumnSortable", &LControl::Create<LMultiColumnListBox>, u"LMultiColumnListBox"},
    {u"Framework.ListBox2ColumnSortableEditable", &LControl::Create<LMultiColumnListBox>, u"LMultiColumnListBox"},
    {u"Framework.ControlEditorDialog.ChildViewPanel.ChildViewMultiColumnListBox", &LControl::Create<LMultiColumnListBox>, u"LMultiColumnListBox"},
    {u"Framework.AppChildrenPanel.MultiColumnListBox2ndColumnTextBoxEditable", &LControl::Create<LMultiColumnListBox>, u"LMultiColumnListBox"},
    {u"Framework.AppChildrenPanel.MultiColumnListBox2ndColumnComboBoxEditable", &LControl::Create<LMultiColumnListBox>, u"LMultiColumnListBox"},
    {u"Framework.ScrollBar", &LControl::Create<LScrollbar>, u"LScrollbar"},
    {u"Framework.ScrollChannel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.Panel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.ComboSlider.DropDownPanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.CenteredSliderBounds", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.ControlEditorDialog.LayoutEditPanel.AppearancePanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.ControlEditorDialog.LayoutEditPanel.OrderPanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.ControlEditorDialog.RelativeAbsolutePanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.ControlEditorDialog.LayoutEditPanel.SizeToSibTypePanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.ControlEditorDialog.LayoutEditPanel.SizeToControlsPanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.ControlEditorDialog.LayoutEditPanel.FontEditPanel.InheritsFromPanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.ControlEditorDialog.LookEditorPanel.PartEditorPanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.ControlEditorDialog.LookEditorPanel.PartEditorPanel.SizePanelEdit", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.ControlEditorDialog.LookEditorPanel.PartEditorPanel.ImageSettingsEditPanel.HeaderPanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.ControlEditorDialog.LookEditorPanel.PartEditorPanel.ImageSettingsEditPanel.SettingsPanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.ControlEditorDialog.LookEditorPanel.ClientPositionPanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.ControlEditorDialog.LookEditorPanel.NonClientListEditorPanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.ControlEditorDialog.LookEditorPanel.NonClientListEditorPanel.DockingPanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.ControlEditorDialog.LookEditorPanel.TextDescriptorPanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.ControlEditorDialog.OverrideLookEditorPanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.ControlEditorDialog.ColorizorEditorPanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.ControlEditorDialog.ColorizorEditorPanel.XYValuesPanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.ControlEditorDialog.ColorizorEditorPanel.GardientEditPanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.ControlEditorDialog.ColorSelectorPanel.HexPanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.ControlEditorDialog.ColorSelectorPanel.RGBEditPanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.ControlEditorDialog.LookListEditorPanel.AddRemoveSelectLookPanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.NonClientListPanel.DockedPartSelectionPanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.TextDescriptorPanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.ClientPositionPanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.ColorizorPanel.HeaderPanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.ControlEditorDialog.ColorizorEditorPanel.FillTypePanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.PartPanel.HeaderPanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.ControlEditorDialog.LookEditorPanel.PartEditorPanel.ResizeTypePanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.NonClientListPanel.HeaderPanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.TextDescriptorPanel.HeaderPanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.PartPanel.NameAndCollapseButtonPanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.NonClientListPanel.NameAndCollapseButtonPanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.DialogAppSkinEditor.PanelAppName", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.ControlEditorDialog.LookEditorPanel.PartEditorPanel.AlphaMaskHeaderPanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.ColorizorPanel.AlphaModPanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.ControlEditorDialog.LookEditorPanel.ClientAreaDefinitionPanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.ControlEditorDialog.LookEditorPanel.ClientAreaDefinitionPanel.HeaderPanel", &LControl::Create<LPanel>, u"LPanel"},
    {u"Framework.DialogAppSkinEditor.SkinAndFontPanel", &LControl::Create<LPanel>, u"LPanel"},
    // Combo boxes.
    {u"Framework.ComboBox", &LControl::Create<LComboBox>, u"LComboBox"},
    {u"Framework.ComboTextBox", &LControl::Create<LComboBox>, u"LComboBox"},
    // Combo view, checked combo box and combo slider.
    {u"Framework.ComboView", &LControl::Create<LComboView>, u"LComboView"},
    {u"Framework.CheckedComboBox", &LControl::Create<LCheckedComboBox>, u"LCheckedComboBox"},
    {u"Framework.ComboBoxWithIcons", &LControl::Create<LCheckedComboBox>, u"LCheckedComboBox"},
    {u"Framework.ComboSlider", &LControl::Create<LComboSlider>, u"LComboSlider"},
    {u"Framework.Slider", &LControl::Create<LSlider>, u"LSlider"},
    {u"Framework.CenteredSlider", &LControl::Create<LCenteredSlider>, u"LCenteredSlider"},
    {u"Framework.Knob", &LControl::Create<LKnob>, u"LKnob"},
    {u"Framework.TabControl", &LControl::Create<LTabControl>, u"LTabControl"},
    {u"Framework.ControlEditorDialog.TabControl", &LControl::Create<LTabControl>, u"LTabControl"},
    {u"Framework.ControlEditorDialog.LookListEditorPanel.TabControl", &LControl::Create<LTabControl>, u"LTabControl"},
    {u"Framework.Label", &LControl::Create<LLabel>, u"LLabel"},
    {u"Framework.TextBox", &LControl::Create<LTextBox>, u"LTextBox"},
    {u"Framework.NumericUpDown", &LControl::Create<LNumericUpDown>, u"LNumericUpDown"},
    {u"Framework.ToolTip", &LControl::Create<LToolTip>, u"LToolTip"},
    {u"Framework.PopupMenu", &LControl::Create<LPopupMenu>, u"LPopupMenu"},
    {u"Framework.MenuItem", &LControl::Create<LMenuListBoxItem>, u"LMenuListBoxItem"},
    {u"Framework.ComboMenu", &LControl::Create<LComboMenu>, u"LComboMenu"},
    {u"Framework.MainMenu", &LControl::Create<LMainMenu>, u"LMainMenu"},
    {u"Framework.FileDropper", &LControl::Create<LFileDropper>, u"LFileDropper"},
    {u"Framework.StatusBar", &LControl::Create<LStatusBar>, u"LStatusBar"},
    {u"Framework.SplitterH", &LControl::Create<LSplitterH>, u"LSplitterH"},
    {u"Framework.SplitterV", &LControl::Create<LSplitterV>, u"LSplitterV"},
    {u"Framework.LevelMeter", &LControl::Create<LLevelMeter>, u"LLevelMeter"},
    {u"Framework.ProgressBar", &LControl::Create<LProgressBar>, u"LProgressBar"},
    {u"Framework.TreeView", &LControl::Create<LTreeView>, u"LTreeView"},
    {u"Framework.TreeViewItem", &LControl::Create<LTreeViewItem>, u"LTreeViewItem"},
    {u"Framework.Dropper", &LControl::Create<LDropper>, u"LDropper"},
    {u"Framework.ScrollView", &LControl::Create<LScrollView>, u"LScrollView"},
    {u"Framework.ControlEditorDialog.TabControl.ButtonHolder", &LControl::Create<LScrollView>, u"LScrollView"},
    {u"Framework.ControlEditorDialog.TabControl.PageHolder", &LControl::Create<LScrollView>, u"LScrollView"},
    {u"Framework.ControlEditorDialog.LookListEditorPanel.TabControl.ButtonHolder", &LControl::Create<LScrollView>, u"LScrollView"},
    {u"Framework.ControlEditorDialog.LookListEditorPanel.TabControl.PageHolder", &LControl::Create<LScrollView>, u"LScrollView"},
    {u"Framework.ControlEditorDialog.LayoutEditPanel", &LControl::Create<LScrollView>, u"LScrollView"},
    {u"Framework.ControlEditorDialog.LookListEditorPanel", &LControl::Create<LScrollView>, u"LScrollView"},
    {u"Framework.ControlEditorDialog.ClassEditPanel", &LControl::Create<LScrollView>, u"LScrollView"},
    {u"Framework.Dialog", &LControl::Create<LDialog>, u"LDialog"},
    {u"Framework.RadioButtonPanel", &LControl::Create<LRadioButtonPanel>, u"LRadioButtonPanel"},
    {u"Framework.Graph", &LControl::Create<LGraph>, u"LGraph"},
    {u"Framework.MultiStateButton", &LControl::Create<LMultiStateButton>, u"LMultiStateButton"},
    // The skin editor's colorizer and colour panels.
    {u"Framework.ColorizorPanel", &LControl::Create<LColorizerEditPanel>, u"LColorizerEditPanel"},
    {u"Framework.ControlEditorDialog.ColorSelectorPanel", &LControl::Create<LColorizerColorSelectorPanel>, u"LColorizerColorSelectorPanel"},
    // The skin editor's part and non-client list panels.
    {u"Framework.PartPanel", &LControl::Create<LPartEditPanel>, u"LPartEditPanel"},
    {u"Framework.NonClientListPanel", &LControl::Create<LNonClientListEditPanel>, u"LNonClientListEditPanel"},
    // The skin editor's look panel.
    {u"Framework.LookEditorPanel", &LControl::Create<LLookEditPanel>, u"LLookEditPanel"},
    {u"Framework.ControlEditorDialog.LookEditorPanel", &LControl::Create<LLookEditPanel>, u"LLookEditPanel"},
    // The skin editor's font and layout-coordinate panels.
    {u"Framework.ControlEditorDialog.LayoutEditPanel.FontEditPanel", &LControl::Create<LFontSelectionPanel>, u"LFontSelectionPanel"},
    {u"Framework.ControlEditorDialog.LayoutEditPanel.PositionPanel", &LControl::Create<LSizeOrPositionPanel>, u"LSizeOrPositionPanel"},
    {u"Framework.ControlEditorDialog.LayoutEditPanel.SizeToControlPanel", &LControl::Create<LSizeOrPositionPanel>, u"LSizeOrPositionPanel"},
    {u"Framework.ControlEditorDialog.LayoutEditPanel.MinMaxSizeToControlPanel",
     &LControl::Create<LSizeOrPositionPanel>, u"LSizeOrPositionPanel"},
    // The skin editor's small dialogs: application skin, child control, look list, rename.
    {u"Framework.Skinning.DialogAddEditSkin", &LControl::Create<LAddEditAppSkinDlg>, u"LAddEditAppSkinDlg"},
    {u"Framework.Skinning.DialogAddEditChildControl", &LControl::Create<LAddEditControlDlg>, u"LAddEditControlDlg"},
    {u"Framework.Skinning.DialogEditLookList", &LControl::Create<LEditLookListDlg>, u"LEditLookListDlg"},
    {u"Framework.Skinning.DialogRenameSkin", &LControl::Create<LRenameSkinDlg>, u"LRenameSkinDlg"},
    // The skin editor's control editor.
    {u"Framework.Skinning.ControlEditorDialog", &LControl::Create<LControlEditDlg>, u"LControlEditDlg"},
    // The skin editor's strings, children and create-parameters panel, one class in three modes.
    {u"Framework.ControlEditorDialog.ChildViewPanel", &LControl::Create<LControlEditStringPropertyPanel>, u"LControlEditStringPropertyPanel"},
    {u"Framework.ControlEditorDialog.StringEditPanel", &LControl::Create<LControlEditStringPropertyPanel>, u"LControlEditStringPropertyPanel"},
    {u"Framework.ControlEditorDialog.CreateParamsEditPanel", &LControl::Create<LControlEditStringPropertyPanel>, u"LControlEditStringPropertyPanel"},
    // The skin editor's entry dialogs: one string-table entry, one create parameter.
    {u"Framework.Skinning.DialogAddEditStringTableEntry", &LControl::Create<LAddEditStringTableEntryDlg>, u"LAddEditStringTableEntryDlg"},
    {u"Framework.Skinning.DialogAddEditCreateParam", &LControl::Create<LAddEditCreateParamEntryDlg>, u"LAddEditCreateParamEntryDlg"},
    // The application editor's skins and top-level controls panels.
    {u"Framework.DiaplogAppSkinEditor.SkinsPanel", &LControl::Create<LAppSkinsPanel>, u"LAppSkinsPanel"},
    {u"Framework.AppChildrenPanel", &LControl::Create<LAppChildrenPanel>, u"LAppChildrenPanel"},
    // The application editor, the skin editor's top window.
    {u"Framework.Skinning.DialogAppSkinEditor", &LControl::Create<LAppEditDlg>, u"LAppEditDlg"},
};

// The standard controls' implementation names, in the order the application lists them ("LPanel" twice);
// they are plain names and stand here whether or not their class is built into this program.
const char16_t* const kImplementationNames[] = {
    u"LButton",
    u"LListBox",
    u"LListBoxItem",
    u"LCheckedListBox",
    u"LCheckedListBoxItem",
    u"LMultiColumnListBox",
    u"LScrollbar",
    u"LPanel",
    u"LComboBox",
    u"LComboView",
    u"LCheckedComboBox",
    u"LComboSlider",
    u"LSlider",
    u"LCenteredSlider",
    u"LKnob",
    u"LTabControl",
    u"LLabel",
    u"LTextBox",
    u"LNumericUpDown",
    u"LToolTip",
    u"LPopupMenu",
    u"LMenuListBoxItem",
    u"LComboMenu",
    u"LMainMenu",
    u"LFileDropper",
    u"LStatusBar",
    u"LSplitterH",
    u"LSplitterV",
    u"LLevelMeter",
    u"LProgressBar",
    u"LTreeView",
    u"LTreeViewItem",
    u"LDropper",
    u"LScrollView",
    u"LDialog",
    u"LPanel",
    u"LRadioButtonPanel",
    u"LGraph",
    u"LMultiStateButton",
};

}  // namespace

// Returns a view over the whole registration array in declaration order. Its size comes from the
// array itself, so adding a line to kRegistrations grows the span with no other change.
std::span<const ControlRegistration> GetFrameworkControlRegistrations() { return kRegistrations; }

// Works the same way for the names list. The repeated LPanel comes through as two elements, so a
// caller that counts or de-duplicates these must allow for it. A class added to kRegistrations
// does not show up here unless it also gets its own line in kImplementationNames.
std::span<const char16_t* const> GetFrameworkControlImplementationNames() { return kImplementationNames; }

// Linear search in table order that returns the first entry whose skin name equals the argument.
// For example, Framework.ListBoxWithIcons gives LCheckedListBox, and
// Framework.ControlEditorDialog.StringEditPanel gives LControlEditStringPropertyPanel. A name
// absent from the table is compared against every entry before null comes back.
const char16_t* FindFrameworkControlClass(const WString& skinClassName) {
    // Walks the array directly, in the same order that GetFrameworkControlRegistrations exposes.
    // If a skin name were listed twice, the earlier entry's class would be the one returned.
    for (const ControlRegistration& registration : kRegistrations) {
        // Each visited entry builds a temporary WString from its literal for the comparison, so a
        // call costs one string construction per entry up to the match. Equality is whatever
        // WString's operator== defines.
        if (skinClassName == WString(registration.skinClassName)) {
            // The result is the entry's cppClassName literal, which has static storage, so callers
            // may keep the pointer. Every entry in the table sets this field, so a found name
            // never returns null.
            return registration.cppClassName;
        }
    }
    // Null means the framework registers no class under that exact name. Callers must check for it
    // before use.
    return nullptr;
}

}  // namespace Orvo

// LControlEditDlg: the looks page (the control skin, its look list and the two look panels) and the skin
// operations started from it and from the class page's rename button.
#include "Controls/SkinEditor/ControlEditDlg.h"

#include <algorithm>

#include "Application/BusyIndicator.h"
#include "Application/FrameworkApp.h"
#include "ControlBase/FrameworkAppServices.h"
#include "ControlBase/Skin/AppSkin.h"
#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "ControlBase/Skin/LookDescriptor.h"
#include "ControlBase/Skin/SkinDescriptor.h"
#include "ControlBase/Skin/SkinDuplicateKeeping.h"
#include "ControlBase/Skin/SkinUtils.h"
#include "Controls/Button.h"
#include "Controls/ComboBox.h"
#include "Controls/Label.h"
#include "Controls/ListBox.h"
#include "Controls/SkinEditor/EditLookListDlg.h"
#include "Controls/SkinEditor/LookEditPanel.h"
#include "Controls/SkinEditor/RenameSkinDlg.h"
#include "Controls/SkinEditor/SkinningDialogs.h"
#include "Controls/TabControl.h"
#include "Controls/TextBox.h"
#include "Tools/GeneratedText.h"
#include "Utilities/Storage/StringFormat.h"

namespace Orvo {

namespace {

constexpr char16_t kLabelKey[] = u"LABEL";
constexpr char16_t kOverridesLabelKey[] = u"LABEL_OVERRIDES";

// ---- Filling the page ----

RCPtr<LListBox::ItemArray> MakeItems(const StringArray& texts) {
    RCPtr<LListBox::ItemArray> items(new LListBox::ItemArray());
    for (int32_t i = 0; i < texts.GetCount(); ++i) {
        items->Add(MakeStringItem(texts[static_cast<uint32_t>(i)]));
    }
    return items;
}

// What the combo shows: the text typed into its text box, which the combo keeps as its own text only when
// it names a row.
WString ShownText(const LComboBox& combo) {
    const RCPtr<LTextBox> box = combo.GetTextBox();
    return box ? box->GetText() : combo.GetText();
}

void AssignNames(LComboBox& combo, const StringArray& names) {
    combo.AssignItems(ConstRCPtr<LRefCountedObject>(MakeItems(names)));
}

StringArray SkinNamesOfClass(const WString& className) {
    StringArray names;
    SkinUtils::GetSkinNames(className, names);
    return names;
}

StringArray LookDefinitionNames(bool includeGenerated) {
    StringArray names;
    LLookDescriptorBase::GetNames(names, includeGenerated);
    return names;
}

const RCPtr<LookList>& LooksOf(const LControlDescriptor& descriptor) {
    static const RCPtr<LookList> none;
    const RCPtr<LSkinDescriptor>& skin = descriptor.GetSkin();
    return skin ? skin->GetLooks() : none;
}

int32_t LookCountOf(const LControlDescriptor& descriptor) {
    const RCPtr<LookList>& looks = LooksOf(descriptor);
    return looks ? looks->GetCount() : 0;
}

// The entry at index; null for a null entry and outside the list.
RCPtr<LLookDescriptor> LookAt(const LControlDescriptor& descriptor, int32_t index) {
    const RCPtr<LookList>& looks = LooksOf(descriptor);
    if (!looks || index < 0 || index >= looks->GetCount()) {
        return nullptr;
    }
    return (*looks)[static_cast<uint32_t>(index)];
}

// The running control names its own look indices; a described control gets numbered ones.
WString LookIndexName(const RCPtr<LControl>& editedControl, uint32_t index) {
    return editedControl ? editedControl->GetLookIndexName(index) : FormatChecked(WString(u"Look Index %02u:"), index);
}

StringArray LookIndexNames(const RCPtr<LControl>& editedControl, int32_t count) {
    StringArray names;
    for (int32_t i = 0; i < count; ++i) {
        names.Add(LookIndexName(editedControl, static_cast<uint32_t>(i)));
    }
    return names;
}

// The suffixes of the application skin in use; none when the current index names no skin.
StringArray ActiveSuffixes() {
    auto* factory = dynamic_cast<LControlFactory*>(GetCurrentControlFactory());
    const RCPtr<LApplicationDescriptor> application = factory ? factory->GetApplicationDescriptor() : nullptr;
    LFrameworkApp* app = LFrameworkApp::GetInstance();
    if (!application || !app) {
        return StringArray();
    }
    const LApplicationDescriptor::SkinList& skins = application->GetAppSkins();
    const int32_t index = app->GetCurrentSkinIndex();
    if (index < 0 || index >= skins.GetCount() || !skins[static_cast<uint32_t>(index)]) {
        return StringArray();
    }
    return skins[static_cast<uint32_t>(index)]->GetName().suffixes;
}

void ShowActiveSuffixes(LComboBox& combo) {
    const StringArray suffixes = ActiveSuffixes();
    if (suffixes.GetCount() == 0) {
        combo.SetText(WString(u"No Active Suffixes"));
        combo.SetEnabled(false);
        return;
    }
    combo.SetEnabled(true);
    combo.SetText(combo.GetString(WString(kLabelKey)));
    combo.SetItemCount(0);
    for (int32_t i = 0; i < suffixes.GetCount(); ++i) {
        combo.InsertItem(combo.GetItemCount(), MakeStringItem(suffixes[static_cast<uint32_t>(i)]));
    }
}

// Rows past the list's end, when the combo has rows of its own, are left as they are.
void ShowLookIndexNames(LComboBox& combo, const RCPtr<LControl>& editedControl, int32_t count) {
    combo.SetItemCount(count);
    for (int32_t i = 0; i < count && i < combo.GetItemCount(); ++i) {
        // The selected row's text becomes the combo's text too.
        combo.SetItemText(i, LookIndexName(editedControl, static_cast<uint32_t>(i)));
    }
}

// The look-name combo shows the definition of look: its row, else its name with no row selected.
void ShowLookDefinitionName(LComboBox& combo, const LLookDescriptor& look) {
    const WString name = look.GetLook() ? look.GetLook()->GetName() : WString();
    const RCPtr<LListBox> rows = combo.GetListBox();
    const int32_t row = rows ? rows->FindItem(name, true) : -1;
    if (row >= 0) {
        combo.SetSelectedIndex(row);
        return;
    }
    combo.SetText(name);
    combo.SetSelectedIndex(-1);
}

// Sets flag for its lifetime and puts back what it found.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag), m_previous(flag) { m_flag = true; }
    ~FlagScope() { m_flag = m_previous; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
    bool m_previous;
};

// ---- Skin operations on the model ----

// The look-list dialog builds its entries anew from the chosen definitions. An entry whose definition is
// the one its index had before keeps the overrides the control gave that look.
void KeepOverridesOfUnchangedLooks(LookList& edited, const RCPtr<LookList>& before) {
    const int32_t common = before ? std::min(edited.GetCount(), before->GetCount()) : 0;
    for (int32_t i = 0; i < common; ++i) {
        const RCPtr<LLookDescriptor>& entry = edited[static_cast<uint32_t>(i)];
        const RCPtr<LLookDescriptor>& old = (*before)[static_cast<uint32_t>(i)];
        if (entry && old && entry->GetLook() == old->GetLook()) {
            entry->SetOverrides(old->GetClientPart(), old->GetNonClientList(), old->GetTextDescriptor());
        }
    }
}

// A look definition with the look's own client part and non-client list (where it overrides them, the
// explicit "no frame" aside) and text; the entry keeps its overrides. Null when no definition can be made.
RCPtr<LLookDescriptor> WithDefinitionText(const LLookDescriptor& look, const RCPtr<LLookTextDescriptor>& text) {
    RCPtr<LDockedPart> part;
    RCPtr<LNonClientList> nonClientList;
    RCPtr<LLookTextDescriptor> ownText;
    look.GetBaseComponents(part, nonClientList, ownText);
    if (look.GetClientPart()) {
        part = look.GetClientPart();
    }
    if (look.GetNonClientList() && look.GetNonClientList() != LNonClientList::GetDefault()) {
        nonClientList = look.GetNonClientList();
    }
    const RCPtr<LLookDescriptorBase> definition = LLookDescriptorBase::Create(part, nonClientList, text);
    const RCPtr<LLookDescriptor> entry = LLookDescriptor::Create(definition);
    if (entry) {
        entry->SetOverrides(look.GetClientPart(), look.GetNonClientList(), look.GetTextDescriptor());
    }
    return entry;
}

// A new list in which every look's text comes from text: as the definition's text (asDefinition) or as the
// look's text override. Looks that cannot be rebuilt stay as they were.
RCPtr<LookList> WithTextOnEveryLook(const LookList& looks, const RCPtr<LLookTextDescriptor>& text, bool asDefinition) {
    RCPtr<LookList> result(new LookList());
    for (int32_t i = 0; i < looks.GetCount(); ++i) {
        const RCPtr<LLookDescriptor>& look = looks[static_cast<uint32_t>(i)];
        RCPtr<LLookDescriptor> entry;
        if (look && asDefinition) {
            entry = WithDefinitionText(*look, text);
        } else if (look) {
            entry = LLookDescriptor::Create(look->GetLook());
            if (entry) {
                entry->SetOverrides(look->GetClientPart(), look->GetNonClientList(), text);
            }
        }
        result->Add(entry ? entry : look);
    }
    return result;
}

// The text override the override panel shows, read through a scratch entry on the look's definition.
RCPtr<LLookTextDescriptor> OverrideTextOf(const LLookEditPanel& panel, const RCPtr<LLookDescriptor>& look) {
    const RCPtr<LLookDescriptor> scratch = look ? LLookDescriptor::Create(look->GetLook()) : nullptr;
    if (!scratch || panel.ApplyToLookDescriptor(scratch) < 0) {
        return nullptr;
    }
    return scratch->GetTextDescriptor();
}

// ---- The page's commands ----

// What the looks page's commands work on: the editor, through its public operations, and the children of
// its looks and class pages.
struct LooksPage {
    LControlEditDlg& editor;
    bool& refreshing;
    LComboBox& skinBox;
    LComboBox& selectedLookBox;
    LComboBox& lookNameBox;
    LLookEditPanel& originalLook;
    LLookEditPanel& overrideLook;
    LTextBox& classNameBox;

    LControlDescriptor& Working() const { return *editor.GetWorkingDescriptor(); }
    void ShowSkinNamesAndSelect(const WString& skinName) const {
        AssignNames(skinBox, SkinNamesOfClass(Working().GetClassName()));
        skinBox.SetText(skinName);
    }
};

// A name typed or picked in the skin box: the working copy wears the class's skin of that name, taking
// its own looks' overrides along; a name no skin has yet makes a duplicate of the worn skin under it.
void ChooseSkinByName(const LooksPage& page, const WString& name) {
    const RCPtr<LSkinDescriptor> worn = page.Working().GetSkin();
    if (!worn || name == worn->GetSkinName()) {
        return;
    }
    if (const RCPtr<LSkinDescriptor> found = CopySkinDescriptor(page.Working().GetClassName(), name)) {
        page.selectedLookBox.SetSelectedIndex(-1);
        if (worn->GetLooks()) {
            found->CopyLookComponents(worn->GetLooks());
        }
        page.Working().SetSkin(found);
        page.editor.RefreshLooksPage();
    } else {
        DuplicateSkinUnderNewName(*worn, name);
    }
    page.editor.RequestApply(true);
}

// The look-list dialog edits which definitions the looks use; its list replaces the working copy's.
void EditLookList(const LooksPage& page) {
    const RCPtr<LSkinDescriptor> skin = page.Working().GetSkin();
    const RCPtr<LEditLookListDlg> dialog = skin ? OpenSkinningDialog<LEditLookListDlg>(u"dialogEditLookList") : nullptr;
    if (!dialog) {
        return;
    }
    const WString title = dialog->GetString(WString(kLabelKey));
    dialog->SetText(FormatChecked(title, skin->GetSkinName(), page.Working().GetName()));
    {
        const BusyIndicator busy(u"Loading LookList Edit Dialog...");
        dialog->SetLookList(ConstRCPtr<LookList>(skin->GetLooks()), page.editor.GetEditedControl());
    }
    if (dialog->ShowModal() != 1) {
        return;
    }
    RCPtr<LookList> edited;
    dialog->GetLookList(edited);
    KeepOverridesOfUnchangedLooks(*edited, skin->GetLooks());
    skin->SetLooks(edited);
    int32_t shown = page.selectedLookBox.GetSelectedIndex();
    page.selectedLookBox.SetSelectedIndex(-1);
    if (shown >= edited->GetCount()) {
        shown = edited->GetCount() - 1;
    }
    AssignNames(page.selectedLookBox, LookIndexNames(page.editor.GetEditedControl(), edited->GetCount()));
    page.selectedLookBox.SetSelectedIndex(shown);
    page.editor.RequestApply(false);
}

// The look index chosen: both look panels show its entry, and the look-name box its definition. A null
// entry moves the choice one index back.
void ShowSelectedLook(const LooksPage& page) {
    const int32_t index = page.selectedLookBox.GetSelectedIndex();
    if (index < 0) {
        return;
    }
    const RCPtr<LLookDescriptor> look = LookAt(page.Working(), index);
    if (!look) {
        page.selectedLookBox.SetSelectedIndex(index - 1);
        return;
    }
    RCPtr<LFontDescriptor> font;
    page.editor.GetEffectiveFont(font);
    page.originalLook.LoadLook(look, false, font);
    page.overrideLook.LoadLook(look, true, font);
    // Showing the definition is no new choice of definition for the look.
    const FlagScope showing(page.refreshing);
    ShowLookDefinitionName(page.lookNameBox, *look);
}

// The rename dialog's three choices for the worn skin: rename it for every other control, branch the
// control to a duplicate, or branch and take the other controls back to the skin as it was.
void RenameOrBranchSkin(const LooksPage& page) {
    const RCPtr<LSkinDescriptor> skin = page.Working().GetSkin();
    const RCPtr<LRenameSkinDlg> dialog = skin ? OpenSkinningDialog<LRenameSkinDlg>(u"dialogRenameSkin") : nullptr;
    if (!dialog) {
        return;
    }
    dialog->Setup(WString(u"Skin"), skin->GetSkinName(), SkinNamesOfClass(page.Working().GetClassName()));
    dialog->ShowBranchOptions(true);
    WString newName;
    int32_t choice = LRenameSkinDlg::kRenameAllInstances;
    if (dialog->ShowModal() != 1 || dialog->GetChoice(newName, choice) < 0) {
        return;
    }
    const RCPtr<LControlDescriptor>& baseline = page.editor.GetBaselineDescriptor();
    if (choice == LRenameSkinDlg::kRenameAllInstances) {
        LControlDescriptor::ExclusionList excluded;
        excluded.Add(&page.Working());
        excluded.Add(baseline.Get());
        LSkinDescriptor::RenameSkin(skin->GetSkinIdentifier(), newName, excluded);
    } else {
        DuplicateSkinUnderNewName(*skin, newName);
        if (choice == LRenameSkinDlg::kBranchAndRevertAllOthers && baseline && baseline->GetSkin()) {
            // A duplicate, so that later edits of the working copy never reach the baseline's skin.
            page.Working().SetSkin(baseline->GetSkin()->Duplicate(WString(), false));
            page.editor.RefreshLooksPage();
            page.editor.RequestApply(true);
        }
        page.selectedLookBox.SetSelectedIndex(-1);
    }
    // Selecting the new name switches the control to that skin (as a typed skin name does).
    page.ShowSkinNamesAndSelect(newName);
}

// Renames the control's class in every registered descriptor; true when it did.
bool RenameClass(const LooksPage& page) {
    const WString oldName = page.classNameBox.GetText();
    StringArray classNames;
    LControlDescriptor::GetAllClassNames(classNames);
    WString newName;
    // An empty old name would move every descriptor without a class. The new name must be one the Add
    // Control dialog takes, the only kind the code export can write as it is.
    if (!AskForNewName(WString(u"Control Class"), oldName, classNames, newName) || oldName.IsEmpty() ||
        !SkinUtils::IsDottedIdentifier(newName)) {
        return false;
    }
    LSkinDescriptor::RenameClass(oldName, newName, LControlDescriptor::ExclusionList());
    page.classNameBox.SetText(newName);
    page.editor.LoadDescriptor(page.editor.GetWorkingDescriptor());
    return true;
}

}  // namespace

// ---- Filling the page ----

ORVORESULT LControlEditDlg::RefreshLooksPage() {
    // The look panels are bound last: with them, every child of the page is there.
    if (!workingDescriptor || !overrideLook) {
        return 0;
    }
    const FlagScope filling(refreshing);
    const RCPtr<LSkinDescriptor>& skin = workingDescriptor->GetSkin();
    AssignNames(*comboTextBoxSkin, SkinNamesOfClass(workingDescriptor->GetClassName()));
    comboTextBoxSkin->SetText(skin ? skin->GetSkinName() : WString());
    buttonIsExternalFile->SetOn(skin && skin->IsExternallyStored());
    ShowActiveSuffixes(*comboBoxShowActiveSuffixes);
    const int32_t lookCount = LookCountOf(*workingDescriptor);
    labelNumLooks->SetText(FormatChecked(labelNumLooks->GetString(WString(kLabelKey)), lookCount));
    ShowLookIndexNames(*comboBoxSelectedLook, editedControl, lookCount);
    AssignNames(*comboBoxLookName, LookDefinitionNames(false));
    // Selecting the look again loads the two look panels (the look selection is not muted by refreshing).
    int32_t shown = comboBoxSelectedLook->GetSelectedIndex();
    if (shown < 0 || shown >= lookCount) {
        shown = 0;
    }
    comboBoxSelectedLook->SetSelectedIndex(-1);
    comboBoxSelectedLook->SetSelectedIndex(shown);
    return 0;
}

int LControlEditDlg::OnLookTabSelected(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    if (!lookTabControl || !panelAddRemoveSelectLook) {
        return 0;
    }
    const bool definitionTab = lookTabControl->GetSelectedTabIndex() == 0;
    comboBoxLookName->SetEnabled(definitionTab);
    buttonEditLookList->SetEnabled(definitionTab);
    if (const RCPtr<LControl> header = panelAddRemoveSelectLook->FindChild(WString(u"labelEditLookListHeader"))) {
        header->SetText(header->GetString(WString(definitionTab ? kLabelKey : kOverridesLabelKey)));
    }
    return 0;
}

// ---- Commands ----

int LControlEditDlg::OnLooksPageCommand(const ConstRCPtr<LNotificationDistributor>& sender,
                                        const ConstRCPtr<LNotification>&) {
    if (!workingDescriptor || !overrideLook) {
        return 0;
    }
    const RCPtr<LControl> keepAlive(this);
    const LooksPage page{*this,          refreshing,    *comboTextBoxSkin, *comboBoxSelectedLook, *comboBoxLookName,
                         *originalLook, *overrideLook, *textBoxClassName};
    const LNotificationDistributor* source = sender.Get();
    if (source == comboTextBoxSkin.Get()) {
        if (!refreshing) {
            ChooseSkinByName(page, ShownText(*comboTextBoxSkin));
        }
    } else if (source == buttonEditLookList.Get()) {
        EditLookList(page);
    } else if (source == comboBoxSelectedLook.Get()) {
        ShowSelectedLook(page);
    } else if (source == buttonRenameSkin.Get()) {
        RenameOrBranchSkin(page);
    } else if (source == renameClassButton.Get() && RenameClass(page)) {
        // The class name is part of the skin files' names and contents: they are written at once.
        RunAppEditorExport();
    }
    // The external-file button only shows the skin's flag.
    return 1;
}

int LControlEditDlg::OnRenameLook(const ConstRCPtr<LNotificationDistributor>&,
                                  const ConstRCPtr<LNotification>& notification) {
    if (!workingDescriptor || !overrideLook || GetActivatedItemName(notification) != WString(kRenameComponent)) {
        return 0;
    }
    const WString oldName = ShownText(*comboBoxLookName);
    WString newName;
    if (!AskForNewName(WString(u"Look"), oldName, LookDefinitionNames(true), newName)) {
        return 0;
    }
    // The looks keep referring to the same definitions, which now carry the new name: nothing to apply.
    const bool renamed = LLookDescriptorBase::Rename(oldName, newName) >= 0;
    const FlagScope updating(refreshing);
    AssignNames(*comboBoxLookName, LookDefinitionNames(false));
    const RCPtr<LListBox> rows = comboBoxLookName->GetListBox();
    comboBoxLookName->SetSelectedIndex(rows ? rows->SelectItemWithText(renamed ? newName : oldName, -1, true) : -1);
    return 0;
}

int LControlEditDlg::OnCopyTextDescriptor(const ConstRCPtr<LNotificationDistributor>& sender,
                                          const ConstRCPtr<LNotification>&) {
    const auto* panel = dynamic_cast<const LLookEditPanel*>(sender.Get());
    const RCPtr<LSkinDescriptor> skin = workingDescriptor ? workingDescriptor->GetSkin() : nullptr;
    if (!panel || !skin || !skin->GetLooks() || !overrideLook) {
        return 0;
    }
    const LookList& looks = *skin->GetLooks();
    if (panel == originalLook.Get()) {
        RCPtr<LLookDescriptor> built;
        originalLook->CreateLookDescriptor(built);
        const RCPtr<LLookTextDescriptor> text = built && built->GetLook() ? built->GetLook()->GetTextDescriptor()
                                                                          : nullptr;
        skin->SetLooks(WithTextOnEveryLook(looks, text, true));
    } else if (panel == overrideLook.Get()) {
        const RCPtr<LLookDescriptor> shown = LookAt(*workingDescriptor, comboBoxSelectedLook->GetSelectedIndex());
        if (shown) {
            skin->SetLooks(WithTextOnEveryLook(looks, OverrideTextOf(*overrideLook, shown), false));
        }
    }
    // Applied with the next edit; the panels still show what they built.
    return 0;
}

}  // namespace Orvo

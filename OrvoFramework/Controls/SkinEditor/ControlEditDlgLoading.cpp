// LControlEditDlg: taking a working copy of a control's descriptor from the model, showing it in the
// pages, and the baseline that tells whether it was edited.
#include "ControlBase/Skin/SkinDescriptor.h"
#include "Controls/Button.h"
#include "Controls/SkinEditor/ControlEditDlg.h"
#include "Controls/SkinEditor/ControlEditStringPropertyPanel.h"
#include "Controls/SkinEditor/FontSelectionPanel.h"
#include "Controls/SkinEditor/SizeOrPositionPanel.h"
#include "Controls/TextBox.h"
#include "System/StringTable.h"

namespace Orvo {

namespace {



// Names of the sub-controls of descriptor's control skin in list order, up to (not including) stopAt.
void CollectSubControlNames(const LControlDescriptor& descriptor, StringArray& names, const WString* stopAt) {
    // Clearing first means a descriptor with no skin or no sub-control list leaves the array
    // empty.
    names.RemoveAll();
    const RCPtr<LSkinDescriptor>& skin = descriptor.GetSkin();
    const LControlDescriptor::SubControlList* list = skin ? skin->GetSubControls().Get() : nullptr;
    for (int32_t i = 0; list != nullptr && i < list->GetCount(); ++i) {
        const RCPtr<LControlDescriptor>& child = (*list)[static_cast<uint32_t>(i)];
        // A null entry is still listed, under an empty name.
        const WString childName = child ? child->GetName() : WString();
        // The walk stops at the first match: for sub-controls A, B, C and stopAt B the result is A
        // only, which are the siblings placed before the edited control.
        if (stopAt != nullptr && childName == *stopAt) {
            return;
        }
        names.Add(childName);
    }
}

// A panel without a child of that name keeps its labels as they are.
void SetChildLabel(LControl& panel, const char16_t* labelName, const WString& text) {
    if (const RCPtr<LControl>& label = panel.FindChild(WString(labelName))) {
        label->SetText(text);
    }
}

// The label's own string of that key; the label keeps its text when it has no such string.
void SetChildLabelFromOwnString(LControl& panel, const char16_t* labelName, const char16_t* key) {
    if (const RCPtr<LControl>& label = panel.FindChild(WString(labelName))) {
        const WString text = label->GetString(WString(key));
        if (!text.IsEmpty()) {
            label->SetText(text);
        }
    }
}

// Any axis other than AXIS_X reads the Y fields; for AXIS_Y the result holds yPosition with
// yDocked.
LPositionPlacement ReadPosition(const LLayoutDescriptor& layout, int32_t axis) {
    LPositionPlacement position;
    // Assigning through the LAxisPosition base reference overwrites only the base part of the
    // placement, so docked is filled on the next line.
    static_cast<LAxisPosition&>(position) = axis == LLayoutDescriptor::AXIS_X ? layout.xPosition : layout.yPosition;
    position.docked = axis == LLayoutDescriptor::AXIS_X ? layout.xDocked : layout.yDocked;
    return position;
}

// The entries and the primary language; English as the fallback.
RCPtr<LStringTable> CloneStringTable(const LStringTable& table) {
    // The copy is built from the entries, and its secondary language is set to English whatever
    // the source table had.
    RCPtr<LStringTable> copy(new LStringTable(table.GetEntries()));
    copy->primaryLanguage = table.primaryLanguage;
    copy->secondaryLanguage = kLanguageEnglish;
    return copy;
}

RCPtr<LCreateParamTable> CloneCreateParams(const LCreateParamTable& table) {
    return RCPtr<LCreateParamTable>(new LCreateParamTable(table.GetEntries()));
}

// The string table, create parameters, layout and font of the descriptor become its own copies.
void GiveOwnCopies(LControlDescriptor& descriptor) {
    // Each table that exists is replaced by a clone, so edits made through this descriptor do not
    // reach the table it was cloned from.
    if (const RCPtr<LStringTable>& table = descriptor.GetStringTable()) {
        descriptor.SetStringTable(CloneStringTable(*table));
    }
    if (const RCPtr<LCreateParamTable>& params = descriptor.GetCreateParams()) {
        descriptor.SetCreateParams(CloneCreateParams(*params));
    }
    const RCPtr<LLayoutDescriptor>& layout = descriptor.GetLayout();
    // A missing layout is replaced by a default one, so after this call the descriptor always has
    // a layout; LoadLayoutPage dereferences it without a check.
    descriptor.SetLayout(layout ? layout->Clone() : RCPtr<LLayoutDescriptor>(new LLayoutDescriptor()));
    descriptor.SetFont(descriptor.GetFont(), descriptor.GetFontInheritsFromParent());
}

}  // namespace

// Works on a clone of the model's descriptor for the given one, not on the given one itself, and
// fills every page from that clone. Returns E_FAIL for a null descriptor or when no model
// descriptor is found, and in both cases refreshing ends up false.
ORVORESULT LControlEditDlg::LoadDescriptor(const ConstRCPtr<LControlDescriptor>& descriptor) {
    // Held apart: the caller may pass the working copy, which is replaced here.
    const ConstRCPtr<LControlDescriptor> given = descriptor;
    if (!given) {
        return E_FAIL;
    }
    // The flag stays set while the pages are filled, so the skin box's handler does not take the
    // texts set here as a skin choice.
    refreshing = true;
    const ConstRCPtr<LControlDescriptor> stored = LControlDescriptor::FindModelDescriptor(given);
    if (!stored) {
        refreshing = false;
        return E_FAIL;
    }
    workingDescriptor = stored->Clone(WString());
    // Whether the control is top-level comes from the given descriptor's owner class name, not
    // from the clone.
    const bool topLevel = given->GetOwnerClassName().IsEmpty();
    GiveOwnCopies(*workingDescriptor);
    ShowControlInfo();
    StringArray siblingNames;
    if (!topLevel) {
        // Siblings are collected only for a sub-control, and only those listed before it in its
        // owner's skin.
        if (const ConstRCPtr<LControlDescriptor> parentDescriptor = workingDescriptor->FindOwnerInstance()) {
            CollectSubControlNames(*parentDescriptor, siblingNames, &workingDescriptor->GetName());
        }
    }
    // childNames must be filled before LoadLayoutPage, whose min and max size panels offer those
    // names.
    CollectChildNames();
    RebuildChildMenu();
    LoadLayoutPage(topLevel, siblingNames);
    LoadFontPanel(topLevel);
    if (textBoxClassName) {
        textBoxClassName->SetText(workingDescriptor->GetClassName());
    }
    LoadClassPage();
    RefreshLooksPage();
    refreshing = false;
    return S_OK;
}

void LControlEditDlg::CollectChildNames() {
    if (workingDescriptor) {
        CollectSubControlNames(*workingDescriptor, childNames, nullptr);
    } else {
        childNames.RemoveAll();
    }
}

void LControlEditDlg::LoadLayoutPage(bool topLevel, const StringArray& siblingNames) {
    // Needs a working copy that has a layout; LoadDescriptor guarantees one through GiveOwnCopies.
    LLayoutDescriptor& layout = *workingDescriptor->GetLayout();
    const struct {
        LButton* button;
        bool on;
    } flags[] = {{buttonClipToParent.Get(), layout.clip},
                 {buttonIsVisible.Get(), layout.visible},
                 {buttonIsEnabled.Get(), layout.enabled},
                 {buttonIsScaled.Get(), layout.scaled}};
    // A flag whose button is missing is skipped.
    for (const auto& flag : flags) {
        if (flag.button != nullptr) {
            flag.button->SetOn(flag.on);
        }
    }
    // The flags above are set even when a panel is missing, but the placement panels are filled
    // only when all eight exist.
    if (!xPosition || !yPosition || !xSizeToControl || !ySizeToControl || !xMinSizeToControl ||
        !xMaxSizeToControl || !yMinSizeToControl || !yMaxSizeToControl) {
        return;
    }
    // A top-level window is never docked: its position is shown, and stored at the next apply, undocked.
    if (topLevel) {
        layout.xDocked = false;
        layout.yDocked = false;
    }
    xPosition->SetPosition(ReadPosition(layout, LLayoutDescriptor::AXIS_X), siblingNames, topLevel);
    xSizeToControl->SetSize(layout.xSize, siblingNames, topLevel);
    // The X min and max panels offer the control's own children, while the position and size
    // panels offer its siblings.
    xMinSizeToControl->SetSizeToControl(layout.xMinSize, childNames);
    // The X max and both Y limit labels get fixed English text, whereas the Y position and size
    // labels take the panel's own strings.
    SetChildLabel(*xMaxSizeToControl, u"labelSizeToControl", WString(u"X Max Size To Control"));
    xMaxSizeToControl->SetSizeToControl(layout.xMaxSize, childNames);

    SetChildLabelFromOwnString(*yPosition, u"labelPositionToControl", u"LABEL_Y_POSITION");
    yPosition->SetPosition(ReadPosition(layout, LLayoutDescriptor::AXIS_Y), siblingNames, topLevel);
    SetChildLabelFromOwnString(*ySizeToControl, u"labelSizeToControl", u"LABEL_Y_SIZE_TO_CONTROL");
    ySizeToControl->SetSize(layout.ySize, siblingNames, topLevel);
    // The Y limits are read through GetSizeLimits, while the X limits come straight from xMinSize
    // and xMaxSize.
    LSizeLimitPlacement minimum;
    LSizeLimitPlacement maximum;
    layout.GetSizeLimits(LLayoutDescriptor::AXIS_Y, minimum, maximum);
    SetChildLabel(*yMinSizeToControl, u"labelSizeToControl", WString(u"Y Min Size To Control"));
    yMinSizeToControl->SetSizeToControl(minimum, childNames);
    SetChildLabel(*yMaxSizeToControl, u"labelSizeToControl", WString(u"Y Max Size To Control"));
    yMaxSizeToControl->SetSizeToControl(maximum, childNames);
}

// Does nothing when there is no font panel.
void LControlEditDlg::LoadFontPanel(bool topLevel) {
    if (!font) {
        return;
    }
    RCPtr<LFontDescriptor> parentFont;
    RCPtr<LFontDescriptor> defaultFont;
    GetFontPanelFonts(parentFont, defaultFont);
    // A top-level control is never shown as inheriting, whatever its flag says.
    const bool inherits = !topLevel && workingDescriptor->GetFontInheritsFromParent();
    font->LoadFontDescriptor(ConstRCPtr<LFontDescriptor>(workingDescriptor->GetFont()),
                             ConstRCPtr<LFontDescriptor>(defaultFont), ConstRCPtr<LFontDescriptor>(parentFont),
                             inherits);
}

// After this call editedCreateParams and editedStringTable are never null. Empty tables stand in
// when the working copy has none, but they are not attached to it here. The three panels are
// loaded only when all of them exist.
void LControlEditDlg::LoadClassPage() {
    editedCreateParams = workingDescriptor->GetCreateParams();
    if (!editedCreateParams) {
        editedCreateParams = LCreateParamTable::Create(LCreateParamTable::Entries());
    }
    editedStringTable = workingDescriptor->GetStringTable();
    if (!editedStringTable) {
        editedStringTable = RCPtr<LStringTable>(new LStringTable(LStringTable::EntryMap()));
    }
    if (createParamsEditPanel && strings && panelViewChildren) {
        createParamsEditPanel->LoadCreateParams(editedCreateParams);
        strings->LoadStringTable(editedStringTable);
        panelViewChildren->LoadChildControls(workingDescriptor);
    }
}

// Without a working copy there is nothing to compare against, and the baseline is left as it was.
void LControlEditDlg::MarkBaseline() {
    if (!workingDescriptor) {
        return;
    }
    baselineDescriptor = workingDescriptor->Clone(WString());
    // The baseline shares nothing that an edit of the working copy changes in place.
    GiveOwnCopies(*baselineDescriptor);
    UpdateTitle(0);
}

// True when a working copy exists and either no baseline has been marked or the baseline differs
// from it. Without a working copy the result is false.
bool LControlEditDlg::IsEdited() const {
    return workingDescriptor && !(baselineDescriptor && baselineDescriptor->IsEqual(workingDescriptor.Get()));
}

}  // namespace Orvo

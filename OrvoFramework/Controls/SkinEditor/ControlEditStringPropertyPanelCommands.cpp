// LControlEditStringPropertyPanel: the add, edit and remove commands of its three modes. Each change is
// made in the loaded object, announced with NID_VALUE_CHANGE and shown by loading the object again.
#include "Controls/SkinEditor/ControlEditStringPropertyPanel.h"

#include "Application/FrameworkApp.h"
#include "Application/RootWindow.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "ControlBase/Skin/CreateParamTable.h"
#include "ControlBase/Skin/LookDescriptor.h"
#include "ControlBase/Skin/LookDescriptorBase.h"
#include "ControlBase/Skin/SkinDescriptor.h"
#include "ControlBase/Skin/SkinUtils.h"
#include "Controls/Button.h"
#include "Controls/CheckedComboBox.h"
#include "Controls/MultiColumnListBox.h"
#include "Controls/SkinEditor/AddEditControlDlg.h"
#include "Controls/SkinEditor/AddEditCreateParamEntryDlg.h"
#include "Controls/SkinEditor/AddEditStringTableEntryDlg.h"
#include "Platform/Kernel/Types.h"
#include "Platform/Window/MessageBoxService.h"
#include "System/StringTable.h"
#include "Utilities/Storage/StringFormat.h"

namespace Orvo {

namespace {

using ParamValueItem = LPair<WString, WString>;

// What removing a row of each mode asks: the column naming the row, the question and its caption.
struct RemoveQuestion {
    int32_t keyColumn;
    const char16_t* format;
    const char16_t* caption;
};

constexpr RemoveQuestion kRemoveQuestions[] = {
    {0, u"Are you sure you want to remove Create Param ID: %s", u"Remove Create Param Entry"},
    {0, u"Are you sure you want to remove String ID: %s", u"Remove String Table Entry"},
    {1, u"Are you sure you want to remove Control: %s", u"Remove Control"},
};

bool UserAgrees(const WString& text, const WString& caption) {
    LFrameworkApp* app = LFrameworkApp::GetInstance();
    return app != nullptr && app->MessageBox(text, caption, Platform::MB_YESNO) == IDYES;
}

// One of the editor's small dialogs, made anew in its own window; the window is kept for the dialog's
// life. Null when the editor's skin, the dialog or its class is missing.
template <class Dialog>
RCPtr<Dialog> OpenEditorDialog(const char16_t* name, RCPtr<LRootWindow>& window) {
    LFrameworkApp* app = LFrameworkApp::GetInstance();
    const RCPtr<LAppSkin> skin = FindSkinningSkin();
    if (app == nullptr || !skin) {
        return nullptr;
    }
    window = app->CreateRootWindowFromSkin(WString(name), skin->GetName().GetFullName(), false, true, false, false);
    return window ? RCPtr<Dialog>(dynamic_cast<Dialog*>(window->GetRootControl().Get())) : nullptr;
}

bool IsSender(const ConstRCPtr<LNotificationDistributor>& sender, const RCPtr<LButton>& button) {
    return button && sender.Get() == static_cast<const LNotificationDistributor*>(button.Get());
}

// A new internal skin for a child: named after its class and name, on the first named look definition.
// Null when there is no look definition to wear.
RCPtr<LSkinDescriptor> MakeInternalSkin(const WString& className, const WString& name) {
    StringArray lookNames;
    LLookDescriptorBase::GetNames(lookNames, false);
    if (lookNames.GetCount() == 0) {
        return nullptr;
    }
    const RCPtr<LLookDescriptor> look = LLookDescriptor::Create(LLookDescriptorBase::Find(lookNames[0], true));
    if (!look) {
        return nullptr;
    }
    WString skinName = className;
    skinName += WString(u":");
    skinName += name;
    const RCPtr<LSkinDescriptor> skin = LSkinDescriptor::Create(skinName, className, WString(), WString(), WString());
    RCPtr<LSkinDescriptor::LookList> looks(new LSkinDescriptor::LookList());
    looks->Add(look);
    skin->SetLooks(looks);
    return skin;
}

}  // namespace

int LControlEditStringPropertyPanel::OnCommand(const ConstRCPtr<LNotificationDistributor>& sender,
                                               const ConstRCPtr<LNotification>& notification) {
    // A command may run a dialog whose end releases much; the panel stays until it is done.
    const RCPtr<LControlEditStringPropertyPanel> keepAlive(this);
    if (!list) {
        return 1;
    }
    if (IsSender(sender, removeButton)) {
        RemoveSelected(notification);
        return 1;
    }
    const bool edit = IsSender(sender, editButton);
    if (mode == MODE_CREATE_PARAMS) {
        AddOrEditCreateParam(edit, notification);
    } else if (mode == MODE_STRING_TABLE) {
        AddOrEditString(edit, notification);
    } else {
        AddOrEditChild(edit, notification);
    }
    return 1;
}

void LControlEditStringPropertyPanel::Announce(const ConstRCPtr<LNotification>& notification) {
    OnListEdited(nullptr, notification);
}

// ---- Remove ----

void LControlEditStringPropertyPanel::RemoveSelected(const ConstRCPtr<LNotification>& notification) {
    const int32_t row = list->GetSelectedIndex();
    if (row < 0) {
        return;
    }
    const RemoveQuestion& question = kRemoveQuestions[mode];
    const WString key = list->GetItemText(question.keyColumn, row);
    if (!UserAgrees(FormatChecked(WString(question.format), key), WString(question.caption))) {
        return;
    }
    if (mode == MODE_CHILDREN) {
        RemoveChild(key, notification);
        return;
    }
    if (mode == MODE_CREATE_PARAMS) {
        WString value;
        int32_t type = 0;
        if (!createParamTable || createParamTable->RemoveParam(key.GetString(), value, type) < 0) {
            return;
        }
    } else {
        StringTableEntry removed;
        if (!stringTable || stringTable->RemoveEntry(key.GetString(), removed) < 0) {
            return;
        }
    }
    ReloadTable();
    SelectRowNear(row);
    Announce(notification);
    ReloadTable();
    SelectRowNear(row);
}

void LControlEditStringPropertyPanel::RemoveChild(const WString& name, const ConstRCPtr<LNotification>& notification) {
    const LSkinDescriptor* skin = controlDescriptor ? controlDescriptor->GetSkin().Get() : nullptr;
    const int32_t index = skin != nullptr ? skin->FindSubControl(name) : -1;
    if (index < 0) {
        return;
    }
    controlDescriptor->RemoveSubControlAt(static_cast<uint32_t>(index), nullptr);
    Announce(notification);
    LoadChildControls(controlDescriptor);
}

// The create-parameter or string table loaded again as it was loaded.
void LControlEditStringPropertyPanel::ReloadTable() {
    if (mode == MODE_CREATE_PARAMS) {
        if (createParamTable) {
            LoadCreateParams(createParamTable);
        }
    } else if (applicationDescriptor && appSkin) {
        LoadAppStringTable(applicationDescriptor, appSkin->GetName());
    } else if (stringTable) {
        LoadStringTable(stringTable);
    }
}

// The row, or the last row when the list has become shorter.
void LControlEditStringPropertyPanel::SelectRowNear(int32_t row) {
    const int32_t count = list->GetItemCount();
    if (count > 0) {
        list->SelectItemRange(row < count ? row : count - 1, -1, true);
    }
}

// ---- Create parameters ----

void LControlEditStringPropertyPanel::AddOrEditCreateParam(bool edit, const ConstRCPtr<LNotification>& notification) {
    WString id;
    WString value;
    int32_t type = CREATE_PARAM_BOOLEAN;
    bool prefill = false;
    if (edit) {
        const ArrayBuffer<uint32_t>& selected = list->GetSelectedIndices();
        if (selected.GetCount() != 1) {
            return;
        }
        const auto row = static_cast<int32_t>(selected.GetAt(0));
        id = list->GetItemText(0, row);
        if (const auto* shown = dynamic_cast<const ParamValueItem*>(list->GetItem(1, row).Get())) {
            value = shown->first;
            prefill = ParseCreateParamType(shown->second, type) == S_OK;
        }
    }
    RCPtr<LRootWindow> window;
    const RCPtr<LAddEditCreateParamEntryDlg> dialog =
        OpenEditorDialog<LAddEditCreateParamEntryDlg>(u"dialogAddEditCreateParam", window);
    if (!dialog) {
        return;
    }
    if (prefill) {
        dialog->Setup(id, value, type);
    }
    if (dialog->ShowModal() != 1 || dialog->GetEntry(id, value, type) < 0) {
        return;
    }
    if (!createParamTable) {
        createParamTable = LCreateParamTable::Create(LCreateParamTable::Entries());
    }
    // An ID changed in the dialog adds a parameter: the one the row showed stays.
    createParamTable->SetParamFromText(id.GetString(), value, type);
    for (int32_t pass = 0; pass < 2; ++pass) {
        LoadCreateParams(createParamTable);
        const int32_t row = list->FindItem(id, 0, true);
        if (row >= 0) {
            list->SelectItemRange(row, -1, true);
        }
        if (pass == 0) {
            Announce(notification);
        }
    }
}

// ---- Strings ----

unsigned long LControlEditStringPropertyPanel::ChosenLanguage() const {
    const int32_t current = languageComboBox ? languageComboBox->GetSelectedIndex() : -1;
    return current >= 0 ? LanguageOf(current) : static_cast<unsigned long>(kLanguageEnglish);
}

void LControlEditStringPropertyPanel::AddOrEditString(bool edit, const ConstRCPtr<LNotification>& notification) {
    // An application skin without strings gets its table with its first string.
    if (!stringTable && (edit || !appSkin)) {
        return;
    }
    const auto language = static_cast<int32_t>(ChosenLanguage());
    WString id;
    WString text;
    WString help;
    if (edit) {
        const int32_t row = list->GetSelectedIndex();
        if (row < 0) {
            return;
        }
        id = list->GetItemText(0, row);
        // The language's own text: the list shows English where it has none, and that is not its text.
        StringTableEntry entry;
        if (stringTable->GetEntry(id.GetString(), entry)) {
            const auto own = entry.texts.find(language);
            text = own != entry.texts.end() ? own->second : WString();
        }
        stringTable->GetHelpText(id.GetString(), help);
    }
    RCPtr<LRootWindow> window;
    const RCPtr<LAddEditStringTableEntryDlg> dialog =
        OpenEditorDialog<LAddEditStringTableEntryDlg>(u"dialogAddEditStringTableEntry", window);
    if (!dialog) {
        return;
    }
    if (edit) {
        dialog->Setup(id, text, help);
    }
    if (dialog->ShowModal() != 1 || dialog->GetEntry(id, text, help) < 0) {
        return;
    }
    if (!stringTable) {
        stringTable = RCPtr<LStringTable>(new LStringTable(LStringTable::EntryMap()));
        appSkin->SetStringTable(stringTable);
    }
    StringTableEntry entry;
    const bool existing = stringTable->GetEntry(id.GetString(), entry);
    // Adding a language's text to a key the table holds keeps its help unless the dialog gave one.
    if (edit || !existing || !help.IsEmpty()) {
        entry.help = help;
    }
    // An empty text where the language had none leaves the English fallback in place.
    if (!text.IsEmpty() || entry.texts.count(language) > 0) {
        entry.texts[language] = text;
    }
    stringTable->SetEntry(id.GetString(), entry);
    Announce(notification);
    ReloadTable();
}

// ---- Children ----

void LControlEditStringPropertyPanel::AddOrEditChild(bool edit, const ConstRCPtr<LNotification>& notification) {
    const RCPtr<LSkinDescriptor> parentSkin = controlDescriptor ? controlDescriptor->GetSkin() : nullptr;
    if (!parentSkin) {
        return;
    }
    WString oldClass;
    WString oldName;
    if (edit) {
        const int32_t row = list->GetSelectedIndex();
        if (row < 0) {
            return;
        }
        oldClass = list->GetItemText(0, row);
        oldName = list->GetItemText(1, row);
    }
    RCPtr<LRootWindow> window;
    const RCPtr<LAddEditControlDlg> dialog =
        OpenEditorDialog<LAddEditControlDlg>(u"dialogAddEditChildControl", window);
    if (!dialog) {
        return;
    }
    if (edit) {
        dialog->Setup(oldClass, oldName);
    }
    StringArray usedNames;
    WString oldSkinName;
    const LSkinDescriptor::SubControlList& children = *parentSkin->GetSubControls();
    for (int32_t i = 0; i < children.GetCount(); ++i) {
        const LControlDescriptor& child = *children[static_cast<uint32_t>(i)];
        usedNames.Add(child.GetName());
        if (edit && child.GetName() == oldName && child.GetClassName() == oldClass && child.GetSkin()) {
            oldSkinName = child.GetSkin()->GetSkinName();
        }
    }
    if (edit) {
        dialog->SelectSkinName(oldSkinName);
    }
    dialog->SetUsedNameList(usedNames);
    WString className;
    WString name;
    WString skinName;
    if (dialog->ShowModal() != 1 || dialog->GetControl(className, name) < 0 || dialog->GetSkinName(skinName) < 0) {
        return;
    }
    const RCPtr<LSkinDescriptor> skin =
        skinName.IsEmpty() ? MakeInternalSkin(className, name) : CopySkinDescriptor(className, skinName);
    if (!skin) {
        return;
    }
    if (edit) {
        ReplaceChild(oldName, className, name, skin, notification);
    } else {
        InsertNewChild(className, name, skin);
    }
    Announce(notification);
    LoadChildControls(controlDescriptor);
}

// The new child comes after its siblings in every order.
void LControlEditStringPropertyPanel::InsertNewChild(const WString& className, const WString& name,
                                                     const RCPtr<LSkinDescriptor>& skin) {
    const RCPtr<LSkinDescriptor>& parentSkin = controlDescriptor->GetSkin();
    const RCPtr<LControlDescriptor> child(
        new LControlDescriptor(className, name, controlDescriptor->GetClassName(), parentSkin->GetSkinName()));
    int32_t layoutOrder = 0;
    int32_t tabStop = 0;
    int32_t zOrder = 0;
    parentSkin->GetMaxOrders(layoutOrder, tabStop, zOrder);
    const RCPtr<LLayoutDescriptor> layout(new LLayoutDescriptor());
    layout->lOrder = layoutOrder + 1;
    layout->tabStop = tabStop + 1;
    layout->zOrder = zOrder + 1;
    if (!child->GetLayout() || !child->GetLayout()->IsEqual(layout.Get())) {
        child->SetLayout(layout);
    }
    child->SetSkin(skin);
    controlDescriptor->InsertSubControl(child);
}

// The edited child is taken out, renamed, given its skin and put back where its orders and name place it.
void LControlEditStringPropertyPanel::ReplaceChild(const WString& oldName, const WString& className,
                                                   const WString& name, const RCPtr<LSkinDescriptor>& skin,
                                                   const ConstRCPtr<LNotification>& notification) {
    const int32_t index = controlDescriptor->GetSkin()->FindSubControl(oldName);
    if (index < 0) {
        return;
    }
    RCPtr<LControlDescriptor> child;
    controlDescriptor->RemoveSubControlAt(static_cast<uint32_t>(index), &child);
    Announce(notification);
    if (!child) {
        return;
    }
    child->SetClassName(className);
    child->SetName(name);
    child->SetSkin(skin);
    controlDescriptor->InsertSubControl(child);
}

}  // namespace Orvo

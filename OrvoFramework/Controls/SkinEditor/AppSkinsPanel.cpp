// LAppSkinsPanel: listing the application skins, loading, removing, adding and renaming them, and keeping
// the application's current skin index on the same skin when an earlier one goes.
#include "Controls/SkinEditor/AppSkinsPanel.h"

#include <stdexcept>

#include "Application/FrameworkApp.h"
#include "Application/RootWindow.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "ControlBase/ControlNotifications.h"
#include "ControlBase/RequiredChild.h"
#include "Controls/SkinEditor/AddEditAppSkinDlg.h"
#include "Controls/Button.h"
#include "Controls/MultiColumnListBox.h"
#include "System/LIniFileManager.h"

namespace Orvo {

namespace {

// IsProtectedRow compares the text in a row's name column with this, so the row's text must be the
// skin's name.
constexpr char16_t kProtectedSkinName[] = u"Framework.Skinning";
constexpr char16_t kAddEditDialogName[] = u"dialogAddEditSkin";
constexpr uint32_t kYesNoBox = 4;
constexpr int32_t kAnswerYes = 6;
constexpr int32_t kNameColumn = 0;
constexpr int32_t kSuffixColumn = 1;

// The suffixes as the list shows them: each one after a ".", so that x and y read ".x.y".
WString SuffixText(const StringArray& suffixes) {
    // No suffixes give an empty string.
    WString text;
    for (int32_t i = 0; i < suffixes.GetCount(); ++i) {
        text += WString(u".") + suffixes[static_cast<uint32_t>(i)];
    }
    return text;
}

// A null table stays null; otherwise the copy takes the entries and both languages, and the new
// object is separate from the source's table.
RCPtr<LStringTable> CopyOf(const RCPtr<LStringTable>& table) {
    if (!table) {
        return nullptr;
    }
    RCPtr<LStringTable> copy(new LStringTable(table->GetEntries()));
    copy->primaryLanguage = table->primaryLanguage;
    copy->secondaryLanguage = table->secondaryLanguage;
    return copy;
}

// A new skin starts with copies of its source's string tables: shared, an edit of the new skin's strings
// would rewrite the source's, and the export would write the edit into both.
void GiveOwnStringTables(LAppSkin& skin) {
    // The skin's own table is copied, and so is each table of a top-level control; null controls
    // are skipped.
    skin.SetStringTable(CopyOf(skin.GetStringTable()));
    const LAppSkin::ControlList& controls = skin.GetTopLevelControls();
    for (int32_t i = 0; i < controls.GetCount(); ++i) {
        if (const RCPtr<LControlDescriptor>& control = controls[static_cast<uint32_t>(i)]) {
            control->SetStringTable(CopyOf(control->GetStringTable()));
        }
    }
}

int32_t CurrentSkinIndex() {
    LFrameworkApp* app = LFrameworkApp::GetInstance();
    // Without an application, -1 matches no row, so no row counts as the current skin.
    return app != nullptr ? app->GetCurrentSkinIndex() : -1;
}

bool IsFrom(const ConstRCPtr<LNotificationDistributor>& sender, const RCPtr<LButton>& button) {
    // The sender is matched by object identity with the button, which is how OnButtonClick tells
    // the four buttons apart.
    return sender.Get() == static_cast<const LNotificationDistributor*>(button.Get());
}

}  // namespace

LAppSkinsPanel::LAppSkinsPanel(const RCPtr<LControl>& parent, const WString& name) : LPanel(parent, name) {}

LAppSkinsPanel::~LAppSkinsPanel() = default;

ORVORESULT LAppSkinsPanel::Initialize() {
    const ORVORESULT base = LPanel::Initialize();
    if (base < 0) {
        return base;
    }
    // When the handler cannot be created, the base result is returned and no child is bound or
    // handled.
    m_notificationHandler = LNotificationHandler<LAppSkinsPanel>::Create(this);
    if (!m_notificationHandler) {
        return base;
    }
    // filling is set during binding, so selection changes that binding causes are not passed on; a
    // std::runtime_error thrown while binding or registering ends Initialize with E_FAIL and
    // filling cleared.
    filling = true;
    try {
        BindChildren();
        RegisterHandlers();
    } catch (const std::runtime_error&) {
        filling = false;
        return E_FAIL;
    }
    filling = false;
    return S_OK;
}

void LAppSkinsPanel::BindChildren() {
    multiColumnListBox = BindChild<LMultiColumnListBox>(*this, u"multiColumnListBox");
    multiColumnListBox->SetColumnHeaderText(kNameColumn, WString(u"Skin Name"));
    multiColumnListBox->SetColumnHeaderText(kSuffixColumn, WString(u"Skin Suffixes"));
    buttonAddSkin = BindChild<LButton>(*this, u"buttonAddSkin");
    buttonEditSkin = BindChild<LButton>(*this, u"buttonEditSkin");
    buttonRemoveSkin = BindChild<LButton>(*this, u"buttonRemoveSkin");
    buttonLoadSelectedSkin = BindChild<LButton>(*this, u"buttonLoadSelectedSkin");
}

void LAppSkinsPanel::RegisterHandlers() {
    // All four buttons go to one handler, which picks the command from the sender.
    for (const RCPtr<LButton>& button : {buttonAddSkin, buttonEditSkin, buttonRemoveSkin, buttonLoadSelectedSkin}) {
        m_notificationHandler->RegisterHandler(&LAppSkinsPanel::OnButtonClick,
                                               ConstRCPtr<LNotificationDistributor>(button), NID_LEFT_CLICK);
    }
    m_notificationHandler->RegisterHandler(&LAppSkinsPanel::OnListSelectionChange,
                                           ConstRCPtr<LNotificationDistributor>(multiColumnListBox),
                                           NID_SELECTION_CHANGE);
}

// ---- The list ----

ORVORESULT LAppSkinsPanel::SetApplicationDescriptor(const RCPtr<LApplicationDescriptor>& applicationDescriptor) {
    // The descriptor is kept even before the list is bound; the list is filled only once it
    // exists.
    descriptor = applicationDescriptor;
    if (!multiColumnListBox) {
        return S_OK;
    }
    // Rebuilding the list removes and reselects rows; with filling set, those changes do not reach
    // the editor as a skin choice.
    filling = true;
    multiColumnListBox->RemoveAllItems();
    const int32_t current = CurrentSkinIndex();
    const int32_t count = descriptor ? descriptor->GetAppSkins().GetCount() : 0;
    for (int32_t i = 0; i < count; ++i) {
        const RCPtr<LAppSkin>& skin = descriptor->GetAppSkins()[static_cast<uint32_t>(i)];
        // The row's first cell is the skin object itself; a null skin gets an empty string item in
        // both columns.
        const RCPtr<LTaggableObject> nameItem = skin ? RCPtr<LTaggableObject>(skin) : MakeStringItem(WString());
        multiColumnListBox->InsertRow(i, {nameItem, MakeStringItem(skin ? SuffixText(skin->GetName().suffixes)
                                                                         : WString())});
        // The alternate look marks the application's current skin row; there is one such row at
        // most.
        multiColumnListBox->SetRowAlternate(i, i == current);
    }
    // A current index outside the rows, such as -1 without an application, leaves the list with no
    // selection.
    if (current >= 0 && current < count) {
        multiColumnListBox->SelectItemRange(current, -1, true);
    }
    // The selection may not have changed at all (no rows, or no current skin among them).
    EnableButtonsFor(GetSelectedIndex());
    filling = false;
    return S_OK;
}

int32_t LAppSkinsPanel::GetSelectedIndex() const {
    return multiColumnListBox ? multiColumnListBox->GetSelectedIndex() : -1;
}

RCPtr<LAppSkin> LAppSkinsPanel::GetSelectedSkin() const {
    const int32_t selected = GetSelectedIndex();
    // Guards against a row that no longer matches a skin of the descriptor.
    if (!descriptor || selected < 0 || selected >= descriptor->GetAppSkins().GetCount()) {
        return nullptr;
    }
    return descriptor->GetAppSkins()[static_cast<uint32_t>(selected)];
}

AppSkinName LAppSkinsPanel::GetSelectedSkinName() const {
    const RCPtr<LAppSkin> skin = GetSelectedSkin();
    return skin ? skin->GetName() : AppSkinName();
}

bool LAppSkinsPanel::IsProtectedRow(int32_t row) const {
    // Expects a bound list; the row's name column text is compared, not the skin object.
    return multiColumnListBox->GetItemText(kNameColumn, row) == WString(kProtectedSkinName);
}

void LAppSkinsPanel::EnableButtonsFor(int32_t row) {
    if (row < 0) {
        buttonEditSkin->SetEnabled(false);
        buttonRemoveSkin->SetEnabled(false);
        buttonLoadSelectedSkin->SetEnabled(false);
        return;
    }
    // For example, with the current skin at row 2, selecting row 2 disables edit and remove but
    // enables load; selecting "Framework.Skinning" disables all three.
    const bool isProtected = IsProtectedRow(row);
    const bool changeable = row != CurrentSkinIndex() && !isProtected;
    buttonEditSkin->SetEnabled(changeable);
    buttonRemoveSkin->SetEnabled(changeable);
    buttonLoadSelectedSkin->SetEnabled(!isProtected);
}

int LAppSkinsPanel::OnListSelectionChange(const ConstRCPtr<LNotificationDistributor>&,
                                          const ConstRCPtr<LNotification>& notification) {
    const int32_t selected = GetSelectedIndex();
    // A selection change with no row left selected, or one made while filling, is not passed on,
    // but the buttons still follow it; the original payload travels with the passed-on
    // notification.
    if (selected >= 0 && !filling) {
        Distribute(LNotification::Create(NID_SELECTION_CHANGE, notification->payload));
    }
    EnableButtonsFor(selected);
    return 0;
}

// ---- The buttons ----

int LAppSkinsPanel::OnButtonClick(const ConstRCPtr<LNotificationDistributor>& sender,
                                  const ConstRCPtr<LNotification>&) {
    // Every path returns 1.
    const int32_t selected = GetSelectedIndex();
    // Every command works on the selected skin (Add copies it); the editor's own skin is never changed.
    if (!descriptor || selected < 0) {
        return 1;
    }
    // Add is checked first, so the editor's own skin and the current skin can both be copied.
    if (IsFrom(sender, buttonAddSkin)) {
        AddOrEditSkin(selected, false);
    } else if (IsProtectedRow(selected)) {
        return 1;
    } else if (IsFrom(sender, buttonLoadSelectedSkin)) {
        // Load is checked before the current-skin test, so the current skin can be loaded again.
        LoadSkin(selected);
    } else if (selected == CurrentSkinIndex()) {
        // The skin in use is neither renamed nor removed under the running application.
        return 1;
    } else if (IsFrom(sender, buttonRemoveSkin)) {
        AskToRemoveSkin(selected);
    } else if (IsFrom(sender, buttonEditSkin)) {
        AddOrEditSkin(selected, true);
    }
    return 1;
}

void LAppSkinsPanel::LoadSkin(int32_t index) {
    LFrameworkApp* app = LFrameworkApp::GetInstance();
    if (app == nullptr) {
        return;
    }
    // The application switches skin first; then the alternate mark moves to the loaded row and the
    // buttons are worked out again for that row.
    app->SetSkin(index);
    for (int32_t row = 0; row < multiColumnListBox->GetItemCount(); ++row) {
        multiColumnListBox->SetRowAlternate(row, row == index);
    }
    EnableButtonsFor(index);
    // NID_VALUE_CHANGE carries no payload here; listeners read the panel's state.
    Distribute(LNotification::Create(NID_VALUE_CHANGE));
}

void LAppSkinsPanel::AskToRemoveSkin(int32_t index) {
    LFrameworkApp* app = LFrameworkApp::GetInstance();
    // The question names the selected skin, which OnButtonClick passes in as index, so the skin
    // asked about and the skin removed are the same.
    const RCPtr<LAppSkin> skin = GetSelectedSkin();
    if (app == nullptr || !skin) {
        return;
    }
    const WString question = WString(u"Are you sure you want to remove Skin: ") + skin->GetName().GetFullName();
    if (app->MessageBox(question, WString(u"Remove Skin"), kYesNoBox) == kAnswerYes) {
        RemoveSkinAt(index);
    }
}

ORVORESULT LAppSkinsPanel::RemoveSkinAt(int32_t index) {
    const int32_t count = descriptor ? descriptor->GetAppSkins().GetCount() : 0;
    // count <= 1 keeps at least one skin in the descriptor.
    if (index < 0 || index >= count || count <= 1 || !multiColumnListBox) {
        return E_FAIL;
    }
    // Without the skin in use the current index would name another skin, or none; without the editor's own
    // skin the editor could not open its windows.
    const int32_t current = CurrentSkinIndex();
    if (index == current || IsProtectedRow(index)) {
        return E_FAIL;
    }
    RCPtr<LAppSkin> removed;
    // The removed skin is taken into a local reference that is released at the end of the method.
    descriptor->GetAppSkins().RemoveItem(static_cast<uint32_t>(index), removed);
    // The index follows before the new selection is announced, so that listeners compare with the right skin.
    if (index < current) {
        // For example, with the current skin at 3, removing skin 1 moves the current skin to index
        // 2, and the index follows to 2.
        KeepCurrentSkinIndex(current - 1);
    }
    multiColumnListBox->RemoveRow(index);
    // The row before the removed one is selected, or row 0 when the first row went; this selection
    // change is passed on because filling is not set.
    multiColumnListBox->SelectItemRange(index > 0 ? index - 1 : 0, -1, true);
    Distribute(LNotification::Create(NID_VALUE_CHANGE));
    return S_OK;
}

// The skins after a removed one move up by one: the factory's index and the user's stored choice follow.
void LAppSkinsPanel::KeepCurrentSkinIndex(int32_t index) {
    LFrameworkApp* app = LFrameworkApp::GetInstance();
    if (app == nullptr) {
        return;
    }
    if (const RCPtr<LControlFactory>& factory = app->GetFactory()) {
        // The factory's index and the settings entry are written independently; either one is
        // skipped when its holder is missing.
        factory->SetCurrentSkinIndex(index);
    }
    const IniFileHandle settingsFile = app->GetSettingsFile(1);
    if (settingsFile != nullptr) {
        if (const RCPtr<LIniFileManager> settings = app->GetIniFileManager()) {
            settings->SetInt(settingsFile, WString(LFrameworkApp::kCurrentSkinIndexKey), index);
        }
    }
}

void LAppSkinsPanel::AddOrEditSkin(int32_t index, bool editing) {
    const RCPtr<LAddEditAppSkinDlg> dialog = CreateAddEditDialog();
    if (!dialog) {
        return;
    }
    LApplicationDescriptor::SkinList& skins = descriptor->GetAppSkins();
    Array<AppSkinName> names;
    // One name per skin, with an empty name for a null skin, so that the dialog's positions match
    // the descriptor's; -1 in Setup means a new name rather than a renamed skin.
    for (int32_t i = 0; i < skins.GetCount(); ++i) {
        const RCPtr<LAppSkin>& skin = skins[static_cast<uint32_t>(i)];
        names.Add(skin ? skin->GetName() : AppSkinName());
    }
    dialog->Setup(names, editing ? index : -1);
    AppSkinName name;
    // Anything other than 1 from the dialog, or a name it fails to produce, leaves the descriptor
    // as it was.
    if (dialog->ShowModal() != 1 || dialog->GetSkinName(name) < 0) {
        return;
    }
    const RCPtr<LAppSkin> selected = skins[static_cast<uint32_t>(index)];
    // Editing renames the selected skin in place; adding renames a clone that has its own string
    // tables and goes after the last skin.
    const RCPtr<LAppSkin> changed = editing ? selected : CloneAppSkin(ConstRCPtr<LAppSkin>(selected));
    if (!changed) {
        return;
    }
    changed->SetSkinName(name);
    if (!editing) {
        GiveOwnStringTables(*changed);
        skins.Add(changed);
    }
    // Relisting selects the current skin again, not the added or renamed one; the changed skin
    // travels as the payload of NID_VALUE_CHANGE.
    SetApplicationDescriptor(descriptor);
    Distribute(LNotification::Create(NID_VALUE_CHANGE, ConstRCPtr<LRefCountedObject>(changed)));
}

RCPtr<LAddEditAppSkinDlg> LAppSkinsPanel::CreateAddEditDialog() const {
    LFrameworkApp* app = LFrameworkApp::GetInstance();
    const RCPtr<LAppSkin> editorSkin = FindSkinningSkin();
    if (app == nullptr || !editorSkin) {
        return nullptr;
    }
    // The dialog is built from the editor's own skin, so adding or renaming does not depend on the
    // skin being edited.
    const RCPtr<LRootWindow> window = app->CreateRootWindowFromSkin(
        WString(kAddEditDialogName), editorSkin->GetName().GetFullName(), false, true, false, false);
    // A root control of another type gives null, and AddOrEditSkin then does nothing.
    return window ? RCPtr<LAddEditAppSkinDlg>(dynamic_cast<LAddEditAppSkinDlg*>(window->GetRootControl().Get()))
                  : nullptr;
}

}  // namespace Orvo

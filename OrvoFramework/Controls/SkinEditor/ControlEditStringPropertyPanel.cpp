// LControlEditStringPropertyPanel: binding the children, loading the four tables, and the handlers of the
// list and the language box.
#include "Controls/SkinEditor/ControlEditStringPropertyPanel.h"

#include <limits>
#include <stdexcept>
#include <vector>

#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "ControlBase/Skin/ApplicationDescriptorSource.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "ControlBase/ControlNotifications.h"
#include "ControlBase/Skin/CreateParamTable.h"
#include "ControlBase/RequiredChild.h"
#include "ControlBase/Skin/SkinDescriptor.h"
#include "Controls/Button.h"
#include "Controls/CheckedComboBox.h"
#include "Controls/CheckedListBox.h"
#include "Controls/ListBoxItem.h"
#include "Controls/SkinEditor/ControlEditDlg.h"
#include "Controls/MenuDescriptor.h"
#include "Controls/MultiColumnListBox.h"
#include "Controls/NumericUpDown.h"
#include "Notification/MenuActivationParam.h"
#include "ObjectBase/Exception.h"
#include "System/StringTable.h"

namespace Orvo {

namespace {

// A row of the language box: the display name and the Windows language identifier.
using LanguageItem = LPair<WString, unsigned long>;
// The value cell of a create parameter: its value text (shown) and its type name.
using ParamValueItem = LPair<WString, WString>;

struct Language {
    const char16_t* name;
    unsigned long id;
};

// The languages the editor offers, in the order the box lists them.
constexpr Language kLanguages[] = {
    {u"English", 0x0009},
    {u"French", 0x000C},
    {u"Italian", 0x0010},
    {u"German", 0x0007},
    {u"Spanish", 0x000A},
    {u"Simplified Chinese", 0x0004},
    {u"Traditional Chinese", 0x7C04},
    {u"Japanese", 0x0011},
    {u"Korean", 0x0012},
    {u"Portugese", 0x0016},
    {u"Brazilian Portugese", 0x0416},
    {u"Russian", 0x0019},
    {u"Turkish", 0x001F},
    {u"Polish", 0x0015},
    {u"Swedish", 0x001D},
};

// List columns: 0 is the child class, 1 the child name, and 2 to 4 the three orders that ChildRow
// fills (lOrder, tabStop, zOrder).
constexpr int32_t kNameColumn = 1;
constexpr int32_t kFirstOrderColumn = 2;
constexpr int32_t kLastOrderColumn = 4;
// Bound of the order editors: layout order runs from 0 to this value, and the other two orders
// from its negative to it.
constexpr double kOrderLimit = 999.0;

// Skin strings that can replace the default header texts in SetColumnHeaders.
constexpr char16_t kLeftHeaderKey[] = u"COLUMN_LEFT_HEADER";
constexpr char16_t kRightHeaderKey[] = u"COLUMN_RIGHT_HEADER";

// A decimal integer at the start of text, after blanks and a sign; 0 when there is none. Out-of-range
// values are held to the 32-bit limits.
int32_t ParseDecimal(const WString& text) {
    // Examples: "  -42x" gives -42, "abc" and "" give 0, "2147483650" gives 2147483647.
    const std::u16string_view view = text.View();
    size_t at = 0;
    while (at < view.size() && (view[at] == u' ' || view[at] == u'\t')) {
        ++at;
    }
    bool negative = false;
    if (at < view.size() && (view[at] == u'-' || view[at] == u'+')) {
        negative = view[at] == u'-';
        ++at;
    }
    int64_t value = 0;
    for (; at < view.size() && view[at] >= u'0' && view[at] <= u'9'; ++at) {
        value = value * 10 + (view[at] - u'0');
        // The value is held at 2^31 while digits are read, so a long digit run cannot overflow
        // int64 and the negative minimum is still reachable: "-99999999999" gives -2147483648.
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) {
            value = int64_t{std::numeric_limits<int32_t>::max()} + 1;
        }
    }
    value = negative ? -value : value;
    // Only the positive side needs the clamp, since the negated cap is exactly the int32 minimum.
    if (value > std::numeric_limits<int32_t>::max()) {
        value = std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(value);
}

bool IsNotification(const ConstRCPtr<LNotification>& notification, const char16_t* name) {
    // Names are compared by content, not by pointer, so a name built elsewhere still matches.
    return notification && notification->name != nullptr && std::u16string_view(notification->name) == name;
}

WString Decimal(int32_t value) { return WString::FromInt64(value, 0); }

// The row of an (item, column) pair the table sends with its item notifications; -1 without one.
int32_t RowOf(const ConstRCPtr<LNotification>& notification) {
    // Payloads that are not index pairs, such as those of plain list clicks, give -1.
    const auto* pair =
        notification ? dynamic_cast<const LMultiColumnListBox::IndexPair*>(notification->payload.Get()) : nullptr;
    return pair != nullptr ? pair->second : -1;
}

}  // namespace

LControlEditStringPropertyPanel::LControlEditStringPropertyPanel(const RCPtr<LControl>& parent, const WString& name)
    : LPanel(parent, name) {}

LControlEditStringPropertyPanel::~LControlEditStringPropertyPanel() = default;

// ---- Creation ----

ORVORESULT LControlEditStringPropertyPanel::Initialize() {
    // A failing base initialization is returned as it is, before anything is bound.
    const ORVORESULT base = LPanel::Initialize();
    if (base < 0) {
        return base;
    }
    m_notificationHandler = LNotificationHandler<LControlEditStringPropertyPanel>::Create(this);
    // Without a handler nothing is bound or registered, and the base class's result is returned.
    if (!m_notificationHandler) {
        return base;
    }
    // A std::runtime_error raised in any step below ends initialization with E_FAIL, so the panel
    // is never half set up.
    try {
        // The mode must be chosen first, because BindChildren and SetColumnHeaders index their
        // tables by it.
        ChooseMode();
        BindChildren();
        if (mode == MODE_CHILDREN) {
            SetUpChildrenList();
        } else if (mode == MODE_STRING_TABLE) {
            SetUpLanguageBox();
        }
        SetColumnHeaders();
        RegisterCommonHandlers();
    } catch (const std::runtime_error&) {
        return E_FAIL;
    }
    return S_OK;
}

void LControlEditStringPropertyPanel::ChooseMode() {
    // The mode follows from which add button the skin gives the panel. A panel with neither button
    // is a children panel.
    if (FindChild(WString(u"buttonAddCreateParam"))) {
        mode = MODE_CREATE_PARAMS;
    } else if (FindChild(WString(u"buttonAddStringTableEntry"))) {
        mode = MODE_STRING_TABLE;
    } else {
        mode = MODE_CHILDREN;
    }
}

// The list (and, for strings, the language box) are what the panel shows: without them it cannot work.
// A missing button only leaves its command out.
void LControlEditStringPropertyPanel::BindChildren() {
    struct Names {
        const char16_t* add;
        const char16_t* edit;
        const char16_t* remove;
        const char16_t* list;
    };
    static constexpr Names kNames[] = {
        {u"buttonAddCreateParam", u"buttonEditCreateParam", u"buttonRemoveCreateParam",
         u"listBox2ColumnSortableCreateParams"},
        {u"buttonAddStringTableEntry", u"buttonEditStringTableEntry", u"buttonRemoveStringTableEntry",
         u"listBox2ColumnSortableStringTable"},
        {u"buttonAddChild", u"buttonEditChild", u"buttonRemoveChild", u"childViewMultiColumnListBox"},
    };
    // The rows follow the mode order: create params, string table, children. Each row must stay at
    // the index of its mode value.
    const Names& names = kNames[mode];
    const auto optionalButton = [this](const char16_t* name) {
        // dynamic_cast gives null both for a missing child and for a child that is not a button.
        return RCPtr<LButton>(dynamic_cast<LButton*>(FindChild(WString(name)).Get()));
    };
    addButton = optionalButton(names.add);
    editButton = optionalButton(names.edit);
    removeButton = optionalButton(names.remove);
    list = BindChild<LMultiColumnListBox>(*this, names.list);
    if (mode == MODE_STRING_TABLE) {
        languageComboBox = BindChild<LCheckedComboBox>(*this, u"checkedComboBoxLanguage");
    }
}

void LControlEditStringPropertyPanel::SetUpChildrenList() {
    using Self = LControlEditStringPropertyPanel;
    // Right clicks on an item select it and show the context menu.
    m_notificationHandler->RegisterHandler(&Self::OnRightClick, ConstRCPtr<LNotificationDistributor>(list),
                                           NID_ITEM_RIGHT_CLICK);
    AttachContextMenu();
    // Only the three order columns get numeric editors tuned.
    for (int32_t column = kFirstOrderColumn; column <= kLastOrderColumn; ++column) {
        const RCPtr<LListBox> columnList = list->GetColumnListBox(column);
        if (!columnList) {
            continue;
        }
        const ConstRCPtr<LNotificationDistributor> source(columnList);
        // Rows that already exist are handled by calling the handler directly with a made-up
        // notification. Rows created later reach it through the registration below.
        for (int32_t slot = 0; slot < columnList->GetRowCount(); ++slot) {
            if (const RCPtr<LListBoxItem> row = columnList->GetItemControl(slot)) {
                OnOrderColumnItemCreated(
                    source, LNotification::Create(NID_ITEM_CONTROL_CREATED, ConstRCPtr<LRefCountedObject>(row)));
            }
        }
        m_notificationHandler->RegisterHandler(&Self::OnOrderColumnItemCreated, source, NID_ITEM_CONTROL_CREATED);
    }
}

// The panel's "CONTEXT_MENU" entries make its menu when they describe exactly one; each command of it
// comes back to the panel.
void LControlEditStringPropertyPanel::AttachContextMenu() {
    RCPtrArray<LMenuDescriptor> menus;
    BuildContextMenu(menus);
    // With no menu, or with several, the panel gets no context menu and no command handlers.
    if (menus.GetCount() != 1) {
        return;
    }
    const RCPtr<LMenuDescriptor>& menu = menus[0];
    SetMenuDescriptor(ConstRCPtr<LMenuDescriptor>(menu));
    const auto registerCommand = [this](const LMenuItemDescriptor& item) {
        ORVO_THROW_IF_FAILED(m_notificationHandler->RegisterHandlerByName(
            &LControlEditStringPropertyPanel::OnMenuItem, item.notificationName.GetString()));
    };
    for (int32_t i = 0; i < menu->items.GetCount(); ++i) {
        const LMenuItemDescriptor& item = *menu->items[static_cast<uint32_t>(i)];
        // Only one level is walked. An item with sub-items registers just its sub-items, and a
        // leaf at the top level registers itself.
        if (item.items.GetCount() == 0) {
            registerCommand(item);
            continue;
        }
        for (int32_t j = 0; j < item.items.GetCount(); ++j) {
            registerCommand(*item.items[static_cast<uint32_t>(j)]);
        }
    }
}

void LControlEditStringPropertyPanel::SetUpLanguageBox() {
    for (const Language& language : kLanguages) {
        // Each item is appended at the end and tagged with its name and identifier, which
        // LanguageOf reads back.
        languageComboBox->InsertItem(languageComboBox->GetItemCount(),
                                     RCPtr<LTaggableObject>(new LanguageItem(WString(language.name), language.id)));
    }
    const ConstRCPtr<LNotificationDistributor> source(languageComboBox);
    // Both notifications go to OnLanguage, which tells them apart by name.
    m_notificationHandler->RegisterHandler(&LControlEditStringPropertyPanel::OnLanguage, source, NID_SELECTION_CHANGE);
    m_notificationHandler->RegisterHandler(&LControlEditStringPropertyPanel::OnLanguage, source, NID_ITEM_CHECK_CHANGE);
}

void LControlEditStringPropertyPanel::SetColumnHeaders() {
    // Default headers per mode, in the same row order as kNames.
    static constexpr const char16_t* kDefaults[][2] = {
        {u"CREATE PARAM ID", u"VALUE"},
        {u"STRING ID", u"VALUE"},
        {u"CHILD CLASS", u"CHILD NAME"},
    };
    const WString keys[] = {WString(kLeftHeaderKey), WString(kRightHeaderKey)};
    for (int32_t column = 0; column < 2; ++column) {
        WString text = GetString(keys[column]);
        if (text.IsEmpty()) {
            text = WString(kDefaults[mode][column]);
        }
        list->SetColumnHeaderText(column, text);
    }
}

void LControlEditStringPropertyPanel::RegisterCommonHandlers() {
    using Self = LControlEditStringPropertyPanel;
    // Left clicks on each of the three buttons go to OnCommand.
    for (const RCPtr<LButton>* button : {&addButton, &editButton, &removeButton}) {
        m_notificationHandler->RegisterHandler(&Self::OnCommand, ConstRCPtr<LNotificationDistributor>(*button),
                                               NID_LEFT_CLICK);
    }
    const ConstRCPtr<LNotificationDistributor> source(list);
    // Cell edits update the descriptor in OnListEdited, and selection changes enable or disable
    // the buttons.
    m_notificationHandler->RegisterHandler(&Self::OnListEdited, source, NID_ITEM_EDITED);
    m_notificationHandler->RegisterHandler(&Self::OnListSelectionChange, source, NID_SELECTION_CHANGE);
}

// ---- Loading ----

ORVORESULT LControlEditStringPropertyPanel::LoadCreateParams(const RCPtr<LCreateParamTable>& createParams) {
    // Validated before any member is touched, so a null table leaves the panel as it was.
    if (!createParams) {
        return E_INVALIDARG;
    }
    // The other sources are cleared before the mode check, so even on E_FAIL the panel refers to
    // this table alone.
    createParamTable = createParams;
    stringTable = nullptr;
    controlDescriptor = nullptr;
    if (mode != MODE_CREATE_PARAMS || !list) {
        return E_FAIL;
    }
    // While loading is set, OnListEdited ignores the notifications the rebuild causes.
    loading = true;
    list->RemoveAllItems();
    // The table keeps its IDs in code-unit order ("A" before "a" before "b"), the order the list shows.
    for (const auto& [id, value] : createParamTable->GetEntries()) {
        // The value cell keeps both the value text and its type name in one tag object.
        list->InsertRow(list->GetItemCount(),
                        {MakeStringItem(id), RCPtr<LTaggableObject>(new ParamValueItem(value.first, value.second))});
    }
    SelectFirstRowIfNone();
    UpdateButtons();
    loading = false;
    return S_OK;
}

ORVORESULT LControlEditStringPropertyPanel::LoadStringTable(RCPtr<LStringTable> table) {
    if (!table) {
        return E_INVALIDARG;
    }
    stringTable = table;
    controlDescriptor = nullptr;
    createParamTable = nullptr;
    if (mode != MODE_STRING_TABLE || !languageComboBox) {
        return E_FAIL;
    }
    loading = true;
    // Without a running application descriptor, only English is listed and chosen.
    const RCPtr<LApplicationDescriptor> running = GetFactoryApplicationDescriptor();
    LApplicationDescriptor::LocaleList english;
    english.Add(static_cast<unsigned long>(kLanguageEnglish));
    const LApplicationDescriptor::LocaleList& locales = running ? running->GetLocales() : english;
    const int32_t defaultLanguage = running ? running->GetCurrentLanguage() : kLanguageEnglish;
    // Unlisted languages are removed, so the box shows only the running application's languages.
    ShowLanguages(locales, true);
    if (const RCPtr<LButton> checkBox = languageComboBox->GetCheckBox()) {
        // Checks are shown but cannot be changed here, so StoreCheckedLanguages never gets a
        // change from this view.
        checkBox->readOnly = true;
    }
    if (const RCPtr<LCheckedListBox>& rows = languageComboBox->GetCheckedListBox()) {
        rows->SetCheckBoxesReadOnly(true);
    }
    ChooseLanguage(defaultLanguage);
    loading = false;
    return S_OK;
}

ORVORESULT LControlEditStringPropertyPanel::LoadAppStringTable(RCPtr<LApplicationDescriptor> application,
                                                               const AppSkinName& skinName) {
    if (!application) {
        return E_INVALIDARG;
    }
    const RCPtr<LAppSkin>& skin = application->FindAppSkin(skinName);
    // The editor only names skins the descriptor holds; any other name is the caller's mistake.
    if (!skin) {
        return E_INVALIDARG;
    }
    applicationDescriptor = application;
    appSkin = skin;
    stringTable = skin->GetStringTable();
    controlDescriptor = nullptr;
    createParamTable = nullptr;
    if (mode != MODE_STRING_TABLE || !languageComboBox) {
        return E_FAIL;
    }
    loading = true;
    // All languages stay in the box and the unlisted ones are unchecked. The row check boxes stay
    // editable, so check changes reach StoreCheckedLanguages.
    ShowLanguages(applicationDescriptor->GetLocales(), false);
    if (const RCPtr<LButton> checkBox = languageComboBox->GetCheckBox()) {
        checkBox->readOnly = true;
    }
    ChooseLanguage(applicationDescriptor->GetCurrentLanguage());
    loading = false;
    return S_OK;
}

// Checks the languages of the application's list; the others are unchecked, or left out of the box when
// removeOthers. Visited from the last item, so that removing one leaves the rest in place.
void LControlEditStringPropertyPanel::ShowLanguages(const LApplicationDescriptor::LocaleList& locales,
                                                    bool removeOthers) {
    // The selection is cleared first, so no row stays selected while items are removed.
    languageComboBox->SetSelectedIndex(-1);
    const RCPtr<LListBox> rows = languageComboBox->GetListBox();
    for (int32_t n = languageComboBox->GetItemCount() - 1; n >= 0; --n) {
        // Every item is unchecked first, so only listed languages end up checked.
        languageComboBox->SetItemChecked(n, false);
        const unsigned long id = LanguageOf(n);
        bool listed = false;
        for (int32_t i = 0; i < locales.GetCount() && !listed; ++i) {
            listed = locales.GetAt(static_cast<uint32_t>(i)) == id;
        }
        if (listed) {
            languageComboBox->SetItemChecked(n, true);
        } else if (removeOthers && rows) {
            rows->RemoveItem(n);
        }
    }
}

// Shows the texts of the application's default language; the first language in the box when it has no
// item for it.
void LControlEditStringPropertyPanel::ChooseLanguage(int32_t defaultLanguage) {
    // Defaults to the first item, or to -1 when the box is empty.
    int32_t chosen = languageComboBox->GetItemCount() > 0 ? 0 : -1;
    for (int32_t n = 0; n < languageComboBox->GetItemCount(); ++n) {
        if (LanguageOf(n) == static_cast<unsigned long>(defaultLanguage)) {
            chosen = n;
            break;
        }
    }
    // Clearing first makes selecting chosen a change even when it was already selected.
    languageComboBox->SetSelectedIndex(-1);
    languageComboBox->SetSelectedIndex(chosen);
}

unsigned long LControlEditStringPropertyPanel::LanguageOf(int32_t item) const {
    const auto* language = dynamic_cast<const LanguageItem*>(languageComboBox->GetItem(item).Get());
    // Items without a LanguageItem tag give 0.
    return language != nullptr ? language->second : 0;
}

ORVORESULT LControlEditStringPropertyPanel::LoadChildControls(RCPtr<LControlDescriptor> control) {
    if (!control) {
        return E_INVALIDARG;
    }
    if (mode != MODE_CHILDREN || !list) {
        return E_FAIL;
    }
    loading = true;
    // The descriptor is set only after both checks pass, unlike the table loaders.
    controlDescriptor = control;
    stringTable = nullptr;
    createParamTable = nullptr;
    // Right clicks on the list outside an item also go to OnRightClick, where RowOf gives -1 and
    // only the menu is shown.
    m_notificationHandler->RegisterHandler(&LControlEditStringPropertyPanel::OnRightClick,
                                           ConstRCPtr<LNotificationDistributor>(list), NID_RIGHT_CLICK);
    // The selection is read before RemoveAllItems clears it.
    const ChildSelection kept = RememberChildSelection();
    list->RemoveAllItems();
    const LSkinDescriptor* skin = controlDescriptor->GetSkin().Get();
    const LSkinDescriptor::SubControlList* children = skin != nullptr ? skin->GetSubControls().Get() : nullptr;
    // A descriptor with no skin or no sub-control list shows an empty list.
    const int32_t count = children != nullptr ? children->GetCount() : 0;
    for (int32_t i = 0; i < count; ++i) {
        list->InsertStringRow(list->GetItemCount(), ChildRow(*(*children)[static_cast<uint32_t>(i)]));
    }
    // With no rows there is nothing to select or sort.
    if (count > 0) {
        RestoreChildSelection(kept);
    }
    UpdateButtons();
    loading = false;
    return S_OK;
}

// Five cells, one per column. A child without a layout shows 0 in each order column.
std::vector<WString> LControlEditStringPropertyPanel::ChildRow(const LControlDescriptor& child) {
    const LLayoutDescriptor* layout = child.GetLayout().Get();
    return {child.GetClassName(), child.GetName(), Decimal(layout != nullptr ? layout->lOrder : 0),
            Decimal(layout != nullptr ? layout->tabStop : 0), Decimal(layout != nullptr ? layout->zOrder : 0)};
}

LControlEditStringPropertyPanel::ChildSelection LControlEditStringPropertyPanel::RememberChildSelection() const {
    ChildSelection kept;
    // If nothing is selected, kept keeps its default name and sort column.
    kept.row = list->GetSelectedIndex();
    if (kept.row >= 0) {
        kept.name = list->GetItemText(kNameColumn, kept.row);
        kept.sortColumn = list->GetSortColumn();
        // The column's flag names its next direction; the last sort went the other way.
        kept.ascending = !list->IsNextSortAscending(kept.sortColumn);
    }
    return kept;
}

// The child selected before a reload stays selected by name, in the order the user sorted the list by;
// a child that went away leaves the selection on its row, or on the last row.
void LControlEditStringPropertyPanel::RestoreChildSelection(const ChildSelection& kept) {
    if (kept.row < 0) {
        // Nothing was selected before, so the first row is selected.
        list->SelectItemRange(0, -1, true);
        return;
    }
    if (kept.sortColumn != -1) {
        // The list is sorted again before the name search, so the row found is in the order the
        // user sees.
        list->SortByColumn(kept.sortColumn, kept.ascending);
    }
    if (kept.name.IsEmpty()) {
        return;
    }
    const int32_t count = list->GetItemCount();
    for (int32_t row = 0; row < count; ++row) {
        if (list->GetItemText(kNameColumn, row) == kept.name) {
            list->SelectItemRange(row, -1, true);
            return;
        }
    }
    // Example: the child was on row 5, is gone, and 3 rows are left, so row 2 is selected.
    list->SelectItemRange(kept.row < count ? kept.row : count - 1, -1, true);
}

void LControlEditStringPropertyPanel::SelectFirstRowIfNone() {
    // An existing selection is kept. Only an empty selection gets the first row.
    if (list->GetItemCount() > 0 && list->GetSelectedIndex() < 0) {
        list->SelectItemRange(0, -1, true);
    }
}

void LControlEditStringPropertyPanel::UpdateButtons() {
    // Edit and remove act on a selected row, so they are enabled only while one exists. Add is
    // never changed.
    const bool selected = list && list->GetSelectedIndex() >= 0;
    for (const RCPtr<LButton>* button : {&editButton, &removeButton}) {
        if (*button) {
            (*button)->SetEnabled(selected);
        }
    }
}

// ---- Handlers ----

int LControlEditStringPropertyPanel::OnListEdited(const ConstRCPtr<LNotificationDistributor>&,
                                                  const ConstRCPtr<LNotification>& notification) {
    // Changes caused by a load are not user edits.
    if (loading) {
        return 0;
    }
    const int32_t row = RowOf(notification);
    // In the children mode, the three order cells are parsed and stored under the child's name. "
    // 12abc" gives 12, and an empty cell gives 0.
    if (mode == MODE_CHILDREN && controlDescriptor && row >= 0 && row < list->GetItemCount()) {
        const WString name = list->GetItemText(kNameColumn, row);
        controlDescriptor->SetSubControlOrders(name, ParseDecimal(list->GetItemText(kFirstOrderColumn, row)),
                                               ParseDecimal(list->GetItemText(kFirstOrderColumn + 1, row)),
                                               ParseDecimal(list->GetItemText(kFirstOrderColumn + 2, row)));
    }
    // Sent for every mode, so the holder hears of any cell edit.
    Distribute(LNotification::Create(NID_VALUE_CHANGE));
    return 0;
}

int LControlEditStringPropertyPanel::OnListSelectionChange(const ConstRCPtr<LNotificationDistributor>&,
                                                           const ConstRCPtr<LNotification>&) {
    UpdateButtons();
    return 0;
}

int LControlEditStringPropertyPanel::OnRightClick(const ConstRCPtr<LNotificationDistributor>&,
                                                  const ConstRCPtr<LNotification>& notification) {
    const int32_t row = RowOf(notification);
    // The clicked row is selected first, so menu commands act on it.
    if (row >= 0 && row < list->GetItemCount()) {
        list->SelectItemRange(row, -1, true);
    }
    if (const ConstRCPtr<LMenuDescriptor>& menu = GetMenuDescriptor()) {
        ShowContextMenu(menu);
    }
    return 1;
}

// The numeric editors of the order cells: a layout order is never negative, and a held arrow does not
// race through the values.
int LControlEditStringPropertyPanel::OnOrderColumnItemCreated(const ConstRCPtr<LNotificationDistributor>& sender,
                                                              const ConstRCPtr<LNotification>& notification) {
    // A row without a numeric editor, such as a text cell, is left alone.
    const auto* row = dynamic_cast<const LListBoxItem*>(notification ? notification->payload.Get() : nullptr);
    auto* editor = row != nullptr ? dynamic_cast<LNumericUpDown*>(row->GetEditor().Get()) : nullptr;
    if (editor == nullptr) {
        return 0;
    }
    for (const RCPtr<LButton>* arrow : {&editor->GetButtonUp(), &editor->GetButtonDown()}) {
        if (*arrow) {
            (*arrow)->autoRepeat = false;
        }
    }
    // Only the layout column gets the floor of 0. Tab stop and z order may go negative down to
    // -999.
    const bool layoutOrder = sender.Get() == static_cast<const LNotificationDistributor*>(
                                                 list->GetColumnListBox(kFirstOrderColumn).Get());
    editor->SetValueRange(layoutOrder ? 0.0 : -kOrderLimit, kOrderLimit, 0);
    return 0;
}

// The children list's menu commands are taken here, so that none reaches a control behind the panel. "Go to
// child" asks the control editor holding the panel to open the selected child; the rest change nothing here.
int LControlEditStringPropertyPanel::OnMenuItem(const ConstRCPtr<LNotificationDistributor>&,
                                                const ConstRCPtr<LNotification>& notification) {
    // Returning 1 also for other commands keeps them from going further.
    if (!IsNotification(notification, u"NID_MENU_GOTO_CHILD") || !list) {
        return 1;
    }
    const int32_t row = list->GetSelectedIndex();
    const RCPtr<LControl> top = GetTopLevelControl();
    if (auto* editor = dynamic_cast<LControlEditDlg*>(top.Get()); editor != nullptr && row >= 0) {
        // Column 1 holds the child's name, which the editor uses to find the child.
        editor->EditChildControl(list->GetItemText(1, row));
    }
    return 1;
}

int LControlEditStringPropertyPanel::OnLanguage(const ConstRCPtr<LNotificationDistributor>&,
                                                const ConstRCPtr<LNotification>& notification) {
    if (IsNotification(notification, NID_SELECTION_CHANGE)) {
        ShowLanguageTexts();
    } else {
        StoreCheckedLanguages();
    }
    return 1;
}

void LControlEditStringPropertyPanel::ShowLanguageTexts() {
    const int32_t current = languageComboBox->GetSelectedIndex();
    // With no selection the list keeps its rows.
    if (current < 0) {
        return;
    }
    list->RemoveAllItems();
    if (stringTable) {
        // The table is switched to the chosen language before it is read, with English as its
        // secondary language.
        stringTable->primaryLanguage = static_cast<int32_t>(LanguageOf(current));
        stringTable->secondaryLanguage = kLanguageEnglish;
        LStringTable::StringPairs texts;
        stringTable->GetAllStrings(texts);
        for (int32_t i = 0; i < texts.GetCount(); ++i) {
            const Pair<WString, WString>& text = texts.GetAt(static_cast<uint32_t>(i));
            list->InsertStringRow(list->GetItemCount(), {text.first, text.second});
        }
        SelectFirstRowIfNone();
    }
    UpdateButtons();
}

// The checked languages become the application's list; it is never empty: English stands for none.
void LControlEditStringPropertyPanel::StoreCheckedLanguages() {
    // Only LoadAppStringTable sets applicationDescriptor, so a plain string table never writes
    // languages back.
    if (!applicationDescriptor) {
        return;
    }
    const RCPtr<LCheckedListBox>& rows = languageComboBox->GetCheckedListBox();
    LApplicationDescriptor::LocaleList languages;
    // Collected from the last item, so the list holds the checked languages in reverse box order.
    for (int32_t n = languageComboBox->GetItemCount() - 1; n >= 0; --n) {
        if (rows && rows->IsItemChecked(n)) {
            languages.Add(LanguageOf(n));
        }
    }
    if (languages.GetCount() == 0) {
        languages.Add(static_cast<unsigned long>(kLanguageEnglish));
    }
    LApplicationDescriptor::LocaleList& stored = applicationDescriptor->GetLocales();
    // Compared item by item in order, so the same languages in another order count as a change.
    bool same = stored.GetCount() == languages.GetCount();
    for (int32_t i = 0; same && i < languages.GetCount(); ++i) {
        same = stored[static_cast<uint32_t>(i)] == languages[static_cast<uint32_t>(i)];
    }
    if (same) {
        return;
    }
    // Copied into the descriptor's own list, so later reads see the new languages.
    stored.Copy(languages);
    // The editor that owns the descriptor marks it edited and hands it to the export.
    Distribute(LNotification::Create(NID_VALUE_CHANGE));
}

}  // namespace Orvo

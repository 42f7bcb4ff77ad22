// LMainMenu: the menu bar, its drop-downs built from the string table, and the focus it keeps for edits.
#include "Controls/MainMenu.h"

#include "Application/RootWindow.h"
#include "ControlBase/FrameworkAppServices.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "Controls/ComboMenu.h"
#include "Controls/ListBox.h"
#include "Controls/PopupMenu.h"
#include "System/StringTable.h"

namespace Orvo {

namespace {

// This is the name of the skin child whose descriptor becomes the model for each added drop-down.
constexpr char16_t kTemplateName[] = u"templateMenu";
// This prefix selects the string-table keys whose numeric suffix orders the bar's labels.
constexpr char16_t kLabelPrefix[] = u"MENU_LABEL.";

// The label number after the prefix: all of the rest a decimal number below the list box's item bound; -1
// otherwise, so that a skin cannot make the bar allocate an absurd number of labels.
int32_t ParseLabelIndex(std::u16string_view rest) {
    // For example, "12" gives 12, while "1a" and the empty string give -1. The bound is checked
    // after each digit, so the int64 accumulator never overflows.
    if (rest.empty()) {
        return -1;
    }
    int64_t value = 0;
    for (const char16_t c : rest) {
        if (c < u'0' || c > u'9') {
            return -1;
        }
        value = value * 10 + (c - u'0');
        if (value >= LListBox::kMaxStringTableItems) {
            return -1;
        }
    }
    return static_cast<int32_t>(value);
}

}  // namespace

LMainMenu::LMainMenu(const RCPtr<LControl>& parent, const WString& name) : LControl(parent, name) {}

LMainMenu::~LMainMenu() = default;

ORVORESULT LMainMenu::ReleaseInternalReferences() {
    // These two references are dropped before the base release. The saved focus can point into the
    // tree that holds the bar.
    savedFocus = nullptr;
    ownerItemUpdater = nullptr;
    return LControl::ReleaseInternalReferences();
}

// ---- Creation ----

ORVORESULT LMainMenu::Initialize() {
    // The base result is returned whatever happens to the menus. The skin menus are taken before
    // inserting, because InsertMenu counts positions from skinMenuCount.
    const ORVORESULT result = LControl::Initialize();
    // The drop-downs take the focus, not the bar.
    SetNotFocusable(true);
    TakeSkinMenus();
    const std::vector<WString> labels = ReadLabels();
    RCPtrArray<LMenuDescriptor> menus;
    BuildContextMenu(menus);
    // Labels and built menus pair up by position. If their counts differ, no drop-down is added at
    // all.
    if (labels.empty() || static_cast<size_t>(menus.GetCount()) != labels.size()) {
        return result;
    }
    int32_t failures = 0;
    for (size_t i = 0; i < labels.size(); ++i) {
        // Each failed insert shifts the later ones down, so that the index never exceeds the count
        // of added drop-downs. For example, with labels A, B and C where B fails, A goes in at 0
        // and C at 1.
        const int32_t index = static_cast<int32_t>(i) - failures;
        if (InsertMenu(index, labels[i], labels[i], ConstRCPtr<LMenuDescriptor>(menus[static_cast<uint32_t>(i)])) < 0) {
            ++failures;
        }
    }
    return result;
}

void LMainMenu::TakeSkinMenus() {
    // The walk runs backwards because Detach removes a child from the list, and going from the end
    // keeps the indices still to visit valid. The template child's descriptor overrides one taken
    // from a skin drop-down.
    for (int32_t i = children.GetCount() - 1; i >= 0; --i) {
        const RCPtr<LControl> child = children.GetAt(static_cast<uint32_t>(i), CHILD_ORDER_CREATION);
        auto* dropDown = dynamic_cast<LComboMenu*>(child.Get());
        if (dropDown == nullptr) {
            continue;
        }
        if (dropDown->GetName() == kTemplateName) {
            templateDescriptor = dropDown->GetDescriptor();
            dropDown->Detach();
            hasTemplate = true;
            continue;
        }
        SetUpDropDown(*dropDown);
        ++skinMenuCount;
        if (!templateDescriptor) {
            templateDescriptor = dropDown->GetDescriptor();
        }
    }
}

std::vector<WString> LMainMenu::ReadLabels() const {
    std::vector<WString> labels;
    if (!stringTable) {
        return labels;
    }
    LStringTable::StringPairs entries;
    stringTable->GetStringsWithPrefix(WString(kLabelPrefix), entries);
    const size_t prefixLength = std::u16string_view(kLabelPrefix).size();
    // Unparsable suffixes are skipped. The vector grows to the highest number plus one, and a
    // repeated number keeps the later entry. For example, MENU_LABEL.0 and MENU_LABEL.2 give three
    // labels, the middle one empty.
    for (int32_t i = 0; i < entries.GetCount(); ++i) {
        const Pair<WString, WString>& entry = entries.GetAt(static_cast<uint32_t>(i));
        const int32_t index = ParseLabelIndex(entry.first.View().substr(prefixLength));
        if (index < 0) {
            continue;
        }
        if (static_cast<size_t>(index) >= labels.size()) {
            labels.resize(static_cast<size_t>(index) + 1);
        }
        labels[static_cast<size_t>(index)] = entry.second;
    }
    return labels;
}

void LMainMenu::SetUpDropDown(LComboMenu& dropDown) {
    dropDown.SetFocusRoot(true);
    // The popup gets the bar's item updater, so items are queried through the bar, which forwards
    // to the owner's updater.
    if (const RCPtr<LPopupMenu>& popup = dropDown.GetPopupMenu()) {
        popup->SetItemUpdater(GetMenuItemUpdater());
    }
}

void LMainMenu::SendItemsToWindow(LComboMenu& dropDown) {
    // A root window and a popup are both required; without either, nothing changes here.
    // ProcessRootWindowAquired repeats this call for every drop-down once a window is attached.
    const RCPtr<LRootWindow>& window = GetRootWindowRef();
    const RCPtr<LPopupMenu>& popup = dropDown.GetPopupMenu();
    if (window && popup) {
        // A target set before stays.
        popup->SetNotificationTarget(ConstRCPtr<LNotificationQueue>(window));
    }
}

// ---- Drop-downs ----

int32_t LMainMenu::GetMenuCount() const {
    // Only combo menus are counted; other children of the bar are ignored.
    int32_t count = 0;
    for (int32_t i = 0; i < children.GetCount(); ++i) {
        count += dynamic_cast<LComboMenu*>(children.GetAt(static_cast<uint32_t>(i), CHILD_ORDER_CREATION).Get()) ? 1 : 0;
    }
    return count;
}

RCPtr<LComboMenu> LMainMenu::GetComboMenu(int32_t index) const {
    int32_t seen = 0;
    // A negative index skips the loop and yields null. The index counts combo menus only, so for
    // children [label, comboA, button, comboB], index 1 gives comboB.
    for (int32_t i = 0; index >= 0 && i < children.GetCount(); ++i) {
        auto* dropDown = dynamic_cast<LComboMenu*>(children.GetAt(static_cast<uint32_t>(i), CHILD_ORDER_CREATION).Get());
        if (dropDown != nullptr && seen++ == index) {
            return RCPtr<LComboMenu>(dropDown);
        }
    }
    return nullptr;
}

RCPtr<LMenuDescriptor> LMainMenu::GetMenu(int32_t index) const {
    const RCPtr<LComboMenu> dropDown = GetComboMenu(index);
    // The result is null when there is no drop-down or no popup; otherwise it is the menu the
    // popup currently shows.
    return dropDown && dropDown->GetPopupMenu() ? dropDown->GetPopupMenu()->GetShownMenu() : nullptr;
}

ORVORESULT LMainMenu::SetMenu(int32_t index, const ConstRCPtr<LMenuDescriptor>& menu) {
    const RCPtr<LComboMenu> dropDown = GetComboMenu(index);
    if (!dropDown || !dropDown->GetPopupMenu()) {
        return E_INVALIDARG;
    }
    return dropDown->GetPopupMenu()->SetMenuDescriptor(menu);
}

bool LMainMenu::SetMenuItemUpdater(const RCPtr<LMenuItemUpdater>& updater) {
    // The updater is stored in either case; the result only reports whether it was already the
    // same object.
    const bool same = ownerItemUpdater.Get() == updater.Get();
    ownerItemUpdater = updater;
    return same;
}

RCPtr<LPopupMenu> LMainMenu::GetComboPopupMenu(const RCPtr<LControl>& control) {
    return control ? RCPtr<LPopupMenu>(dynamic_cast<LPopupMenu*>(control->FindChild(WString(u"popupMenu")).Get()))
                   : nullptr;
}

bool LMainMenu::HasChildNamed(const WString& childName) const {
    // The comparison ignores letter case and covers every child, not just drop-downs. AddMenu uses
    // it so that a new drop-down cannot clash with any name.
    const WString wanted = childName.ToLower();
    for (int32_t i = 0; i < children.GetCount(); ++i) {
        if (children.GetAt(static_cast<uint32_t>(i), CHILD_ORDER_CREATION)->GetName().ToLower() == wanted) {
            return true;
        }
    }
    return false;
}

int32_t LMainMenu::FindMenuIndex(const WString& menuName) const {
    // The result indexes all drop-downs, skin ones included, which is the scale InsertMenuBefore
    // compares with skinMenuCount.
    for (int32_t i = GetMenuCount() - 1; i >= 0; --i) {
        if (GetComboMenu(i)->GetName() == menuName) {
            return i;
        }
    }
    return -1;
}

WString LMainMenu::GetMenuName(int32_t index) const {
    // The index counts added drop-downs only. With two skin drop-downs, index 0 reads
    // GetComboMenu(2).
    const RCPtr<LComboMenu> dropDown = index >= 0 ? GetComboMenu(skinMenuCount + index) : nullptr;
    return dropDown ? dropDown->GetName() : WString();
}

ORVORESULT LMainMenu::AddMenu(const WString& menuName) {
    if (HasChildNamed(menuName)) {
        return E_INVALIDARG;
    }
    auto* factory = dynamic_cast<LControlFactory*>(GetCurrentControlFactory());
    if (!templateDescriptor || factory == nullptr) {
        return E_FAIL;
    }
    const RCPtr<LLayoutDescriptor>& templateLayout = templateDescriptor->GetLayout();
    // The template layout is cloned so that changing the position below leaves the template itself
    // unchanged.
    const RCPtr<LLayoutDescriptor> layout = templateLayout ? templateLayout->Clone() : RCPtr<LLayoutDescriptor>(new LLayoutDescriptor());
    const int32_t count = GetMenuCount();
    // The first added drop-down of a bar with a template keeps the template's place; the others follow the
    // last drop-down.
    if (count > 0 && !(count == skinMenuCount && hasTemplate)) {
        layout->xPosition.reference = POSITION_REFERENCE_SIBLING;
        layout->xPosition.referenceName = GetComboMenu(count - 1)->GetName();
        layout->xPosition.relOffset = 1.0f;
        layout->xPosition.absOffset = 0.0;
    }
    const ConstRCPtr<LControlDescriptor> made = factory->CloneControlDescriptor(templateDescriptor, layout, menuName);
    const RCPtr<LComboMenu> dropDown(dynamic_cast<LComboMenu*>(factory->CreateChildControl(made, RCPtr<LControl>(this)).Get()));
    // The result counts as a failure unless the factory produced a combo menu parented to this
    // bar.
    if (!dropDown || dropDown->GetParent().Get() != this) {
        return E_FAIL;
    }
    SetUpDropDown(*dropDown);
    // Items are routed to the window only once the window has a root control; otherwise
    // ProcessRootWindowAquired does it later.
    if (const RCPtr<LRootWindow>& window = GetRootWindowRef(); window && window->GetRootControl()) {
        SendItemsToWindow(*dropDown);
    }
    return S_OK;
}

ORVORESULT LMainMenu::InsertMenu(int32_t index, const WString& menuName, const WString& label,
                                 const ConstRCPtr<LMenuDescriptor>& menu) {
    // For example, with 2 skin drop-downs out of 5, added is 3: index 3 appends, while index 4 is
    // rejected.
    const int32_t added = GetMenuCount() - skinMenuCount;
    if (index < 0 || index > added) {
        return E_INVALIDARG;
    }
    return InsertMenuBefore(index == added ? WString() : GetMenuName(index), menuName, label, menu);
}

ORVORESULT LMainMenu::InsertMenuBefore(const WString& before, const WString& menuName, const WString& label,
                                       const ConstRCPtr<LMenuDescriptor>& menu) {
    // A name that is not found gives -1, and a name of a skin drop-down gives a smaller position.
    // Both fall below skinMenuCount and are rejected before anything is created.
    const int32_t position = before.IsEmpty() ? GetMenuCount() : FindMenuIndex(before);
    if (position < skinMenuCount) {
        return E_INVALIDARG;
    }
    const ORVORESULT added = AddMenu(menuName);
    if (added < 0) {
        return added;
    }
    // The controls stay in place; their contents move one drop-down to the right.
    for (int32_t i = GetMenuCount() - 1; i > position; --i) {
        const RCPtr<LComboMenu> to = GetComboMenu(i);
        const RCPtr<LComboMenu> from = GetComboMenu(i - 1);
        const WString fromName = from->GetName();
        to->SetText(from->GetText());
        if (from->GetPopupMenu()->GetShownMenu()) {
            to->GetPopupMenu()->SetMenuDescriptor(ConstRCPtr<LMenuDescriptor>(from->GetPopupMenu()->GetShownMenu()));
        }
        children.RenameChild(from.Get(), fromName + WString(u"_"));
        children.RenameChild(to.Get(), fromName);
    }
    const RCPtr<LComboMenu> inserted = GetComboMenu(position);
    inserted->SetText(label);
    if (menu) {
        inserted->GetPopupMenu()->SetMenuDescriptor(menu);
    }
    children.RenameChild(inserted.Get(), menuName);
    // The returned position is relative to the added drop-downs. With 2 skin drop-downs and
    // position 3, the result is 1.
    return position - skinMenuCount;
}

// ---- Children and skin ----

ORVORESULT LMainMenu::AddChild(const RCPtr<LControl>& child, const ConstRCPtr<LControlDescriptor>& childDescriptor) {
    // A null child with the template's descriptor records the template without creating a control.
    // A non-null child is added normally, and the first combo menu becomes the template if there
    // is none yet.
    if (child) {
        const ORVORESULT result = LControl::AddChild(child, childDescriptor);
        if (!templateDescriptor && dynamic_cast<LComboMenu*>(child.Get()) != nullptr) {
            templateDescriptor = child->GetDescriptor();
        }
        return result;
    }
    if (childDescriptor && childDescriptor->GetName() == kTemplateName) {
        templateDescriptor = childDescriptor;
    }
    return S_OK;
}

ORVORESULT LMainMenu::ApplyDescriptor(const ConstRCPtr<LControlDescriptor>& controlDescriptor) {
    struct AddedMenu {
        WString name;
        WString text;
        RCPtr<LMenuDescriptor> menu;
    };
    std::vector<AddedMenu> added;
    // The name, label and menu of each added drop-down are saved before the skin is reapplied,
    // because reapplying can remove them.
    for (int32_t i = skinMenuCount; i < GetMenuCount(); ++i) {
        const RCPtr<LComboMenu> dropDown = GetComboMenu(i);
        added.push_back({dropDown->GetName(), dropDown->GetText(), GetMenu(i)});
    }
    const ConstRCPtr<LControlDescriptor> keptTemplate = templateDescriptor;
    const ORVORESULT result = LControl::ApplyDescriptor(controlDescriptor);
    // The template is restored after the base call, since reapplying the skin can pass through
    // AddChild and replace it.
    templateDescriptor = keptTemplate;
    if (!created) {
        return result;
    }
    // The skin brings its template back as a child, and may have dropped the added drop-downs.
    if (const RCPtr<LControl> templateChild = FindChild(WString(kTemplateName))) {
        templateChild->Detach();
    }
    for (const AddedMenu& menu : added) {
        // A drop-down that survived is reused, and a missing one is recreated by AddMenu. If
        // recreation fails, that drop-down is skipped. In both cases the saved menu and label are
        // written back.
        if (FindMenuIndex(menu.name) < 0 && AddMenu(menu.name) < 0) {
            continue;
        }
        const RCPtr<LComboMenu> dropDown = GetComboMenu(FindMenuIndex(menu.name));
        if (menu.menu) {
            dropDown->GetPopupMenu()->SetMenuDescriptor(ConstRCPtr<LMenuDescriptor>(menu.menu));
        }
        dropDown->SetText(menu.text);
    }
    return result;
}

// ---- Root window, focus and owner ----

void LMainMenu::ProcessRootWindowAquired() {
    for (int32_t i = 0; i < GetMenuCount(); ++i) {
        // Every drop-down, skin or added, has its items routed to the newly acquired window before
        // the base processing runs.
        SendItemsToWindow(*GetComboMenu(i));
    }
    LControl::ProcessRootWindowAquired();
}

void LMainMenu::ProcessRootWindowLost() {
    savedFocus = nullptr;
    LControl::ProcessRootWindowLost();
}

void LMainMenu::ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) {
    LControl::ProcessConditionChange(changed);
    // XOR keeps only the flags that changed, so the method acts only when CONTAINS_FOCUS itself
    // flipped, in either direction.
    if (!changed || ((changed->previousConditions ^ changed->conditions) & CONDITION_CONTAINS_FOCUS) == 0) {
        return;
    }
    if ((changed->conditions & CONDITION_CONTAINS_FOCUS) == 0) {
        // Needed only while the focus is in the bar; kept longer it could hold the tree it lives in.
        savedFocus = nullptr;
        return;
    }
    const RCPtr<LRootWindow>& window = GetRootWindowRef();
    if (!window) {
        return;
    }
    // The focus is entering the bar: the window still names the control that had it, unless none had it
    // and the window remembers the last one.
    const RCPtr<LControl>& current = window->GetFocusControl();
    savedFocus = current ? current : window->GetLastFocusControl();
}

LControl* LMainMenu::GetEditTarget() {
    // Only an editable saved focus is used; otherwise the request goes to the parent, and without
    // a parent the result is null.
    if (savedFocus && savedFocus->IsEditable()) {
        return savedFocus.Get();
    }
    return parent ? parent->GetEditTarget() : nullptr;
}

ORVORESULT LMainMenu::UpdateMenuItem(const ConstRCPtr<LMenuDescriptor>& menu, int32_t itemIndex,
                                     const WString& itemIdentifier, MenuItemState& item) {
    // Without an owner updater the result is S_FALSE, and the item state is left as the caller
    // passed it.
    if (!ownerItemUpdater) {
        return S_FALSE;
    }
    return ownerItemUpdater->UpdateMenuItem(menu, itemIndex, itemIdentifier, item);
}

}  // namespace Orvo

// LAddEditAppSkinDlg: filling the boxes from the edited skin's name and reading them back, refusing an
// empty or a taken name; and the suffix text's conversions.
#include "Controls/SkinEditor/AddEditAppSkinDlg.h"

#include <stdexcept>

#include "Controls/TextBox.h"
#include "Notification/CancelArgs.h"

namespace Orvo {

namespace {

// The same separator splits and joins. The round trip is not exact: "x.y." splits to x and y,
// which join back as "x.y".
constexpr char16_t kSuffixDot = u'.';

// Finds the child by name and casts it. A missing child or one of another type throws, which
// Initialize turns into E_FAIL.
RCPtr<LTextBox> BindTextBox(const LControl& container, const char16_t* childName) {
    RCPtr<LTextBox> child(dynamic_cast<LTextBox*>(container.FindChild(WString(childName)).Get()));
    if (!child) {
        ORVO_THROW_NULL_POINTER("Child Control Not Found");
    }
    return child;
}

}  // namespace

ORVORESULT SplitSuffixes(const WString& text, StringArray& suffixes) {
    // The output is emptied first, so earlier contents never mix in; the result is always S_OK.
    suffixes.RemoveAll();
    std::u16string piece;
    for (const char16_t c : text.View()) {
        if (c == kSuffixDot) {
            suffixes.Add(WString(std::u16string_view(piece)));
            piece.clear();
        } else {
            piece.push_back(c);
        }
    }
    if (!piece.empty()) {
        suffixes.Add(WString(std::u16string_view(piece)));
    }
    return S_OK;
}

WString JoinSuffixes(const StringArray& suffixes) {
    WString text;
    // A dot goes before every piece but the first. An empty suffix gives two dots in a row: x, an
    // empty suffix and y join as "x..y", which splits back the same.
    for (int32_t i = 0; i < suffixes.GetCount(); ++i) {
        if (i > 0) {
            text += WString(kSuffixDot);
        }
        text += suffixes[static_cast<uint32_t>(i)];
    }
    return text;
}

LAddEditAppSkinDlg::LAddEditAppSkinDlg(const RCPtr<LControl>& parent, const WString& name) : LDialog(parent, name) {}

LAddEditAppSkinDlg::~LAddEditAppSkinDlg() = default;

ORVORESULT LAddEditAppSkinDlg::Initialize() {
    const ORVORESULT base = LDialog::Initialize();
    if (base < 0) {
        return base;
    }
    // If the handler cannot be created, the base result is returned with no boxes bound; later
    // methods check the boxes for null.
    m_notificationHandler = LNotificationHandler<LAddEditAppSkinDlg>::Create(this);
    if (!m_notificationHandler) {
        return base;
    }
    try {
        textBoxSkinName = BindTextBox(*this, u"textBoxSkinName");
        textBoxSkinSuffixes = BindTextBox(*this, u"textBoxSkinSuffixes");
    } catch (const std::runtime_error&) {
        return E_FAIL;
    }
    m_notificationHandler->RegisterHandler(&LAddEditAppSkinDlg::OnDialogClosing,
                                           ConstRCPtr<LNotificationDistributor>(this), NID_DIALOG_CLOSING);
    return S_OK;
}

ORVORESULT LAddEditAppSkinDlg::Setup(const Array<AppSkinName>& names, int32_t index) {
    // The names are kept before the index is checked, so while adding (-1) the duplicate check
    // still covers every skin.
    skinNames = names;
    editedIndex = -1;
    if (index < 0) {
        return E_FAIL;
    }
    SetText(GetString(WString(u"LABEL_EDIT_SKIN_DIALOG")));
    if (index >= skinNames.GetCount() || !textBoxSkinName || !textBoxSkinSuffixes) {
        return E_FAIL;
    }
    editedIndex = index;
    const AppSkinName& edited = skinNames[static_cast<uint32_t>(index)];
    textBoxSkinName->SetText(edited.name);
    textBoxSkinSuffixes->SetText(JoinSuffixes(edited.suffixes));
    return S_OK;
}

ORVORESULT LAddEditAppSkinDlg::GetSkinName(AppSkinName& name) const {
    if (!textBoxSkinName || !textBoxSkinSuffixes || textBoxSkinName->GetText().IsEmpty()) {
        return E_FAIL;
    }
    AppSkinName typed;
    typed.name = textBoxSkinName->GetText();
    SplitSuffixes(textBoxSkinSuffixes->GetText(), typed.suffixes);
    // The edited skin's own entry is skipped, so a rename may keep its current name.
    if (IsTakenByAnotherSkin(typed)) {
        return E_FAIL;
    }
    name = typed;
    return S_OK;
}

// Two skins whose full names differ only in case would share their skin files on a case-insensitive
// file system and could not be told apart by the user, so such a name is not accepted.
bool LAddEditAppSkinDlg::IsTakenByAnotherSkin(const AppSkinName& name) const {
    for (int32_t i = 0; i < skinNames.GetCount(); ++i) {
        if (i != editedIndex && skinNames[static_cast<uint32_t>(i)].IsEqual(name)) {
            return true;
        }
    }
    return false;
}

int LAddEditAppSkinDlg::OnDialogClosing(const ConstRCPtr<LNotificationDistributor>&,
                                        const ConstRCPtr<LNotification>& notification) {
    const auto* args = dynamic_cast<const LCancelArgs*>(notification->payload.Get());
    // Only closing with result 1 is checked; any other close goes ahead.
    if (GetDialogResult() != 1 || !args || !textBoxSkinName || !textBoxSkinSuffixes) {
        return 1;
    }
    AppSkinName typed;
    if (GetSkinName(typed) < 0) {
        // Setting cancel keeps the dialog open. The cast is needed because the payload is reached
        // through a const pointer.
        const_cast<LCancelArgs*>(args)->cancel = true;
    }
    return 1;
}

}  // namespace Orvo

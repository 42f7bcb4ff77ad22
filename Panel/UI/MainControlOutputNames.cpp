// The main control's output names: the name a source file gets, and the checks on an edited name. A name is
// always exactly one file name inside the chosen folder, at most 255 bytes long, ending in ".wav", and no
// two rows share one (letters compared without regard to ASCII case, as the pedal's card does).
#include "Controls/ListBox.h"
#include "Controls/ListBoxItem.h"
#include "Controls/MultiColumnListBox.h"
#include "Controls/TextBox.h"
#include "Panel/UI/MainControl.h"
#include "Panel/UI/OutputNameIndex.h"
#include "Utilities/Storage/ControlCharacters.h"
#include "Utilities/Storage/FilePaths.h"

namespace Orvo {

namespace {

constexpr char16_t kInvalidNameCharacters[] = u"/\\:*?\"<>|";

bool IsInvalidNameCharacter(char16_t c) {
    return IsControlCharacter(c) || std::u16string_view(kInvalidNameCharacters).find(c) != std::u16string_view::npos;
}

char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 0x20) : c; }

bool EqualIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) {
            return false;
        }
    }
    return true;
}

bool EndsWithWav(const WString& name) {
    const std::u16string_view text = name.View();
    return text.size() > 3 && EqualIgnoringAsciiCase(text.substr(text.size() - 4), u".WAV");
}


// The source name made a WAV name: control characters made spaces (a name with a tab in it keeps the text
// after the tab), cut before its first invalid character, ".wav" in place of a three-letter extension or
// appended.
WString WavNameOf(const WString& fileName) {
    WString name = WithControlCharactersAsSpaces(fileName.Mid(0, LMainControl::kMaxOutputNameLength));
    for (int32_t i = static_cast<int32_t>(name.GetLength()) - 1; i >= 0; --i) {
        if (IsInvalidNameCharacter(name.View()[static_cast<size_t>(i)])) {
            name = name.Mid(0, i);
        }
    }
    if (name.GetLength() > 3 && EndsWithWav(name)) {
        return name;
    }
    if (name.GetLength() > 3 && name.View()[name.GetLength() - 4] == u'.') {
        return name.Mid(0, static_cast<int32_t>(name.GetLength()) - 4) + WString(u".wav");
    }
    std::u16string withoutStops;
    for (char16_t c : name.View()) {
        if (c != u'.') {
            withoutStops.push_back(c);
        }
    }
    return WString(withoutStops.c_str()) + WString(u".wav");
}

}  // namespace

// ---- Output names ----

bool LMainControl::IsSameOutputName(const WString& a, const WString& b) { return EqualIgnoringAsciiCase(a.View(), b.View()); }

bool LMainControl::IsNameListed(const WString& name, int32_t skippedRow) const {
    if (!fileList) {
        return false;
    }
    for (int32_t row = fileList->GetItemCount() - 1; row >= 0; --row) {
        if (row != skippedRow && IsSameOutputName(fileList->GetItemText(1, row), name)) {
            return true;
        }
    }
    return false;
}

WString LMainControl::MakeOutputFileName(const WString& fileName) const {
    OutputNameIndex index = IndexListedNames();
    return MakeOutputFileName(fileName, index);
}

WString LMainControl::MakeOutputFileName(const WString& fileName, OutputNameIndex& listed) {
    const WString name = WavNameOf(fileName);
    const std::u16string_view text = name.View();
    return listed.MakeUnique(OutputNameIndex::FitBeforeSuffix(text.substr(0, text.size() - 4), text.substr(text.size() - 4)));
}

OutputNameIndex LMainControl::IndexListedNames() const {
    OutputNameIndex index;
    for (int32_t row = fileList ? fileList->GetItemCount() - 1 : -1; row >= 0; --row) {
        index.Add(fileList->GetItemText(1, row));
    }
    return index;
}

bool LMainControl::IsValidOutputName(const WString& text, int32_t row) const {
    const std::u16string_view name = text.View();
    if (name.size() <= 3 || name.front() == u' ' || !EndsWithWav(text)) {
        return false;
    }
    for (char16_t c : name) {
        if (IsInvalidNameCharacter(c)) {
            return false;
        }
    }
    return OutputNameIndex::Utf8Length(name) <= static_cast<size_t>(kMaxOutputNameLength) && !IsNameListed(text, row);
}

// ---- Editing ----

void LMainControl::SetUpNameEditor(LTextBox& editor) {
    editor.SetCharacterFilter(WString::GetValidFileNameCharacters(), true);
    editor.SetMaxLength(kMaxOutputNameLength);
    editor.SetAutoScroll(false, true);
    ORVO_THROW_IF_FAILED(m_notificationHandler->RegisterHandler(
        &LMainControl::OnTextBoxValidating, ConstRCPtr<LNotificationDistributor>(&editor), NID_TEXTBOX_VALIDATING));
}

int LMainControl::OnItemControlCreated(const ConstRCPtr<LNotificationDistributor>&,
                                       const ConstRCPtr<LNotification>& notification) {
    const auto* row = dynamic_cast<const LListBoxItem*>(notification->payload.Get());
    if (auto* editor = row ? dynamic_cast<LTextBox*>(row->GetEditor().Get()) : nullptr) {
        SetUpNameEditor(*editor);
    }
    return 1;
}

int LMainControl::OnTextBoxValidating(const ConstRCPtr<LNotificationDistributor>& sender,
                                      const ConstRCPtr<LNotification>& notification) {
    auto* params = dynamic_cast<LTextValidationParams*>(const_cast<LRefCountedObject*>(notification->payload.Get()));
    if (params == nullptr) {
        return 1;
    }
    // The edited row is the file whose editor sent this, whatever is selected and wherever the rows moved.
    const auto* editor = dynamic_cast<const LControl*>(sender.Get());
    const RCPtr<LListBox> names = GetNameColumn();
    const auto* editedRow = editor ? dynamic_cast<const LListBoxItem*>(editor->GetParent().Get()) : nullptr;
    const int32_t row = editedRow && names ? names->GetItemIndexOfRowRecord(editedRow) : -1;
    if (!IsValidOutputName(params->text, row)) {
        params->valid = false;
    }
    return 1;
}

}  // namespace Orvo

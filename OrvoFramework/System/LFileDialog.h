#pragma once
// The file-open, file-save and folder dialogs, remembering between uses the folder each starts in: the
// open and save dialogs start where the last file was chosen, the folder dialog in the last folder chosen.
// The dialogs are the platform's (IFileDialogService); while one is up the program's own windows keep
// being painted through the dialog pump. A dialog that cannot be shown at all is reported to the user in
// a message box.
#include <memory>

#include "ObjectBase/RefCountedObject.h"
#include "Utilities/Storage/StringArrayT.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

class LFileDialog : public virtual LRefCountedObject {
public:
    // The open, save and folder dialogs all start in initialFolder.
    explicit LFileDialog(const WString& initialFolder);
    ~LFileDialog() override;
    LFileDialog(const LFileDialog&) = delete;
    LFileDialog& operator=(const LFileDialog&) = delete;

    // filter: "Text (*.txt)|*.txt|All Files (*.*)|*.*". 0 when the user chose (GetFilePath, or with
    // multiple selection GetChosenFiles and, in GetFilePath, the files' folder or the one file chosen),
    // E_FAIL otherwise.
    ORVORESULT ShowOpenDialog(const WString& filter, const WString& defaultExtension, const WString& title,
                              bool allowMultipleSelection);
    // Proposes "Untitled"; a name chosen without extension gets defaultExtension, and choosing an existing
    // file is confirmed first. 0 when the user chose an acceptable name; E_FAIL when cancelled or when the
    // name part is longer than maximumNameLength characters (negative: no limit), which the user is told;
    // E_INVALIDARG for a maximum of 0.
    ORVORESULT ShowSaveDialog(const WString& filter, const WString& defaultExtension, const WString& title,
                              int32_t maximumNameLength);
    // 0 when the user chose a folder (GetFolderPath), E_FAIL otherwise. The second argument is not used.
    ORVORESULT BrowseForFolder(const WString& title, void* reserved = nullptr);

    WString GetFilePath() const;
    WString GetFolderPath() const;
    // The files chosen by the last open dialog with multiple selection.
    const StringArray& GetChosenFiles() const;

private:
    struct DialogRecord;

    std::unique_ptr<DialogRecord> m_record;
};

}  // namespace Orvo

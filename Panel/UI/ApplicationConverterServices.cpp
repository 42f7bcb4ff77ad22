// What the main control asks of the converter program: the accepted extensions and the question for an
// output file that exists already, asked through the skin's own dialog.
#include "Panel/UI/Application.h"

#include "Panel/UI/OutputFileExistsDialog.h"
#include "Panel/UI/SupportedExtensions.h"

using namespace Orvo;

const StringArray& LApplication::GetSupportedExtensions() { return SupportedExtensions; }

bool LApplication::AskOutputFileExists(const WString& destinationPath, OutputFileExistsAnswer& answer) {
    const ConstRCPtr<LDialog> made = LDialog::CreateFromSkin(WString(u"outputFileExistsDialog"));
    const RCPtr<LOutputFileExistsDialog> dialog(
        dynamic_cast<LOutputFileExistsDialog*>(const_cast<LDialog*>(made.Get())));
    if (!dialog) {
        return false;
    }
    dialog->SetFileName(destinationPath);
    dialog->ShowModal();
    answer.overwrite = dialog->IsOverwrite();
    answer.applyToAll = dialog->IsApplyToAll();
    return true;
}

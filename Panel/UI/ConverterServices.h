#pragma once
// What the main control asks of the converter program around it: the extensions a dropped file may carry,
// and the question put to the user when an output file exists already. The program's application object
// installs itself here at start-up; tests install a double. Without one, no file is accepted and every
// existing output is skipped.
#include "Utilities/Storage/StringArrayT.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

class IConverterServices {
public:
    // The user's answer to one "output file exists" question.
    struct OutputFileExistsAnswer {
        bool overwrite = false;
        bool applyToAll = false;
    };

    virtual ~IConverterServices() = default;

    // Lower-case extensions with their full stop; a dropped path is accepted when its lower-cased text
    // contains one of them.
    virtual const StringArray& GetSupportedExtensions() = 0;
    // Shows the output-file-exists dialog for destinationPath and fills answer from it. False when no dialog
    // could be shown; answer is then left as it was given.
    virtual bool AskOutputFileExists(const WString& destinationPath, OutputFileExistsAnswer& answer) = 0;
};

// The installed services, or null.
IConverterServices* GetConverterServices();
// Installs services (null removes them); returns the ones installed before.
IConverterServices* SetConverterServices(IConverterServices* services);

}  // namespace Orvo

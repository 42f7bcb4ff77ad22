#pragma once
// The two kinds of system dialog that editor code asks the user through, both scripted and installed for
// the lifetime of this object: message boxes answer from answers (queue with AnswerNext), file dialogs
// from files (queue with QueueChoice or QueueCancel). Both record what was asked.
#include "Platform/Window/MessageBoxService.h"
#include "System/FileDialogServiceAccess.h"
#include "support/ScriptedFileDialogService.h"
#include "support/ScriptedMessageBoxService.h"

namespace Orvo::Testing {

class ScriptedDialogServices {
public:
    ScriptedDialogServices() = default;
    ScriptedDialogServices(const ScriptedDialogServices&) = delete;
    ScriptedDialogServices& operator=(const ScriptedDialogServices&) = delete;

    Platform::Testing::ScriptedMessageBoxService answers;
    OrvoTest::ScriptedFileDialogService files;

private:
    Platform::ScopedMessageBoxService m_installedAnswers{answers};
    ScopedFileDialogService m_installedFiles{files};
};

}  // namespace Orvo::Testing

/*
 * The queue methods append prepared results to the back of m_script. ShowOpen, ShowSave and
 * ChooseFolder all go through Answer, which logs the call, runs the pump and then takes the front
 * result. Results are used first in, first out, whichever dialog kind asks.
 */
#include "support/ScriptedFileDialogService.h"

namespace OrvoTest {

using Platform::FileDialogRequest;
using Platform::FileDialogResult;
using Platform::FileDialogStatus;
using Platform::PumpCallback;

void ScriptedFileDialogService::QueueChoice(std::vector<std::string> paths) {
    FileDialogResult result;
    result.status = FileDialogStatus::Chosen;
    result.paths = std::move(paths);
    m_script.push_back(std::move(result));
}

void ScriptedFileDialogService::QueueFailure(std::string problem) {
    FileDialogResult result;
    result.status = FileDialogStatus::ProgramUnavailable;
    result.problem = std::move(problem);
    m_script.push_back(std::move(result));
}

FileDialogResult ScriptedFileDialogService::ShowOpen(const FileDialogRequest& request, const PumpCallback& pump) {
    return Answer(Kind::Open, request, pump);
}

FileDialogResult ScriptedFileDialogService::ShowSave(const FileDialogRequest& request, const PumpCallback& pump) {
    return Answer(Kind::Save, request, pump);
}

FileDialogResult ScriptedFileDialogService::ChooseFolder(const FileDialogRequest& request,
                                                         const PumpCallback& pump) {
    return Answer(Kind::Folder, request, pump);
}

FileDialogResult ScriptedFileDialogService::Answer(Kind kind, const FileDialogRequest& request,
                                                   const PumpCallback& pump) {
    // Logged before pumping and before the script is checked, so Calls holds every request even
    // when no result was left.
    m_calls.push_back({kind, request});
    // An empty pump callback is skipped rather than called.
    if (pump) {
        pump();
    }
    if (m_script.empty()) {
        // A default result, the same one QueueCancel queues.
        return {};
    }
    FileDialogResult result = std::move(m_script.front());
    m_script.pop_front();
    return result;
}

}  // namespace OrvoTest

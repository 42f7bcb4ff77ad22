#pragma once
// A file-dialog service that answers from a script of prepared results, in order, and records every
// request; with the script used up it answers Cancelled. It calls the pump once per dialog, as the real
// service pumps while its dialog is up.
#include <deque>
#include <string>
#include <vector>

#include "Platform/Shell/IFileDialogService.h"

namespace OrvoTest {

class ScriptedFileDialogService : public Platform::IFileDialogService {
public:
    enum class Kind { Open, Save, Folder };
    struct Call {
        Kind kind;
        Platform::FileDialogRequest request;
    };

    void QueueResult(Platform::FileDialogResult result) { m_script.push_back(std::move(result)); }
    void QueueChoice(std::vector<std::string> paths);
    void QueueCancel() { m_script.emplace_back(); }
    void QueueFailure(std::string problem);

    const std::vector<Call>& Calls() const { return m_calls; }
    size_t PendingResults() const { return m_script.size(); }

    Platform::FileDialogResult ShowOpen(const Platform::FileDialogRequest& request,
                                        const Platform::PumpCallback& pump) override;
    Platform::FileDialogResult ShowSave(const Platform::FileDialogRequest& request,
                                        const Platform::PumpCallback& pump) override;
    Platform::FileDialogResult ChooseFolder(const Platform::FileDialogRequest& request,
                                            const Platform::PumpCallback& pump) override;

private:
    Platform::FileDialogResult Answer(Kind kind, const Platform::FileDialogRequest& request,
                                      const Platform::PumpCallback& pump);

    std::deque<Platform::FileDialogResult> m_script;
    std::vector<Call> m_calls;
};

}  // namespace OrvoTest

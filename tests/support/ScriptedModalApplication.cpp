/*
 * Builds each root window over its own FakeWindowServices, whose modal steps and idle pass are
 * wired back to this application. m_natives owns those services and maps each window to them for
 * GetFakeWindow. The second modal step calls AnswerModalLoop, which takes the next answer, checks
 * the dialog name, runs fill, ends the dialog and logs a Shown entry.
 */
#include "support/ScriptedModalApplication.h"

#include "Application/RootWindow.h"
#include "ControlBase/Dialog.h"
#include "System/FrameworkStringTable.h"

namespace Orvo::Testing {

RCPtr<ScriptedModalApplication> ScriptedModalApplication::Create(const RCPtr<LControlFactory>& factory) {
    return RCPtr<ScriptedModalApplication>(
        new ScriptedModalApplication(factory, Orvo::GetFrameworkStringTable(), NString("tessaly")));
}

RCPtr<LRootWindow> ScriptedModalApplication::CreateRootWindow(const ConstRCPtr<LControlDescriptor>& descriptor,
                                                              bool, bool, bool, bool) {
    if (!descriptor || !GetFactory()) {
        return nullptr;
    }
    auto services = std::make_unique<FakeWindowServices>();
    // The window gets only a raw pointer; the services are owned by m_natives once they are moved
    // in below.
    const RCPtr<LRootWindow> window = LRootWindow::Create(nullptr, services.get());
    // The lambdas capture a raw pointer, so they do not keep the window alive.
    LRootWindow* raw = window.Get();
    // The first pass lets the dialog's posted set-up run; the second answers for the user.
    services->modalSteps = {[] {}, [this, raw] { AnswerModalLoop(*raw); }};
    // Each idle pass drains the application's queues, then carries out any close the window has
    // requested.
    services->idlePass = [this, raw] {
        ProcessQueues(true);
        raw->RunRequestedClose();
    };
    const RCPtr<LControl> control = GetFactory()->CreateControlAndInitialize(descriptor, window);
    if (!control) {
        return nullptr;
    }
    window->SetRootControl(control);
    AddRootWindow(window);
    m_natives.push_back({raw, std::move(services)});
    return window;
}

FakeWindowServices* ScriptedModalApplication::GetFakeWindow(const RCPtr<LRootWindow>& window) const {
    for (const Native& native : m_natives) {
        if (native.window == window.Get()) {
            return native.services.get();
        }
    }
    return nullptr;
}

void ScriptedModalApplication::AnswerModalLoop(LRootWindow& window) {
    // When the root control is not an LDialog, or no answer is queued, nothing is consumed or
    // logged.
    const RCPtr<LDialog> dialog{dynamic_cast<LDialog*>(window.GetRootControl().Get())};
    if (!dialog || m_answers.empty()) {
        return;
    }
    Shown shown{std::u16string(dialog->GetName().View()), false, false};
    Answer answer = std::move(m_answers.front());
    m_answers.pop_front();
    // A name mismatch still consumes the answer, but fill is not run and the dialog is not ended.
    if (!answer.dialogName.empty() && answer.dialogName != shown.dialogName) {
        shown.unexpected = true;
        m_shown.push_back(shown);
        return;
    }
    if (answer.fill) {
        answer.fill(*dialog);
    }
    // ended is EndDialog's own return, false when the dialog refused the result.
    shown.ended = dialog->EndDialog(answer.result);
    m_shown.push_back(shown);
}

}  // namespace Orvo::Testing

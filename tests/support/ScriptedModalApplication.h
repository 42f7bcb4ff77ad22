#pragma once
// The stand-in application whose root windows each get a fake native window, so that a dialog made by the
// code under test (for example through CreateRootWindowFromSkin) can run LDialog::ShowModal. Each modal loop
// takes the next scripted answer: one idle pass runs first (work the dialog posted while it was set up), then
// the answer's fill sets the dialog's fields as a user would, and the dialog is ended with the answer's
// result. A dialog whose closing listeners refuse that result stays open, and the loop then returns -1, as
// when the application quits under a dialog; with no answer left the loop returns -1 at once.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/FakeWindowServices.h"
#include "support/StandInApplication.h"

namespace Orvo {
class LDialog;
}

namespace Orvo::Testing {

class ScriptedModalApplication : public StandInApplication {
public:
    struct Answer {
        // The dialog's control name that the answer expects; empty: any dialog.
        std::u16string dialogName;
        std::function<void(LDialog& dialog)> fill;
        int32_t result = 1;
    };
    // What became of one modal loop.
    struct Shown {
        std::u16string dialogName;
        // The dialog accepted the end (its closing listeners did not refuse it).
        bool ended = false;
        // The answer expected another dialog; it was then not used.
        bool unexpected = false;
    };

    static RCPtr<ScriptedModalApplication> Create(const RCPtr<LControlFactory>& factory);

    // Queues the answer to the next modal loop not yet answered.
    void AnswerNextDialog(Answer answer) { m_answers.push_back(std::move(answer)); }
    size_t PendingAnswers() const { return m_answers.size(); }
    const std::vector<Shown>& ShownDialogs() const { return m_shown; }

    // The root window as the base makes it, with a fake native window of its own.
    RCPtr<LRootWindow> CreateRootWindow(const ConstRCPtr<LControlDescriptor>& descriptor, bool sizable,
                                        bool systemMenu, bool minimizeBox, bool maximizeBox) override;
    // The fake native window of a root window made here; null for another.
    FakeWindowServices* GetFakeWindow(const RCPtr<LRootWindow>& window) const;

protected:
    using StandInApplication::StandInApplication;

private:
    void AnswerModalLoop(LRootWindow& window);

    struct Native {
        LRootWindow* window;
        std::unique_ptr<FakeWindowServices> services;
    };
    std::deque<Answer> m_answers;
    std::vector<Shown> m_shown;
    std::vector<Native> m_natives;
};

}  // namespace Orvo::Testing

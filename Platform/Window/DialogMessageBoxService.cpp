#include "Platform/Window/DialogMessageBoxService.h"

#include <signal.h>

#include "Platform/Graphics/ScreenDpi.h"
#include "Platform/Kernel/Process.h"
#include "Platform/Kernel/Utf.h"
#include "Platform/Shell/FileDialogProtocol.h"
#include "Platform/Shell/FileDialogService.h"
#include "Platform/Window/DialogOwner.h"

namespace Platform {

namespace {

std::string_view ButtonsName(uint32_t type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL: return MessageButtonsOkCancel;
        case MB_YESNOCANCEL: return MessageButtonsYesNoCancel;
        case MB_YESNO: return MessageButtonsYesNo;
        default: return MessageButtonsOk;
    }
}

std::string_view IconName(uint32_t type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONERROR: return "error";
        case MB_ICONQUESTION: return "question";
        case MB_ICONWARNING: return "warning";
        case MB_ICONINFORMATION: return "information";
        default: return "";
    }
}

// A text ends at its first NUL, as a C string handed to the system would.
std::string ToUtf8(std::u16string_view text) { return Utf16ToUtf8(text.substr(0, text.find(u'\0'))); }

// The box's process when its caller leaves without an answer (an exception from a handler pumped meanwhile):
// a box nobody waits for any more is closed, not left on the screen.
class CloseUnanswered {
public:
    explicit CloseUnanswered(Process& box) : m_box(box) {}
    ~CloseUnanswered() {
        if (!m_answered && m_box.IsStarted()) {
            ::kill(m_box.GetId(), SIGTERM);
        }
    }
    void Answered() { m_answered = true; }

private:
    Process& m_box;
    bool m_answered = false;
};

}  // namespace

std::vector<std::string> DialogMessageBoxService::CommandLineFor(std::u16string_view text, std::u16string_view caption,
                                                                 uint32_t type, unsigned long owner) {
    FileDialogArguments arguments;
    arguments.mode = FileDialogMode::Message;
    arguments.title = ToUtf8(caption);
    arguments.text = ToUtf8(text);
    arguments.buttons = std::string(ButtonsName(type));
    arguments.icon = std::string(IconName(type));
    arguments.parentWindow = owner;
    return ToCommandLine(arguments);
}

int32_t DialogMessageBoxService::AnswerFrom(const std::string& output, int exitCode, uint32_t type) {
    if (exitCode == FileDialogExitCancelled) {
        return NegativeMessageBoxAnswer(type);
    }
    if (exitCode != FileDialogExitChosen) {
        return -1;
    }
    const std::string_view answer = std::string_view(output).substr(0, output.find('\n'));
    const std::string_view buttons = ButtonsName(type);
    const bool hasCancel = buttons == MessageButtonsOkCancel || buttons == MessageButtonsYesNoCancel;
    const bool hasYesNo = buttons == MessageButtonsYesNo || buttons == MessageButtonsYesNoCancel;
    if (answer == MessageAnswerOk && !hasYesNo) return IDOK;
    if (answer == MessageAnswerCancel && hasCancel) return IDCANCEL;
    if (answer == MessageAnswerYes && hasYesNo) return IDYES;
    if (answer == MessageAnswerNo && hasYesNo) return IDNO;
    // A button the box does not have: nothing was confirmed.
    return NegativeMessageBoxAnswer(type);
}

int32_t DialogMessageBoxService::Show(SDL_Window* owner, std::u16string_view text, std::u16string_view caption,
                                      uint32_t type) {
    if (!SdlMessageBoxService::IsDisplayAvailable()) {
        return NegativeMessageBoxAnswer(type);
    }
    if (owner == nullptr) {
        owner = GetDialogOwner();
    }
    std::vector<std::string> line{FileDialogService::DialogProgram()};
    const std::vector<std::string> settings = CommandLineFor(text, caption, type, X11WindowIdOf(owner));
    line.insert(line.end(), settings.begin(), settings.end());
    Process box;
    box.SetExtraEnvironment(DesktopScaleEnvironment(Graphics::GetScreenDpiX(), Graphics::GetDesktopTextDpi()));
    int32_t answer = -1;
    if (SUCCEEDED(box.Start(line, true))) {
        CloseUnanswered closer(box);
        int exitCode = -1;
        if (box.Wait(exitCode, GetMessageBoxPump()) == S_OK) {
            closer.Answered();
            answer = AnswerFrom(box.GetOutput(), exitCode, type);
        }
    }
    return answer >= 0 ? answer : m_fallback.Show(owner, text, caption, type);
}

}  // namespace Platform

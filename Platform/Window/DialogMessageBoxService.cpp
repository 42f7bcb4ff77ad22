/*
 * Shows a message box by starting the dialog program in Message mode, waiting with the message-box
 * pump and mapping its printed answer back to an ID value. Show picks the owner, and
 * AskDialogProgram runs the program and reports whether it showed anything. Show uses the
 * withoutProgram box only when AskDialogProgram reports that nothing was shown. ArgumentsFor and
 * AnswerFrom are plain conversions between the MB_ flags and the program's protocol.
 */
#include "Platform/Window/DialogMessageBoxService.h"

#include "Platform/Kernel/Utf.h"
#include "Platform/Shell/DialogProgramRun.h"
#include "Platform/Shell/FileDialogProtocol.h"
#include "Platform/Window/DialogOwner.h"

namespace Platform {

namespace {

std::string_view ButtonsName(uint32_t type) {
    // Only the button bits count; MB_OK and any button type not listed show a single OK.
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL: return MessageButtonsOkCancel;
        case MB_YESNOCANCEL: return MessageButtonsYesNoCancel;
        case MB_YESNO: return MessageButtonsYesNo;
        default: return MessageButtonsOk;
    }
}

std::string_view IconName(uint32_t type) {
    // No icon bits, or an icon not listed, gives an empty name.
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

// The dialog program ended with this status before it showed anything.
bool ShowedNothing(int exitCode) {
    // These statuses end the program before any window appears, so the fallback box asking next
    // cannot ask the question twice.
    return exitCode == FileDialogExitNotLoaded || exitCode == FileDialogExitNoDisplay ||
           exitCode == FileDialogExitBadArguments;
}

}  // namespace

FileDialogArguments DialogMessageBoxService::ArgumentsFor(std::u16string_view text, std::u16string_view caption,
                                                          uint32_t type, unsigned long owner) {
    FileDialogArguments arguments;
    arguments.mode = FileDialogMode::Message;
    arguments.title = ToUtf8(caption);
    arguments.text = ToUtf8(text);
    arguments.buttons = std::string(ButtonsName(type));
    arguments.icon = std::string(IconName(type));
    arguments.parentWindow = owner;
    return arguments;
}

int32_t DialogMessageBoxService::AnswerFrom(const std::string& output, int exitCode, uint32_t type) {
    // Escape, the close box, or a program that ended without showing the box or while it was up: no button.
    if (exitCode != FileDialogExitChosen) {
        return NegativeMessageBoxAnswer(type);
    }
    // Only the first line of the output is the answer; anything after it is ignored.
    const std::string_view answer = std::string_view(output).substr(0, output.find('\n'));
    const std::string_view buttons = ButtonsName(type);
    const bool hasCancel = buttons == MessageButtonsOkCancel || buttons == MessageButtonsYesNoCancel;
    const bool hasYesNo = buttons == MessageButtonsYesNo || buttons == MessageButtonsYesNoCancel;
    // An answer counts only when the box has that button: MessageAnswerOk from a Yes/No box, or
    // MessageAnswerCancel from a plain OK box, gives the negative answer.
    if (answer == MessageAnswerOk && !hasYesNo) return IDOK;
    if (answer == MessageAnswerCancel && hasCancel) return IDCANCEL;
    if (answer == MessageAnswerYes && hasYesNo) return IDYES;
    if (answer == MessageAnswerNo && hasYesNo) return IDNO;
    // A button the box does not have: nothing was confirmed.
    return NegativeMessageBoxAnswer(type);
}

// The fallback is bound to this object's own m_sdlBox, which is declared before the reference and
// so is built first.
DialogMessageBoxService::DialogMessageBoxService() : m_withoutProgram(m_sdlBox) {}

DialogMessageBoxService::DialogMessageBoxService(IMessageBoxService& withoutProgram)
    : m_withoutProgram(withoutProgram) {}

int32_t DialogMessageBoxService::Show(SDL_Window* owner, std::u16string_view text, std::u16string_view caption,
                                      uint32_t type) {
    // Without a display, neither the program nor the fallback is tried.
    if (!SdlMessageBoxService::IsDisplayAvailable()) {
        return NegativeMessageBoxAnswer(type);
    }
    if (owner == nullptr) {
        owner = GetDialogOwner();
    }
    const std::optional<int32_t> answer = AskDialogProgram(owner, text, caption, type);
    // An empty answer means nothing was shown, so the fallback box asks instead.
    return answer ? *answer : m_withoutProgram.Show(owner, text, caption, type);
}

std::optional<int32_t> DialogMessageBoxService::AskDialogProgram(SDL_Window* owner, std::u16string_view text,
                                                                 std::u16string_view caption, uint32_t type) {
    // A null owner gives window id 0, so the box belongs to no window.
    DialogProgramRun box(ArgumentsFor(text, caption, type, X11WindowIdOf(owner)));
    if (FAILED(box.Start())) {
        return std::nullopt;
    }
    int exitCode = -1;
    // A failed wait gives the negative answer rather than the fallback, since the box may already
    // have been up.
    if (box.Wait(exitCode, GetMessageBoxPump()) != S_OK) {
        return NegativeMessageBoxAnswer(type);
    }
    if (ShowedNothing(exitCode)) {
        return std::nullopt;
    }
    return AnswerFrom(box.GetOutput(), exitCode, type);
}

}  // namespace Platform

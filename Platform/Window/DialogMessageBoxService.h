#pragma once
// Message boxes shown by our dialog program (the one that shows the file dialogs) in a process of its own, started
// with posix_spawnp: a GTK message dialog transient for and centred on the owner, taking the focus, in the desktop's
// language and scale. The caller pumps its own events (the message-box pump) until the program ends. Nothing of
// this process is copied into the box's process but what exec gives it, so a lock another thread of ours holds
// cannot stop the box from showing.
//
// Where no display can show a box, it is answered at once with the negative answer. Where the dialog program shows
// nothing (it cannot be started, the loader cannot load it, GTK finds no display, it refuses its arguments), SDL's
// own box asks instead, on the calling thread: nothing was asked yet. A dialog program that may have shown its box
// and then ended without an answer (it crashed, was killed, ended with any other status) gives the box's negative
// answer: the question is never asked twice.
#include <optional>
#include <string>
#include <vector>

#include "Platform/Shell/FileDialogProtocol.h"
#include "Platform/Window/MessageBoxService.h"
#include "Platform/Window/SdlMessageBoxService.h"

namespace Platform {

class DialogMessageBoxService final : public IMessageBoxService {
public:
    DialogMessageBoxService();
    // withoutProgram: the box shown when the dialog program shows none (SDL's by default).
    explicit DialogMessageBoxService(IMessageBoxService& withoutProgram);

    // owner null: the window that dialogs belong to now (GetDialogOwner), if any.
    int32_t Show(SDL_Window* owner, std::u16string_view text, std::u16string_view caption,
                 uint32_t type) override;

    // What the dialog program is asked to show for a box (owner: an X11 window id, 0 for none).
    static FileDialogArguments ArgumentsFor(std::u16string_view text, std::u16string_view caption,
                                            uint32_t type, unsigned long owner);
    // The box's answer from what the dialog program printed and its exit code; the negative answer for any end but a
    // button's.
    static int32_t AnswerFrom(const std::string& output, int exitCode, uint32_t type);

private:
    // The dialog program's answer; none when it showed no box.
    static std::optional<int32_t> AskDialogProgram(SDL_Window* owner, std::u16string_view text,
                                                   std::u16string_view caption, uint32_t type);

    SdlMessageBoxService m_sdlBox;
    IMessageBoxService& m_withoutProgram;
};

}  // namespace Platform

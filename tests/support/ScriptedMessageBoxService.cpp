/*
 * Show logs the box, runs whileOpen if it is set, then pops the front queued answer. With none
 * left it returns NegativeMessageBoxAnswer for the box's type.
 */
#include "support/ScriptedMessageBoxService.h"

namespace Platform::Testing {

int32_t ScriptedMessageBoxService::Show(SDL_Window* owner, std::u16string_view text,
                                        std::u16string_view caption, uint32_t type) {
    shown_.push_back({owner, std::u16string(text), std::u16string(caption), type});
    if (whileOpen) {
        whileOpen();
    }
    if (answers_.empty()) return NegativeMessageBoxAnswer(type);
    const int32_t answer = answers_.front();
    answers_.pop_front();
    return answer;
}

}  // namespace Platform::Testing

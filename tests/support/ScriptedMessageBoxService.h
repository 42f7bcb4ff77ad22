#pragma once
// A message-box service for tests: records every box asked for and answers from a script, or
// with the negative answer once the script is used up.
#include "Platform/Window/MessageBoxService.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace Platform::Testing {

class ScriptedMessageBoxService final : public IMessageBoxService {
public:
    struct Shown {
        SDL_Window* owner;
        std::u16string text;
        std::u16string caption;
        uint32_t type;
    };

    int32_t Show(SDL_Window* owner, std::u16string_view text, std::u16string_view caption,
                 uint32_t type) override;

    // Queues the answer to the next box not yet answered.
    void AnswerNext(int32_t answer) { answers_.push_back(answer); }

    const std::vector<Shown>& shown() const { return shown_; }

    // Runs while each box is open, before it is answered (what the caller's pump does meanwhile, say).
    std::function<void()> whileOpen;

private:
    std::deque<int32_t> answers_;
    std::vector<Shown> shown_;
};

}  // namespace Platform::Testing

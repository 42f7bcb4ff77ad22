#pragma once
// A debug output for tests: keeps every piece written, in order, instead of writing to standard error.
#include "Platform/Kernel/DebugOutput.h"

#include <string>
#include <vector>

namespace Platform::Testing {

class FakeDebugOutput final : public IDebugOutput {
public:
    void Write(std::string_view text) override { writes.emplace_back(text); }

    // All pieces joined.
    std::string GetText() const {
        std::string text;
        for (const std::string& piece : writes) {
            text += piece;
        }
        return text;
    }

    std::vector<std::string> writes;
};

}  // namespace Platform::Testing

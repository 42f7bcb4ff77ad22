#pragma once
// The debugger's output: diagnostic text the process writes for its developer. On this platform it is the
// process's standard error, which is also what a debug console shows. Tests install a double that keeps
// the text.
#include "Platform/Window/ScopedService.h"

#include <string_view>

namespace Platform {

class IDebugOutput {
public:
    virtual ~IDebugOutput() = default;

    // Writes text (UTF-8) as it is; nothing is added, no line end either.
    virtual void Write(std::string_view text) = 0;
};

// Writes to the standard error descriptor at once, in as many writes as it takes.
class StderrDebugOutput final : public IDebugOutput {
public:
    void Write(std::string_view text) override;
};

// The current debug output: the installed one, else standard error.
IDebugOutput& GetDebugOutput();
// Installs a debug output (null puts standard error back); returns the one installed before.
IDebugOutput* SetDebugOutput(IDebugOutput* output);
using ScopedDebugOutput = ScopedService<IDebugOutput, &SetDebugOutput>;

// Sends text to the current debug output.
void OutputDebugText(std::string_view text);

}  // namespace Platform

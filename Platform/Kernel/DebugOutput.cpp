#include "Platform/Kernel/DebugOutput.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace Platform {
namespace {

std::atomic<IDebugOutput*> installedOutput{nullptr};

}  // namespace

void StderrDebugOutput::Write(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;  // Nowhere to write to: diagnostic text is not worth failing for.
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
}

IDebugOutput& GetDebugOutput() {
    // Never destroyed: the process's debug channel flushes through it while static objects go down.
    static IDebugOutput* const standardError = new StderrDebugOutput;
    IDebugOutput* installed = installedOutput.load();
    return installed != nullptr ? *installed : *standardError;
}

IDebugOutput* SetDebugOutput(IDebugOutput* output) { return installedOutput.exchange(output); }

void OutputDebugText(std::string_view text) { GetDebugOutput().Write(text); }

}  // namespace Platform

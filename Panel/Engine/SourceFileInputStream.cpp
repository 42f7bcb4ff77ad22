/*
 * Gives each source stream its own read position in the one shared SourceFile: Open uses the
 * installed factory or, when none is set, makes a plain stream. Each read goes through ReadAt and
 * is then checked with IsAsOpened. A refused read, a changed file or a cancel is recorded in the
 * shared SourceReadState, so every stream of that source reads 0 bytes from then on. The position
 * moves only past bytes that passed the check.
 */
#include "Panel/Engine/SourceFileInputStream.h"

#include <mutex>

namespace {

std::mutex factoryMutex;
SourceFileInputStream::Factory installedFactory;

}  // namespace

std::unique_ptr<SourceFileInputStream> SourceFileInputStream::Open(const juce::File& file,
                                                                   std::shared_ptr<SourceReadState> state) {
    Factory factory;
    {
        std::lock_guard<std::mutex> lock(factoryMutex);
        // The factory is copied under the lock and called outside it, so a SetFactory on another
        // thread never waits for a stream to be built.
        factory = installedFactory;
    }
    return factory ? factory(file, std::move(state)) : std::make_unique<SourceFileInputStream>(file, std::move(state));
}

void SourceFileInputStream::SetFactory(Factory factory) {
    std::lock_guard<std::mutex> lock(factoryMutex);
    installedFactory = std::move(factory);
}

SourceFileInputStream::SourceFileInputStream(const juce::File& name, std::shared_ptr<SourceReadState> readState)
    : file(name), state(std::move(readState)) {}

bool SourceFileInputStream::HasStopped() const {
    return state->HasFailed() || state->IsCancelled();
}

juce::int64 SourceFileInputStream::getTotalLength() {
    return state->GetFile().GetSize();
}

bool SourceFileInputStream::setPosition(juce::int64 newPosition) {
    if (newPosition < 0) {
        return false;
    }
    // A position past the end is accepted; isExhausted then reports true.
    position = newPosition;
    return true;
}

int SourceFileInputStream::read(void* buffer, int bytesToRead) {
    if (HasStopped() || bytesToRead <= 0) {
        return 0;
    }
    const int count = ReadFromFile(buffer, bytesToRead);
    if (count < 0) {
        // The failure goes into the shared state, so HasStopped ends every stream of this source,
        // not just this one.
        state->ReportFailure();
        return 0;
    }
    // Bytes of a file that is no longer what it was are nobody's sound: none of them is handed on.
    if (!state->GetFile().IsAsOpened(position, buffer, count, bytesToRead)) {
        state->ReportChange();
        return 0;
    }
    position += count;
    return count;
}

bool SourceFileInputStream::isExhausted() {
    // The length compared against is the size at opening, not the file's current size.
    return HasStopped() || position >= getTotalLength();
}

int SourceFileInputStream::ReadFromFile(void* buffer, int bytes) {
    return state->GetFile().ReadAt(position, buffer, bytes);
}

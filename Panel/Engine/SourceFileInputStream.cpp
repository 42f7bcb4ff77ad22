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
        factory = installedFactory;
    }
    auto stream = factory ? factory(file, std::move(state)) : std::make_unique<SourceFileInputStream>(file, std::move(state));
    return stream != nullptr && stream->openedOk() ? std::move(stream) : nullptr;
}

void SourceFileInputStream::SetFactory(Factory factory) {
    std::lock_guard<std::mutex> lock(factoryMutex);
    installedFactory = std::move(factory);
}

SourceFileInputStream::SourceFileInputStream(const juce::File& file, std::shared_ptr<SourceReadState> readState)
    : juce::FileInputStream(file), state(std::move(readState)), lengthWhenOpened(file.getSize()) {}

bool SourceFileInputStream::HasStopped() const {
    return state->HasFailed() || state->IsCancelled();
}

int SourceFileInputStream::read(void* buffer, int bytesToRead) {
    if (HasStopped() || bytesToRead <= 0) {
        return 0;
    }
    const int count = ReadFromFile(buffer, bytesToRead);
    if (count < 0) {
        state->ReportFailure();
        return 0;
    }
    if (count < bytesToRead && getPosition() < lengthWhenOpened) {
        state->ReportEarlyEnd();
    }
    return count;
}

bool SourceFileInputStream::isExhausted() {
    return HasStopped() || juce::FileInputStream::isExhausted();
}

int SourceFileInputStream::ReadFromFile(void* buffer, int bytes) {
    auto* out = static_cast<char*>(buffer);
    int done = 0;
    while (done < bytes) {
        const int count = juce::FileInputStream::read(out + done, bytes - done);
        if (getStatus().failed()) {
            return -1;
        }
        if (count <= 0) {
            break;
        }
        done += count;
    }
    return done;
}

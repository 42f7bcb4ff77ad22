#pragma once
// Two moments of a conversion that run on different threads and so come in either order: a decoder showing
// the chunk it has read (whole, cut short or failed), and the run taking the source's expected output
// length before and after each block it writes. Tests install a probe to put them in an order of their
// choosing; the program installs none, and the defaults do each step at once. A probe is shared with the
// decoders, which may outlive the run that started them.
#include <cstdint>
#include <functional>

class RunOrderProbe {
public:
    virtual ~RunOrderProbe() = default;

    // On a decoder's thread: `publish` shows the chunk that starts at `firstSample` to the run.
    virtual void ShowChunk(int64_t firstSample, bool complete, const std::function<void()>& publish) {
        (void)firstSample;
        (void)complete;
        publish();
    }
    // On the run's thread, with the output samples written so far: `take` reads the expected length.
    virtual int64_t TakeLength(int64_t samplesWritten, const std::function<int64_t()>& take) {
        (void)samplesWritten;
        return take();
    }
};

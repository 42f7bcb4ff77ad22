#pragma once
// What the conversion queue asks of a converter: one file at a time into a WAV file of a given rate and bit
// depth, the lengths and rates of the sources beforehand, and a way to stop a running conversion.
#include "Panel/Engine/ConversionRecords.h"

namespace Orvo {

// Results of Convert. Callers report 0 as success, RESULT_CANCELLED as an abort, anything else as an error.
constexpr int32_t RESULT_SUCCESS = 0;
// No WAV file could be made or completed at the destination (no writer, the folder is not writable, a
// write or the closing of the file failed).
constexpr int32_t RESULT_NO_WRITER = -2;
// None of the registered formats reads the source.
constexpr int32_t RESULT_NO_READER = -3;
constexpr int32_t RESULT_CANCELLED = -4;
// The source path names no existing file: an error of its own, not an abort.
constexpr int32_t RESULT_SOURCE_MISSING = -5;
// Reading the source failed (a pulled USB stick, a dropped share): nothing of it is written.
constexpr int32_t RESULT_READ_FAILED = -6;
// The source announced samples but decoded to none.
constexpr int32_t RESULT_SOURCE_EMPTY = -7;
// The source file was changed while it was converted (cut, grown, written over): nothing of it is written,
// since what was read no longer is one recording.
constexpr int32_t RESULT_SOURCE_CHANGED = -8;

class ISampleFormatAndSampleRateConverter {
public:
    virtual ~ISampleFormatAndSampleRateConverter() = default;

    // 0 or one of the negative results above. An earlier destination survives every failure.
    virtual int32_t Convert(const ConversionSource& source, const ConversionDestination& destination) = 0;
    // The length in samples per channel (its low 32 bits); 0 when the file cannot be read.
    virtual int32_t GetLengthInSamples(const WString& path) = 0;
    // The whole length in samples per channel, for sources of 2^32 samples or more; 0 when the file cannot
    // be read. A converter that cannot tell more answers the 32 bits of GetLengthInSamples.
    virtual int64_t GetFullLengthInSamples(const WString& path) {
        return static_cast<uint32_t>(GetLengthInSamples(path));
    }
    // The length as cheaply as the file tells it, for progress only (its low 32 bits): for a stream that only
    // decoding can count, what its container announces, which the conversion's own count may contradict.
    virtual int32_t GetLengthForProgress(const WString& path) { return GetLengthInSamples(path); }
    // The sample rate truncated to a whole number; 0.0 when the file cannot be read.
    virtual double GetSampleRate(const WString& path) = 0;
    // Asks the running conversion to stop after its current block; returns 0. Any thread may call it.
    virtual int32_t Cancel() = 0;
};

}  // namespace Orvo

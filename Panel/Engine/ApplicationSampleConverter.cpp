/*
 * Keeps one converter in a function-local static behind a mutex. Set swaps in the new reference
 * and Get returns a copy taken under the same lock, so a caller on any thread sees either the old
 * converter or the new one.
 */
#include "Panel/Engine/ApplicationSampleConverter.h"

#include <mutex>

namespace Orvo {

namespace {

std::mutex& ConverterMutex() {
    static std::mutex mutex;
    return mutex;
}

ConstRCPtr<LSampleFormatAndSampleRateConverter>& HeldConverter() {
    static ConstRCPtr<LSampleFormatAndSampleRateConverter> converter;
    return converter;
}

}  // namespace

void SetApplicationSampleConverter(const ConstRCPtr<LSampleFormatAndSampleRateConverter>& converter) {
    ConstRCPtr<LSampleFormatAndSampleRateConverter> previous;
    {
        std::lock_guard<std::mutex> lock(ConverterMutex());
        previous = HeldConverter();
        HeldConverter() = converter;
    }
    // The previous converter is released outside the lock.
}

ConstRCPtr<LSampleFormatAndSampleRateConverter> GetApplicationSampleConverter() {
    std::lock_guard<std::mutex> lock(ConverterMutex());
    return HeldConverter();
}

}  // namespace Orvo

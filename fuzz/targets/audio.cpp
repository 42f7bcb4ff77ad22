// An audio file as the converter meets one a user drops: its length and rate for the list, then its
// conversion to a 44100 Hz 16-bit WAV file, through the program's converter.
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>

#include "AudioExtension.h"
#include "FuzzSupport.h"
#include "ObjectBase/Holder.h"
#include "Notification/NotificationClient.h"
#include "Panel/Engine/ConversionNotifications.h"
#include "Panel/Engine/LJuceSampleFormatAndSampleRateConverter.h"

namespace {

using namespace Orvo;

constexpr double kTargetRate = 44100.0;
// A conversion is cancelled past this many output samples, so that one input costs a bounded time (about
// three minutes of output): a few kilobytes of a compressed format can declare far more.
constexpr int64_t kMostOutputSamples = int64_t{1} << 23;
// The rate change may add its filter's tail beyond the declared length, never more.
constexpr int64_t kMostTailSamples = 4096;

// Watches the output against the length the source declared, which the converter must never exceed (a
// runaway output), and cancels a conversion that is still within it but past the time bound.
class OutputWatch : public LNotificationClient {
public:
    OutputWatch(LJuceSampleFormatAndSampleRateConverter& converter, int64_t declaredOutput)
        : m_converter(converter), m_declaredOutput(declaredOutput) {}

    void Receive(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>& notification) override {
        using Progress = LHolder<LSampleFormatAndSampleRateConverter::ProgressStatus>;
        const auto* status = dynamic_cast<const Progress*>(notification->payload.Get());
        if (status == nullptr) {
            return;
        }
        FuzzSupport::Check(status->Get().samplesDone <= m_declaredOutput + kMostTailSamples,
                           "a conversion writes no more than the source declares");
        if (status->Get().samplesDone >= kMostOutputSamples) {
            m_converter.Cancel();
        }
    }

private:
    LJuceSampleFormatAndSampleRateConverter& m_converter;
    const int64_t m_declaredOutput;
};

WString Wide(const std::filesystem::path& path) { return WString(path.string().c_str()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path source =
        FuzzSupport::WriteScratchFile(std::string("source") + AudioExtensionFor(data, size), data, size);
    const std::filesystem::path destination = FuzzSupport::ScratchFolder() / "converted.wav";

    RCPtr<LJuceSampleFormatAndSampleRateConverter> converter(LJuceSampleFormatAndSampleRateConverter::Create());
    converter->GetLengthInSamples(Wide(source));
    const int64_t declared = converter->GetFullLengthInSamples(Wide(source));
    const double rate = converter->GetSampleRate(Wide(source));
    // The rate as reported is truncated to whole hertz: a little generous, never short.
    const int64_t declaredOutput = rate > 0.0 ? static_cast<int64_t>(declared * (kTargetRate / rate)) + 1 : 0;
    RCPtr<OutputWatch> watch(new OutputWatch(*converter, declaredOutput));
    watch->RegisterNotification(ConstRCPtr<LNotificationDistributor>(converter), NID_FILE_CONVERSION_PROGRESS);

    ConversionSource from;
    from.path = Wide(source);
    ConversionDestination to;
    to.path = Wide(destination);
    to.sampleRate = kTargetRate;
    to.bitsPerSample = 16;
    const int32_t result = converter->Convert(from, to);

    FuzzSupport::Check(result == RESULT_SUCCESS || result == RESULT_NO_WRITER || result == RESULT_NO_READER ||
                           result == RESULT_CANCELLED || result == RESULT_SOURCE_EMPTY || result == RESULT_READ_FAILED,
                       "a conversion ends with one of the converter's results");
    FuzzSupport::Check(std::filesystem::exists(destination) == (result == RESULT_SUCCESS),
                       "only a complete conversion leaves a destination");
    FuzzSupport::Check(std::distance(std::filesystem::directory_iterator(FuzzSupport::ScratchFolder()),
                                     std::filesystem::directory_iterator()) == (result == RESULT_SUCCESS ? 2 : 1),
                       "a conversion leaves no temporary file beside its destination");
    watch->UnregisterAllNotifications();
    std::filesystem::remove(source);
    std::filesystem::remove(destination);
    return 0;
}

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

// A conversion is cancelled past this many output samples, so that one input costs a bounded time (about
// twelve seconds of output). Whether a file's declared length is believed is for the readers' own tests.
constexpr int64_t kMostOutputSamples = int64_t{1} << 19;

class CancelPastLimit : public LNotificationClient {
public:
    explicit CancelPastLimit(LJuceSampleFormatAndSampleRateConverter& converter) : m_converter(converter) {}

    void Receive(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>& notification) override {
        using Progress = LHolder<LSampleFormatAndSampleRateConverter::ProgressStatus>;
        const auto* status = dynamic_cast<const Progress*>(notification->payload.Get());
        if (status != nullptr && status->Get().samplesDone >= kMostOutputSamples) {
            m_converter.Cancel();
        }
    }

private:
    LJuceSampleFormatAndSampleRateConverter& m_converter;
};

WString Wide(const std::filesystem::path& path) { return WString(path.string().c_str()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path source =
        FuzzSupport::WriteScratchFile(std::string("source") + AudioExtensionFor(data, size), data, size);
    const std::filesystem::path destination = FuzzSupport::ScratchFolder() / "converted.wav";

    RCPtr<LJuceSampleFormatAndSampleRateConverter> converter(LJuceSampleFormatAndSampleRateConverter::Create());
    RCPtr<CancelPastLimit> limit(new CancelPastLimit(*converter));
    limit->RegisterNotification(ConstRCPtr<LNotificationDistributor>(converter), NID_FILE_CONVERSION_PROGRESS);

    converter->GetLengthInSamples(Wide(source));
    converter->GetSampleRate(Wide(source));
    ConversionSource from;
    from.path = Wide(source);
    ConversionDestination to;
    to.path = Wide(destination);
    to.sampleRate = 44100.0;
    to.bitsPerSample = 16;
    const int32_t result = converter->Convert(from, to);

    FuzzSupport::Check(result == RESULT_SUCCESS || result == RESULT_NO_WRITER || result == RESULT_NO_READER ||
                           result == RESULT_CANCELLED,
                       "a conversion ends with one of the converter's results");
    FuzzSupport::Check(std::filesystem::exists(destination) == (result == RESULT_SUCCESS),
                       "only a complete conversion leaves a destination");
    FuzzSupport::Check(std::distance(std::filesystem::directory_iterator(FuzzSupport::ScratchFolder()),
                                     std::filesystem::directory_iterator()) == (result == RESULT_SUCCESS ? 2 : 1),
                       "a conversion leaves no temporary file beside its destination");
    limit->UnregisterAllNotifications();
    std::filesystem::remove(source);
    std::filesystem::remove(destination);
    return 0;
}

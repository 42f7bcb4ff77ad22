#pragma once
// The program's one converter: FileConverter behind the converter interface, announcing each written block
// as NID_FILE_CONVERSION_PROGRESS.
#include "Panel/Engine/FileConverter.h"
#include "Panel/Engine/LSampleFormatAndSampleRateConverter.h"

namespace Orvo {

class LJuceSampleFormatAndSampleRateConverter : public LSampleFormatAndSampleRateConverter,
                                                public FileConverter::ProgressListener {
public:
    static constexpr int kBlockSize = 16384;

    static ConstRCPtr<LJuceSampleFormatAndSampleRateConverter> Create();

    int32_t Convert(const ConversionSource& source, const ConversionDestination& destination) override;
    int32_t GetLengthInSamples(const WString& path) override;
    int64_t GetFullLengthInSamples(const WString& path) override;
    int32_t GetLengthForProgress(const WString& path) override;
    double GetSampleRate(const WString& path) override;
    int32_t Cancel() override;

    int OnProgress(int64_t blockSamples, int64_t samplesDone, int64_t totalSamples) override;

protected:
    LJuceSampleFormatAndSampleRateConverter();
    ~LJuceSampleFormatAndSampleRateConverter() override;

private:
    // Hands one progress report to the clients of the converter.
    int DistributeProgress(const ProgressStatus& status);

    FileConverter converter;
};

}  // namespace Orvo

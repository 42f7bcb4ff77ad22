#pragma once
// The converter as the rest of the program holds it: the interface, and the object on which its progress
// is announced (NID_FILE_CONVERSION_PROGRESS with a ProgressStatus after every written block).
#include <cstdint>

#include "Notification/NotificationDistributor.h"
#include "ObjectBase/RefCountedObject.h"
#include "Panel/Engine/ISampleFormatAndSampleRateConverter.h"

namespace Orvo {

class LSampleFormatAndSampleRateConverter : public ISampleFormatAndSampleRateConverter,
                                            public LNotificationDistributor {
public:
    struct ProgressStatus {
        int64_t blockSamples = 0;  // output samples per channel of the block just written
        int64_t samplesDone = 0;   // output samples written so far for this file
        int64_t totalSamples = 0;  // expected output samples of this file
        double fraction = 0.0;     // samplesDone / totalSamples
    };
};

}  // namespace Orvo

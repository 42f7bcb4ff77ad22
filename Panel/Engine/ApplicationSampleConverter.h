#pragma once
// The process's one sample converter, as the application keeps it: made at start-up, released when the
// application goes, and taken from here by the conversion queue when it initialises.
#include "Panel/Engine/LSampleFormatAndSampleRateConverter.h"

namespace Orvo {

void SetApplicationSampleConverter(const ConstRCPtr<LSampleFormatAndSampleRateConverter>& converter);
// Null until the application has made it.
ConstRCPtr<LSampleFormatAndSampleRateConverter> GetApplicationSampleConverter();

}  // namespace Orvo

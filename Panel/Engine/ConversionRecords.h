#pragma once
// The two halves of a conversion job: the file to read, and the WAV file to write with its format.
// Each begins with an integer that whoever builds the job sets to 0 and the engine does not read,
// followed by the path, as the records that begin with an IntAndString.
#include <cstdint>

#include "Utilities/Storage/StringT.h"

namespace Orvo {

struct ConversionSource {
    int32_t integer = 0;
    WString path;
};

struct ConversionDestination {
    int32_t integer = 0;
    WString path;
    double sampleRate = 0.0;
    int32_t bitsPerSample = 0;
};

}  // namespace Orvo

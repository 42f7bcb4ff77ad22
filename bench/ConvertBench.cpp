// Converts the files named on the command line into OUTPUT_FOLDER as the application does, and prints
// each file's result and the total time, for convert-bench.sh to compare with other converters.
#include <chrono>
#include <cstdio>

#include "Panel/Engine/LJuceSampleFormatAndSampleRateConverter.h"
#include "Utilities/Storage/FilePaths.h"

using namespace Orvo;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER FILE...\n", argv[0]);
        return 2;
    }
    const WString outputFolder(argv[1]);
    const auto started = std::chrono::steady_clock::now();
    auto converter = LJuceSampleFormatAndSampleRateConverter::Create();
    for (int i = 2; i < argc; ++i) {
        ConversionSource source;
        source.path = WString(argv[i]);
        ConversionDestination destination;
        destination.path = outputFolder + WString(kPathSeparator) +
                           RemoveFileExtension(GetFileNamePart(source.path)) + WString(u".wav");
        destination.sampleRate = 44100.0;
        destination.bitsPerSample = 16;
        const int32_t result = RCPtr<LJuceSampleFormatAndSampleRateConverter>(converter)->Convert(source, destination);
        std::printf("%d\t%s\n", result, argv[i]);
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    std::printf("total seconds: %.3f\n", elapsed.count());
    return 0;
}

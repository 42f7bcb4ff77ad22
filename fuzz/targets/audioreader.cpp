// An audio file read by the program's own opener and its reader alone, block by block, as the converter's
// decoders read it: much quicker per input than a whole conversion (no read-ahead buffers, rate change or
// writing), so that a run reaches far more of the readers, and it meets them only behind the checks the
// opener makes. Shares the starting corpus and the extension rule of the audio target.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "AudioExtension.h"
#include "FuzzSupport.h"
#include "Panel/Engine/SourceReaderOpener.h"

namespace {

// Samples per channel read per input at most; as in the audio target, this bounds the time of one input.
constexpr juce::int64 kMostSamples = juce::int64{1} << 19;
constexpr int kBlockSamples = 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto source = FuzzSupport::WriteScratchFile(std::string("source") + AudioExtensionFor(data, size), data, size);
    auto reader = SourceReaderOpener::Open(juce::File(juce::String::fromUTF8(source.c_str())));
    if (reader != nullptr) {
        juce::AudioBuffer<float> block(static_cast<int>(reader->numChannels), kBlockSamples);
        const juce::int64 length = std::min(reader->lengthInSamples, kMostSamples);
        for (juce::int64 start = 0; start < length; start += kBlockSamples) {
            const int count = static_cast<int>(std::min<juce::int64>(kBlockSamples, length - start));
            reader->read(&block, 0, count, start, true, true);
        }
    }
    reader.reset();
    std::filesystem::remove(source);
    return 0;
}

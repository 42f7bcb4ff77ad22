// An audio file read by the readers alone, block by block, as the converter's decoders read it: much
// quicker per input than a whole conversion (no read-ahead buffers, rate change or writing), so that a run
// reaches far more of the readers. Shares the seed corpus and the extension rule of the audio target.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "AudioExtension.h"
#include "FuzzSupport.h"
#include "Panel/Engine/FileConverter.h"

namespace {

// Samples per channel read per input at most; as in the audio target, a declared length is not the
// concern here.
constexpr juce::int64 kMostSamples = juce::int64{1} << 19;
constexpr int kBlockSamples = 4096;
// More channels than this are not read: the buffer alone would be the cost.
constexpr unsigned kMostChannels = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto source = FuzzSupport::WriteScratchFile(std::string("source") + AudioExtensionFor(data, size), data, size);
    juce::AudioFormatManager manager;
    FileConverter::RegisterFormats(manager);
    std::unique_ptr<juce::AudioFormatReader> reader(
        manager.createReaderFor(std::make_unique<juce::FileInputStream>(juce::File(source.string()))));
    if (reader != nullptr && reader->numChannels > 0 && reader->numChannels <= kMostChannels) {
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

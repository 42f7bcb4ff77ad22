#include "Panel/Engine/VorbisChannelOrderReader.h"

#include <array>
#include <cstdint>

#include "Platform/Audio/ChannelMask.h"

namespace {

struct VorbisLayout {
    std::array<int, 8> vorbisChannelOfWavChannel;
    uint32_t speakerMask;
};

// Indexed by the channel count less three.
constexpr VorbisLayout kLayouts[] = {
    {{0, 2, 1}, 0x7},                       // L C R -> FL FR FC
    {{0, 1, 2, 3}, 0x33},                   // FL FR BL BR, the same order
    {{0, 2, 1, 3, 4}, 0x37},                // FL C FR BL BR -> FL FR FC BL BR
    {{0, 2, 1, 5, 3, 4}, 0x3F},             // FL C FR BL BR LFE -> FL FR FC LFE BL BR
    {{0, 2, 1, 6, 5, 3, 4}, 0x70F},         // FL C FR SL SR BC LFE -> FL FR FC LFE BC SL SR
    {{0, 2, 1, 7, 5, 6, 3, 4}, 0x63F},      // FL C FR SL SR BL BR LFE -> FL FR FC LFE BL BR SL SR
};

const VorbisLayout& LayoutOf(unsigned int channels) {
    return kLayouts[channels - 3];
}

}  // namespace

VorbisChannelOrderReader::VorbisChannelOrderReader(std::unique_ptr<juce::AudioFormatReader> vorbisReader)
    : juce::AudioFormatReader(nullptr, vorbisReader->getFormatName()), source(std::move(vorbisReader)) {
    sampleRate = source->sampleRate;
    bitsPerSample = source->bitsPerSample;
    lengthInSamples = source->lengthInSamples;
    numChannels = source->numChannels;
    usesFloatingPointData = source->usesFloatingPointData;
    metadataValues = source->metadataValues;
}

bool VorbisChannelOrderReader::readSamples(int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                                           juce::int64 startSampleInFile, int numSamples) {
    const VorbisLayout& layout = LayoutOf(numChannels);
    std::array<int*, 8> vorbisDest{};
    for (int wav = 0; wav < static_cast<int>(numChannels) && wav < numDestChannels; ++wav) {
        vorbisDest[static_cast<size_t>(layout.vorbisChannelOfWavChannel[static_cast<size_t>(wav)])] =
            destChannels[wav];
    }
    return source->readSamples(vorbisDest.data(), static_cast<int>(numChannels), startOffsetInDestBuffer,
                               startSampleInFile, numSamples);
}

juce::AudioChannelSet VorbisChannelOrderReader::getChannelLayout() {
    return Platform::ChannelSetFromMask(LayoutOf(numChannels).speakerMask, static_cast<int>(numChannels));
}

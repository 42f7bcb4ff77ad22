#include "Panel/Engine/VorbisChannelOrder.h"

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

const VorbisLayout& LayoutFor(unsigned int channels) {
    return kLayouts[channels - 3];
}

}  // namespace

int VorbisChannelOrder::VorbisChannelOf(unsigned int channels, int wavChannel) {
    return NeedsReordering(channels) ? LayoutFor(channels).vorbisChannelOfWavChannel[static_cast<size_t>(wavChannel)]
                                     : wavChannel;
}

juce::AudioChannelSet VorbisChannelOrder::LayoutOf(unsigned int channels) {
    return Platform::ChannelSetFromMask(LayoutFor(channels).speakerMask, static_cast<int>(channels));
}

/*
 * Turns a WAV speaker mask into a JUCE channel set, refusing masks with unnamed bits or with a
 * speaker count unlike the channel count.
 */
#include "Platform/Audio/ChannelMask.h"

namespace Platform {

juce::AudioChannelSet ChannelSetFromMask(uint64_t mask, int channels)
{
    if ((mask & ~static_cast<uint64_t>(kNamedSpeakerBits)) != 0)
        return {};
    juce::AudioChannelSet layout;
    for (int bit = 0; bit < 18; ++bit) {
        // Mask 0x3 adds types 1 and 2.
        if ((mask & (uint64_t{1} << bit)) != 0)
            layout.addChannel(static_cast<juce::AudioChannelSet::ChannelType>(bit + 1));
    }
    if (layout.size() != channels)
        return {};
    return layout;
}

} // namespace Platform

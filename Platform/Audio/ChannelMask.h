#pragma once
#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

namespace Platform {

// The speaker positions that a WAV channel mask names (front left .. top back right); higher bits name
// nothing and are ignored.
constexpr uint32_t kNamedSpeakerBits = 0x3FFFF;

// The channel layout of `channels` channels that a WAV-style speaker mask describes (bit n is JUCE's
// channel type n + 1), or an empty set when the mask does not name exactly that many speakers.
juce::AudioChannelSet ChannelSetFromMask(uint64_t mask, int channels);

} // namespace Platform

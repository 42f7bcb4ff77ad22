/*
 * Registers five formats with the manager, which takes ownership of each new object; none of them
 * is made the default.
 */
#include "Panel/Engine/AudioFormats.h"

#include "Platform/Audio/FFmpegAudioFormat.h"

void RegisterFormats(juce::AudioFormatManager& manager) {
    manager.registerFormat(new juce::WavAudioFormat(), false);
    manager.registerFormat(new juce::AiffAudioFormat(), false);
    manager.registerFormat(new juce::FlacAudioFormat(), false);
    manager.registerFormat(new juce::OggVorbisAudioFormat(), false);
    manager.registerFormat(new Platform::FFmpegAudioFormat(), false);
}

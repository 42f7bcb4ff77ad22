#pragma once
// An Ogg Vorbis reader of three to eight channels with its channels put in WAV order. Vorbis stores
// multichannel sound in its own order (5.1 as front left, centre, front right, back left, back right, LFE);
// the WAV files the converter writes declare the WAV order (front left, front right, centre, LFE, back
// left, back right), so the channels are moved to where that order puts them, and the layout is reported.
#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

class VorbisChannelOrderReader : public juce::AudioFormatReader {
public:
    // Whether a Vorbis stream of `channels` channels has an order of its own to undo.
    static bool NeedsReordering(unsigned int channels) { return channels >= 3 && channels <= 8; }

    explicit VorbisChannelOrderReader(std::unique_ptr<juce::AudioFormatReader> vorbisReader);

    bool readSamples(int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                     juce::int64 startSampleInFile, int numSamples) override;
    juce::AudioChannelSet getChannelLayout() override;

private:
    std::unique_ptr<juce::AudioFormatReader> source;
};

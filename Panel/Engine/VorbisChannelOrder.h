#pragma once
// Where the channels of a multichannel Ogg Vorbis stream go in a WAV file. Vorbis stores multichannel sound in
// its own order (5.1 as front left, centre, front right, back left, back right, LFE); the WAV files the
// converter writes declare the WAV order (front left, front right, centre, LFE, back left, back right), so each
// channel is moved to where that order puts it, and the layout is reported.
#include <juce_audio_basics/juce_audio_basics.h>

class VorbisChannelOrder {
public:
    // Whether a stream of `channels` channels has an order of its own to undo.
    static bool NeedsReordering(unsigned int channels) { return channels >= 3 && channels <= 8; }
    // The stream's channel that WAV channel `wavChannel` of a stream of `channels` channels holds.
    static int VorbisChannelOf(unsigned int channels, int wavChannel);
    // The speakers of the WAV channels of a stream that needs reordering.
    static juce::AudioChannelSet LayoutOf(unsigned int channels);
};

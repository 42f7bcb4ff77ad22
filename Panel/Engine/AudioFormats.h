#pragma once
// The audio formats the converter reads, in the order a file is offered to them: the one list that the
// opener of source files and everyone who asks a format manager about a file share.
#include <juce_audio_formats/juce_audio_formats.h>

// WAV, AIFF, FLAC, Ogg Vorbis and the FFmpeg reader (Windows Media, MP3), tried in this order.
void RegisterFormats(juce::AudioFormatManager& manager);

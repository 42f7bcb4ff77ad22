#pragma once
// Opens a source file for the converter with the formats of RegisterFormats (AudioFormats.h), tried in their
// order, and trusts none of them blindly: only a regular file is opened at all; WAV and AIFF headers are
// checked by our own code before JUCE's readers see them; every reader must report a channel count and rate
// within the converter's limits; the length is never more than the file really holds (never padded with
// silence); and multichannel Ogg Vorbis comes out in WAV channel order. A format that refuses the file, or
// whose reader fails these checks, leaves the file to the next one. Every stream is a SourceFileInputStream
// reporting into one SourceReadState, and the reader given out is a SourceReader over that state: a read
// error ends the probe at once and fails every later read.
#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

#include "Panel/Engine/SourceReadState.h"

class SourceReaderOpener {
public:
    // Whether the path names a regular file (links followed): the only thing ever opened as audio.
    static bool IsRegularFile(const juce::File& file);
    // The first acceptable reader, or null (also when a read failed or `state` was cancelled on the way).
    // Readers opened with the same state share it: a read error seen by one fails them all.
    static std::unique_ptr<juce::AudioFormatReader> Open(const juce::File& file,
                                                         const std::shared_ptr<SourceReadState>& state);
    static std::unique_ptr<juce::AudioFormatReader> Open(const juce::File& file);

private:
    static std::unique_ptr<juce::AudioFormatReader> OpenWith(juce::AudioFormat& format, const juce::File& file,
                                                             const std::shared_ptr<SourceReadState>& state);
    static juce::int64 MeasureLength(const juce::File& file);
    static bool IsAcceptable(const juce::AudioFormatReader& reader);
};

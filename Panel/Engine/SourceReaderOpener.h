#pragma once
// Opens a source file for the converter with the formats of FileConverter::RegisterFormats, tried in their
// order, and trusts none of them blindly: only a regular file is opened at all; WAV and AIFF headers are
// checked by our own code before JUCE's readers see them; every reader must report a channel count and rate
// within the converter's limits; the length is never more than the file really holds (never padded with
// silence); and multichannel Ogg Vorbis comes out in WAV channel order. A format that refuses the file, or
// whose reader fails these checks, leaves the file to the next one.
#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

class SourceReaderOpener {
public:
    // Whether the path names a regular file (links followed): the only thing ever opened as audio.
    static bool IsRegularFile(const juce::File& file);
    // The first acceptable reader, or null.
    static std::unique_ptr<juce::AudioFormatReader> Open(const juce::File& file);

private:
    static std::unique_ptr<juce::AudioFormatReader> OpenWith(juce::AudioFormat& format, const juce::File& file);
    static bool IsAcceptable(const juce::AudioFormatReader& reader);
};

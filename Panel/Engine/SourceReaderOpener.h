#pragma once
// Opens a source file for the converter with the formats of RegisterFormats (AudioFormats.h), tried in their
// order, and trusts none of them blindly: only a regular file is opened at all; WAV and AIFF headers are
// checked by our own code before JUCE's readers see them; every reader must report a channel count and rate
// within the converter's limits; the length is never more than the file really holds (never padded with
// silence); and multichannel Ogg Vorbis comes out in WAV channel order. A format that refuses the file, or
// whose reader fails these checks, leaves the file to the next one. Every stream is a SourceFileInputStream
// of the one file that a SourceReadState opened, reporting into that state, and the reader given out is a
// SourceReader over it: a read error or a change of the file ends the probe at once and fails every later
// read.
#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

#include "Panel/Engine/SourceReadState.h"

class SourceReaderOpener {
public:
    // How a reader learns its length. Exact: a stream that only decoding can count is decoded to count it.
    // Announced: such a stream takes the length its container announces, for a caller that reads it once
    // from start to end and takes the exact count from that read (SourceReader::HasExactLength).
    enum class Length { Exact, Announced };

    // The first acceptable reader of the file `state` opened, or null (also when a read failed, the file
    // changed or `state` was cancelled on the way). Readers opened with the same state read the same open
    // file and share what they learn: a read error or a change seen by one fails them all.
    static std::unique_ptr<juce::AudioFormatReader> Open(const std::shared_ptr<SourceReadState>& state,
                                                         Length length = Length::Exact);
    // Opens the file for this one reader.
    static std::unique_ptr<juce::AudioFormatReader> Open(const juce::File& file, Length length = Length::Exact);
    // As Open, but the caller stops waiting as soon as `state` is cancelled, and gets null: a medium that
    // stopped answering may hold a read of the opening for ever. The opening runs on a thread of its own; one
    // left behind owns its share of `state` and everything it reads, hands its reader to no one (it is
    // destroyed there) and ends by itself when its read returns.
    static std::unique_ptr<juce::AudioFormatReader> OpenUnlessCancelled(const std::shared_ptr<SourceReadState>& state,
                                                                        Length length = Length::Exact);

private:
    static std::unique_ptr<juce::AudioFormatReader> OpenWith(juce::AudioFormat& format,
                                                             const std::shared_ptr<SourceReadState>& state,
                                                             Length length);
    static bool IsAcceptable(const juce::AudioFormatReader& reader);
};

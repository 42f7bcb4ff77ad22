#pragma once
// A format's reader of a source as the converter takes it: it tells the converter what the source's streams
// learnt while the reader read. After a read that failed, or that found the file changed since the run
// began, it answers false and keeps its length (no end of the file, but sound that cannot be had): the
// format's own reader may have filled what it could not decode with silence.
#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

#include "Panel/Engine/SourceReadState.h"

class SourceReader : public juce::AudioFormatReader {
public:
    SourceReader(std::unique_ptr<juce::AudioFormatReader> formatReader, std::shared_ptr<SourceReadState> state);

    // The format's own reader.
    const juce::AudioFormatReader& GetFormatReader() const { return *formatReader; }
    // False while the length is only what the file's container announced (SourceReaderOpener::Length): the
    // reads then go on past it while the file has samples, and the length turns exact at the file's end.
    bool HasExactLength() const;

    bool readSamples(int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                     juce::int64 startSampleInFile, int numSamples) override;
    juce::AudioChannelSet getChannelLayout() override { return formatReader->getChannelLayout(); }

private:
    // false, with a length that does not end before `readEnd`: a failure, not the end of the file.
    bool Failed(juce::int64 readEnd);

    std::unique_ptr<juce::AudioFormatReader> formatReader;
    const std::shared_ptr<SourceReadState> state;
    const bool announcedLength;
};

#pragma once
// A format's reader of a source as the converter takes it: it tells the converter what the source's streams
// learnt while the reader read. After a read that failed it answers false and keeps its length (a failed
// read, not an end); once the file has become shorter than it was when opened, its length falls to what the
// file now holds, so that nothing past the real end is taken as sound.
#include <juce_audio_formats/juce_audio_formats.h>

#include <functional>
#include <memory>
#include <optional>

#include "Panel/Engine/SourceReadState.h"

class SourceReader : public juce::AudioFormatReader {
public:
    // Measures the file's length again, as a new reader of it would see it.
    using LengthMeasure = std::function<juce::int64()>;

    SourceReader(std::unique_ptr<juce::AudioFormatReader> formatReader, std::shared_ptr<SourceReadState> state,
                 LengthMeasure measureAgain);

    // The format's own reader.
    const juce::AudioFormatReader& GetFormatReader() const { return *formatReader; }

    bool readSamples(int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                     juce::int64 startSampleInFile, int numSamples) override;
    juce::AudioChannelSet getChannelLayout() override { return formatReader->getChannelLayout(); }

private:
    std::unique_ptr<juce::AudioFormatReader> formatReader;
    const std::shared_ptr<SourceReadState> state;
    const LengthMeasure measureAgain;
    std::optional<juce::int64> lengthNow;
};

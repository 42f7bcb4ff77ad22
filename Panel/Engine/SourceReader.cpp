#include "Panel/Engine/SourceReader.h"

#include <algorithm>

SourceReader::SourceReader(std::unique_ptr<juce::AudioFormatReader> reader, std::shared_ptr<SourceReadState> readState,
                           LengthMeasure measure)
    : juce::AudioFormatReader(nullptr, reader->getFormatName()), formatReader(std::move(reader)),
      state(std::move(readState)), measureAgain(std::move(measure)) {
    sampleRate = formatReader->sampleRate;
    bitsPerSample = formatReader->bitsPerSample;
    lengthInSamples = formatReader->lengthInSamples;
    numChannels = formatReader->numChannels;
    usesFloatingPointData = formatReader->usesFloatingPointData;
    metadataValues = formatReader->metadataValues;
}

bool SourceReader::readSamples(int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                               juce::int64 startSampleInFile, int numSamples) {
    if (state->HasFailed()) {
        return false;
    }
    bool complete = formatReader->readSamples(destChannels, numDestChannels, startOffsetInDestBuffer,
                                              startSampleInFile, numSamples);
    if (state->HasFailed()) {
        return false;
    }
    // A format reader that finds the real end itself lowers its own length.
    lengthInSamples = std::min(lengthInSamples, formatReader->lengthInSamples);
    if (state->HasEndedEarly()) {
        if (!lengthNow) {
            lengthNow = measureAgain ? measureAgain() : juce::int64{0};
        }
        lengthInSamples = std::clamp<juce::int64>(*lengthNow, 0, lengthInSamples);
    }
    return complete && startSampleInFile + numSamples <= lengthInSamples;
}

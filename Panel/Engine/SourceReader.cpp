#include "Panel/Engine/SourceReader.h"

#include <algorithm>

SourceReader::SourceReader(std::unique_ptr<juce::AudioFormatReader> reader, std::shared_ptr<SourceReadState> readState)
    : juce::AudioFormatReader(nullptr, reader->getFormatName()), formatReader(std::move(reader)),
      state(std::move(readState)) {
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
    const bool complete = formatReader->readSamples(destChannels, numDestChannels, startOffsetInDestBuffer,
                                                    startSampleInFile, numSamples);
    if (state->HasFailed()) {
        return false;
    }
    // A format reader that finds the real end itself lowers its own length.
    lengthInSamples = std::min(lengthInSamples, formatReader->lengthInSamples);
    return complete && startSampleInFile + numSamples <= lengthInSamples;
}

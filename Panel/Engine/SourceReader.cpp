#include "Panel/Engine/SourceReader.h"

#include <algorithm>

#include "Platform/Audio/FFmpegAudioFormatReader.h"

namespace {

bool HasExactLengthItself(const juce::AudioFormatReader& reader) {
    const auto* ffmpeg = dynamic_cast<const Platform::FFmpegAudioFormatReader*>(&reader);
    return ffmpeg == nullptr || ffmpeg->HasExactLength();
}

}  // namespace

SourceReader::SourceReader(std::unique_ptr<juce::AudioFormatReader> reader, std::shared_ptr<SourceReadState> readState)
    : juce::AudioFormatReader(nullptr, reader->getFormatName()), formatReader(std::move(reader)),
      state(std::move(readState)), announcedLength(!HasExactLengthItself(*formatReader)) {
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
        return Failed(startSampleInFile + numSamples);
    }
    const bool complete = formatReader->readSamples(destChannels, numDestChannels, startOffsetInDestBuffer,
                                                    startSampleInFile, numSamples);
    if (state->HasFailed()) {
        return Failed(startSampleInFile + numSamples);
    }
    // A format reader that finds the real end itself lowers its own length; one reading past an announced
    // length raises it as it goes.
    lengthInSamples = announcedLength ? formatReader->lengthInSamples
                                      : std::min(lengthInSamples, formatReader->lengthInSamples);
    return complete && startSampleInFile + numSamples <= lengthInSamples;
}

bool SourceReader::HasExactLength() const {
    return HasExactLengthItself(*formatReader);
}

bool SourceReader::Failed(juce::int64 readEnd) {
    // A length that was only announced must not make the failure look like the file's end.
    if (announcedLength) {
        lengthInSamples = std::max(lengthInSamples, readEnd);
    }
    return false;
}

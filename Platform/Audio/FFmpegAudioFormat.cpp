#include "Platform/Audio/FFmpegAudioFormat.h"

#include "Platform/Audio/FFmpegAudioFormatReader.h"

namespace Platform {
namespace {

const char* const windowsMediaFormatName = "Windows Media";

} // namespace

FFmpegAudioFormat::FFmpegAudioFormat()
    : juce::AudioFormat(windowsMediaFormatName, juce::StringArray(".mp3", ".wma", ".asf", ".wm", ".wmv"))
{
}

juce::Array<int> FFmpegAudioFormat::getPossibleSampleRates()
{
    return {8000, 11025, 16000, 22050, 32000, 44100, 48000};
}

juce::Array<int> FFmpegAudioFormat::getPossibleBitDepths()
{
    return {32};
}

juce::AudioFormatReader* FFmpegAudioFormat::createReaderFor(juce::InputStream* sourceStream,
                                                            bool deleteStreamIfOpeningFails)
{
    auto* fileStream = dynamic_cast<juce::FileInputStream*>(sourceStream);
    if (fileStream != nullptr) {
        if (auto reader = FFmpegAudioFormatReader::Open(*fileStream, getFormatName()))
            return reader.release();
    }
    if (deleteStreamIfOpeningFails)
        delete sourceStream;
    return nullptr;
}

juce::AudioFormatWriter* FFmpegAudioFormat::createWriterFor(juce::OutputStream*, double, unsigned int, int,
                                                            const juce::StringPairArray&, int)
{
    return nullptr;
}

} // namespace Platform

/*
 * Adds the FFmpeg reader to JUCE's format list. Both reader factories first find the file behind
 * the stream, because the reader needs its path. They then pass the stream and path to
 * FFmpegAudioFormatReader::Open, and differ only in who owns the stream on failure and in the
 * length mode.
 */
#include "Platform/Audio/FFmpegAudioFormat.h"

#include "Platform/Audio/FFmpegAudioFormatReader.h"
#include "Platform/Audio/NamedInputStream.h"

#include <optional>

namespace Platform {
namespace {

const char* const windowsMediaFormatName = "Windows Media";

// The file behind a stream that knows one; FFmpeg recognises some files partly by their extension.
std::optional<juce::File> FileOf(juce::InputStream* stream)
{
    // Only these two stream types expose a file; any other stream gives no reader.
    if (const auto* fileStream = dynamic_cast<juce::FileInputStream*>(stream))
        return fileStream->getFile();
    if (const auto* named = dynamic_cast<NamedInputStream*>(stream))
        return named->GetFile();
    return std::nullopt;
}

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
    // 32 matches the float samples the reader delivers.
    return {32};
}

juce::AudioFormatReader* FFmpegAudioFormat::createReaderFor(juce::InputStream* sourceStream,
                                                            bool deleteStreamIfOpeningFails)
{
    if (const auto file = FileOf(sourceStream)) {
        // Open leaves the stream with the caller when it fails, so deleting it below stays this
        // function's decision.
        if (auto reader = FFmpegAudioFormatReader::Open(*sourceStream, *file, getFormatName()))
            return reader.release();
    }
    if (deleteStreamIfOpeningFails)
        delete sourceStream;
    return nullptr;
}

std::unique_ptr<juce::AudioFormatReader> FFmpegAudioFormat::CreateReaderFor(
    std::unique_ptr<juce::InputStream> sourceStream, FFmpegAudioFormatReader::Length length)
{
    const auto file = FileOf(sourceStream.get());
    if (!file)
        return nullptr;
    auto reader = FFmpegAudioFormatReader::Open(*sourceStream, *file, getFormatName(), length);
    if (reader != nullptr)
        sourceStream.release(); // the reader owns it now
    return reader;
}

juce::AudioFormatWriter* FFmpegAudioFormat::createWriterFor(juce::OutputStream*, double, unsigned int, int,
                                                            const juce::StringPairArray&, int)
{
    return nullptr;
}

} // namespace Platform

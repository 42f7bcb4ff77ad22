// The length of a FLAC file before it is converted: a healthy file is measured from its header, a seek and a
// few frames before its end, never by decoding it whole; a file cut short is counted to where its frames end.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EngineFixtures.h"
#include "Panel/Engine/FlacStreamLength.h"
#include "Panel/Engine/SourceFile.h"
#include "Panel/Engine/SourceFileInputStream.h"
#include "Panel/Engine/SourceReadState.h"

using namespace EngineFixtures;
namespace fs = std::filesystem;

namespace {

// A stream of the file as the converter reads it, counting the bytes read through it.
class CountingStream : public SourceFileInputStream {
public:
    using SourceFileInputStream::SourceFileInputStream;
    int read(void* buffer, int bytes) override {
        const int count = SourceFileInputStream::read(buffer, bytes);
        bytesRead += count > 0 ? count : 0;
        return count;
    }
    juce::int64 bytesRead = 0;
};

struct Measured {
    std::optional<juce::int64> length;
    juce::int64 bytesRead = 0;
};

Measured MeasureFile(const fs::path& path) {
    const juce::File file(juce::String::fromUTF8(path.c_str()));
    CountingStream stream(file, std::make_shared<SourceReadState>(SourceFile::Open(file)));
    Measured measured;
    measured.length = FlacStreamLength::Measure(stream);
    measured.bytesRead = stream.bytesRead;
    return measured;
}

struct Encoding {
    const char* name;
    const char* source;  // an ffmpeg filter source
    int seconds;
    int rate;
    std::vector<std::string> options;
};

fs::path Encode(const fs::path& folder, const Encoding& encoding) {
    const fs::path flac = folder / (std::string(encoding.name) + ".flac");
    std::vector<std::string> arguments{"-f", "lavfi", "-i",
                                       std::string(encoding.source) + ":d=" + std::to_string(encoding.seconds) +
                                           ":r=" + std::to_string(encoding.rate)};
    arguments.insert(arguments.end(), encoding.options.begin(), encoding.options.end());
    arguments.push_back(flac.string());
    EXPECT_TRUE(RunFfmpeg(arguments)) << encoding.name;
    return flac;
}

const Encoding kEncodings[] = {
    // A file whose last sample libFLAC's seek finds only by stepping through every frame before it.
    {"tone-44k-mono", "sine=f=440", 30, 44100, {"-c:a", "flac", "-frame_size", "4096", "-compression_level", "5"}},
    // Noise, which FLAC cannot shrink much, as real recordings are.
    {"noise-48k-16bit", "anoisesrc=c=pink:a=0.25", 20, 48000, {"-ac", "2", "-c:a", "flac", "-sample_fmt", "s16"}},
    {"noise-96k-24bit", "anoisesrc=c=pink:a=0.25", 20, 96000, {"-ac", "2", "-c:a", "flac", "-sample_fmt", "s32"}},
};

}  // namespace

TEST(FlacStreamLength, AHealthyFileIsMeasuredWithoutDecodingIt) {
    const fs::path folder = MakeTestFolder();
    for (const Encoding& encoding : kEncodings) {
        const fs::path flac = Encode(folder, encoding);
        const Measured measured = MeasureFile(flac);
        ASSERT_TRUE(measured.length) << encoding.name;
        EXPECT_EQ(*measured.length, static_cast<juce::int64>(encoding.seconds) * encoding.rate) << encoding.name;
        EXPECT_LT(measured.bytesRead, static_cast<juce::int64>(fs::file_size(flac)) / 8)
            << encoding.name << ": read " << measured.bytesRead << " of " << fs::file_size(flac) << " bytes";
    }
}

TEST(FlacStreamLength, AFileCutShortIsCountedToWhereItsFramesEnd) {
    const fs::path folder = MakeTestFolder();
    const Encoding& encoding = kEncodings[1];
    const fs::path flac = Encode(folder, encoding);
    const juce::int64 promised = static_cast<juce::int64>(encoding.seconds) * encoding.rate;
    fs::resize_file(flac, fs::file_size(flac) / 2);
    const Measured measured = MeasureFile(flac);
    ASSERT_TRUE(measured.length);
    EXPECT_GT(*measured.length, promised / 4);
    EXPECT_LT(*measured.length, promised * 3 / 4);
}

// Runs in a program of its own: it watches which libraries the process has loaded, and any earlier test
// in the same process could have opened FFmpeg already.
#include "Panel/Engine/SourceReaderOpener.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "AudioFixtures.h"

namespace {

// Scans the process's own memory map line by line for the library name. It matches substrings, so
// versioned file names that start this way also count.
bool IsMapped(const std::string& library)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find(library) != std::string::npos)
            return true;
    }
    return false;
}

// Either FFmpeg library being mapped counts as FFmpeg being loaded.
bool FFmpegIsLoaded()
{
    return IsMapped("libavcodec.so") || IsMapped("libavformat.so");
}

} // namespace

// WAV, FLAC and Ogg Vorbis must open without mapping FFmpeg. Only the MP3, which the earlier
// formats do not read, may map it.
TEST(FFmpegDecoderModule, IsOpenedOnlyByTheFirstFileThatNeedsIt)
{
    // Fails at once if anything in the program loaded FFmpeg before this test.
    ASSERT_FALSE(FFmpegIsLoaded()) << "FFmpeg is loaded at start";
    const auto folder = AudioFixtures::MakeTestFolder();
    const auto wav = folder / "tone.wav";
    const auto flac = folder / "tone.flac";
    const auto ogg = folder / "tone.ogg";
    const auto mp3 = folder / "tone.mp3";
    ASSERT_TRUE(AudioFixtures::WriteSourceWav(wav, 44100, 2, 44100));
    ASSERT_TRUE(AudioFixtures::Encode(wav, flac, {"-c:a", "flac"}));
    ASSERT_TRUE(AudioFixtures::Encode(wav, ogg, {"-c:a", "libvorbis"}));
    ASSERT_TRUE(AudioFixtures::Encode(wav, mp3, {"-c:a", "libmp3lame", "-b:a", "128k"}));

    for (const auto& path : {wav, flac, ogg}) {
        const auto reader = SourceReaderOpener::Open(juce::File(path.string()));
        ASSERT_NE(reader, nullptr) << path;
        EXPECT_FALSE(FFmpegIsLoaded()) << "opening " << path << " loaded FFmpeg";
    }

    const auto reader = SourceReaderOpener::Open(juce::File(mp3.string()));
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(FFmpegIsLoaded());
    EXPECT_EQ(reader->getFormatName(), "Windows Media");
    EXPECT_EQ(reader->numChannels, 2u);
    EXPECT_GT(reader->lengthInSamples, 44000);
}

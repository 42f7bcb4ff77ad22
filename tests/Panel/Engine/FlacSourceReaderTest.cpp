// The converter's FLAC reader: the samples JUCE's reader gives of a sound file, read in any order, and never
// silence for a frame it could not decode.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixtures.h"
#include "FlacFrames.h"
#include "Panel/Engine/FlacSourceReader.h"

using namespace EngineFixtures;
namespace fs = std::filesystem;

namespace {

constexpr int64_t kSamples = 300000;

std::string EncodeFlac(const fs::path& folder, int channels, int bits) {
    const fs::path tone = folder / "tone.wav";
    const fs::path flac = folder / "tone.flac";
    EXPECT_TRUE(WriteToneWav(tone, 44100, channels, kSamples, bits));
    EXPECT_TRUE(RunFfmpeg({"-i", tone.string(), "-c:a", "flac", flac.string()}));
    return ReadBytes(flac);
}

std::unique_ptr<juce::InputStream> StreamOf(const std::string& bytes) {
    return std::make_unique<juce::MemoryInputStream>(bytes.data(), bytes.size(), true);
}

std::unique_ptr<FlacSourceReader> OpenOurs(const std::string& bytes) {
    return FlacSourceReader::Open(StreamOf(bytes), juce::FlacAudioFormat().getFormatName());
}

// The samples of [start, start + count) per channel, and whether the reader said it gave them all.
struct Samples {
    bool complete = false;
    std::vector<std::vector<int>> channels;
};

Samples ReadInts(juce::AudioFormatReader& reader, juce::int64 start, int count) {
    Samples read;
    read.channels.assign(reader.numChannels, std::vector<int>(static_cast<size_t>(count), 12345));
    std::vector<int*> pointers;
    for (auto& channel : read.channels) {
        pointers.push_back(channel.data());
    }
    read.complete = reader.read(pointers.data(), static_cast<int>(pointers.size()), start, count, false);
    return read;
}

}  // namespace

TEST(FlacSourceReader, GivesTheSamplesJucesReaderGivesInAnyOrder) {
    const fs::path folder = MakeTestFolder();
    for (const int bits : {16, 24}) {
        const std::string bytes = EncodeFlac(folder, 2, bits);
        const auto ours = OpenOurs(bytes);
        std::unique_ptr<juce::AudioFormatReader> juces(juce::FlacAudioFormat().createReaderFor(StreamOf(bytes).release(), true));
        ASSERT_NE(ours, nullptr);
        ASSERT_NE(juces, nullptr);
        EXPECT_EQ(ours->lengthInSamples, kSamples);
        EXPECT_EQ(ours->bitsPerSample, juces->bitsPerSample);
        EXPECT_EQ(ours->numChannels, 2u);
        EXPECT_EQ(ours->sampleRate, 44100.0);
        EXPECT_FALSE(ours->usesFloatingPointData);
        // Forward, a jump back, a jump ahead inside one frame's reach, the very end.
        for (const auto& [start, count] : std::vector<std::pair<juce::int64, int>>{
                 {0, 70000}, {70000, 5000}, {1000, 4097}, {200001, 99999}, {150000, 3}, {kSamples - 10, 10}}) {
            const Samples mine = ReadInts(*ours, start, count);
            EXPECT_TRUE(mine.complete) << bits << " bits at " << start;
            EXPECT_EQ(mine.channels, ReadInts(*juces, start, count).channels) << bits << " bits at " << start;
        }
    }
}

namespace {

struct Damage {
    const char* name;
    // Makes the damage to the FLAC file's bytes, whose frames lie at `frames`.
    void (*apply)(std::string& bytes, const std::vector<FlacFrame>& frames);
    bool endFound;  // the frames end early (the length falls) rather than one being unreadable
};

// The file's sound and its bytes with the damage made.
struct DamagedFile {
    std::string sound;
    std::string bytes;
};

DamagedFile MakeDamaged(const Damage& damage) {
    const fs::path folder = MakeTestFolder();
    DamagedFile file;
    file.sound = EncodeFlac(folder, 1, 16);
    file.bytes = file.sound;
    damage.apply(file.bytes, FlacFramesOf(folder / "tone.flac"));
    return file;
}

class DamagedFlac : public ::testing::TestWithParam<Damage> {};

std::string DamageName(const ::testing::TestParamInfo<Damage>& info) {
    return info.param.name;
}

}  // namespace

TEST_P(DamagedFlac, NeverGivesSilenceForSoundItCouldNotDecode) {
    const auto [sound, bytes] = MakeDamaged(GetParam());
    const auto reader = OpenOurs(bytes);
    ASSERT_NE(reader, nullptr);
    ASSERT_EQ(reader->lengthInSamples, kSamples) << "the header still promises every sample";
    const auto whole = OpenOurs(sound);

    const Samples read = ReadInts(*reader, 0, static_cast<int>(kSamples));
    EXPECT_FALSE(read.complete);
    if (GetParam().endFound) {
        EXPECT_GT(reader->lengthInSamples, 0);
        EXPECT_LT(reader->lengthInSamples, kSamples);
        // Sound up to the real end, exactly the file's.
        const int kept = static_cast<int>(reader->lengthInSamples);
        EXPECT_EQ(ReadInts(*reader, 0, kept).channels, ReadInts(*whole, 0, kept).channels);
    } else {
        EXPECT_EQ(reader->lengthInSamples, kSamples) << "an unreadable frame is no end";
    }
}

// Each read from a reader of its own, so that it starts with a seek, as the read of each decoder reading ahead of
// a conversion does: a seek that lands in or past the damage gives no silence either.
TEST_P(DamagedFlac, NeverGivesSilenceForSoundItCouldNotDecodeAfterASeek) {
    const auto [sound, bytes] = MakeDamaged(GetParam());
    const auto whole = OpenOurs(sound);
    constexpr int kCount = 2500;
    int incomplete = 0;
    for (juce::int64 start = kCount; start < kSamples; start += kCount) {
        const auto reader = OpenOurs(bytes);
        ASSERT_NE(reader, nullptr);
        const Samples read = ReadInts(*reader, start, kCount);
        if (read.complete) {
            EXPECT_EQ(read.channels, ReadInts(*whole, start, kCount).channels) << "at " << start;
        } else {
            ++incomplete;
        }
    }
    EXPECT_GT(incomplete, 0) << "no read met the damage";
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedFlac,
    ::testing::Values(
        Damage{"CutInHalf", [](std::string& bytes, const auto&) { bytes.resize(bytes.size() / 2); }, true},
        Damage{"FramesCutOutOfTheMiddle",
               [](std::string& bytes, const auto&) { bytes.erase(bytes.size() / 3, bytes.size() / 4); }, false},
        Damage{"BytesWrittenOverInAFrame",
               [](std::string& bytes, const auto&) {
                   for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 64; ++i) {
                       bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
                   }
               },
               false},
        // The last frame: a file cut inside it ends before it; one whose header or body fails its checksum
        // was not cut, and has lost the sound of that frame. (A flip that garbles the body's coding up to the
        // end of the file leaves nothing that tells it from a cut: the flip here only changes a sample.)
        Damage{"CutInsideTheLastFrame",
               [](std::string& bytes, const auto& frames) {
                   bytes.resize(static_cast<size_t>(frames.back().offset + frames.back().bytes / 2));
               },
               true},
        Damage{"LastFramesHeaderDamaged",
               [](std::string& bytes, const auto& frames) { FlipABitInTheHeader(bytes, frames.back()); }, false},
        Damage{"BitFlippedInTheLastFrame",
               [](std::string& bytes, const auto& frames) { FlipABitInTheFirstSample(bytes, frames.back()); }, false}),
    DamageName);

// One bit flipped in the residual of a frame, which only its checksum shows, met by the first read of a fresh
// reader: at the frame's first sample (exactly a seek's target), inside it and at its last sample. Each read
// fails, whatever libFLAC makes of a seek to a damaged frame; a read that ends just before it gives its sound.
TEST(FlacSourceReader, FailsAFirstReadThatStartsInADamagedFrame) {
    const fs::path folder = MakeTestFolder();
    const std::string sound = EncodeFlac(folder, 1, 16);
    const auto frames = FlacFramesOf(folder / "tone.flac");
    ASSERT_GT(frames.size(), 4u);
    const FlacFrame damaged = frames[frames.size() / 2];
    std::string bytes = sound;
    FlipABitInTheBody(bytes, damaged);
    for (const juce::int64 start : {damaged.firstSample, damaged.firstSample + damaged.samples / 2,
                                    damaged.firstSample + damaged.samples - 1}) {
        const auto reader = OpenOurs(bytes);
        ASSERT_NE(reader, nullptr);
        EXPECT_FALSE(ReadInts(*reader, start, 1).complete) << "silence given at " << start;
    }
    const auto reader = OpenOurs(bytes);
    const int count = static_cast<int>(damaged.samples);
    const Samples before = ReadInts(*reader, damaged.firstSample - count, count);
    EXPECT_TRUE(before.complete);
    EXPECT_EQ(before.channels, ReadInts(*OpenOurs(sound), damaged.firstSample - count, count).channels);
}

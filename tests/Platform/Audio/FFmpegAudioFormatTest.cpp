/*
 * Tests the FFmpeg-backed reader format by encoding a generated source WAV with the ffmpeg tool,
 * opening the result through a juce::AudioFormatManager set up like the converter's, and comparing
 * what the reader reports and reads with the samples ffmpeg itself decodes from the same file. The
 * parameterised suite runs three checks over a table of encodings. The standalone tests cover a
 * non-ASCII path, the order in which the manager tries formats, files that hold no audio, writing,
 * readers on several threads, and a stream whose channel count changes partway through.
 */
#include "Platform/Audio/FFmpegAudioFormat.h"

#include "AudioFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <thread>

namespace {

using Platform::FFmpegAudioFormat;

// One row of the encoding table: the output file name, the rate and channel count of the generated
// source, and the ffmpeg options that pick codec and container.
struct Fixture {
    const char* name;
    int sampleRate;
    int channels;
    std::vector<std::string> options;
    bool gapless; // the decoded length equals the source length
};

// GoogleTest finds this through argument lookup and prints a failing row by its file name instead
// of as a byte dump.
void PrintTo(const Fixture& fixture, std::ostream* out)
{
    *out << fixture.name;
}

// Length in frames of every generated source in the table, about 0.68 s at 44100 Hz.
constexpr int sourceSamples = 30000;

// The formats in the order the converter registers them, ours last.
void RegisterFormats(juce::AudioFormatManager& manager)
{
    // The manager owns each format it is given. Passing false keeps any of them from becoming the
    // default format. Readers are looked for in this registration order.
    manager.registerFormat(new juce::WavAudioFormat(), false);
    manager.registerFormat(new juce::AiffAudioFormat(), false);
    manager.registerFormat(new juce::FlacAudioFormat(), false);
    manager.registerFormat(new juce::OggVorbisAudioFormat(), false);
    manager.registerFormat(new FFmpegAudioFormat(), false);
}

// Returns the first reader a registered format accepts for the file, or null when none accepts it.
std::unique_ptr<juce::AudioFormatReader> OpenWithManager(const std::filesystem::path& path)
{
    juce::AudioFormatManager manager;
    RegisterFormats(manager);
    // Going through u8string and fromUTF8 keeps non-ASCII names intact, which
    // OpensAPathWithCharactersOutsideAscii depends on.
    juce::File file(juce::String::fromUTF8(reinterpret_cast<const char*>(path.u8string().c_str())));
    return std::unique_ptr<juce::AudioFormatReader>(manager.createReaderFor(std::make_unique<juce::FileInputStream>(file)));
}

// Skips the manager and asks the FFmpeg format directly, so the result shows only what that format
// does with the file.
std::unique_ptr<juce::AudioFormatReader> OpenWithFormat(const std::filesystem::path& path)
{
    FFmpegAudioFormat format;
    juce::File file(juce::String::fromUTF8(reinterpret_cast<const char*>(path.u8string().c_str())));
    // Passing true asks the format to delete the stream if opening fails.
    return std::unique_ptr<juce::AudioFormatReader>(format.createReaderFor(new juce::FileInputStream(file), true));
}

// Reads [start, start + count) into an interleaved vector.
std::vector<float> ReadInterleaved(juce::AudioFormatReader& reader, juce::int64 start, int count)
{
    const int channels = static_cast<int>(reader.numChannels);
    juce::AudioBuffer<float> buffer(channels, count);
    // The two trailing flags ask for both the left and right channels.
    // ReadsAtArbitraryPositionsInAnyOrder expects frames past the end to come back as zeros.
    EXPECT_TRUE(reader.read(&buffer, 0, count, start, true, true));
    std::vector<float> out;
    // Frame i of channel c lands at i * channels + c. For example, stereo frame 3 on the right
    // channel goes to index 7.
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < channels; ++c)
            out.push_back(buffer.getSample(c, i));
    }
    return out;
}

// Writes the generated source to source.wav in the folder and encodes it under the fixture's name.
// Failures are recorded with EXPECT, and the path is returned either way.
std::filesystem::path MakeEncodedFile(const std::filesystem::path& folder, const Fixture& fixture)
{
    auto source = folder / "source.wav";
    auto encoded = folder / fixture.name;
    EXPECT_TRUE(AudioFixtures::WriteSourceWav(source, fixture.sampleRate, fixture.channels, sourceSamples));
    EXPECT_TRUE(AudioFixtures::Encode(source, encoded, fixture.options));
    return encoded;
}

// Each test in this suite encodes its own file from the current row.
class FFmpegAudioFormatFiles : public ::testing::TestWithParam<Fixture> {
protected:
    std::filesystem::path MakeFile()
    {
        return MakeEncodedFile(AudioFixtures::MakeTestFolder(), GetParam());
    }
};

TEST_P(FFmpegAudioFormatFiles, ReportsTheDecodedLengthRateAndChannels)
{
    auto path = MakeFile();
    auto reader = OpenWithManager(path);
    ASSERT_NE(reader, nullptr);
    // The FFmpeg format gives its readers this name. An MP3 ending up here shows that no earlier
    // format took the file.
    EXPECT_EQ(reader->getFormatName(), "Windows Media");
    EXPECT_EQ(reader->sampleRate, GetParam().sampleRate);
    EXPECT_EQ(reader->numChannels, static_cast<unsigned>(GetParam().channels));
    EXPECT_TRUE(reader->usesFloatingPointData);
    auto reference = AudioFixtures::DecodeWithFfmpeg(path);
    // The reference is interleaved, so its size divided by the channel count is the frame count.
    // For example, 60000 floats of stereo make 30000 frames.
    EXPECT_EQ(reader->lengthInSamples, static_cast<juce::int64>(reference.size()) / GetParam().channels);
    // Only the rows marked gapless must trim back to exactly the source length. Those are the MP3
    // rows written without -write_xing 0. The other rows only have to match ffmpeg.
    if (GetParam().gapless) {
        EXPECT_EQ(reader->lengthInSamples, sourceSamples);
    }
}

TEST_P(FFmpegAudioFormatFiles, BlockReadsGiveTheSamplesFfmpegDecodes)
{
    auto path = MakeFile();
    auto reader = OpenWithManager(path);
    ASSERT_NE(reader, nullptr);
    auto reference = AudioFixtures::DecodeWithFfmpeg(path);
    std::vector<float> read;
    const int block = 1000;
    // Reads 1000-frame blocks one after another, each starting where the last stopped. The last
    // block may run past the end.
    for (juce::int64 start = 0; start < reader->lengthInSamples; start += block) {
        auto part = ReadInterleaved(*reader, start, block);
        read.insert(read.end(), part.begin(), part.end());
    }
    // Cuts off the zero tail of the last block. For example, a length of 30500 frames reads 31
    // blocks (31000 frames), and the extra 500 are dropped.
    read.resize(reference.size());
    EXPECT_EQ(read, reference);
}

TEST_P(FFmpegAudioFormatFiles, ReadsAtArbitraryPositionsInAnyOrder)
{
    auto path = MakeFile();
    auto reader = OpenWithManager(path);
    ASSERT_NE(reader, nullptr);
    const auto length = reader->lengthInSamples;
    // The whole file, read once from the start, is the reference for every later jump.
    auto whole = ReadInterleaved(*reader, 0, static_cast<int>(length));
    const int channels = GetParam().channels;
    // Forward jumps, backward jumps, a read across the end and one before the start of the held samples.
    for (juce::int64 start : {length / 2, juce::int64{17}, length - 300, juce::int64{5000}, juce::int64{4999}, juce::int64{0}}) {
        const int count = 700;
        auto part = ReadInterleaved(*reader, start, count);
        for (int i = 0; i < count; ++i) {
            for (int c = 0; c < channels; ++c) {
                // Frames at or past the end must read as zero.
                const float expected = start + i < length ? whole[static_cast<size_t>((start + i) * channels + c)] : 0.0f;
                ASSERT_EQ(part[static_cast<size_t>(i * channels + c)], expected) << "start " << start << " sample " << i;
            }
        }
    }
}

// The four WMA rows put the same asf container under different file names and rates. Because the
// manager tries every format on the stream, the extension does not decide which format reads it.
INSTANTIATE_TEST_SUITE_P(
    Table, FFmpegAudioFormatFiles,
    ::testing::Values(
        Fixture{"stereo44k.mp3", 44100, 2, {"-c:a", "libmp3lame", "-b:a", "128k", "-f", "mp3"}, true},
        Fixture{"mono48k.mp3", 48000, 1, {"-c:a", "libmp3lame", "-q:a", "4", "-f", "mp3"}, true},
        Fixture{"mpeg2_22k.mp3", 22050, 2, {"-c:a", "libmp3lame", "-b:a", "64k", "-f", "mp3"}, true},
        Fixture{"noinfo.mp3", 44100, 2, {"-c:a", "libmp3lame", "-b:a", "128k", "-write_xing", "0", "-f", "mp3"}, false},
        Fixture{"wmav2.wma", 44100, 2, {"-c:a", "wmav2", "-b:a", "128k", "-f", "asf"}, false},
        Fixture{"wmav2.asf", 44100, 2, {"-c:a", "wmav2", "-b:a", "128k", "-f", "asf"}, false},
        Fixture{"wmav2.wm", 22050, 1, {"-c:a", "wmav2", "-b:a", "64k", "-f", "asf"}, false},
        Fixture{"wmav2.wmv", 48000, 2, {"-c:a", "wmav2", "-b:a", "128k", "-f", "asf"}, false},
        Fixture{"wmav1.wma", 44100, 2, {"-c:a", "wmav1", "-b:a", "128k", "-f", "asf"}, false}),
    [](const auto& info) {
        // Turns the file name into a test name of letters, digits and underscores, which
        // GoogleTest accepts. For example, stereo44k.mp3 becomes stereo44k_mp3.
        std::string name = info.param.name;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        return name;
    });

TEST(FFmpegAudioFormat, OpensAPathWithCharactersOutsideAscii)
{
    // Both the folder and the file name hold non-ASCII characters, so the path must survive the
    // conversion in OpenWithManager.
    auto folder = AudioFixtures::MakeTestFolder() / u8"Müsik 音楽";
    std::filesystem::create_directories(folder);
    Fixture fixture{"Ünïcødé ✓.mp3", 44100, 2, {"-c:a", "libmp3lame", "-f", "mp3"}, true};
    auto path = MakeEncodedFile(folder, fixture);
    auto reader = OpenWithManager(path);
    ASSERT_NE(reader, nullptr);
    // This encoding keeps the Xing header, so the decoded length must be exactly the source
    // length.
    EXPECT_EQ(reader->lengthInSamples, sourceSamples);
}

// A plain WAV must still go to the WAV format registered first, not to the FFmpeg format
// registered last.
TEST(FFmpegAudioFormat, LeavesOtherFilesToTheFormatsBeforeIt)
{
    auto folder = AudioFixtures::MakeTestFolder();
    ASSERT_TRUE(AudioFixtures::WriteSourceWav(folder / "plain.wav", 44100, 2, 1000));
    auto wav = OpenWithManager(folder / "plain.wav");
    ASSERT_NE(wav, nullptr);
    EXPECT_EQ(wav->getFormatName(), "WAV file");
}

TEST(FFmpegAudioFormat, DeclinesWhatHoldsNoAudio)
{
    auto folder = AudioFixtures::MakeTestFolder();
    for (const char* name : {"text.mp3", "text.wma", "text.wav"}) {
        // The same text under three extensions shows that no format hands out a reader because of
        // the extension alone.
        std::ofstream(folder / name) << "This is not audio at all, only a line of text.\n";
        EXPECT_EQ(OpenWithManager(folder / name), nullptr) << name;
    }
    // A path that does not exist goes straight to the FFmpeg format, which must return null rather
    // than a reader.
    EXPECT_EQ(OpenWithFormat(folder / "missing.mp3"), nullptr);
}

// As the last format tried, it takes whatever audio the formats before it refuse.
TEST(FFmpegAudioFormat, ReadsAnyAudioStreamFfmpegDecodes)
{
    auto folder = AudioFixtures::MakeTestFolder();
    ASSERT_TRUE(AudioFixtures::WriteSourceWav(folder / "source.wav", 48000, 2, 4800));
    const std::pair<const char*, std::vector<std::string>> files[] = {
        {"double.wav", {"-c:a", "pcm_f64le"}},
        {"opus.ogg", {"-c:a", "libopus"}},
        {"aac.m4a", {"-c:a", "aac"}},
    };
    for (const auto& [name, options] : files) {
        ASSERT_TRUE(AudioFixtures::Encode(folder / "source.wav", folder / name, options)) << name;
        auto reader = OpenWithManager(folder / name);
        ASSERT_NE(reader, nullptr) << name;
        EXPECT_EQ(reader->getFormatName(), "Windows Media") << name;
        EXPECT_EQ(reader->numChannels, 2u) << name;
        const auto reference = AudioFixtures::DecodeWithFfmpeg(folder / name);
        // The reference holds interleaved stereo, so half its size is the frame count.
        EXPECT_EQ(reader->lengthInSamples, static_cast<juce::int64>(reference.size() / 2)) << name;
    }
}

TEST(FFmpegAudioFormat, WritesNothing)
{
    FFmpegAudioFormat format;
    juce::MemoryOutputStream stream;
    // The format only reads: asking it for a writer returns null.
    EXPECT_EQ(format.createWriterFor(&stream, 44100.0, 2, 16, {}, 0), nullptr);
    EXPECT_TRUE(format.getFileExtensions().contains(".wm"));
}

// Four readers, each opened straight from the FFmpeg format on its own thread, must each decode
// the whole file to exactly ffmpeg's samples.
TEST(FFmpegAudioFormat, ReadersOnSeparateThreadsAgree)
{
    auto folder = AudioFixtures::MakeTestFolder();
    Fixture fixture{"threads.mp3", 44100, 2, {"-c:a", "libmp3lame", "-f", "mp3"}, true};
    auto path = MakeEncodedFile(folder, fixture);
    auto expected = AudioFixtures::DecodeWithFfmpeg(path);
    std::vector<std::vector<float>> results(4);
    std::vector<std::thread> threads;
    for (auto& result : results) {
        // Each thread writes only its own result slot, so the vector needs no lock. A reader that
        // fails to open leaves its slot empty, and that then fails the comparison.
        threads.emplace_back([&path, &result] {
            auto reader = OpenWithFormat(path);
            if (reader != nullptr)
                result = ReadInterleaved(*reader, 0, static_cast<int>(reader->lengthInSamples));
        });
    }
    for (auto& thread : threads)
        thread.join();
    for (const auto& result : results)
        EXPECT_EQ(result, expected);
}

} // namespace

namespace {

// Returns the file's bytes unchanged. Binary mode keeps line endings from being translated.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// Stereo frames followed by mono ones (two MP3 files joined): the reader keeps the two channels it
// opened with and gives the mono part on both, to the last sample.
TEST(FFmpegAudioFormat, AStreamThatTurnsMonoKeepsItsChannels)
{
    auto folder = AudioFixtures::MakeTestFolder();
    ASSERT_TRUE(AudioFixtures::WriteSourceWav(folder / "stereo.wav", 44100, 2, 20000));
    ASSERT_TRUE(AudioFixtures::WriteSourceWav(folder / "mono.wav", 44100, 1, 20000));
    // With no Xing header and no ID3v2 tag, the joined bytes hold plain stereo frames followed
    // directly by the mono file's frames.
    ASSERT_TRUE(AudioFixtures::Encode(folder / "stereo.wav", folder / "stereo.mp3",
                                      {"-c:a", "libmp3lame", "-write_xing", "0", "-id3v2_version", "0", "-f", "mp3"}));
    ASSERT_TRUE(AudioFixtures::Encode(folder / "mono.wav", folder / "mono.mp3",
                                      {"-c:a", "libmp3lame", "-write_xing", "0", "-id3v2_version", "0", "-f", "mp3"}));
    std::ofstream(folder / "joined.mp3", std::ios::binary)
        << ReadAll(folder / "stereo.mp3") << ReadAll(folder / "mono.mp3");
    auto reader = OpenWithManager(folder / "joined.mp3");
    ASSERT_NE(reader, nullptr);
    ASSERT_EQ(reader->numChannels, 2u);
    const auto length = reader->lengthInSamples;
    // The file has two halves of 20000 frames each. The lower bound leaves 1000 frames of slack.
    EXPECT_GT(length, 39000);
    auto samples = ReadInterleaved(*reader, 0, static_cast<int>(length));
    // Reading through the channel change must not alter the reported length.
    EXPECT_EQ(reader->lengthInSamples, length);
    // The mono half, well after the join: the same on both channels, and sound, not silence.
    float loudest = 0.0f;
    // The checked range runs from 10000 frames before the end to 100 frames before it, which lies
    // inside the mono half.
    for (juce::int64 i = length - 10000; i < length - 100; ++i) {
        ASSERT_EQ(samples[static_cast<size_t>(2 * i)], samples[static_cast<size_t>(2 * i + 1)]) << i;
        loudest = std::max(loudest, std::abs(samples[static_cast<size_t>(2 * i)]));
    }
    // A peak above 0.1 shows that the mono part did not decode as silence copied to both channels.
    EXPECT_GT(loudest, 0.1f);
}

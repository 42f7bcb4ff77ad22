/*
 * Checks LJuceSampleFormatAndSampleRateConverter directly: the result codes for missing and
 * unreadable sources, length and rate queries including counts past 32 bits, conversions across
 * unusual paths, every accepted extension, per-block progress, and that a Windows Media source is
 * decoded once. The fixture converts any source to a 44100 Hz, 16-bit destination inside a fresh
 * folder. CountedReads replaces the source stream factory so a test can count how many bytes of a
 * file's later part the converter reads. The extension cases build their sources with ffmpeg from
 * a generated WAV tone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixtures.h"
#include "ObjectBase/Holder.h"
#include "Notification/NotificationClient.h"
#include "Panel/Engine/ConversionNotifications.h"
#include "Panel/Engine/LJuceSampleFormatAndSampleRateConverter.h"
#include "Panel/Engine/SourceFileInputStream.h"
#include "Platform/Audio/SoxrResamplingAudioSource.h"

using namespace EngineFixtures;
using namespace Orvo;
namespace fs = std::filesystem;

namespace {

class ConverterTest : public ::testing::Test {
protected:
    void SetUp() override { folder = MakeTestFolder(); }

    int32_t Convert(const fs::path& source, const fs::path& destination) {
        ConversionSource from;
        from.path = Wide(source);
        // Only the destination's path, rate and bit depth are set, to 44100 Hz and 16 bits.
        ConversionDestination to;
        to.path = Wide(destination);
        to.sampleRate = 44100.0;
        to.bitsPerSample = 16;
        return converter->Convert(from, to);
    }

    fs::path folder;
    RCPtr<LJuceSampleFormatAndSampleRateConverter> converter{
        RCPtr<LJuceSampleFormatAndSampleRateConverter>(LJuceSampleFormatAndSampleRateConverter::Create())};
};

// Counts the bytes read from the part of every source file at `from` and after, while it lives. The
// format probes read only a file's first few hundred kilobytes; a decoder reads it all.
class CountedReads {
public:
    explicit CountedReads(int64_t from) {
        // Every stream the factory makes adds to one shared atomic total, which outlives the
        // streams and sums reads from all source files.
        SourceFileInputStream::SetFactory([bytes = bytes, from](const juce::File& file,
                                                                std::shared_ptr<SourceReadState> state) {
            return std::make_unique<CountingStream>(file, std::move(state), bytes, from);
        });
    }
    ~CountedReads() { SourceFileInputStream::SetFactory({}); }
    CountedReads(const CountedReads&) = delete;
    CountedReads& operator=(const CountedReads&) = delete;

    int64_t Bytes() const { return *bytes; }

private:
    class CountingStream : public SourceFileInputStream {
    public:
        CountingStream(const juce::File& file, std::shared_ptr<SourceReadState> state,
                       std::shared_ptr<std::atomic<int64_t>> counted, int64_t countedFrom)
            : SourceFileInputStream(file, std::move(state)), bytes(std::move(counted)), from(countedFrom) {}

    protected:
        int ReadFromFile(void* buffer, int count) override {
            const int64_t start = getPosition();
            const int got = SourceFileInputStream::ReadFromFile(buffer, count);
            *bytes += std::max<int64_t>(0, start + std::max(got, 0) - std::max(start, from));
            return got;
        }

    private:
        const std::shared_ptr<std::atomic<int64_t>> bytes;
        const int64_t from;
    };

    const std::shared_ptr<std::atomic<int64_t>> bytes = std::make_shared<std::atomic<int64_t>>(0);
};

}  // namespace

TEST_F(ConverterTest, AMissingSourceIsAnErrorOfItsOwnAndTouchesNothing) {
    WriteBytes(folder / "out.wav", "earlier output");
    fs::create_directory(folder / "folder.wav");
    // Neither an absent path nor a directory with a .wav name counts as a source.
    EXPECT_EQ(Convert(folder / "absent.wav", folder / "out.wav"), RESULT_SOURCE_MISSING);
    EXPECT_EQ(Convert(folder / "folder.wav", folder / "out.wav"), RESULT_SOURCE_MISSING);
    EXPECT_EQ(ReadBytes(folder / "out.wav"), "earlier output");
    // The earlier output keeps its bytes and no other file appears in the folder.
    EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"folder.wav", "out.wav"}));
}

TEST_F(ConverterTest, ATextFileNamedWavIsUnreadable) {
    WriteBytes(folder / "text.wav", "not a sound at all");
    WriteBytes(folder / "out.wav", "earlier output");
    // The file opens but no format reads it; the length and rate queries answer 0 for it, and the
    // rate query also answers 0 for an absent file.
    EXPECT_EQ(Convert(folder / "text.wav", folder / "out.wav"), RESULT_NO_READER);
    EXPECT_EQ(ReadBytes(folder / "out.wav"), "earlier output");
    EXPECT_EQ(converter->GetLengthInSamples(Wide(folder / "text.wav")), 0);
    EXPECT_EQ(converter->GetSampleRate(Wide(folder / "text.wav")), 0.0);
    EXPECT_EQ(converter->GetSampleRate(Wide(folder / "absent.wav")), 0.0);
}

TEST_F(ConverterTest, ReportsLengthAndWholeRate) {
    ASSERT_TRUE(WriteToneWav(folder / "a.wav", 22050, 1, 10000));
    EXPECT_EQ(converter->GetLengthInSamples(Wide(folder / "a.wav")), 10000);
    EXPECT_EQ(converter->GetSampleRate(Wide(folder / "a.wav")), 22050.0);
}

TEST_F(ConverterTest, TheFullLengthCountsPastThirtyTwoBits) {
    // An 8-bit mono WAV file whose data run to the end of a sparse file of 2^32 + 1000 samples.
    const fs::path path = folder / "huge.wav";
    std::string header = "RIFF";
    // Appends a 32-bit value lowest byte first, as the RIFF header stores it.
    const auto le32 = [&header](uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            header.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    le32(0);
    header += "WAVEfmt ";
    le32(16);
    header += std::string("\x01\x00\x01\x00", 4);
    le32(44100);
    le32(44100);
    header += std::string("\x01\x00\x08\x00", 4);
    header += "data";
    le32(0);
    WriteBytes(path, header);
    const uint64_t samples = (uint64_t{1} << 32) + 1000;
    // resize_file pads with zeros after the header, one byte per 8-bit mono sample, so the file
    // holds 2^32 + 1000 samples without writing them; the size fields after RIFF and data stay 0,
    // so the count has to come from the file's size.
    fs::resize_file(path, header.size() + samples);
    EXPECT_EQ(converter->GetFullLengthInSamples(Wide(path)), static_cast<int64_t>(samples));
    // (2^32 + 1000) mod 2^32 is 1000.
    EXPECT_EQ(converter->GetLengthInSamples(Wide(path)), 1000) << "the low 32 bits";
    EXPECT_EQ(converter->GetFullLengthInSamples(Wide(folder / "absent.wav")), 0);
    // Removed at once so a file of over 4 GiB apparent size does not linger.
    fs::remove(path);
}

TEST_F(ConverterTest, PathsOutsideAsciiAreReadAndWritten) {
    fs::create_directories(folder / u8"Musique été" / u8"出力");
    const fs::path source = folder / u8"Musique été" / u8"Chanson «été» 音楽.wav";
    const fs::path destination = folder / u8"Musique été" / u8"出力" / u8"Chanson «été» 音楽.wav";
    ASSERT_TRUE(WriteToneWav(source, 48000, 2, 4800));
    EXPECT_EQ(converter->GetLengthInSamples(Wide(source)), 4800);
    EXPECT_EQ(Convert(source, destination), RESULT_SUCCESS);
    // 4800 samples at 48000 Hz become 4800 × 44100 / 48000 = 4410 at 44100 Hz.
    EXPECT_EQ(ReadWav(destination).length, 4410);
}

TEST_F(ConverterTest, RelativeAndLinkedPathsNameTheSameFiles) {
    fs::create_directories(folder / "real" / "sub");
    fs::create_directory_symlink(folder / "real" / "sub", folder / "link");
    ASSERT_TRUE(WriteToneWav(folder / "real" / "in.wav", 44100, 1, 1000));
    // Through the link, ".." is the link target's parent, as the system sees it.
    EXPECT_EQ(Convert(folder / "link" / ".." / "in.wav", folder / "link" / ".." / "out.wav"), RESULT_SUCCESS);
    EXPECT_EQ(ReadWav(folder / "real" / "out.wav").length, 1000);
    const fs::path previous = fs::current_path();
    // Relative paths resolve against the current directory; a failing EXPECT_EQ does not leave the
    // test, so the directory is restored either way.
    fs::current_path(folder / "real");
    EXPECT_EQ(Convert("in.wav", "relative.wav"), RESULT_SUCCESS);
    fs::current_path(previous);
    EXPECT_EQ(ReadWav(folder / "real" / "relative.wav").length, 1000);
}

TEST_F(ConverterTest, ConvertingAFileOntoItselfReplacesItWhole) {
    ASSERT_TRUE(WriteToneWav(folder / "same.wav", 48000, 2, 48000));
    // Reading and writing the same path must still give the whole result: 48000 samples at 48000
    // Hz become 44100 at 44100 Hz, one full second.
    EXPECT_EQ(Convert(folder / "same.wav", folder / "same.wav"), RESULT_SUCCESS);
    const WavContents output = ReadWav(folder / "same.wav");
    EXPECT_EQ(output.sampleRate, 44100.0);
    EXPECT_EQ(output.length, 44100);
}

// One accepted extension with the ffmpeg options that turn the tone into a source of that kind.
struct FormatCase {
    const char* extension;
    std::vector<std::string> ffmpegOptions;
};

class ConverterFormats : public ConverterTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(ConverterFormats, ConvertsEveryAcceptedExtension) {
    const fs::path tone = folder / "tone.wav";
    const fs::path source = folder / (std::string("source") + GetParam().extension);
    ASSERT_TRUE(WriteToneWav(tone, 48000, 2, 24000));
    std::vector<std::string> arguments{"-i", tone.string()};
    arguments.insert(arguments.end(), GetParam().ffmpegOptions.begin(), GetParam().ffmpegOptions.end());
    arguments.push_back(source.string());
    ASSERT_TRUE(RunFfmpeg(arguments));

    // Only a positive length is required; the expected output length is derived from the
    // converter's own length and rate, not from the tone's 24000 samples.
    const int32_t length = converter->GetLengthInSamples(Wide(source));
    const double rate = converter->GetSampleRate(Wide(source));
    EXPECT_EQ(rate, 48000.0);
    EXPECT_GT(length, 0);
    EXPECT_EQ(Convert(source, folder / "out.wav"), RESULT_SUCCESS);
    const WavContents output = ReadWav(folder / "out.wav");
    EXPECT_EQ(output.sampleRate, 44100.0);
    EXPECT_EQ(output.bitsPerSample, 16);
    EXPECT_EQ(output.channels, 2);
    EXPECT_EQ(output.length, Platform::SoxrResamplingAudioSource::ExpectedOutputLength(length, rate, 44100.0));
}

// Test names take the extension without its leading dot, such as aif and aiff.
INSTANTIATE_TEST_SUITE_P(
    Extensions, ConverterFormats,
    ::testing::Values(FormatCase{".aif", {"-f", "aiff"}}, FormatCase{".aiff", {"-f", "aiff"}},
                      FormatCase{".asf", {"-f", "asf", "-c:a", "wmav2"}},
                      FormatCase{".bwf", {"-f", "wav", "-write_bext", "1"}},
                      FormatCase{".flac", {"-c:a", "flac"}}, FormatCase{".mp3", {"-c:a", "libmp3lame"}},
                      FormatCase{".ogg", {"-c:a", "libvorbis"}}, FormatCase{".wav", {"-c:a", "pcm_s24le"}},
                      FormatCase{".wm", {"-f", "asf", "-c:a", "wmav2"}},
                      FormatCase{".wma", {"-f", "asf", "-c:a", "wmav2"}},
                      FormatCase{".wmv", {"-f", "asf", "-c:a", "wmav1"}}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.extension + 1); });

namespace {

class ProgressRecorder : public LNotificationClient {
public:
    // Keeps a copy of each progress status; a payload of another type fails the dynamic_cast and
    // is skipped.
    void Receive(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>& notification) override {
        using Progress = LHolder<LSampleFormatAndSampleRateConverter::ProgressStatus>;
        if (const auto* status = dynamic_cast<const Progress*>(notification->payload.Get())) {
            reports.push_back(status->Get());
        }
    }
    std::vector<LSampleFormatAndSampleRateConverter::ProgressStatus> reports;
};

}  // namespace

TEST_F(ConverterTest, AnnouncesEveryWrittenBlockToItsClients) {
    RCPtr<ProgressRecorder> recorder(new ProgressRecorder());
    recorder->RegisterNotification(ConstRCPtr<LNotificationDistributor>(converter), NID_FILE_CONVERSION_PROGRESS);
    ASSERT_TRUE(WriteToneWav(folder / "in.wav", 48000, 1, 48000));
    EXPECT_EQ(Convert(folder / "in.wav", folder / "out.wav"), RESULT_SUCCESS);
    ASSERT_EQ(recorder->reports.size(), 3u);
    // 48000 mono samples at 48000 Hz give 44100 output samples written in blocks of 16384, so the
    // reports come at 16384, 32768 and 44100, and the last block holds 44100 − 32768 = 11332.
    const int64_t done[] = {16384, 32768, 44100};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(recorder->reports[i].samplesDone, done[i]);
        EXPECT_EQ(recorder->reports[i].totalSamples, 44100);
        EXPECT_DOUBLE_EQ(recorder->reports[i].fraction, static_cast<double>(done[i]) / 44100.0);
    }
    EXPECT_EQ(recorder->reports[2].blockSamples, 11332);
    recorder->UnregisterAllNotifications();
}

// What the queue asks of a Windows Media file (its length for progress, its rate, its conversion) decodes the
// file once: counting its samples is left to the conversion's own decode, so the file's second half is read
// once.
TEST_F(ConverterTest, AWindowsMediaFileIsReadOnceForItsProgressRateAndConversion) {
    const fs::path tone = folder / "tone.wav";
    const fs::path source = folder / "source.wma";
    ASSERT_TRUE(WriteToneWav(tone, 48000, 2, 48000 * 40));
    ASSERT_TRUE(RunFfmpeg({"-i", tone.string(), "-c:a", "wmav2", "-b:a", "192k", source.string()}));
    const auto size = static_cast<int64_t>(fs::file_size(source));
    // Measured before counting starts, so this decode adds nothing to the count.
    const int64_t exact = converter->GetFullLengthInSamples(Wide(source));

    CountedReads secondHalf(size / 2);
    EXPECT_GT(converter->GetLengthForProgress(Wide(source)), 0);
    EXPECT_EQ(converter->GetSampleRate(Wide(source)), 48000.0);
    ASSERT_EQ(Convert(source, folder / "out.wav"), RESULT_SUCCESS);
    // Counting runs from the file's midpoint: at least size − size/2 bytes means the second half
    // was read through once, and fewer than size means it was not read twice.
    EXPECT_GE(secondHalf.Bytes(), size - size / 2);
    EXPECT_LT(secondHalf.Bytes(), size) << "the file was decoded more than once";
    EXPECT_EQ(ReadWav(folder / "out.wav").length,
              Platform::SoxrResamplingAudioSource::ExpectedOutputLength(exact, 48000.0, 44100.0));
}

// Damaged and unusual sources: files found by fuzzing the readers, and files as other tools write them when
// they cut corners. Each converts to a valid WAV file of exactly the samples that decode, or to a clean error.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "EngineFixtures.h"
#include "FlacFrames.h"
#include "Panel/Engine/FileConverter.h"
#include "Panel/Engine/ISampleFormatAndSampleRateConverter.h"
#include "Panel/Engine/ReadAheadAudioSource.h"
#include "Panel/Engine/RunOrderProbe.h"
#include "Platform/Audio/SoxrResamplingAudioSource.h"

using namespace EngineFixtures;
namespace fs = std::filesystem;

namespace {

juce::File JuceFile(const fs::path& path) {
    return juce::File(juce::String::fromUTF8(path.c_str()));
}

std::vector<std::string> ReproducerNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(ENGINE_TEST_FIXTURES) / "reproducers")) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class Reproducers : public ::testing::TestWithParam<std::string> {};

}  // namespace

// Before their mends these crashed, wrote hundreds of megabytes of invented silence, or never ended.
TEST_P(Reproducers, ConvertToAValidFileOrACleanError) {
    const fs::path folder = MakeTestFolder();
    const fs::path source = folder / GetParam();
    fs::copy_file(fs::path(ENGINE_TEST_FIXTURES) / "reproducers" / GetParam(), source);
    fs::permissions(source, fs::perms::owner_read | fs::perms::owner_write);
    FileConverter converter(nullptr, 16384);
    const int length = FileConverter::GetLengthInSamples(JuceFile(source));
    const double rate = FileConverter::GetSampleRate(JuceFile(source));
    const int result = converter.Convert(JuceFile(source), JuceFile(folder / "out.wav"), 44100.0, 16);
    if (result == Orvo::RESULT_SUCCESS) {
        const WavContents output = ReadWav(folder / "out.wav");
        ASSERT_TRUE(output.readable);
        // A few hundred bytes hold a few seconds of sound at the very most.
        EXPECT_LT(output.length, 10 * 44100);
        EXPECT_GT(rate, 0.0);
        EXPECT_LE(length, 10 * static_cast<int>(rate));
    } else {
        EXPECT_EQ(result, Orvo::RESULT_NO_READER);
        EXPECT_EQ(length, 0);
        EXPECT_EQ(rate, 0.0);
        EXPECT_EQ(NamesIn(folder), std::vector<std::string>{GetParam()});
    }
    std::printf("%s: result %d, length %d, rate %.0f\n", GetParam().c_str(), result, length, rate);
}

INSTANTIATE_TEST_SUITE_P(Fuzzing, Reproducers, ::testing::ValuesIn(ReproducerNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

namespace {

constexpr int64_t kToneSamples = 30000;

class DamagedSourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = MakeTestFolder();
        source = folder / "source.wav";
        destination = folder / "out.wav";
    }

    int Convert() { return converter.Convert(JuceFile(source), JuceFile(destination), 44100.0, 16); }

    // The first `samples` samples of every channel of the tone the source was made from.
    std::vector<std::vector<float>> ToneStart(const fs::path& tone, int64_t samples) {
        auto whole = ReadWav(tone).samples;
        for (auto& channel : whole) {
            channel.resize(static_cast<size_t>(samples));
        }
        return whole;
    }

    fs::path folder;
    fs::path source;
    fs::path destination;
    FileConverter converter{nullptr, 16384};
};

void PutLe32(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

size_t DataSizeField(const std::string& bytes) {
    return bytes.find("data") + 4;
}

struct WavSizeCase {
    const char* name;
    void (*damage)(std::string& bytes);
    int64_t expectedLength;
};

void PrintTo(const WavSizeCase& c, std::ostream* out) {
    *out << c.name;
}

class WavSizes : public DamagedSourcesTest, public ::testing::WithParamInterface<WavSizeCase> {};

}  // namespace

// Sizes a writer left unfilled or wrong: the length is what the file's bytes hold, never more, and every
// sample written is one the file holds.
TEST_P(WavSizes, TheLengthIsWhatTheFileHolds) {
    const fs::path tone = folder / "tone.wav";
    ASSERT_TRUE(WriteToneWav(tone, 44100, 2, kToneSamples));
    std::string bytes = ReadBytes(tone);
    GetParam().damage(bytes);
    WriteBytes(source, bytes);
    const int64_t expected = GetParam().expectedLength;
    EXPECT_EQ(FileConverter::GetLengthInSamples(JuceFile(source)), expected);
    ASSERT_EQ(Convert(), Orvo::RESULT_SUCCESS);
    const WavContents output = ReadWav(destination);
    ASSERT_EQ(output.length, expected);
    EXPECT_EQ(output.samples, ToneStart(tone, expected));
}

INSTANTIATE_TEST_SUITE_P(
    Headers, WavSizes,
    ::testing::Values(
        // What a writer to a pipe leaves: it cannot go back to fill the sizes in.
        WavSizeCase{"DataSizeUnknown", [](std::string& b) { PutLe32(b, DataSizeField(b), 0xFFFFFFFF); }, kToneSamples},
        WavSizeCase{"DataSizeBeyondTheFile",
                    [](std::string& b) { PutLe32(b, DataSizeField(b), kToneSamples * 4 + 100000); }, kToneSamples},
        WavSizeCase{"RiffAndDataSizesZero",
                    [](std::string& b) {
                        PutLe32(b, 4, 0);
                        PutLe32(b, DataSizeField(b), 0);
                    },
                    kToneSamples},
        WavSizeCase{"DataSizeZeroWithSamplesAfter", [](std::string& b) { PutLe32(b, DataSizeField(b), 0); },
                    kToneSamples},
        // Cut short by a failed download, in the middle of a frame.
        WavSizeCase{"CutShort", [](std::string& b) { b.resize(DataSizeField(b) + 4 + 1000 * 4 + 3); }, 1000}),
    [](const ::testing::TestParamInfo<WavSizeCase>& info) { return std::string(info.param.name); });

TEST_F(DamagedSourcesTest, AnAiffCutShortHoldsOnlyItsFrames) {
    const fs::path tone = folder / "tone.wav";
    ASSERT_TRUE(WriteToneWav(tone, 44100, 1, kToneSamples));
    source = folder / "source.aiff";
    ASSERT_TRUE(RunFfmpeg({"-i", tone.string(), "-f", "aiff", source.string()}));
    std::string bytes = ReadBytes(source);
    bytes.resize(bytes.size() - 2 * 10000 - 1);
    WriteBytes(source, bytes);
    EXPECT_EQ(FileConverter::GetLengthInSamples(JuceFile(source)), kToneSamples - 10001);
    ASSERT_EQ(Convert(), Orvo::RESULT_SUCCESS);
    const WavContents output = ReadWav(destination);
    ASSERT_EQ(output.length, kToneSamples - 10001);
    EXPECT_EQ(output.samples, ToneStart(tone, kToneSamples - 10001));
}

TEST_F(DamagedSourcesTest, AFlacCutInHalfEndsWhereItsFramesEnd) {
    const fs::path tone = folder / "tone.wav";
    ASSERT_TRUE(WriteToneWav(tone, 44100, 2, kToneSamples * 4));
    source = folder / "source.flac";
    ASSERT_TRUE(RunFfmpeg({"-i", tone.string(), "-c:a", "flac", source.string()}));
    std::string bytes = ReadBytes(source);
    bytes.resize(bytes.size() / 2);
    WriteBytes(source, bytes);
    const int length = FileConverter::GetLengthInSamples(JuceFile(source));
    EXPECT_GT(length, kToneSamples);
    EXPECT_LT(length, kToneSamples * 3);
    ASSERT_EQ(Convert(), Orvo::RESULT_SUCCESS);
    const WavContents output = ReadWav(destination);
    ASSERT_EQ(output.length, length);
    // Sound to the very end: the tone's last quarter second, not silence.
    EXPECT_EQ(output.samples, ToneStart(tone, length));
}

// A frame that libFLAC can only give as silence is no sound of the file: the conversion fails and the
// earlier output stays.
TEST_F(DamagedSourcesTest, AFlacWithADamagedFrameFailsRatherThanGivingSilence) {
    const fs::path tone = folder / "tone.wav";
    ASSERT_TRUE(WriteToneWav(tone, 44100, 2, kToneSamples * 4));
    source = folder / "source.flac";
    ASSERT_TRUE(RunFfmpeg({"-i", tone.string(), "-c:a", "flac", source.string()}));
    std::string bytes = ReadBytes(source);
    for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 64; ++i) {
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    }
    WriteBytes(source, bytes);
    WriteBytes(destination, "earlier output");
    EXPECT_EQ(Convert(), Orvo::RESULT_READ_FAILED);
    EXPECT_TRUE(ReadBytes(destination) == "earlier output") << "the earlier output was replaced";
}

namespace {

// A FLAC file of `samples` stereo samples of the tone, in `folder`, with nothing else left there. Its frames
// of 4096 samples start exactly where the source's chunks start.
fs::path MakeToneFlac(const fs::path& folder, int64_t samples) {
    const fs::path tone = folder / "tone.wav";
    const fs::path flac = folder / "source.flac";
    EXPECT_TRUE(WriteToneWav(tone, 44100, 2, samples));
    EXPECT_TRUE(RunFfmpeg({"-i", tone.string(), "-c:a", "flac", "-frame_size", "4096", flac.string()}));
    fs::remove(tone);
    return flac;
}

// Damages the frame that holds `sample` with `damage` (FlipABitInTheBody: only the frame's checksum can tell).
void DamageTheFrameHolding(const fs::path& flac, int64_t sample,
                           void (*damage)(std::string&, const FlacFrame&) = FlipABitInTheBody) {
    const FlacFrame frame = FlacFrameHolding(FlacFramesOf(flac), sample);
    ASSERT_GT(frame.bytes, 64) << "no frame holds sample " << sample;
    ASSERT_EQ(frame.firstSample % 4096, 0) << "the frames are not of 4096 samples";
    std::string bytes = ReadBytes(flac);
    damage(bytes, frame);
    WriteBytes(flac, bytes);
}

// A moment one thread waits for, once, for a bounded time.
class Moment {
public:
    void Arrive() {
        std::lock_guard<std::mutex> lock(mutex);
        arrived = true;
        changed.notify_all();
    }
    // False when it did not come: the order a test asked for was not kept.
    bool Await() {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(60), [this] { return arrived; });
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool arrived = false;
};

// Orders two steps that race: the decoder's showing of the chunk that starts at `chunkStart`, and the run's
// taking of the expected length after `written` samples. The decoder is held until the run has come to that
// taking; then either it shows its chunk while the run waits (`decoderFirst`: between the run's check of the
// block's reads and its taking of the length), or the run takes the length first.
class Order : public RunOrderProbe {
public:
    Order(int64_t chunkStart, int64_t written, bool decoderFirst)
        : chunkStart(chunkStart), written(written), decoderFirst(decoderFirst) {}

    void ShowChunk(int64_t firstSample, bool complete, const std::function<void()>& publish) override {
        if (firstSample == chunkStart) {
            shownIncomplete = !complete;
            kept = runAtTheTaking.Await() && (decoderFirst || lengthTaken.Await()) && kept;
        }
        publish();
        if (firstSample == chunkStart) {
            chunkShown.Arrive();
        }
    }

    int64_t TakeLength(int64_t samplesWritten, const std::function<int64_t()>& take) override {
        if (samplesWritten != written || taken) {
            return take();
        }
        taken = true;
        runAtTheTaking.Arrive();
        if (decoderFirst) {
            kept = chunkShown.Await() && kept;
            return take();
        }
        const int64_t length = take();
        lengthTaken.Arrive();
        return length;
    }

    std::atomic<bool> kept{true};             // every wait ended with the step it waited for
    std::atomic<bool> shownIncomplete{false};  // the decoder's read of the chunk failed
    std::atomic<bool> taken{false};

private:
    const int64_t chunkStart;
    const int64_t written;
    const bool decoderFirst;
    Moment runAtTheTaking;
    Moment lengthTaken;
    Moment chunkShown;
};

struct RaceCase {
    const char* name;
    bool decoderFirst;
};

class DamagedFirstFrame : public DamagedSourcesTest, public ::testing::WithParamInterface<RaceCase> {};

}  // namespace

// A frame damaged at the very start: whether the decoder meets the damage before or after the run takes the
// source's length, the conversion fails and leaves the earlier output as it was.
TEST_P(DamagedFirstFrame, FailsWhicheverComesFirst) {
    source = MakeToneFlac(folder, 2 * 44100);
    DamageTheFrameHolding(source, 0);
    WriteBytes(destination, "earlier output");
    const auto order = std::make_shared<Order>(0, 0, GetParam().decoderFirst);
    converter.SetOrderProbe(order);

    EXPECT_EQ(Convert(), Orvo::RESULT_READ_FAILED);
    EXPECT_TRUE(order->kept && order->taken && order->shownIncomplete) << "the order asked for was not kept";
    EXPECT_TRUE(ReadBytes(destination) == "earlier output") << "the earlier output was replaced";
    EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"out.wav", "source.flac"}));
}

INSTANTIATE_TEST_SUITE_P(Orders, DamagedFirstFrame,
                         ::testing::Values(RaceCase{"DecoderFirst", true}, RaceCase{"RunFirst", false}),
                         [](const ::testing::TestParamInfo<RaceCase>& info) { return std::string(info.param.name); });

// The narrowest window: a chunk fails just after the run checked the block that ends where the chunk starts.
// The run must not take that start for the end of the file and keep a cut output.
TEST_F(DamagedSourcesTest, AChunkFailingAtTheBlockThatEndsOnItsStartFailsTheConversion) {
    const int64_t chunkStart = ReadAheadAudioSource::ChunkSamplesFor(2);
    source = MakeToneFlac(folder, 3 * chunkStart);
    DamageTheFrameHolding(source, chunkStart);
    WriteBytes(destination, "earlier output");
    const auto order = std::make_shared<Order>(chunkStart, chunkStart - 16384, true);
    converter.SetOrderProbe(order);

    EXPECT_EQ(Convert(), Orvo::RESULT_READ_FAILED);
    EXPECT_TRUE(order->kept && order->taken && order->shownIncomplete) << "the order asked for was not kept";
    EXPECT_TRUE(ReadBytes(destination) == "earlier output") << "a cut output replaced the earlier one";
    EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"out.wav", "source.flac"}));
}

namespace {

struct DamagePosition {
    const char* name;
    double chunks;            // where the damaged frame lies, in chunks from the start
    int64_t samplesAfter = 0;  // and samples after that
    void (*damage)(std::string&, const FlacFrame&) = FlipABitInTheBody;
};

class DamagedFlacFrames : public DamagedSourcesTest, public ::testing::WithParamInterface<DamagePosition> {};

}  // namespace

// One bit flipped in a frame, which only the frame's checksum shows, wherever the frame lies: at the very start,
// where a further decoder starts its chunk, inside a chunk, or in the last frame, whose header may be the part
// damaged. Each fails the conversion and keeps the earlier output; none is taken for a file cut short.
TEST_P(DamagedFlacFrames, FailTheConversionAndKeepTheEarlierOutput) {
    const int64_t chunk = ReadAheadAudioSource::ChunkSamplesFor(2);
    source = MakeToneFlac(folder, 3 * chunk + 1000);
    DamageTheFrameHolding(source,
                          static_cast<int64_t>(GetParam().chunks * static_cast<double>(chunk)) + GetParam().samplesAfter,
                          GetParam().damage);
    WriteBytes(destination, "earlier output");

    EXPECT_EQ(Convert(), Orvo::RESULT_READ_FAILED);
    EXPECT_TRUE(ReadBytes(destination) == "earlier output") << "the earlier output was replaced";
    EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"out.wav", "source.flac"}));
}

INSTANTIATE_TEST_SUITE_P(Positions, DamagedFlacFrames,
                         ::testing::Values(DamagePosition{"FirstFrame", 0.0}, DamagePosition{"SecondChunksStart", 1.0},
                                           DamagePosition{"ThirdChunksStart", 2.0},
                                           DamagePosition{"InsideTheSecondChunk", 1.5},
                                           DamagePosition{"LastFrame", 3.0, 999},
                                           DamagePosition{"LastFramesHeader", 3.0, 999, FlipABitInTheHeader}),
                         [](const ::testing::TestParamInfo<DamagePosition>& info) {
                             return std::string(info.param.name);
                         });

namespace {

struct LastFrameCut {
    const char* name;
    int64_t keptBytes;  // of the last frame
};

class FlacsCutInTheirLastFrame : public DamagedSourcesTest, public ::testing::WithParamInterface<LastFrameCut> {};

}  // namespace

// A file cut inside its last frame, in its header or in its body, is no damaged one: it converts to the sound
// of its whole frames, as a file cut anywhere else does.
TEST_P(FlacsCutInTheirLastFrame, ConvertToTheSoundOfTheirWholeFrames) {
    const fs::path tone = folder / "tone.wav";
    ASSERT_TRUE(WriteToneWav(tone, 44100, 2, kToneSamples));
    source = folder / "source.flac";
    ASSERT_TRUE(RunFfmpeg({"-i", tone.string(), "-c:a", "flac", "-frame_size", "4096", source.string()}));
    const auto frames = FlacFramesOf(source);
    ASSERT_GT(frames.size(), 2u);
    std::string bytes = ReadBytes(source);
    bytes.resize(static_cast<size_t>(frames.back().offset + GetParam().keptBytes));
    WriteBytes(source, bytes);
    const int64_t whole = frames.back().firstSample;

    EXPECT_EQ(FileConverter::GetLengthInSamples(JuceFile(source)), whole);
    ASSERT_EQ(Convert(), Orvo::RESULT_SUCCESS);
    const WavContents output = ReadWav(destination);
    ASSERT_EQ(output.length, whole);
    EXPECT_EQ(output.samples, ToneStart(tone, whole));
}

INSTANTIATE_TEST_SUITE_P(Cuts, FlacsCutInTheirLastFrame,
                         ::testing::Values(LastFrameCut{"InsideItsHeader", 3}, LastFrameCut{"InsideItsBody", 40}),
                         [](const ::testing::TestParamInfo<LastFrameCut>& info) {
                             return std::string(info.param.name);
                         });

namespace {

struct RateCase {
    int rate;
    int patchedRate;  // 0 to keep it
    bool readable;
};

class SourceRates : public DamagedSourcesTest, public ::testing::WithParamInterface<RateCase> {};

}  // namespace

TEST_P(SourceRates, OnlyRatesFromOneKilohertzTo768AreRead) {
    ASSERT_TRUE(WriteToneWav(source, GetParam().rate, 1, 2000));
    if (GetParam().patchedRate != 0) {
        std::string bytes = ReadBytes(source);
        const size_t format = bytes.find("fmt ") + 8;
        PutLe32(bytes, format + 4, static_cast<uint32_t>(GetParam().patchedRate));
        PutLe32(bytes, format + 8, static_cast<uint32_t>(GetParam().patchedRate * 2));
        WriteBytes(source, bytes);
    }
    const int expected = GetParam().readable ? Orvo::RESULT_SUCCESS : Orvo::RESULT_NO_READER;
    EXPECT_EQ(Convert(), expected);
    EXPECT_EQ(FileConverter::GetSampleRate(JuceFile(source)) > 0.0, GetParam().readable);
}

INSTANTIATE_TEST_SUITE_P(Limits, SourceRates,
                         ::testing::Values(RateCase{1000, 0, true}, RateCase{1000, 999, false},
                                           RateCase{192000, 768000, true}, RateCase{192000, 768001, false},
                                           RateCase{8000, 21, false}));

TEST_F(DamagedSourcesTest, ChannelCountsBeyondSixtyFourAreUnreadable) {
    ASSERT_TRUE(WriteToneWav(source, 44100, 64, 100));
    EXPECT_EQ(Convert(), Orvo::RESULT_SUCCESS);
    EXPECT_EQ(ReadWav(destination).channels, 64);
    std::string bytes = ReadBytes(source);
    const size_t format = bytes.find("fmt ") + 8;
    bytes[format + 2] = 65;      // channels
    bytes[format + 12] = 65 * 2; // block align, to match
    WriteBytes(source, bytes);
    EXPECT_EQ(Convert(), Orvo::RESULT_NO_READER);
}

namespace {

class NotRegularFiles : public DamagedSourcesTest, public ::testing::WithParamInterface<const char*> {};

}  // namespace

// A folder or a pipe named like an audio file is never opened: opening a pipe waits for a writer for ever,
// and reading a folder made a reader spin.
TEST_P(NotRegularFiles, AreMissingSourcesEverywhere) {
    const fs::path path = folder / GetParam();
    if (fs::path(GetParam()).stem() == "pipe") {
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    } else {
        fs::create_directory(path);
    }
    EXPECT_EQ(FileConverter::GetLengthInSamples(JuceFile(path)), 0);
    EXPECT_EQ(FileConverter::GetSampleRate(JuceFile(path)), 0.0);
    EXPECT_EQ(converter.Convert(JuceFile(path), JuceFile(destination), 44100.0, 16), Orvo::RESULT_SOURCE_MISSING);
    EXPECT_FALSE(fs::exists(destination));
}

INSTANTIATE_TEST_SUITE_P(Paths, NotRegularFiles,
                         ::testing::Values("d.wav", "d.mp3", "d.ogg", "d.aiff", "d.flac", "pipe.wav"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

namespace {

// The ASF file-properties object and the offsets in it of the play duration and send duration (100 ns units).
const std::string kAsfFileProperties("\xA1\xDC\xAB\x8C\x47\xA9\xCF\x11\x8E\xE4\x00\xC0\x0C\x20\x53\x65", 16);
constexpr size_t kAsfPlayDuration = 64;
constexpr size_t kAsfSendDuration = 72;

void ScaleLe64(std::string& bytes, size_t at, double factor) {
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    }
    value = static_cast<uint64_t>(static_cast<double>(value) * factor);
    for (int i = 0; i < 8; ++i) {
        bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

class MisstatedWindowsMediaLengths : public DamagedSourcesTest, public ::testing::WithParamInterface<double> {};

}  // namespace

// A Windows Media file is decoded once: its length comes from its container until the decode has counted
// it. Whatever the container says, shorter, longer or nothing, the output holds every sample that
// decodes, byte for byte what the file with a true header gives, with the exact length in its header.
TEST_P(MisstatedWindowsMediaLengths, GiveTheSameOutputAsATrueHeader) {
    const fs::path tone = folder / "tone.wav";
    ASSERT_TRUE(WriteToneWav(tone, 48000, 2, 48000 * 2));
    const fs::path truthful = folder / "truthful.wma";
    ASSERT_TRUE(RunFfmpeg({"-i", tone.string(), "-c:a", "wmav2", "-f", "asf", truthful.string()}));
    std::string bytes = ReadBytes(truthful);
    const size_t properties = bytes.find(kAsfFileProperties);
    ASSERT_NE(properties, std::string::npos);
    ScaleLe64(bytes, properties + kAsfPlayDuration, GetParam());
    ScaleLe64(bytes, properties + kAsfSendDuration, GetParam());
    source = folder / "source.wma";
    WriteBytes(source, bytes);

    const int64_t exact = FileConverter::GetFullLengthInSamples(JuceFile(source));
    ASSERT_EQ(exact, FileConverter::GetFullLengthInSamples(JuceFile(truthful)));
    EXPECT_NE(FileConverter::GetAnnouncedLengthInSamples(JuceFile(source)), exact) << "the header was not misstated";
    ASSERT_EQ(Convert(), Orvo::RESULT_SUCCESS);
    const fs::path expected = folder / "expected.wav";
    ASSERT_EQ(converter.Convert(JuceFile(truthful), JuceFile(expected), 44100.0, 16), Orvo::RESULT_SUCCESS);
    EXPECT_EQ(ReadWav(destination).length, Platform::SoxrResamplingAudioSource::ExpectedOutputLength(exact, 48000, 44100));
    EXPECT_TRUE(ReadBytes(destination) == ReadBytes(expected)) << "the output differs from the true header's";
}

INSTANTIATE_TEST_SUITE_P(Factors, MisstatedWindowsMediaLengths, ::testing::Values(0.25, 3.0, 0.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return info.param == 0.0 ? std::string("None")
                                                      : info.param < 1.0 ? std::string("Shorter") : std::string("Longer");
                         });

// The converter's Ogg Vorbis reader: the samples JUCE's reader gives of a sound file, read in any order and put
// in WAV channel order; never silence or other sound for pages it could not decode; and on a stream that gives
// nothing more, an end at once rather than seek after seek.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixtures.h"
#include "OggPages.h"
#include "Panel/Engine/VorbisChannelOrder.h"
#include "Panel/Engine/VorbisSourceReader.h"

using namespace EngineFixtures;
namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;

// A tone per channel, encoded as Ogg Vorbis by ffmpeg; the bytes of the file.
std::string EncodeVorbis(const fs::path& folder, int channels, int64_t samples) {
    const std::string name = std::to_string(channels) + "x" + std::to_string(samples);
    const fs::path tone = folder / (name + ".wav");
    const fs::path ogg = folder / (name + ".ogg");
    EXPECT_TRUE(WriteToneWav(tone, kRate, channels, samples));
    EXPECT_TRUE(RunFfmpeg({"-i", tone.string(), "-c:a", "libvorbis", ogg.string()}));
    return ReadBytes(ogg);
}

std::unique_ptr<juce::InputStream> StreamOf(const std::string& bytes) {
    return std::make_unique<juce::MemoryInputStream>(bytes.data(), bytes.size(), true);
}

std::unique_ptr<VorbisSourceReader> OpenOurs(std::unique_ptr<juce::InputStream> stream) {
    return VorbisSourceReader::Open(std::move(stream), juce::OggVorbisAudioFormat().getFormatName());
}

std::unique_ptr<VorbisSourceReader> OpenOurs(const std::string& bytes) {
    return OpenOurs(StreamOf(bytes));
}

// The samples of [start, start + count) per channel, and whether the reader said it gave them all.
struct Samples {
    bool complete = false;
    std::vector<std::vector<float>> channels;
};

Samples ReadFloats(juce::AudioFormatReader& reader, juce::int64 start, int count) {
    Samples read;
    read.channels.assign(reader.numChannels, std::vector<float>(static_cast<size_t>(count), 0.5f));
    std::vector<int*> pointers;
    for (auto& channel : read.channels) {
        pointers.push_back(reinterpret_cast<int*>(channel.data()));
    }
    read.complete = reader.read(pointers.data(), static_cast<int>(pointers.size()), start, count, false);
    return read;
}

// JUCE's reader gives the channels in the stream's order; ours in WAV order.
std::vector<std::vector<float>> InWavOrder(std::vector<std::vector<float>> vorbisOrder) {
    const auto channels = static_cast<unsigned>(vorbisOrder.size());
    std::vector<std::vector<float>> wavOrder(channels);
    for (unsigned c = 0; c < channels; ++c) {
        wavOrder[c] = vorbisOrder[static_cast<size_t>(VorbisChannelOrder::VorbisChannelOf(channels, static_cast<int>(c)))];
    }
    return wavOrder;
}

}  // namespace

TEST(VorbisSourceReader, GivesTheSamplesJucesReaderGivesInAnyOrder) {
    const fs::path folder = MakeTestFolder();
    // Odd lengths, so that the last page is cut short of a whole block.
    for (const auto& [channels, length] : std::vector<std::pair<int, int64_t>>{{1, 250001}, {2, 300007}, {6, 120011}}) {
        const std::string bytes = EncodeVorbis(folder, channels, length);
        const auto ours = OpenOurs(bytes);
        std::unique_ptr<juce::AudioFormatReader> juces(
            juce::OggVorbisAudioFormat().createReaderFor(StreamOf(bytes).release(), true));
        ASSERT_NE(ours, nullptr);
        ASSERT_NE(juces, nullptr);
        EXPECT_EQ(ours->lengthInSamples, length);
        EXPECT_EQ(ours->lengthInSamples, juces->lengthInSamples);
        EXPECT_EQ(ours->numChannels, static_cast<unsigned>(channels));
        EXPECT_EQ(ours->sampleRate, kRate);
        EXPECT_EQ(ours->bitsPerSample, juces->bitsPerSample);
        EXPECT_TRUE(ours->usesFloatingPointData);
        // Forward, a jump back, a jump ahead to the middle of a page, a few samples, the very end.
        for (const auto& [start, count] : std::vector<std::pair<juce::int64, int>>{
                 {0, 70000}, {70000, 5000}, {1000, 4097}, {100001, 19999}, {90000, 3}, {length - 10, 10}}) {
            const Samples mine = ReadFloats(*ours, start, count);
            EXPECT_TRUE(mine.complete) << channels << " channels at " << start;
            EXPECT_TRUE(mine.channels == InWavOrder(ReadFloats(*juces, start, count).channels))
                << channels << " channels at " << start;
        }
    }
}

TEST(VorbisSourceReader, OpensNoStreamOfAnotherCodec) {
    const fs::path folder = MakeTestFolder();
    ASSERT_TRUE(WriteToneWav(folder / "tone.wav", 48000, 2, 24000));
    ASSERT_TRUE(RunFfmpeg({"-i", (folder / "tone.wav").string(), "-c:a", "libopus", (folder / "opus.ogg").string()}));
    EXPECT_EQ(OpenOurs(ReadBytes(folder / "opus.ogg")), nullptr);
    EXPECT_EQ(OpenOurs(ReadBytes(folder / "tone.wav")), nullptr);
}

namespace {

constexpr int64_t kDamagedLength = 10 * kRate;

enum class Damage { BitFlippedInTheBody, PageRemoved };
enum class Where { FirstPageOfSound, Middle };

struct DamageCase {
    Damage damage;
    Where where;
};

std::string CaseName(const ::testing::TestParamInfo<DamageCase>& info) {
    return std::string(info.param.damage == Damage::BitFlippedInTheBody ? "BitFlipped" : "PageRemoved") +
           (info.param.where == Where::FirstPageOfSound ? "InTheFirstPageOfSound" : "InTheMiddle");
}

class DamagedVorbis : public ::testing::TestWithParam<DamageCase> {
protected:
    void SetUp() override {
        // The sound before its damage; made once, by the first test that asks.
        static const std::string made = EncodeVorbis(MakeTestFolder(), 1, kDamagedLength);
        sound = &made;
        damaged = made;
        const auto pages = OggPagesOf(damaged);
        // The headers take the first pages, whose granule is 0.
        const size_t firstOfSound = OggPageHolding(pages, 0);
        const size_t page = GetParam().where == Where::FirstPageOfSound ? firstOfSound
                                                                        : OggPageHolding(pages, kDamagedLength / 2);
        ASSERT_LT(page + 1, pages.size());
        damagedFrom = page == firstOfSound ? 0 : pages[page - 1].granule;
        if (GetParam().damage == Damage::BitFlippedInTheBody) {
            FlipABitInTheBody(damaged, pages[page]);
        } else {
            RemovePage(damaged, pages[page]);
        }
    }

    const std::string* sound = nullptr;
    std::string damaged;
    int64_t damagedFrom = 0;  // where the sound of the damaged page starts
};

}  // namespace

// Read from start to end in pieces, as one decoder reads: every piece before the damage is the file's sound, and
// the piece that meets it fails.
TEST_P(DamagedVorbis, FailsTheReadThatMeetsTheDamage) {
    const auto reader = OpenOurs(damaged);
    const auto whole = OpenOurs(*sound);
    ASSERT_NE(reader, nullptr);
    constexpr int kPiece = 4096;
    juce::int64 start = 0;
    for (; start < kDamagedLength; start += kPiece) {
        const int count = static_cast<int>(std::min<juce::int64>(kPiece, kDamagedLength - start));
        const Samples read = ReadFloats(*reader, start, count);
        if (!read.complete) {
            break;
        }
        EXPECT_TRUE(read.channels == ReadFloats(*whole, start, count).channels) << "wrong sound at " << start;
    }
    EXPECT_LE(start, damagedFrom) << "a read past the start of the damage succeeded";
    EXPECT_GT(start + kPiece, damagedFrom) << "a read before the damage failed";
}

// Each read from a reader of its own, so that it starts with a seek, as each decoder reading ahead of a conversion
// starts: a seek that lands in or past the damage gives no other sound either.
TEST_P(DamagedVorbis, NeverGivesOtherSoundAfterASeek) {
    const auto whole = OpenOurs(*sound);
    constexpr int kCount = 10000;
    int incomplete = 0;
    for (juce::int64 start = 3000; start < kDamagedLength - kCount; start += 7919) {
        const auto reader = OpenOurs(damaged);
        ASSERT_NE(reader, nullptr);
        const Samples read = ReadFloats(*reader, start, kCount);
        if (read.complete) {
            EXPECT_TRUE(read.channels == ReadFloats(*whole, start, kCount).channels) << "other sound at " << start;
        } else {
            ++incomplete;
        }
    }
    EXPECT_GT(incomplete, 0) << "no read met the damage";
}

INSTANTIATE_TEST_SUITE_P(Pages, DamagedVorbis,
                         ::testing::Values(DamageCase{Damage::BitFlippedInTheBody, Where::FirstPageOfSound},
                                           DamageCase{Damage::BitFlippedInTheBody, Where::Middle},
                                           DamageCase{Damage::PageRemoved, Where::FirstPageOfSound},
                                           DamageCase{Damage::PageRemoved, Where::Middle}),
                         CaseName);

namespace {

// A medium that, once told where, gives nothing more from there on while the file still claims all its bytes: a
// pulled stick, a dropped share. It counts what is asked of it once it has given nothing.
class EndingStream : public juce::InputStream {
public:
    explicit EndingStream(std::string fileBytes) : bytes(std::move(fileBytes)), end(getTotalLength()) {}

    void EndAt(juce::int64 at) { end = at; }

    juce::int64 getTotalLength() override { return static_cast<juce::int64>(bytes.size()); }
    bool isExhausted() override { return position >= getTotalLength(); }
    juce::int64 getPosition() override { return position; }
    bool setPosition(juce::int64 newPosition) override {
        callsAfterTheEnd += ended ? 1 : 0;
        position = newPosition;
        return true;
    }
    int read(void* buffer, int bytesToRead) override {
        callsAfterTheEnd += ended ? 1 : 0;
        const juce::int64 available = std::max<juce::int64>(0, std::min(end, getTotalLength()) - position);
        const int count = static_cast<int>(std::min<juce::int64>(bytesToRead, available));
        std::memcpy(buffer, bytes.data() + position, static_cast<size_t>(count));
        position += count;
        ended = ended || (count == 0 && bytesToRead > 0);
        return count;
    }

    bool ended = false;
    int callsAfterTheEnd = 0;

private:
    const std::string bytes;
    juce::int64 end;
    juce::int64 position = 0;
};

}  // namespace

// As the decoders of a conversion read, chunk after chunk and each chunk after a seek: once the medium has given
// nothing, neither the read that met it nor any later one asks it again, and the file keeps its length.
TEST(VorbisSourceReader, StopsAtOnceWhenTheStreamGivesNothingMore) {
    constexpr int64_t kLength = 20 * kRate;
    const std::string bytes = EncodeVorbis(MakeTestFolder(), 2, kLength);
    auto owned = std::make_unique<EndingStream>(bytes);
    EndingStream& stream = *owned;
    const auto reader = OpenOurs(std::move(owned));
    ASSERT_NE(reader, nullptr);
    stream.EndAt(static_cast<juce::int64>(bytes.size() / 3));
    constexpr int kChunk = 65536;
    int failed = 0;
    for (const int chunk : {0, 3, 1, 4, 2, 5, 6, 9, 7, 10, 8, 11, 12}) {
        const bool complete = ReadFloats(*reader, juce::int64{chunk} * kChunk, kChunk).complete;
        EXPECT_TRUE(complete || stream.ended) << "chunk " << chunk << " failed before the medium did";
        EXPECT_TRUE(!complete || failed == 0) << "chunk " << chunk << " read after a failure";
        failed += complete ? 0 : 1;
    }
    EXPECT_TRUE(stream.ended) << "no read met the end of the medium";
    EXPECT_GT(failed, 1);
    EXPECT_EQ(stream.callsAfterTheEnd, 0) << "the medium was asked again after it had given nothing";
    EXPECT_EQ(reader->lengthInSamples, kLength) << "a failed medium is no end of the file";
}

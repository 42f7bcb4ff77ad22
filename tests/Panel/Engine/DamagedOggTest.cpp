// Ogg Vorbis files with a page that cannot be had, as a bad medium or a careless copy leaves them: one bit
// flipped in a page's body (its checksum fails and the page is dropped) or a page cut out. Each conversion fails,
// wherever the damage lies, the last page included, rather than writing silence or the sound of later pages in
// its place, or ending before the damage as if the file were cut there; the earlier output stays as it was. A file
// merely cut inside its last page converts to the sound of its whole pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EngineFixtures.h"
#include "OggPages.h"
#include "Panel/Engine/FileConverter.h"
#include "Panel/Engine/ISampleFormatAndSampleRateConverter.h"

using namespace EngineFixtures;
namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;
// The samples of a stereo source that each of the converter's decoders reads at a time.
constexpr int64_t kChunk = (1 << 20) / (2 * sizeof(float));
// Five chunks: its middle lies in the middle of the third.
constexpr int64_t kLength = 5 * kChunk;

enum class Damage { BitFlippedInTheBody, PageRemoved };
// The third chunk's start is where the third decoder's first seek lands; a page there also holds the end of the
// second chunk, which another decoder reads on into it.
enum class Where { FirstPageOfSound, ThirdChunksStart, Middle, LastPage };

struct DamageCase {
    Damage damage;
    Where where;
};

std::string CaseName(const ::testing::TestParamInfo<DamageCase>& info) {
    const char* where[] = {"InTheFirstPageOfSound", "AtTheThirdChunksStart", "InTheMiddle", "InTheLastPage"};
    return std::string(info.param.damage == Damage::BitFlippedInTheBody ? "BitFlipped" : "PageRemoved") +
           where[static_cast<int>(info.param.where)];
}

int64_t SampleIn(Where where) {
    switch (where) {
        case Where::FirstPageOfSound:
            return 0;
        case Where::ThirdChunksStart:
            return 2 * kChunk;
        case Where::LastPage:
            return kLength - 1;
        case Where::Middle:
            break;
    }
    return kLength / 2;
}

juce::File JuceFile(const fs::path& path) {
    return juce::File(juce::String::fromUTF8(path.c_str()));
}

// The sound before its damage; made once, by the first test that asks.
const std::string& Sound() {
    static const std::string bytes = [] {
        const fs::path folder = MakeTestFolder();
        EXPECT_TRUE(WriteToneWav(folder / "tone.wav", kRate, 2, kLength));
        EXPECT_TRUE(RunFfmpeg({"-i", (folder / "tone.wav").string(), "-c:a", "libvorbis", (folder / "tone.ogg").string()}));
        return ReadBytes(folder / "tone.ogg");
    }();
    return bytes;
}

class DamagedOgg : public ::testing::TestWithParam<DamageCase> {};

}  // namespace

TEST_P(DamagedOgg, FailsTheConversionAndKeepsTheEarlierOutput) {
    std::string bytes = Sound();
    const fs::path folder = MakeTestFolder();
    const auto pages = OggPagesOf(bytes);
    const size_t page = OggPageHolding(pages, SampleIn(GetParam().where));
    ASSERT_LT(page, pages.size());
    if (GetParam().damage == Damage::BitFlippedInTheBody) {
        FlipABitInTheBody(bytes, pages[page]);
    } else {
        RemovePage(bytes, pages[page]);
    }
    const fs::path source = folder / "source.ogg";
    const fs::path destination = folder / "out.wav";
    WriteBytes(source, bytes);
    WriteBytes(destination, "earlier output");

    FileConverter converter(nullptr, 16384);
    EXPECT_EQ(converter.Convert(JuceFile(source), JuceFile(destination), 44100.0, 16), Orvo::RESULT_READ_FAILED);
    EXPECT_TRUE(ReadBytes(destination) == "earlier output") << "the earlier output was replaced";
    EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"out.wav", "source.ogg"})) << "something was left behind";
}

INSTANTIATE_TEST_SUITE_P(Pages, DamagedOgg,
                         ::testing::Values(DamageCase{Damage::BitFlippedInTheBody, Where::FirstPageOfSound},
                                           DamageCase{Damage::BitFlippedInTheBody, Where::ThirdChunksStart},
                                           DamageCase{Damage::BitFlippedInTheBody, Where::Middle},
                                           DamageCase{Damage::PageRemoved, Where::FirstPageOfSound},
                                           DamageCase{Damage::PageRemoved, Where::ThirdChunksStart},
                                           DamageCase{Damage::PageRemoved, Where::Middle},
                                           DamageCase{Damage::BitFlippedInTheBody, Where::LastPage}),
                         CaseName);

TEST(OggCutInsideItsLastPage, ConvertsToTheSoundOfItsWholePages) {
    std::string bytes = Sound();
    const auto pages = OggPagesOf(bytes);
    ASSERT_GT(pages.size(), 2u);
    const OggPage& last = pages.back();
    bytes.resize(last.offset + last.headerBytes + last.bodyBytes / 2);
    const fs::path folder = MakeTestFolder();
    const fs::path source = folder / "source.ogg";
    WriteBytes(source, bytes);

    FileConverter converter(nullptr, 16384);
    ASSERT_EQ(converter.Convert(JuceFile(source), JuceFile(folder / "out.wav"), 44100.0, 16), Orvo::RESULT_SUCCESS);
    EXPECT_EQ(ReadWav(folder / "out.wav").length, pages[pages.size() - 2].granule);
}

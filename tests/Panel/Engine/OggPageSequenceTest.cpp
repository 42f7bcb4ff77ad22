// The watch over the pages an Ogg reader reads: a page lost or unreadable between two others is seen, whatever
// pieces the bytes come in; a file that merely goes on with another stream, or a read from elsewhere, is no gap.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "EngineFixtures.h"
#include "OggPages.h"
#include "Panel/Engine/OggPageSequence.h"

using namespace EngineFixtures;

namespace {

// An Ogg Vorbis file of a few dozen pages; made once, by the first test that asks.
const std::string& Sound() {
    static const std::string bytes = [] {
        const auto folder = MakeTestFolder();
        EXPECT_TRUE(WriteToneWav(folder / "tone.wav", 44100, 1, 44100 * 3));
        EXPECT_TRUE(RunFfmpeg({"-i", (folder / "tone.wav").string(), "-c:a", "libvorbis", "-page_duration", "100000",
                               (folder / "tone.ogg").string()}));
        return ReadBytes(folder / "tone.ogg");
    }();
    return bytes;
}

// Fed in pieces of an odd size, as reads end anywhere in a page.
bool GapSeenIn(const std::string& bytes) {
    OggPageSequence sequence;
    constexpr size_t kPiece = 1000;
    for (size_t at = 0; at < bytes.size(); at += kPiece) {
        sequence.Take(bytes.data() + at, std::min(kPiece, bytes.size() - at));
    }
    return sequence.HasSeenAGap();
}

struct SequenceCase {
    const char* name;
    void (*change)(std::string& bytes);
    bool gap;
};

class PageSequences : public ::testing::TestWithParam<SequenceCase> {};

}  // namespace

TEST_P(PageSequences, SeeAGapOnlyWherePagesWereLost) {
    std::string bytes = Sound();
    ASSERT_GT(OggPagesOf(bytes).size(), 20u);
    GetParam().change(bytes);
    EXPECT_EQ(GapSeenIn(bytes), GetParam().gap);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PageSequences,
    ::testing::Values(SequenceCase{"Whole", [](std::string&) {}, false},
                      // A chained file whose second stream has the same serial number starts its numbers afresh.
                      SequenceCase{"TheSameStreamTwice", [](std::string& bytes) { bytes += bytes; }, false},
                      SequenceCase{"APageRemoved", [](std::string& bytes) { RemovePage(bytes, OggPagesOf(bytes)[10]); },
                                   true},
                      SequenceCase{"ABitFlipped",
                                   [](std::string& bytes) { FlipABitInTheBody(bytes, OggPagesOf(bytes)[10]); }, true},
                      SequenceCase{"TheLastPageCutShort", [](std::string& bytes) { bytes.resize(bytes.size() - 100); },
                                   false},
                      // No page follows the last one to show a hole: its failed checksum must.
                      SequenceCase{"ABitFlippedInTheLastPage",
                                   [](std::string& bytes) { FlipABitInTheBody(bytes, OggPagesOf(bytes).back()); }, true},
                      // Bytes after the last page that are no page (a tag some tools append) lose no page.
                      SequenceCase{"ATagAfterTheLastPage",
                                   [](std::string& bytes) { bytes += "TAG" + std::string(125, 'x'); }, false}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

// A seek elsewhere is no lost page: reading goes on from the middle of a page a few pages on. Without the
// restart, the same bytes are a gap.
TEST(OggPageSequence, TakesAReadFromElsewhereAfterARestart) {
    const std::string& bytes = Sound();
    const auto pages = OggPagesOf(bytes);
    const size_t resumeAt = pages[12].offset + 40;
    for (const bool restart : {true, false}) {
        OggPageSequence sequence;
        sequence.Take(bytes.data(), pages[6].offset);
        if (restart) {
            sequence.Restart();
        }
        sequence.Take(bytes.data() + resumeAt, bytes.size() - resumeAt);
        EXPECT_EQ(sequence.HasSeenAGap(), !restart);
    }
}

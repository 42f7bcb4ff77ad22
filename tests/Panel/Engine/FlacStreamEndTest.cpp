// What follows a FLAC stream's last whole frame: the start of a frame that the end of the file cut, or damage.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "EngineFixtures.h"
#include "FlacFrames.h"
#include "Panel/Engine/FlacStreamEnd.h"

using namespace EngineFixtures;
namespace fs = std::filesystem;

// Every frame of a file starts a frame, and so does every piece of its header that a cut leaves; one bit flipped
// anywhere in the sync code and the codes after it makes it no frame's start.
TEST(FlacStreamEnd, TellsAHeaderCutShortFromADamagedOne) {
    const fs::path folder = MakeTestFolder();
    ASSERT_TRUE(WriteToneWav(folder / "tone.wav", 44100, 2, 20000));
    ASSERT_TRUE(RunFfmpeg({"-i", (folder / "tone.wav").string(), "-c:a", "flac", (folder / "tone.flac").string()}));
    const std::string bytes = ReadBytes(folder / "tone.flac");
    const auto frames = FlacFramesOf(folder / "tone.flac");
    ASSERT_GT(frames.size(), 3u);
    constexpr size_t kHeaderBytes = 16;
    for (const FlacFrame& frame : frames) {
        std::vector<uint8_t> header(bytes.begin() + frame.offset, bytes.begin() + frame.offset + kHeaderBytes);
        for (size_t kept = 1; kept <= header.size(); ++kept) {
            EXPECT_TRUE(FlacStreamEnd::CouldStartAFrame(header.data(), kept)) << frame.offset << ", " << kept;
        }
        for (size_t bit = 0; bit < 32; ++bit) {
            std::vector<uint8_t> damaged = header;
            damaged[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
            EXPECT_FALSE(FlacStreamEnd::CouldStartAFrame(damaged.data(), damaged.size())) << frame.offset << ", " << bit;
        }
    }
}

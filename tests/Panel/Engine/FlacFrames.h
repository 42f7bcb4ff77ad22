#pragma once
// Where the frames of a FLAC file lie, found with libFLAC, so that a test can damage one frame it chooses.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace EngineFixtures {

struct FlacFrame {
    int64_t offset = 0;  // of its first byte in the file
    int64_t bytes = 0;
    int64_t firstSample = 0;
    int64_t samples = 0;
};

// Every frame of the file in order; empty when libFLAC cannot read it.
std::vector<FlacFrame> FlacFramesOf(const std::filesystem::path& path);

// The frame that holds `sample`; a default frame when none does.
FlacFrame FlacFrameHolding(const std::vector<FlacFrame>& frames, int64_t sample);

// One bit flipped in the residual of `frame` in the file's bytes, well past its headers: only the frame's checksum
// can tell.
void FlipABitInTheBody(std::string& bytes, const FlacFrame& frame);
// One bit flipped in the first sample that `frame` of a 16-bit stream stores (after its header and its first
// subframe's): the sample's value changes and nothing else, so the frame reads to its end and fails its checksum.
void FlipABitInTheFirstSample(std::string& bytes, const FlacFrame& frame);
// One bit flipped in the codes of block size and rate of `frame`'s header: the header's checksum fails.
void FlipABitInTheHeader(std::string& bytes, const FlacFrame& frame);

}  // namespace EngineFixtures

#pragma once
// The pages of an Ogg file's bytes, to damage one the way a bad medium or a careless copy does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace EngineFixtures {

struct OggPage {
    size_t offset = 0;  // of its capture pattern
    size_t headerBytes = 0;
    size_t bodyBytes = 0;
    int64_t granule = 0;  // the sample its sound ends at; -1 when no packet ends on it
};

std::vector<OggPage> OggPagesOf(const std::string& bytes);
// The index of the page whose sound holds `sample`: the first whose granule passes it.
size_t OggPageHolding(const std::vector<OggPage>& pages, int64_t sample);

// One bit flipped in the middle of the page's body: its checksum fails, so the page is skipped as unreadable.
void FlipABitInTheBody(std::string& bytes, const OggPage& page);
void RemovePage(std::string& bytes, const OggPage& page);

}  // namespace EngineFixtures

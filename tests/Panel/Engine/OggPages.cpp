/*
 * Finds each page by its capture pattern and sizes its header and body from the segment table. The
 * search then resumes after the body, so a capture pattern inside page data is not taken for a
 * page. The damage helpers cut or alter bytes at the offsets found.
 */
#include "OggPages.h"

namespace EngineFixtures {

namespace {

constexpr size_t kPageHeaderBytes = 27;  // up to the segment table, whose length is its last byte

uint64_t Le64(const std::string& bytes, size_t at) {
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i) {
        // Little-endian: the loop starts at the highest byte, so bytes[at] ends up least
        // significant.
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    }
    return value;
}

}  // namespace

std::vector<OggPage> OggPagesOf(const std::string& bytes) {
    std::vector<OggPage> pages;
    for (size_t at = bytes.find("OggS"); at != std::string::npos && at + kPageHeaderBytes <= bytes.size();
         at = bytes.find("OggS", at + 1)) {
        OggPage page;
        page.offset = at;
        const size_t segments = static_cast<unsigned char>(bytes[at + kPageHeaderBytes - 1]);
        page.headerBytes = kPageHeaderBytes + segments;
        for (size_t s = 0; s < segments; ++s) {
            page.bodyBytes += static_cast<unsigned char>(bytes[at + kPageHeaderBytes + s]);
        }
        page.granule = static_cast<int64_t>(Le64(bytes, at + 6));
        pages.push_back(page);
        // Minus one because the search resumes at at + 1. A page at 0 with a 28-byte header and a
        // 100-byte body leaves at at 127, so the next search starts at 128.
        at += page.headerBytes + page.bodyBytes - 1;
    }
    return pages;
}

size_t OggPageHolding(const std::vector<OggPage>& pages, int64_t sample) {
    for (size_t i = 0; i < pages.size(); ++i) {
        if (pages[i].granule > sample) {
            return i;
        }
    }
    return pages.size() - 1;
}

void FlipABitInTheBody(std::string& bytes, const OggPage& page) {
    auto& byte = bytes[page.offset + page.headerBytes + page.bodyBytes / 2];
    byte = static_cast<char>(byte ^ 0x10);
}

void RemovePage(std::string& bytes, const OggPage& page) {
    bytes.erase(page.offset, page.headerBytes + page.bodyBytes);
}

}  // namespace EngineFixtures

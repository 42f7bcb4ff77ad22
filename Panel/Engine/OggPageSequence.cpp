#include "Panel/Engine/OggPageSequence.h"

#include <algorithm>
#include <cstring>

OggPageSequence::OggPageSequence() {
    ogg_sync_init(&sync);
}

OggPageSequence::~OggPageSequence() {
    ogg_sync_clear(&sync);
}

void OggPageSequence::Restart() {
    ogg_sync_reset(&sync);
    lastPages.clear();
}

void OggPageSequence::Take(const void* bytes, size_t count) {
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(count));
    if (buffer == nullptr) {
        return;
    }
    std::memcpy(buffer, bytes, count);
    ogg_sync_wrote(&sync, static_cast<long>(count));
    ogg_page page;
    // Bytes that are no page are skipped: after a seek they are the rest of the page the seek landed in.
    for (int found = ogg_sync_pageout(&sync, &page); found != 0; found = ogg_sync_pageout(&sync, &page)) {
        if (found == 1) {
            TakePage(page);
        }
    }
}

void OggPageSequence::TakePage(const ogg_page& page) {
    const int serial = ogg_page_serialno(&page);
    const long number = ogg_page_pageno(&page);
    const auto last = std::find_if(lastPages.begin(), lastPages.end(),
                                   [serial](const LastPage& seen) { return seen.serial == serial; });
    if (last == lastPages.end()) {
        lastPages.push_back({serial, number});
        return;
    }
    // A stream that begins again (a chained file may reuse a serial number) numbers its pages afresh.
    gapSeen = gapSeen || (!ogg_page_bos(&page) && number != last->number + 1);
    last->number = number;
}

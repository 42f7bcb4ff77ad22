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
    pageSeen = false;
}

void OggPageSequence::Take(const void* bytes, size_t count) {
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(count));
    if (buffer == nullptr) {
        return;
    }
    std::memcpy(buffer, bytes, count);
    ogg_sync_wrote(&sync, static_cast<long>(count));
    ogg_page page;
    for (;;) {
        const unsigned char* at = sync.data + sync.returned;
        const long available = sync.fill - sync.returned;
        const long found = ogg_sync_pageseek(&sync, &page);
        if (found == 0) {
            break;
        }
        if (found > 0) {
            TakePage(page);
        } else {
            TakeSkipped(at, available);
        }
    }
}

void OggPageSequence::TakeSkipped(const unsigned char* at, long available) {
    // After a seek the bytes skipped are the rest of the page the seek landed in. After a whole page the next
    // one starts at once: its capture pattern with a page that libogg refused is a page lost. Other bytes there
    // (a tag that some tools append) are no page of the stream.
    if (pageSeen && available >= 4 && std::memcmp(at, "OggS", 4) == 0) {
        gapSeen = true;
        lostAtTheEnd = true;
    }
}

void OggPageSequence::TakePage(const ogg_page& page) {
    pageSeen = true;
    lostAtTheEnd = false;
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

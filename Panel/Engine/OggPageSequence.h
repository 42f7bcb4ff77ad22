#pragma once
// Watches the pages of an Ogg file as they are read in order, from one seek to the next. Every page carries
// its number in its logical stream; one that does not follow the last one seen of its stream means pages were
// lost or could not be read in between (libogg drops a page whose checksum fails). libvorbisfile reports such a
// hole while it decodes, but steps over it without a word while it seeks. A page that fails its checksum right
// after a whole one is a hole as well, even when no page follows it: the last page of a stream.
#include <ogg/ogg.h>

#include <cstddef>
#include <vector>

class OggPageSequence {
public:
    OggPageSequence();
    ~OggPageSequence();
    OggPageSequence(const OggPageSequence&) = delete;
    OggPageSequence& operator=(const OggPageSequence&) = delete;

    // The bytes read next come from another place in the file.
    void Restart();
    // Bytes read in order, right after the last ones taken since the last Restart.
    void Take(const void* bytes, size_t count);
    // Whether a page ever came that did not follow the last one of its stream, or failed right after one.
    bool HasSeenAGap() const { return gapSeen; }
    // Whether the last page met was one that failed right after a whole one: no page follows to show the hole.
    bool EndsInALostPage() const { return lostAtTheEnd; }

private:
    struct LastPage {
        int serial;
        long number;
    };

    void TakePage(const ogg_page& page);
    // libogg skipped `at`, where a page was due: a page that failed, or bytes that are no page.
    void TakeSkipped(const unsigned char* at, long available);

    ogg_sync_state sync;
    std::vector<LastPage> lastPages;  // of each logical stream seen since the last Restart
    bool pageSeen = false;  // since the last Restart: the bytes read stand at the start of a page
    bool gapSeen = false;
    bool lostAtTheEnd = false;
};

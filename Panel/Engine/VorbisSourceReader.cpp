#include "Panel/Engine/VorbisSourceReader.h"

#include <ogg/ogg.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Panel/Engine/VorbisChannelOrder.h"

namespace {

constexpr int kVorbisHeaderPackets = 3;
constexpr int kPageReadBytes = 1 << 12;
constexpr int kMostReadAtOnce = 1 << 20;
// The longest page: its header, a full segment table and 255 segments of 255 bytes.
constexpr juce::int64 kLongestPage = 27 + 255 + 255 * 255;

VorbisSourceReader& Of(void* client) {
    return *static_cast<VorbisSourceReader*>(client);
}

// The next whole page of the stream, skipping bytes that are none; false at the stream's end.
bool NextPage(juce::InputStream& stream, ogg_sync_state& sync, ogg_page& page) {
    for (;;) {
        const int found = ogg_sync_pageout(&sync, &page);
        if (found == 1) {
            return true;
        }
        if (found < 0) {
            continue;
        }
        char* buffer = ogg_sync_buffer(&sync, kPageReadBytes);
        const int got = buffer == nullptr ? 0 : stream.read(buffer, kPageReadBytes);
        if (got <= 0) {
            return false;
        }
        ogg_sync_wrote(&sync, got);
    }
}

}  // namespace

std::unique_ptr<VorbisSourceReader> VorbisSourceReader::Open(std::unique_ptr<juce::InputStream> stream,
                                                             const juce::String& formatName) {
    std::unique_ptr<VorbisSourceReader> reader(new VorbisSourceReader(stream.release(), formatName));
    return reader->Start() ? std::move(reader) : nullptr;
}

VorbisSourceReader::VorbisSourceReader(juce::InputStream* stream, const juce::String& formatName)
    : juce::AudioFormatReader(stream, formatName) {
    lengthInSamples = 0;
}

VorbisSourceReader::~VorbisSourceReader() {
    // A failed open leaves the file cleared, which ov_clear takes as it is.
    ov_clear(&file);
}

bool VorbisSourceReader::Start() {
    const ov_callbacks callbacks{Read, Seek, nullptr, Tell};
    if (ov_open_callbacks(this, &file, nullptr, 0, callbacks) != 0) {
        return false;
    }
    const vorbis_info* info = ov_info(&file, -1);
    // Without a total the stream cannot be sought in, and every decoder but the first starts with a seek.
    const ogg_int64_t total = ov_pcm_total(&file, -1);
    if (info == nullptr || info->channels < 1 || info->rate < 1 || total < 0) {
        return false;
    }
    sampleRate = static_cast<double>(info->rate);
    numChannels = static_cast<unsigned int>(info->channels);
    bitsPerSample = 16;
    usesFloatingPointData = true;
    lengthInSamples = total;
    // Opened all the same: a stream that lost sound is this format's, and no other reader is to make up for it.
    damaged = !FirstSoundPageFollowsHeaders() || !LastPagesAreWhole();
    // Opening looked here and there for the stream's links and its end; the reads fail where they meet a hole.
    watchingPages = true;
    return true;
}

// A page lost or unreadable right after the headers leaves no hole that libvorbisfile reports: the stream only
// seems to start later, and decodes from there. The first page of sound must carry the number that follows the
// number of the page the headers end on.
bool VorbisSourceReader::FirstSoundPageFollowsHeaders() {
    const juce::int64 resumeAt = input->getPosition();
    const long serial = ov_serialnumber(&file, 0);
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    ogg_stream_state headers;
    ogg_stream_init(&headers, static_cast<int>(serial));
    input->setPosition(0);
    int headerPackets = 0;
    long lastHeaderPage = -1;
    bool follows = true;
    ogg_page page;
    while (NextPage(*input, sync, page)) {
        if (ogg_page_serialno(&page) != static_cast<int>(serial)) {
            continue;
        }
        if (headerPackets == kVorbisHeaderPackets) {
            follows = ogg_page_pageno(&page) == lastHeaderPage + 1;
            break;
        }
        ogg_stream_pagein(&headers, &page);
        ogg_packet packet;
        while (headerPackets < kVorbisHeaderPackets && ogg_stream_packetout(&headers, &packet) == 1) {
            ++headerPackets;
        }
        lastHeaderPage = ogg_page_pageno(&page);
    }
    ogg_stream_clear(&headers);
    ogg_sync_clear(&sync);
    input->setPosition(resumeAt);
    return follows;
}

// A last page that fails its checksum leaves no hole that a read meets: libvorbisfile takes the page before it
// for the stream's end, and the reads stop there as they do in a file cut inside its last page. Unlike the cut,
// the damaged page is there whole. The tail holds the last two pages whole, the page before the end included.
bool VorbisSourceReader::LastPagesAreWhole() {
    const juce::int64 resumeAt = input->getPosition();
    const juce::int64 total = input->getTotalLength();
    const juce::int64 from = std::max<juce::int64>(0, total - 2 * kLongestPage);
    OggPageSequence tail;
    if (total > 0 && input->setPosition(from)) {
        char buffer[kPageReadBytes];
        // Never a read past the end: a medium that gave nothing is not asked again (see Read).
        for (juce::int64 left = total - from; left > 0;) {
            const int got = input->read(buffer, static_cast<int>(std::min<juce::int64>(left, kPageReadBytes)));
            if (got <= 0) {
                break;
            }
            tail.Take(buffer, static_cast<size_t>(got));
            left -= got;
        }
    }
    input->setPosition(resumeAt);
    return !tail.EndsInALostPage();
}

bool VorbisSourceReader::readSamples(int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                                     juce::int64 startSampleInFile, int numSamples) {
    clearSamplesBeyondAvailableLength(destChannels, numDestChannels, startOffsetInDestBuffer, startSampleInFile,
                                      numSamples, lengthInSamples);
    int done = 0;
    // Once sound was lost, even the length is in doubt: no read succeeds any more.
    bool complete = !damaged && (numSamples <= 0 || Reach(startSampleInFile));
    while (complete && done < numSamples) {
        float** samples = nullptr;
        int count = 0;
        complete = DecodeNext(numSamples - done, samples, count) && count > 0;
        if (complete) {
            CopyInWavOrder(samples, count, destChannels, numDestChannels, startOffsetInDestBuffer + done);
            done += count;
        }
    }
    for (int c = 0; c < numDestChannels && !complete; ++c) {
        if (destChannels[c] != nullptr) {
            std::fill_n(destChannels[c] + startOffsetInDestBuffer + done, numSamples - done, 0);
        }
    }
    return complete;
}

void VorbisSourceReader::CopyInWavOrder(float* const* samples, int count, int* const* destChannels,
                                        int numDestChannels, int offset) const {
    static_assert(sizeof(int) == sizeof(float), "a float reader's samples travel in int buffers");
    for (int c = 0; c < numDestChannels; ++c) {
        if (destChannels[c] != nullptr) {
            const float* from = samples[VorbisChannelOrder::VorbisChannelOf(numChannels, c)];
            std::memcpy(destChannels[c] + offset, from, static_cast<size_t>(count) * sizeof(float));
        }
    }
}

juce::AudioChannelSet VorbisSourceReader::getChannelLayout() {
    return VorbisChannelOrder::NeedsReordering(numChannels) ? VorbisChannelOrder::LayoutOf(numChannels)
                                                            : juce::AudioFormatReader::getChannelLayout();
}

bool VorbisSourceReader::Reach(juce::int64 sample) {
    if (ov_pcm_tell(&file) == sample) {
        return true;
    }
    // libvorbisfile's seek steps over a hole in the pages without a word and counts the sound after it as the
    // samples sought; the pages it reads on the way show the hole.
    const bool reached = ov_pcm_seek(&file, sample) == 0 && !pages.HasSeenAGap() && ov_pcm_tell(&file) == sample;
    return reached || Damaged();
}

bool VorbisSourceReader::DecodeNext(int most, float**& samples, int& count) {
    if (damaged) {
        return false;
    }
    const ogg_int64_t before = ov_pcm_tell(&file);
    int link = 0;
    const long got = ov_read_float(&file, &samples, most, &link);
    count = 0;
    // libvorbisfile reports a failed stream as the end of the pages.
    if (got == 0 && !streamFailed) {
        // The pages end here: nothing past this is sound of the file.
        lengthInSamples = std::min<juce::int64>(lengthInSamples, before);
        return true;
    }
    // A negative result is a hole in the pages. Each page tells where its sound ends, and libvorbisfile counts
    // from there: samples that do not follow on from the last ones stand where sound was lost.
    if (got <= 0 || pages.HasSeenAGap() || ov_pcm_tell(&file) != before + got || !IsOfTheStreamsShape(link)) {
        return Damaged();
    }
    count = static_cast<int>(got);
    return true;
}

// A chained stream's later link of another channel count or rate is no sound of this reader's shape.
bool VorbisSourceReader::IsOfTheStreamsShape(int link) {
    const vorbis_info* info = ov_info(&file, link);
    return info != nullptr && info->channels == static_cast<int>(numChannels) &&
           static_cast<double>(info->rate) == sampleRate;
}

bool VorbisSourceReader::Damaged() {
    damaged = true;
    return false;
}

bool VorbisSourceReader::HasBytesLeft() {
    const juce::int64 total = input->getTotalLength();
    return total >= 0 && input->getPosition() < total;
}

size_t VorbisSourceReader::Read(void* buffer, size_t size, size_t count, void* client) {
    auto& reader = Of(client);
    const size_t wanted = std::min<size_t>(size * count, kMostReadAtOnce);
    const int got = reader.streamFailed || size == 0 ? 0 : reader.input->read(buffer, static_cast<int>(wanted));
    if (got > 0) {
        if (reader.watchingPages) {
            reader.pages.Take(buffer, static_cast<size_t>(got));
        }
        return static_cast<size_t>(got) / size;
    }
    // libvorbisfile takes nothing with errno set for a failed read, and nothing alone for the end. A stream that
    // gives nothing where it has bytes left has failed for good: seeking and reading on it again only spins.
    reader.streamFailed = reader.streamFailed || reader.HasBytesLeft();
    errno = reader.streamFailed ? EIO : 0;
    return 0;
}

int VorbisSourceReader::Seek(void* client, ogg_int64_t offset, int whence) {
    auto& reader = Of(client);
    juce::InputStream& stream = *reader.input;
    const juce::int64 base = whence == SEEK_CUR ? stream.getPosition() : whence == SEEK_END ? stream.getTotalLength() : 0;
    if (reader.streamFailed || base < 0) {
        return -1;
    }
    reader.pages.Restart();
    return stream.setPosition(base + offset) ? 0 : -1;
}

long VorbisSourceReader::Tell(void* client) {
    return static_cast<long>(Of(client).input->getPosition());
}

#pragma once
// A reader of Ogg Vorbis streams over libvorbisfile that never makes up a sample. JUCE's own Ogg reader ends its
// fill at a page it cannot decode, clears the rest and reports success, and a later seek near that page lands on
// the sound of the pages after it. This one fails the read instead, and every read after it, when a page is
// missing or unreadable: a hole in the page sequence met while decoding or while seeking (OggPageSequence), a
// first page of sound that does not follow the headers, a last page that fails its checksum, samples that do not
// follow on from the last ones. On a stream that gives nothing more where it still has bytes (a failed medium) it
// stops at once, rather than seeking over it again and again. When the pages end before the announced length it
// ends at the last sample (it returns false and lowers lengthInSamples). Multichannel sound comes out in WAV
// channel order (VorbisChannelOrder). Of a sound stream it gives the very samples JUCE's reader gives: floats.
#include <juce_audio_formats/juce_audio_formats.h>

#include <vorbis/vorbisfile.h>

#include <memory>

#include "Panel/Engine/OggPageSequence.h"

class VorbisSourceReader : public juce::AudioFormatReader {
public:
    // Null when the stream holds no Ogg Vorbis stream that can be read from any position; the stream is the
    // reader's, or deleted.
    static std::unique_ptr<VorbisSourceReader> Open(std::unique_ptr<juce::InputStream> stream,
                                                    const juce::String& formatName);
    ~VorbisSourceReader() override;
    VorbisSourceReader(const VorbisSourceReader&) = delete;
    VorbisSourceReader& operator=(const VorbisSourceReader&) = delete;

    bool readSamples(int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                     juce::int64 startSampleInFile, int numSamples) override;
    juce::AudioChannelSet getChannelLayout() override;

private:
    VorbisSourceReader(juce::InputStream* stream, const juce::String& formatName);

    bool Start();
    bool FirstSoundPageFollowsHeaders();
    bool LastPagesAreWhole();
    // Puts the decoder at `sample`: false when the way there steps over lost pages.
    bool Reach(juce::int64 sample);
    // The next samples at the decoder's position, at most `most`, per channel in the stream's order; none at the
    // stream's end. False when they do not follow on from the last ones.
    bool DecodeNext(int most, float**& samples, int& count);
    void CopyInWavOrder(float* const* samples, int count, int* const* destChannels, int numDestChannels,
                        int offset) const;
    bool IsOfTheStreamsShape(int link);
    bool Damaged();
    bool HasBytesLeft();

    static size_t Read(void* buffer, size_t size, size_t count, void* client);
    static int Seek(void* client, ogg_int64_t offset, int whence);
    static long Tell(void* client);

    OggVorbis_File file{};
    OggPageSequence pages;  // as libvorbisfile reads them once the file is open
    bool watchingPages = false;
    bool damaged = false;       // sound was lost: no read succeeds any more
    bool streamFailed = false;  // the stream gave nothing where it had bytes left: no read or seek is tried again
};

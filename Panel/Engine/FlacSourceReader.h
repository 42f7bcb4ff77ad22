#pragma once
// A reader of FLAC streams over libFLAC that never makes up a sample. JUCE's own FLAC reader fills with
// silence whatever its decoder did not deliver; this one fails the read instead when a frame cannot be had
// (a seek that failed, a frame lost between two others, one that libFLAC could only give as silence, a damaged
// last frame), and ends at the last whole frame when a file cut short ends before the announced length (it
// returns false and lowers lengthInSamples; FlacStreamEnd tells the two apart). Only frames decoded in order,
// with libFLAC's errors reported, are taken as sound: libFLAC keeps its errors to itself while it seeks, so the
// frame a seek delivers is passed over. Of a sound file it gives the very samples JUCE's reader gives: integers
// in the top bits.
#include <juce_audio_formats/juce_audio_formats.h>

#include <FLAC/stream_decoder.h>

#include <memory>
#include <vector>

#include "Panel/Engine/FlacStreamEnd.h"

class FlacSourceReader : public juce::AudioFormatReader {
public:
    // Null when the stream holds no FLAC stream; the stream is the reader's, or deleted.
    static std::unique_ptr<FlacSourceReader> Open(std::unique_ptr<juce::InputStream> stream,
                                                  const juce::String& formatName);
    ~FlacSourceReader() override;
    FlacSourceReader(const FlacSourceReader&) = delete;
    FlacSourceReader& operator=(const FlacSourceReader&) = delete;

    bool readSamples(int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                     juce::int64 startSampleInFile, int numSamples) override;

private:
    FlacSourceReader(juce::InputStream* stream, const juce::String& formatName);

    bool Start();
    // Makes the frame that holds `sample` the one held: false when the decoder cannot deliver it.
    bool Reach(juce::int64 sample);
    bool Seek(juce::int64 sample);
    // Puts the decoder right after a frame that ends before `sample`, or at the first frame.
    bool PlaceBefore(juce::int64 sample);
    // Seeks to `sample` and passes over the frame delivered there: false when there is none.
    bool SeekPast(juce::int64 sample);
    bool Rewind();
    bool DecodeNextFrame();
    // The frames ended where the decoder stands: the real end of a file cut short, or damage.
    void TakeEndOfFrames();
    juce::int64 HeldEnd() const { return heldStart + heldLength; }

    void TakeMetadata(const FLAC__StreamMetadata& metadata);
    void TakeFrame(const FLAC__Frame& frame, const FLAC__int32* const buffer[]);
    static FLAC__StreamDecoderReadStatus Read(const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* bytes,
                                              void* client);
    static FLAC__StreamDecoderSeekStatus SeekStream(const FLAC__StreamDecoder*, FLAC__uint64 offset, void* client);
    static FLAC__StreamDecoderTellStatus Tell(const FLAC__StreamDecoder*, FLAC__uint64* offset, void* client);
    static FLAC__StreamDecoderLengthStatus Length(const FLAC__StreamDecoder*, FLAC__uint64* length, void* client);
    static FLAC__bool Eof(const FLAC__StreamDecoder*, void* client);
    static FLAC__StreamDecoderWriteStatus Write(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                                const FLAC__int32* const buffer[], void* client);
    static void Metadata(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* metadata, void* client);
    static void Error(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus status, void* client);

    FLAC__StreamDecoder* const decoder;
    std::vector<std::vector<int>> held;  // the samples of the frame last decoded, per channel
    juce::int64 heldStart = 0;
    juce::int64 heldLength = 0;
    juce::int64 expectedStart = 0;  // where the next frame delivered must start
    juce::int64 longestFrame = 0;   // the most samples a frame of the stream holds
    juce::int64 firstFrame = 0;     // the byte where the frames start
    FlacStreamEnd end;
    bool frameArrived = false;
    bool errorSeen = false;  // libFLAC reported an error while decoding forward
    bool damaged = false;    // a frame was lost or given as silence: no read succeeds any more
    bool seeking = false;   // frames delivered now are passed over
    juce::int64 passedEnd = 0;  // where the frame passed over by the last seek ends
    bool positioned = true;  // the decoder stands right after the frame held (or at the first frame)
    bool counting = false;
    juce::int64 counted = 0;
};

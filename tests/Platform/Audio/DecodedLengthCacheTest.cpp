#include "Platform/Audio/DecodedLengthCache.h"
#include "Platform/Audio/FFmpegAudioFormat.h"
#include "Platform/Audio/StreamFingerprint.h"

#include "AudioFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using Platform::DecodedLengthCache;
using Platform::StreamFingerprint;

std::optional<StreamFingerprint> FingerprintOf(const juce::MemoryBlock& bytes)
{
    juce::MemoryInputStream stream(bytes, false);
    return StreamFingerprint::Of(stream);
}

// Longer than one of the fingerprint's reads and not a whole number of words.
juce::MemoryBlock SomeBytes()
{
    juce::MemoryBlock bytes(300007);
    for (size_t i = 0; i < bytes.getSize(); ++i)
        bytes[i] = static_cast<char>((i * 7919) >> 3);
    return bytes;
}

TEST(StreamFingerprint, TellsAnyChangedByteAndTheSameBytesApart)
{
    const auto original = SomeBytes();
    const auto fingerprint = FingerprintOf(original);
    ASSERT_TRUE(fingerprint.has_value());
    EXPECT_EQ(FingerprintOf(SomeBytes()), fingerprint);
    for (const size_t changed : {size_t{0}, size_t{262143}, size_t{262144}, original.getSize() - 1}) {
        auto bytes = original;
        bytes[changed] = static_cast<char>(bytes[changed] ^ 1);
        EXPECT_NE(FingerprintOf(bytes), fingerprint) << changed;
    }
    auto longer = original;
    longer.append("\0", 1);
    EXPECT_NE(FingerprintOf(longer), fingerprint);
    auto shorter = original;
    shorter.setSize(original.getSize() - 1);
    EXPECT_NE(FingerprintOf(shorter), fingerprint);
}

// A medium that stops giving bytes part of the way (as the source's stream does once a read fails or the
// conversion is cancelled): what it gave is not the file's fingerprint.
class StoppingStream : public juce::MemoryInputStream {
public:
    StoppingStream(const juce::MemoryBlock& bytes, juce::int64 stopAt)
        : juce::MemoryInputStream(bytes, false), stopAt(stopAt)
    {
    }
    int read(void* buffer, int bytes) override
    {
        const auto allowed = std::max<juce::int64>(0, std::min<juce::int64>(bytes, stopAt - getPosition()));
        return juce::MemoryInputStream::read(buffer, static_cast<int>(allowed));
    }

private:
    const juce::int64 stopAt;
};

TEST(StreamFingerprint, RefusesAStreamThatStopsShort)
{
    const auto bytes = SomeBytes();
    const auto size = static_cast<juce::int64>(bytes.getSize());
    for (const juce::int64 stopAt : {juce::int64{0}, juce::int64{1000}, size - 1}) {
        StoppingStream stream(bytes, stopAt);
        EXPECT_FALSE(StreamFingerprint::Of(stream).has_value()) << stopAt;
    }
}

TEST(DecodedLengthCache, KeepsTheCountsOfTheMostRecentFiles)
{
    // Sizes no real file in the other tests has, so that their counts do not meet these.
    const auto contents = [](size_t i) { return StreamFingerprint{int64_t{1} << 50, i}; };
    for (size_t i = 0; i <= DecodedLengthCache::kCapacity; ++i)
        DecodedLengthCache::Remember(contents(i), static_cast<int64_t>(1000 + i));
    EXPECT_FALSE(DecodedLengthCache::Find(contents(0)).has_value());
    EXPECT_EQ(DecodedLengthCache::Find(contents(1)), 1001);
    EXPECT_EQ(DecodedLengthCache::Find(contents(DecodedLengthCache::kCapacity)),
              static_cast<int64_t>(1000 + DecodedLengthCache::kCapacity));
    DecodedLengthCache::Remember(contents(1), 7);
    EXPECT_EQ(DecodedLengthCache::Find(contents(1)), 7);
    EXPECT_FALSE(DecodedLengthCache::Find(StreamFingerprint{int64_t{1} << 50, ~uint64_t{0}}).has_value());
}

// A file stream that counts the bytes read through it.
class CountingStream : public juce::FileInputStream {
public:
    CountingStream(const juce::File& file, juce::int64& total) : juce::FileInputStream(file), total(total) {}
    int read(void* buffer, int bytes) override
    {
        const int got = juce::FileInputStream::read(buffer, bytes);
        total += std::max(got, 0);
        return got;
    }

private:
    juce::int64& total;
};

struct Opened {
    juce::int64 length = -1;
    juce::int64 bytesRead = 0;
};

Opened OpenCounting(const std::filesystem::path& path)
{
    Opened opened;
    Platform::FFmpegAudioFormat format;
    const juce::File file(juce::String::fromUTF8(reinterpret_cast<const char*>(path.u8string().c_str())));
    std::unique_ptr<juce::AudioFormatReader> reader(
        format.createReaderFor(new CountingStream(file, opened.bytesRead), true));
    if (reader != nullptr)
        opened.length = reader->lengthInSamples;
    return opened;
}

// The queue opens a file for its length, its rate and its conversion: a Windows Media file is decoded
// once to count it, not each time. A file with other bytes under the same name is counted afresh.
TEST(DecodedLengthCache, AFileIsDecodedToCountItOnlyUntilItsBytesChange)
{
    const auto folder = AudioFixtures::MakeTestFolder();
    ASSERT_TRUE(AudioFixtures::WriteSourceWav(folder / "long.wav", 44100, 2, 30000));
    ASSERT_TRUE(AudioFixtures::WriteSourceWav(folder / "short.wav", 44100, 2, 20000));
    const auto path = folder / "file.wma";
    const std::vector<std::string> options{"-c:a", "wmav2", "-b:a", "128k", "-f", "asf"};
    ASSERT_TRUE(AudioFixtures::Encode(folder / "long.wav", path, options));
    const auto size = static_cast<juce::int64>(std::filesystem::file_size(path));

    const auto first = OpenCounting(path);
    const auto again = OpenCounting(path);
    EXPECT_EQ(first.length, static_cast<juce::int64>(AudioFixtures::DecodeWithFfmpeg(path).size() / 2));
    EXPECT_EQ(again.length, first.length);
    EXPECT_LE(again.bytesRead + size, first.bytesRead) << "the second open decoded the file again";

    ASSERT_TRUE(AudioFixtures::Encode(folder / "short.wav", path, options));
    const auto changed = OpenCounting(path);
    EXPECT_EQ(changed.length, static_cast<juce::int64>(AudioFixtures::DecodeWithFfmpeg(path).size() / 2));
    EXPECT_LT(changed.length, first.length);
}

// An MPEG audio file is counted by walking its packets, which costs no more than recognising its bytes
// would: its opens read it once to count it and no further, with nothing kept.
TEST(DecodedLengthCache, AFileCountedByItsPacketsIsNotReadOverForItsBytes)
{
    const auto folder = AudioFixtures::MakeTestFolder();
    // Long enough that the decoding pass's first reads are a small part of it.
    ASSERT_TRUE(AudioFixtures::WriteSourceWav(folder / "long.wav", 44100, 2, 44100 * 20));
    const auto path = folder / "file.mp3";
    ASSERT_TRUE(AudioFixtures::Encode(folder / "long.wav", path, {"-c:a", "libmp3lame", "-b:a", "128k"}));
    const auto size = static_cast<juce::int64>(std::filesystem::file_size(path));

    for (int open = 0; open < 2; ++open) {
        const auto opened = OpenCounting(path);
        EXPECT_EQ(opened.length, static_cast<juce::int64>(AudioFixtures::DecodeWithFfmpeg(path).size() / 2));
        // One pass to count, and the decoding pass's first reads.
        EXPECT_LT(opened.bytesRead, 2 * size) << "open " << open;
    }
}

} // namespace

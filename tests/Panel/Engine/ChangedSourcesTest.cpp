// Sources that change while they are converted: cut short, written over in place by a larger file of their
// own kind, or by a WAV file of noise (as `cp other source` does). The change is made by a double of the
// source stream at a fixed point of the decoding: the first read once the first block has been written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "EngineFixtures.h"
#include "Panel/Engine/FileConverter.h"
#include "Panel/Engine/ISampleFormatAndSampleRateConverter.h"
#include "Panel/Engine/SourceFile.h"
#include "Panel/Engine/SourceFileInputStream.h"

using namespace EngineFixtures;
namespace fs = std::filesystem;

namespace {

juce::File JuceFile(const fs::path& path) {
    return juce::File(juce::String::fromUTF8(path.c_str()));
}

constexpr int kRate = 44100;
// Longer than the decoders read ahead of the writer (twelve chunks of six seconds at most), so that they
// are still reading when the first block has been written.
constexpr int64_t kSamples = int64_t{kRate} * 100;
// A conversion that never ends must fail the test, not hang it.
constexpr auto kBound = std::chrono::minutes(2);

// Writes `bytes` over the file in place, as `cp` does: the same file, truncated, then filled anew.
void WriteInPlace(const fs::path& path, const std::string& bytes) {
    const int descriptor = open(path.c_str(), O_WRONLY | O_TRUNC);
    ASSERT_GE(descriptor, 0);
    ASSERT_EQ(write(descriptor, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(descriptor);
}

bool WriteNoiseWav(const fs::path& path, int64_t samples) {
    auto stream = std::make_unique<juce::FileOutputStream>(JuceFile(path));
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(stream.get(), kRate, 1, 16, {}, 0));
    if (writer == nullptr) {
        return false;
    }
    stream.release();
    juce::Random random(59);
    juce::AudioBuffer<float> block(1, 4096);
    for (int64_t done = 0; done < samples; done += block.getNumSamples()) {
        for (int i = 0; i < block.getNumSamples(); ++i) {
            block.setSample(0, i, random.nextFloat() - 0.5f);
        }
        if (!writer->writeFromAudioSampleBuffer(block, 0, block.getNumSamples())) {
            return false;
        }
    }
    return true;
}

int ThreadsOfThisProcess() {
    return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator()));
}

// Makes its one change to the source at the first read after it is armed.
struct ChangeHook {
    std::function<void()> change;
    std::atomic<bool> armed{false};
    std::atomic<bool> made{false};
};

class ChangingStream : public SourceFileInputStream {
public:
    ChangingStream(const juce::File& file, std::shared_ptr<SourceReadState> state, std::shared_ptr<ChangeHook> hook)
        : SourceFileInputStream(file, std::move(state)), hook(std::move(hook)) {}

protected:
    int ReadFromFile(void* buffer, int bytes) override {
        if (hook->armed && !hook->made.exchange(true)) {
            hook->change();
        }
        return SourceFileInputStream::ReadFromFile(buffer, bytes);
    }

private:
    const std::shared_ptr<ChangeHook> hook;
};

// Arms the hook when the first block has been written: the change then meets the decoders while they
// decode, not the format probes or the length measurement.
class ArmOnFirstBlock : public FileConverter::ProgressListener {
public:
    explicit ArmOnFirstBlock(ChangeHook& hookToArm) : hook(hookToArm) {}
    int OnProgress(int64_t, int64_t, int64_t) override {
        hook.armed = true;
        return 0;
    }

private:
    ChangeHook& hook;
};

enum class Change { CutToAFifth, OverwrittenByALargerFileOfItsKind, OverwrittenByANoiseWav };

struct ChangeCase {
    const char* extension;
    Change change;
};

std::string CaseName(const ::testing::TestParamInfo<ChangeCase>& info) {
    static const char* const changes[] = {"CutToAFifth", "OverwrittenByALargerOne", "OverwrittenByNoise"};
    return std::string(info.param.extension + 1) + changes[static_cast<int>(info.param.change)];
}

class SourcesChangedDuringTheRun : public ::testing::TestWithParam<ChangeCase> {
protected:
    void SetUp() override {
        folder = MakeTestFolder();
        others = folder / "others";
        sources = folder / "sources";
        fs::create_directories(others);
        fs::create_directories(sources);
        destination = sources / "out.wav";
    }
    void TearDown() override { SourceFileInputStream::SetFactory({}); }

    // A tone of `samples` samples in the case's format, named `name` in `where`.
    fs::path Encode(const fs::path& where, const std::string& name, int64_t samples) {
        const fs::path tone = others / (name + "-tone.wav");
        EXPECT_TRUE(WriteToneWav(tone, kRate, 1, samples));
        const fs::path encoded = where / (name + GetParam().extension);
        if (std::string(GetParam().extension) == ".wav") {
            fs::rename(tone, encoded);
        } else {
            EXPECT_TRUE(RunFfmpeg({"-i", tone.string(), encoded.string()}));
        }
        return encoded;
    }

    std::function<void()> ChangeOf(const fs::path& source) {
        switch (GetParam().change) {
            case Change::CutToAFifth: {
                const auto fifth = static_cast<off_t>(fs::file_size(source) / 5);
                return [source, fifth] { EXPECT_EQ(truncate(source.c_str(), fifth), 0); };
            }
            case Change::OverwrittenByALargerFileOfItsKind: {
                const std::string larger = ReadBytes(Encode(others, "larger", kSamples * 3 / 2));
                EXPECT_GT(larger.size(), fs::file_size(source));
                return [source, larger] { WriteInPlace(source, larger); };
            }
            case Change::OverwrittenByANoiseWav: {
                EXPECT_TRUE(WriteNoiseWav(others / "noise.wav", kSamples));
                const std::string noise = ReadBytes(others / "noise.wav");
                return [source, noise] { WriteInPlace(source, noise); };
            }
        }
        return {};
    }

    fs::path folder;
    fs::path others;
    fs::path sources;
    fs::path destination;
};

}  // namespace

TEST_P(SourcesChangedDuringTheRun, FailWithinABoundKeepingTheEarlierOutputAndLeavingNoThread) {
    const fs::path source = Encode(sources, "source", kSamples);
    const std::string earlier = "earlier output";
    WriteBytes(destination, earlier);
    auto hook = std::make_shared<ChangeHook>();
    hook->change = ChangeOf(source);
    SourceFileInputStream::SetFactory([hook](const juce::File& file, std::shared_ptr<SourceReadState> state) {
        return std::make_unique<ChangingStream>(file, std::move(state), hook);
    });
    ArmOnFirstBlock arming(*hook);
    FileConverter converter(&arming, 16384);
    const int threadsBefore = ThreadsOfThisProcess();

    const auto started = std::chrono::steady_clock::now();
    std::packaged_task<int()> task(
        [&] { return converter.Convert(JuceFile(source), JuceFile(destination), 44100.0, 16); });
    auto result = task.get_future();
    std::thread runner(std::move(task));
    if (result.wait_for(kBound) != std::future_status::ready) {
        runner.detach();
        FAIL() << "the conversion never ended";
    }
    const int code = result.get();
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    runner.join();
    std::cout << "[ cell     ] " << CaseName({GetParam(), 0}) << ": result " << code << " after " << seconds << " s\n";

    EXPECT_TRUE(hook->made) << "the decoders read nothing once the output had begun";
    EXPECT_EQ(code, Orvo::RESULT_SOURCE_CHANGED);
    EXPECT_TRUE(ReadBytes(destination) == earlier) << "the earlier output was replaced";
    EXPECT_EQ(NamesIn(sources), (std::vector<std::string>{"out.wav", source.filename().string()}));
    EXPECT_EQ(ThreadsOfThisProcess(), threadsBefore) << "a thread of the conversion is still running";
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SourcesChangedDuringTheRun,
    ::testing::Values(ChangeCase{".wav", Change::CutToAFifth}, ChangeCase{".wav", Change::OverwrittenByALargerFileOfItsKind},
                      ChangeCase{".wav", Change::OverwrittenByANoiseWav}, ChangeCase{".aiff", Change::CutToAFifth},
                      ChangeCase{".aiff", Change::OverwrittenByALargerFileOfItsKind},
                      ChangeCase{".aiff", Change::OverwrittenByANoiseWav}, ChangeCase{".flac", Change::CutToAFifth},
                      ChangeCase{".flac", Change::OverwrittenByALargerFileOfItsKind},
                      ChangeCase{".flac", Change::OverwrittenByANoiseWav}, ChangeCase{".ogg", Change::CutToAFifth},
                      ChangeCase{".ogg", Change::OverwrittenByALargerFileOfItsKind},
                      ChangeCase{".ogg", Change::OverwrittenByANoiseWav}, ChangeCase{".mp3", Change::CutToAFifth},
                      ChangeCase{".mp3", Change::OverwrittenByALargerFileOfItsKind},
                      ChangeCase{".mp3", Change::OverwrittenByANoiseWav}, ChangeCase{".wma", Change::CutToAFifth},
                      ChangeCase{".wma", Change::OverwrittenByALargerFileOfItsKind},
                      ChangeCase{".wma", Change::OverwrittenByANoiseWav}),
    CaseName);

// Written over with as many bytes and given back its old modification time, a file still shows its change to
// a read of bytes read before; reading the same bytes again shows none.
TEST(SourceFile, FindsBytesThatDifferFromAnEarlierReadOfThem) {
    const fs::path path = MakeTestFolder() / "source.bin";
    WriteBytes(path, std::string(65536, 'a'));
    const auto file = SourceFile::Open(JuceFile(path));
    ASSERT_NE(file, nullptr);
    std::vector<char> bytes(65536);
    ASSERT_EQ(file->ReadAt(0, bytes.data(), 65536), 65536);
    EXPECT_TRUE(file->IsAsOpened(0, bytes.data(), 65536, 65536));
    ASSERT_EQ(file->ReadAt(100, bytes.data(), 20000), 20000);
    EXPECT_TRUE(file->IsAsOpened(100, bytes.data(), 20000, 20000)) << "the same bytes read again";

    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    WriteInPlace(path, std::string(65536, 'b'));
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    EXPECT_TRUE(file->IsUnchanged()) << "size and time alone cannot tell";

    ASSERT_EQ(file->ReadAt(4096, bytes.data(), 8192), 8192);
    EXPECT_FALSE(file->IsAsOpened(4096, bytes.data(), 8192, 8192));
    EXPECT_FALSE(file->IsUnchanged()) << "a change once found holds";
}

namespace {

// Runs `change` once, when the first block has been written.
class ChangeOnFirstBlock : public FileConverter::ProgressListener {
public:
    explicit ChangeOnFirstBlock(std::function<void()> changeToMake) : change(std::move(changeToMake)) {}
    int OnProgress(int64_t, int64_t, int64_t) override {
        if (change) {
            std::exchange(change, nullptr)();
        }
        return 0;
    }

private:
    std::function<void()> change;
};

// Stereo samples the decoders are still reading when the first block is out.
constexpr int64_t kLongerThanTheReadAhead = kSamples / 2;

class SourcesTouchedDuringTheRun : public ::testing::Test {
protected:
    void SetUp() override {
        folder = MakeTestFolder();
        source = folder / "source.flac";
    }

    void MakeSource(int64_t samples) {
        const fs::path tone = folder / "tone.wav";
        ASSERT_TRUE(WriteToneWav(tone, kRate, 2, samples));
        ASSERT_TRUE(RunFfmpeg({"-i", tone.string(), source.string()}));
        fs::remove(tone);
    }

    int Convert(const fs::path& from, const fs::path& to, FileConverter::ProgressListener* listener) {
        FileConverter converter(listener, 16384);
        return converter.Convert(JuceFile(from), JuceFile(to), 44100.0, 16);
    }

    fs::path folder;
    fs::path source;
};

}  // namespace

// The real streams, no double: a cut made when the first block is out is found by the decoders' next read.
TEST_F(SourcesTouchedDuringTheRun, ACutFileFailsAsChanged) {
    MakeSource(kLongerThanTheReadAhead);
    const auto fifth = static_cast<off_t>(fs::file_size(source) / 5);
    ChangeOnFirstBlock cut([&] { ASSERT_EQ(truncate(source.c_str(), fifth), 0); });
    EXPECT_EQ(Convert(source, folder / "out.wav", &cut), Orvo::RESULT_SOURCE_CHANGED);
    EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"source.flac"}));
}

// Another file renamed over the source's name leaves the file the run opened as it was: that one is
// converted, whole, and nothing of the newcomer is read.
TEST_F(SourcesTouchedDuringTheRun, AFileRenamedOverTheNameIsNoChangeOfTheFileOpened) {
    MakeSource(kLongerThanTheReadAhead);
    const fs::path copy = folder / "copy.flac";
    fs::copy_file(source, copy);
    ASSERT_EQ(Convert(copy, folder / "expected.wav", nullptr), Orvo::RESULT_SUCCESS);
    const fs::path newcomer = folder / "newcomer.wav";
    ASSERT_TRUE(WriteNoiseWav(newcomer, kSamples));

    ChangeOnFirstBlock replace([&] { fs::rename(newcomer, source); });
    EXPECT_EQ(Convert(source, folder / "out.wav", &replace), Orvo::RESULT_SUCCESS);
    EXPECT_TRUE(ReadBytes(folder / "out.wav") == ReadBytes(folder / "expected.wav"));
}

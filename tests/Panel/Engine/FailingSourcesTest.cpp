// Sources whose medium fails while they are read: reads that fail (a pulled USB stick, a dropped share), a
// file cut to its header while it is converted, reads so slow that the user aborts. The medium is a double of the
// source stream installed for the test; the files themselves are real.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixtures.h"
#include "Panel/Engine/FileConverter.h"
#include "Panel/Engine/ISampleFormatAndSampleRateConverter.h"
#include "Panel/Engine/SourceFileInputStream.h"

using namespace EngineFixtures;
namespace fs = std::filesystem;

namespace {

juce::File JuceFile(const fs::path& path) {
    return juce::File(juce::String::fromUTF8(path.c_str()));
}

// What the medium does once a read reaches `at` bytes into the file.
struct MediumFault {
    enum Kind { FailsReading, CutsTheFileShort, ReadsSlowly } kind = FailsReading;
    juce::int64 at = 0;
};

// Counts what the converter asked of the medium, across every stream it opened.
struct MediumLog {
    std::atomic<int> reads{0};
    // A medium that is not armed yet behaves; see ArmWhenOutputBegins.
    std::atomic<bool> armed{true};
    std::atomic<int> readsWhileArmed{0};
    std::atomic<int> readsAfterCancel{0};
    std::atomic<bool> cancelRequested{false};
};

class FaultyStream : public SourceFileInputStream {
public:
    FaultyStream(const juce::File& file, std::shared_ptr<SourceReadState> state, MediumFault mediumFault,
                 std::shared_ptr<MediumLog> mediumLog)
        : SourceFileInputStream(file, std::move(state)), fault(mediumFault), log(std::move(mediumLog)),
          path(file.getFullPathName().toStdString()) {}

protected:
    int ReadFromFile(void* buffer, int bytes) override {
        ++log->reads;
        if (log->cancelRequested) {
            ++log->readsAfterCancel;
        }
        if (!log->armed) {
            return SourceFileInputStream::ReadFromFile(buffer, bytes);
        }
        ++log->readsWhileArmed;
        const juce::int64 end = getPosition() + bytes;
        switch (fault.kind) {
            case MediumFault::FailsReading:
                if (end > fault.at) {
                    return -1;
                }
                break;
            case MediumFault::CutsTheFileShort:
                if (end > fault.at) {
                    truncate(path.c_str(), fault.at);
                }
                break;
            case MediumFault::ReadsSlowly:
                if (end > fault.at) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
                break;
        }
        return SourceFileInputStream::ReadFromFile(buffer, bytes);
    }

private:
    const MediumFault fault;
    const std::shared_ptr<MediumLog> log;
    const std::string path;
};

// Puts the faulty medium under every source stream while it lives.
class FaultyMedium {
public:
    explicit FaultyMedium(MediumFault fault) {
        SourceFileInputStream::SetFactory([fault, log = log](const juce::File& file,
                                                             std::shared_ptr<SourceReadState> state) {
            return std::make_unique<FaultyStream>(file, std::move(state), fault, log);
        });
    }
    ~FaultyMedium() { SourceFileInputStream::SetFactory({}); }
    FaultyMedium(const FaultyMedium&) = delete;
    FaultyMedium& operator=(const FaultyMedium&) = delete;

    const std::shared_ptr<MediumLog> log = std::make_shared<MediumLog>();
};

// Long enough that a failure a third of the way in lies past the first read-ahead of every decoder.
constexpr int kRate = 44100;
constexpr int64_t kSamples = int64_t{kRate} * 40;
// A converter that spins for ever on a failing medium must fail the test, not hang it.
constexpr auto kBound = std::chrono::minutes(2);

// Arms the medium when the first block is written: a fault from then on meets the decoder while it
// decodes, not the format probes, some of which read a whole file that is not theirs.
class ArmWhenOutputBegins : public FileConverter::ProgressListener {
public:
    explicit ArmWhenOutputBegins(MediumLog& mediumLog) : log(mediumLog) { log.armed = false; }
    int OnProgress(int64_t, int64_t, int64_t) override {
        log.armed = true;
        return 0;
    }

private:
    MediumLog& log;
};

class FailingSourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = MakeTestFolder();
        destination = folder / "out.wav";
    }

    fs::path MakeSource(const std::string& extension) {
        const fs::path tone = folder / "tone.wav";
        EXPECT_TRUE(WriteToneWav(tone, kRate, 1, kSamples));
        if (extension == ".wav") {
            return tone;
        }
        const fs::path encoded = folder / ("tone" + extension);
        EXPECT_TRUE(RunFfmpeg({"-i", tone.string(), encoded.string()}));
        fs::remove(tone);
        return encoded;
    }

    // The result, or nothing when the conversion has not ended within the bound (left running).
    std::optional<int> ConvertWithin(const fs::path& source) {
        auto task = std::make_shared<std::packaged_task<int()>>(
            [this, source] { return converter.Convert(JuceFile(source), JuceFile(destination), 44100.0, 16); });
        auto result = task->get_future();
        std::thread([task] { (*task)(); }).detach();
        if (result.wait_for(kBound) != std::future_status::ready) {
            return std::nullopt;
        }
        return result.get();
    }

    // Aborts once `ready` holds, or after a while: a reader that never meets the medium must fail the
    // test's expectations rather than hang it.
    std::optional<int> ConvertAbortingWhen(const fs::path& source, MediumLog& log, const std::function<bool()>& ready) {
        std::thread aborter([&] {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!ready() && std::chrono::steady_clock::now() < giveUp) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            // In this order: every read that begins after the flag is set has the request to see.
            converter.Cancel();
            log.cancelRequested = true;
        });
        const auto result = ConvertWithin(source);
        aborter.join();
        return result;
    }

    fs::path folder;
    fs::path destination;
    FileConverter converter{nullptr, 16384};
};

struct FailureCase {
    const char* extension;
    double failsAtFraction;  // of the file's bytes
    bool whileDecoding = false;  // only once the probes and the length measurement are over
};

class ReadErrors : public FailingSourcesTest, public ::testing::WithParamInterface<FailureCase> {};

std::string CaseName(const ::testing::TestParamInfo<FailureCase>& info) {
    return std::string(info.param.extension + 1) + "At" + std::to_string(static_cast<int>(info.param.failsAtFraction * 100)) +
           (info.param.whileDecoding ? "WhileDecoding" : "");
}

}  // namespace

TEST_P(ReadErrors, FailTheFileAtEveryStageAndKeepTheEarlierOutput) {
    const fs::path source = MakeSource(GetParam().extension);
    WriteBytes(destination, "earlier output");
    const auto bytes = static_cast<juce::int64>(fs::file_size(source));
    FaultyMedium medium({MediumFault::FailsReading, static_cast<juce::int64>(bytes * GetParam().failsAtFraction)});
    ArmWhenOutputBegins arming(*medium.log);
    if (GetParam().whileDecoding) {
        converter.AddListener(&arming);
    } else {
        medium.log->armed = true;
    }

    const auto result = ConvertWithin(source);
    ASSERT_TRUE(result.has_value()) << "the conversion never ended";
    EXPECT_EQ(*result, Orvo::RESULT_READ_FAILED);
    EXPECT_TRUE(ReadBytes(destination) == "earlier output") << "the earlier output was replaced";
    EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"out.wav", source.filename().string()}));
    if (GetParam().failsAtFraction == 0.0) {
        // The queue's measuring pass meets the same medium: an unreadable file, at once.
        EXPECT_EQ(FileConverter::GetLengthInSamples(JuceFile(source)), 0);
        EXPECT_EQ(FileConverter::GetSampleRate(JuceFile(source)), 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Media, ReadErrors,
                         ::testing::Values(FailureCase{".wav", 0.0}, FailureCase{".wav", 0.33},
                                           FailureCase{".flac", 0.0}, FailureCase{".flac", 0.33},
                                           FailureCase{".aiff", 0.33}, FailureCase{".ogg", 0.33},
                                           FailureCase{".mp3", 0.0}, FailureCase{".mp3", 0.6, true},
                                           FailureCase{".wma", 0.6, true}),
                         CaseName);

TEST_F(FailingSourcesTest, ASourceCutToItsHeaderDuringTheRunFailsAsChanged) {
    const fs::path source = MakeSource(".wav");
    const juce::int64 headerBytes = static_cast<juce::int64>(fs::file_size(source)) - kSamples * 2;
    WriteBytes(destination, "earlier output");
    FaultyMedium medium({MediumFault::CutsTheFileShort, headerBytes});

    const auto result = ConvertWithin(source);
    ASSERT_TRUE(result.has_value()) << "the conversion never ended";
    EXPECT_EQ(*result, Orvo::RESULT_SOURCE_CHANGED);
    EXPECT_TRUE(ReadBytes(destination) == "earlier output") << "the earlier output was replaced";
}

TEST_F(FailingSourcesTest, AbortStopsReadingASlowMedium) {
    const fs::path source = MakeSource(".flac");
    FaultyMedium medium({MediumFault::ReadsSlowly, 0});
    const auto result = ConvertAbortingWhen(source, *medium.log, [&] { return medium.log->reads >= 3; });
    ASSERT_TRUE(result.has_value()) << "the conversion never ended";
    EXPECT_EQ(*result, Orvo::RESULT_CANCELLED);
    EXPECT_EQ(medium.log->readsAfterCancel, 0);
    EXPECT_FALSE(fs::exists(destination));
}

TEST_F(FailingSourcesTest, AbortStopsTheReadsOfAnMp3Decoder) {
    const fs::path source = MakeSource(".mp3");
    FaultyMedium medium({MediumFault::ReadsSlowly, 0});
    ArmWhenOutputBegins arming(*medium.log);
    converter.AddListener(&arming);
    const auto result = ConvertAbortingWhen(source, *medium.log, [&] { return medium.log->readsWhileArmed >= 2; });
    ASSERT_TRUE(result.has_value()) << "the conversion never ended";
    EXPECT_EQ(*result, Orvo::RESULT_CANCELLED);
    EXPECT_GE(medium.log->readsWhileArmed, 2) << "the decoder did not read through the medium";
    EXPECT_EQ(medium.log->readsAfterCancel, 0);
    EXPECT_FALSE(fs::exists(destination));
}

// A medium that stops answering during a run (a share that hangs, a stick that no longer replies): a read never
// returns until the test lets it go, and the cancel cannot reach it there, as it cannot reach a read held by
// the system. The read held is a decoder's, or one of the opening of the file: its header, the measuring of a
// FLAC's length near its end, or the opening of a further decoder's reader. The medium is a double of the
// source stream; the files are real.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixtures.h"
#include "Panel/Engine/FileConverter.h"
#include "Panel/Engine/ISampleFormatAndSampleRateConverter.h"
#include "Panel/Engine/RunOrderProbe.h"
#include "Panel/Engine/SourceFileInputStream.h"
#include "Panel/Engine/SourceReaderOpener.h"

using namespace EngineFixtures;
namespace fs = std::filesystem;

namespace {

// How long a cancelled run may take to give the worker back, however long a read is held.
constexpr auto kCancelBound = std::chrono::seconds(2);
// How long the test waits for anything else it expects to happen.
constexpr auto kEventBound = std::chrono::seconds(60);

juce::File JuceFile(const fs::path& path) {
    return juce::File(juce::String::fromUTF8(path.c_str()));
}

// What the held medium has seen; shared by its streams, which may outlive the test's run.
struct Medium {
    std::mutex mutex;
    std::condition_variable changed;
    bool armed = false;
    bool released = false;
    int readsHeld = 0;
    int streamsOpen = 0;
    int streamsMade = 0;
    juce::int64 holdFrom = 0;  // a read that reaches past this byte is held, once armed
    int holdStreamsAfter = 0;  // only the reads of streams made after this many are held

    template <typename Condition>
    bool Await(Condition condition) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, kEventBound, condition);
    }
    void Change(const std::function<void()>& change) {
        std::lock_guard<std::mutex> lock(mutex);
        change();
        changed.notify_all();
    }
};

class HeldStream : public SourceFileInputStream {
public:
    HeldStream(const juce::File& file, std::shared_ptr<SourceReadState> state, std::shared_ptr<Medium> medium)
        : SourceFileInputStream(file, std::move(state)), medium(std::move(medium)) {
        this->medium->Change([this] {
            ++this->medium->streamsOpen;
            ordinal = ++this->medium->streamsMade;
        });
    }
    ~HeldStream() override {
        medium->Change([this] { --medium->streamsOpen; });
    }

protected:
    int ReadFromFile(void* buffer, int bytes) override {
        std::unique_lock<std::mutex> lock(medium->mutex);
        if (medium->armed && !medium->released && ordinal > medium->holdStreamsAfter &&
            getPosition() + bytes > medium->holdFrom) {
            ++medium->readsHeld;
            medium->changed.notify_all();
            // No cancel, no bound: only the test lets it go.
            medium->changed.wait(lock, [this] { return medium->released; });
        }
        lock.unlock();
        return SourceFileInputStream::ReadFromFile(buffer, bytes);
    }

private:
    const std::shared_ptr<Medium> medium;
    int ordinal = 0;
};

// Arms the medium when the run begins to write: the opening of the file reads where it likes, unheld.
class ArmWhenWritingBegins : public RunOrderProbe {
public:
    explicit ArmWhenWritingBegins(std::shared_ptr<Medium> medium) : medium(std::move(medium)) {}
    int64_t TakeLength(int64_t samplesWritten, const std::function<int64_t()>& take) override {
        medium->Change([this] { medium->armed = true; });
        return RunOrderProbe::TakeLength(samplesWritten, take);
    }

private:
    const std::shared_ptr<Medium> medium;
};

// Which reads of the source the medium holds.
enum class Hold {
    // Once the run begins to write; the part held lies past the chunks its decoders may read before that
    // (four per decoder, of three seconds of stereo each; three FLAC decoders at most).
    DecodersReads,
    // From the start: the first read past the byte is one of the opening of the file.
    OpeningReads,
    // Every read of the streams made after the first opening of the file: the further decoders' openings.
    FurtherOpeningsReads,
};

struct HeldCase {
    const char* name;
    const char* extension;
    int seconds;
    double holdFromFraction;  // of the file's bytes
    Hold hold;
};

void PrintTo(const HeldCase& heldCase, std::ostream* out) {
    *out << heldCase.name;
}

class HeldSourceReads : public ::testing::TestWithParam<HeldCase> {
protected:
    void SetUp() override {
        folder = MakeTestFolder();
        destination = folder / "out.wav";
        source = MakeSource();
        WriteBytes(destination, "earlier output");
        medium->holdFrom = static_cast<juce::int64>(static_cast<double>(fs::file_size(source)) *
                                                    GetParam().holdFromFraction);
        SourceFileInputStream::SetFactory([m = medium](const juce::File& file, std::shared_ptr<SourceReadState> state) {
            return std::make_unique<HeldStream>(file, std::move(state), m);
        });
        switch (GetParam().hold) {
            case Hold::DecodersReads:
                converter->SetOrderProbe(std::make_shared<ArmWhenWritingBegins>(medium));
                break;
            case Hold::OpeningReads:
                medium->armed = true;
                break;
            case Hold::FurtherOpeningsReads:
                // The converter leaves a core to the rate change and the writing.
                if (std::thread::hardware_concurrency() < 3) {
                    GTEST_SKIP() << "one decoder only on this machine: no further reader is opened";
                }
                // The run's first opening makes as many streams as this one, after it.
                ASSERT_NE(SourceReaderOpener::Open(JuceFile(source), SourceReaderOpener::Length::Announced), nullptr);
                medium->holdStreamsAfter = 2 * medium->streamsMade;
                medium->armed = true;
                break;
        }
    }
    void TearDown() override {
        medium->Change([this] { medium->released = true; });
        if (run.joinable()) {
            run.join();
        }
        SourceFileInputStream::SetFactory({});
    }

    fs::path MakeSource() {
        const fs::path tone = folder / "tone.wav";
        EXPECT_TRUE(WriteToneWav(tone, 44100, 2, int64_t{44100} * GetParam().seconds));
        if (std::string(GetParam().extension) == ".wav") {
            return tone;
        }
        const fs::path encoded = folder / (std::string("tone") + GetParam().extension);
        EXPECT_TRUE(RunFfmpeg({"-i", tone.string(), encoded.string()}));
        fs::remove(tone);
        return encoded;
    }

    // Starts the conversion, waits until a decoder's read is held, cancels; the run's result, or nothing when
    // it did not come back within the bound.
    std::optional<int> CancelWhileAReadIsHeld() {
        std::packaged_task<int()> task([this] {
            return converter->Convert(JuceFile(source), JuceFile(destination), 44100.0, 16);
        });
        auto result = task.get_future();
        run = std::thread(std::move(task));
        EXPECT_TRUE(medium->Await([this] { return medium->readsHeld > 0; })) << "no read reached the held part";
        converter->Cancel();
        if (result.wait_for(kCancelBound) != std::future_status::ready) {
            return std::nullopt;
        }
        return result.get();
    }

    fs::path folder;
    fs::path source;
    fs::path destination;
    std::thread run;
    const std::shared_ptr<Medium> medium = std::make_shared<Medium>();
    std::unique_ptr<FileConverter> converter = std::make_unique<FileConverter>(nullptr, 16384);
};

std::string CaseName(const ::testing::TestParamInfo<HeldCase>& info) {
    return info.param.name;
}

}  // namespace

// The run gives the worker back at once, the decoder or opening left in its read touches nothing of the run or
// of the converter (gone by then), writes nothing, and ends by itself when its read returns.
TEST_P(HeldSourceReads, ACancelledRunReturnsAndTheHeldDecoderEndsByItself) {
    const auto result = CancelWhileAReadIsHeld();
    ASSERT_TRUE(result.has_value()) << "the cancelled run waited for the held read";
    EXPECT_EQ(*result, Orvo::RESULT_CANCELLED);
    run.join();
    converter.reset();
    const std::vector<std::string> namesAtReturn = NamesIn(folder);

    medium->Change([this] { medium->released = true; });
    EXPECT_TRUE(medium->Await([this] { return medium->streamsOpen == 0; })) << "the decoder never ended";
    EXPECT_EQ(NamesIn(folder), namesAtReturn);
    EXPECT_TRUE(ReadBytes(destination) == "earlier output") << "the earlier output was replaced";
}

INSTANTIATE_TEST_SUITE_P(Media, HeldSourceReads,
                         ::testing::Values(HeldCase{"wavDecoder", ".wav", 30, 0.5, Hold::DecodersReads},
                                           HeldCase{"flacDecoder", ".flac", 60, 0.75, Hold::DecodersReads},
                                           HeldCase{"wavHeader", ".wav", 30, 0.0, Hold::OpeningReads},
                                           HeldCase{"flacLengthMeasure", ".flac", 60, 0.9, Hold::OpeningReads},
                                           HeldCase{"flacFurtherDecoderOpening", ".flac", 60, 0.0,
                                                    Hold::FurtherOpeningsReads}),
                         CaseName);

namespace {

class HeldSourceReadsAtExit : public HeldSourceReads {};

}  // namespace

// Ending the process while a decoder or an opening is still held in its read is clean: no sanitizer report (the
// objects the held thread holds are still in use, not leaked), no crash. (A debug build's JUCE leak detector lists
// them.)
TEST_P(HeldSourceReadsAtExit, TheProcessExitsCleanlyWithAReadStillHeld) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const auto result = CancelWhileAReadIsHeld();
            std::exit(result == Orvo::RESULT_CANCELLED ? 0 : 1);
        },
        ::testing::ExitedWithCode(0),
        ::testing::AllOf(::testing::Not(::testing::HasSubstr("Sanitizer")),
                         ::testing::Not(::testing::HasSubstr("runtime error"))));
}

INSTANTIATE_TEST_SUITE_P(Media, HeldSourceReadsAtExit,
                         ::testing::Values(HeldCase{"wavDecoder", ".wav", 30, 0.5, Hold::DecodersReads},
                                           HeldCase{"flacLengthMeasure", ".flac", 60, 0.9, Hold::OpeningReads}),
                         CaseName);

/*
 * Tests the conversion queue's batches end to end. Each fixture installs an application sample
 * converter first, since the queue's Create needs one, then creates the queue and registers a
 * RecordingClient for its started, ended and queue-progress notifications. A test adds jobs, runs
 * DoWork directly or on a RetriggerableThreader, and compares the client's entries, its progress
 * fractions and the out folder with what it expects. ScriptedConverter lets a test act at chosen
 * moments: while lengths are measured, before a file, and per block. HangingMedium makes every
 * source read block until released, to check that a cancel ends a batch without waiting on that
 * read.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixtures.h"
#include "ObjectBase/Holder.h"
#include "Panel/Engine/ApplicationSampleConverter.h"
#include "Panel/Engine/ConversionNotifications.h"
#include "Panel/Engine/LConversionQueue.h"
#include "Panel/Engine/LJuceSampleFormatAndSampleRateConverter.h"
#include "Panel/Engine/SourceFileInputStream.h"
#include "Utilities/Storage/LEvent.h"
#include "Utilities/Storage/RetriggerableThreader.h"

using namespace EngineFixtures;
using namespace Orvo;
namespace fs = std::filesystem;

namespace {

using Batch = LHolder<Array<LConversionQueue::ThreadWorkerData>>;

// What a client of the queue saw, one entry per notification: "started a", "ended a -4", "progress 0.5".
class RecordingClient : public LNotificationClient {
public:
    // Turns each notification into one entry of seen, with paths cut to file names, and a
    // queue-progress payload also adds its fraction. The client is registered for these three
    // names only, so onNotification, when set, sees the entry just added and can act on the queue
    // from inside the notification, as the cancel tests do.
    void Receive(const ConstRCPtr<LNotificationDistributor>& sender,
                 const ConstRCPtr<LNotification>& notification) override {
        const char16_t* name = notification->name;
        const LRefCountedObject* payload = notification->payload.Get();
        if (name == InternNotificationId(NID_FILE_CONVERSION_STARTED)) {
            const auto& data = dynamic_cast<const LHolder<LConversionQueue::ConversionStartedData>*>(payload)->Get();
            seen.push_back("started " + Name(data.sourcePath) + " " + Name(data.destinationPath));
        } else if (name == InternNotificationId(NID_FILE_CONVERSION_ENDED)) {
            const auto& data = dynamic_cast<const LHolder<LConversionQueue::ConversionCompletedData>*>(payload)->Get();
            seen.push_back("ended " + Name(data.sourcePath) + " " + std::to_string(data.result));
        } else if (name == InternNotificationId(NID_FILE_CONVERSION_QUEUE_PROGRESS)) {
            const double fraction = dynamic_cast<const LHolder<double>*>(payload)->Get();
            fractions.push_back(fraction);
            seen.push_back("progress");
        }
        if (onNotification) {
            onNotification(seen.back());
        }
    }

    // Keeps only the last path component, so a source and its destination under out show the same
    // name, as in "started a.wav a.wav".
    static std::string Name(const WString& path) { return fs::path(path.ToUTF8().GetString()).filename().string(); }

    std::vector<std::string> seen;
    std::vector<double> fractions;
    std::function<void(const std::string&)> onNotification;
};

// A converter whose answers a test chooses, to reach moments the real one passes too quickly.
class ScriptedConverter : public LSampleFormatAndSampleRateConverter {
public:
    // Like the real converter: a new file forgets an earlier cancel, and a cancel stops the file after the
    // block being written.
    int32_t Convert(const ConversionSource&, const ConversionDestination&) override {
        if (beforeFile) {
            beforeFile();
        }
        // The reset comes after beforeFile, so a cancel raised from beforeFile is wiped here; the
        // file still stops only if the queue's cancel reaches the converter again after this line.
        stopped = false;
        // With blocksPerFile at 0 no progress is sent and the file succeeds; otherwise the stop
        // flag is checked after each block's notification, so a cancel given during that
        // notification ends the file after exactly that block.
        for (int block = 0; block < blocksPerFile; ++block) {
            Distribute(LNotification::Create(NID_FILE_CONVERSION_PROGRESS,
                                             LHolder<ProgressStatus>::Create(ProgressStatus{100, 100, 1000, 0.1})));
            if (stopped) {
                return RESULT_CANCELLED;
            }
        }
        return RESULT_SUCCESS;
    }
    int32_t GetLengthInSamples(const WString&) override {
        // Runs on every length query, so a test can act while the queue sums the lengths of its
        // sources.
        if (duringLengths) {
            duringLengths();
        }
        // Every path measures 1000 samples whether or not the file exists, which is why the
        // scripted tests can name sources they never write.
        return 1000;
    }
    double GetSampleRate(const WString&) override { return 44100.0; }
    int32_t Cancel() override {
        stopped = true;
        return 0;
    }

    std::function<void()> duringLengths;
    std::function<void()> beforeFile;
    int blocksPerFile = 0;
    // Atomic because Cancel can come from a different thread than the one running Convert.
    std::atomic<bool> stopped{false};
};

// A medium that has stopped answering (a hung network share): a read of any source waits until the test lets
// the medium go, and fails then. The double is put under every source stream while it lives.
class HangingMedium {
public:
    HangingMedium() {
        // The factory holds its own copy of the shared State pointer, so streams made through it
        // keep that state alive even after the HangingMedium is gone.
        SourceFileInputStream::SetFactory([state = state](const juce::File& file, std::shared_ptr<SourceReadState> read) {
            return std::make_unique<Stream>(file, std::move(read), state);
        });
    }
    ~HangingMedium() {
        // Releases any waiting read before clearing the factory, so no read is left blocked once
        // the medium is destroyed.
        LetGo();
        SourceFileInputStream::SetFactory({});
    }
    HangingMedium(const HangingMedium&) = delete;
    HangingMedium& operator=(const HangingMedium&) = delete;

    // True once a read waits on the medium.
    bool WaitForARead(std::chrono::seconds wait) {
        std::unique_lock lock(state->mutex);
        // The predicate is checked again on each wakeup; false means no read began within the
        // wait.
        return state->changed.wait_for(lock, wait, [this] { return state->waitingReads > 0; });
    }
    int WaitingReads() {
        std::lock_guard lock(state->mutex);
        return state->waitingReads;
    }
    void LetGo() {
        std::lock_guard lock(state->mutex);
        // answering only goes from true to false, so once let go every later read fails at once
        // instead of hanging.
        state->answering = false;
        state->changed.notify_all();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool answering = true;  // until let go: reads hang
        int waitingReads = 0;
    };

    class Stream : public SourceFileInputStream {
    public:
        Stream(const juce::File& file, std::shared_ptr<SourceReadState> read, std::shared_ptr<State> medium)
            : SourceFileInputStream(file, std::move(read)), state(std::move(medium)) {}

    protected:
        // Counts itself as waiting and wakes WaitForARead before blocking; the count drops only
        // after release, which lets the abort test see the read still hanging after the batch has
        // returned. Nothing is read and -1 is returned as a failed read.
        int ReadFromFile(void*, int) override {
            std::unique_lock lock(state->mutex);
            ++state->waitingReads;
            state->changed.notify_all();
            state->changed.wait(lock, [this] { return !state->answering; });
            --state->waitingReads;
            return -1;
        }

    private:
        const std::shared_ptr<State> state;
    };

    const std::shared_ptr<State> state = std::make_shared<State>();
};

class LConversionQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets a fresh folder with an out subfolder for destinations, and starts with
        // the real converter.
        folder = MakeTestFolder();
        fs::create_directory(folder / "out");
        UseConverter(LJuceSampleFormatAndSampleRateConverter::Create());
    }
    void TearDown() override {
        // Unregisters before the queue is dropped, and clears the application converter last so
        // the next test starts with none installed.
        if (client && queue) {
            client.GetRaw()->UnregisterAllNotifications();
        }
        queue = nullptr;
        SetApplicationSampleConverter(nullptr);
    }

    void UseConverter(const ConstRCPtr<LSampleFormatAndSampleRateConverter>& converter) {
        // The converter must be installed before LConversionQueue::Create, which throws without
        // one. A second call replaces both queue and client, so a test that switches to
        // ScriptedConverter records only the new queue's notifications.
        SetApplicationSampleConverter(converter);
        queue = LConversionQueue::Create();
        client = RCPtr<RecordingClient>(new RecordingClient());
        const ConstRCPtr<LNotificationDistributor> distributor(queue);
        for (const char16_t* name : {NID_FILE_CONVERSION_STARTED, NID_FILE_CONVERSION_ENDED,
                                     NID_FILE_CONVERSION_QUEUE_PROGRESS}) {
            client->RegisterNotification(distributor, name, 0);
        }
    }

    fs::path Source(const std::string& name, int rate, int64_t samples) {
        const fs::path path = folder / name;
        // A failed write marks the test failed but still returns the path, so the job is added
        // anyway.
        EXPECT_TRUE(WriteToneWav(path, rate, 2, samples));
        return path;
    }

    void AddJob(const fs::path& source) {
        LConversionQueue::ThreadWorkerData job;
        job.source.path = Wide(source);
        // The destination keeps the source's file name inside out, at 44100 Hz and 16 bits.
        job.destination.path = Wide(folder / "out" / source.filename());
        job.destination.sampleRate = 44100.0;
        job.destination.bitsPerSample = 16;
        jobs.Add(job);
    }

    // DoWork runs on the calling thread, and its notifications arrive here before it returns. The
    // tests expect 1 from a batch that a cancel stopped before its last file, and 0 from one that
    // finished or whose last file was cancelled.
    int RunBatch() { return RCPtr<LConversionQueue>(queue)->DoWork(Batch::Create(jobs)); }

    static std::vector<std::string> Repeat(const std::string& entry, size_t times) {
        // Repeat and Join build expected entry lists: Join({{"x"}, Repeat("progress", 2)}) gives
        // x, progress, progress.
        return std::vector<std::string>(times, entry);
    }
    static std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& part : parts) {
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    }

    fs::path folder;
    ConstRCPtr<LConversionQueue> queue;
    RCPtr<RecordingClient> client;
    Array<LConversionQueue::ThreadWorkerData> jobs;
};

}  // namespace

TEST_F(LConversionQueueTest, AnEmptyBatchOnlyReportsItsEnd) {
    // Even with no jobs the batch sends one queue progress, at 1.0.
    EXPECT_EQ(RunBatch(), 0);
    EXPECT_EQ(client->seen, std::vector<std::string>{"progress"});
    EXPECT_EQ(client->fractions, std::vector<double>{1.0});
}

TEST_F(LConversionQueueTest, ConvertsTwoFilesOnTheWorkerThreadWithTheirNotifications) {
    AddJob(Source("a.wav", 44100, 100000));
    AddJob(Source("b.wav", 44100, 100000));
    RetriggerableThreader threader;
    const ConstRCPtr<LEvent> done(new LEvent());
    // The batch runs on the threader's worker and signals done when it ends; the client's vectors
    // are read only after that wait.
    ASSERT_EQ(threader.Trigger(ConstRCPtr<LThreadWorker>(queue), Batch::Create(jobs), done, 0), S_OK);
    ASSERT_EQ(done.GetRaw()->Wait(60000), WAIT_OBJECT_0);

    // 100000 samples in blocks of 16384 take 7 blocks (six full, the last 1696), so each file gets
    // 7 progress entries, and with the final report that makes 15 fractions.
    EXPECT_EQ(client->seen, Join({{"started a.wav a.wav"}, Repeat("progress", 7), {"ended a.wav 0"},
                                  {"started b.wav b.wav"}, Repeat("progress", 7), {"ended b.wav 0", "progress"}}));
    ASSERT_EQ(client->fractions.size(), 15u);
    EXPECT_EQ(client->fractions.back(), 1.0);
    // Fractions count over the batch's 200000 samples: a's first block is 16384/200000, b's first
    // adds a's 100000, and b's last block already reaches 1.0 before the final report.
    EXPECT_DOUBLE_EQ(client->fractions[0], 16384.0 / 200000.0);
    EXPECT_DOUBLE_EQ(client->fractions[7], 116384.0 / 200000.0);
    EXPECT_DOUBLE_EQ(client->fractions[13], 1.0);
    for (const char* name : {"a.wav", "b.wav"}) {
        const WavContents output = ReadWav(folder / "out" / name);
        EXPECT_EQ(output.sampleRate, 44100.0);
        EXPECT_EQ(output.bitsPerSample, 16);
        EXPECT_EQ(output.channels, 2);
        EXPECT_EQ(output.length, 100000);
    }
}

TEST_F(LConversionQueueTest, ProgressCountsUpsampledSourcesAtTheTargetRate) {
    AddJob(Source("slow.wav", 22050, 10000));
    // The 10000 source samples at 22050 Hz count as 20000 at the 44100 Hz target, so three block
    // reports and the final one make 4 fractions, and the third already reaches 1.0.
    EXPECT_EQ(RunBatch(), 0);
    ASSERT_EQ(client->fractions.size(), 4u);
    EXPECT_DOUBLE_EQ(client->fractions[0], 8192.0 / 20000.0);
    EXPECT_DOUBLE_EQ(client->fractions[2], 1.0);
}

TEST_F(LConversionQueueTest, AMissingFileIsReportedAndTheBatchGoesOn) {
    AddJob(folder / "absent.wav");
    AddJob(Source("b.wav", 44100, 20000));
    // The absent source still gets started and ended entries, ending with -5 and no progress, and
    // the next job converts as usual.
    EXPECT_EQ(RunBatch(), 0);
    EXPECT_EQ(client->seen, Join({{"started absent.wav absent.wav", "ended absent.wav -5", "started b.wav b.wav"},
                                  Repeat("progress", 2), {"ended b.wav 0", "progress"}}));
}

TEST_F(LConversionQueueTest, CancelDuringTheFirstFileStopsTheBatch) {
    AddJob(Source("a.wav", 44100, 100000));
    AddJob(Source("b.wav", 44100, 100000));
    AddJob(Source("c.wav", 44100, 100000));
    // The cancel is issued from inside the first progress notification, so a ends with -4 after
    // its first block, b and c never start, and out stays empty, with no partial a.wav.
    client->onNotification = [this](const std::string& entry) {
        if (entry == "progress") {
            RCPtr<LConversionQueue>(queue)->Cancel();
        }
    };
    EXPECT_EQ(RunBatch(), 1);
    EXPECT_EQ(client->seen, (std::vector<std::string>{"started a.wav a.wav", "progress", "ended a.wav -4"}));
    EXPECT_TRUE(NamesIn(folder / "out").empty());
}

TEST_F(LConversionQueueTest, CancelDuringTheLastFileEndsWithoutCompletion) {
    AddJob(Source("a.wav", 44100, 20000));
    AddJob(Source("b.wav", 44100, 100000));
    bool convertingTheLast = false;
    // The cancel comes at b's first block; a's output stays and b leaves none, and although b ends
    // with -4 the batch returns 0 and sends no final queue progress.
    client->onNotification = [&](const std::string& entry) {
        convertingTheLast = convertingTheLast || entry == "started b.wav b.wav";
        if (convertingTheLast && entry == "progress") {
            RCPtr<LConversionQueue>(queue)->Cancel();
        }
    };
    EXPECT_EQ(RunBatch(), 0);
    EXPECT_EQ(client->seen, Join({{"started a.wav a.wav"}, Repeat("progress", 2),
                                  {"ended a.wav 0", "started b.wav b.wav", "progress", "ended b.wav -4"}}));
    EXPECT_EQ(NamesIn(folder / "out"), std::vector<std::string>{"a.wav"});
}

TEST_F(LConversionQueueTest, CancelWhileLengthsAreSummedConvertsNothing) {
    RCPtr<ScriptedConverter> scripted(new ScriptedConverter());
    UseConverter(scripted);
    // The cancel arrives while lengths are summed, before any file starts, so not even a final
    // progress is sent.
    scripted->duringLengths = [this] { RCPtr<LConversionQueue>(queue)->Cancel(); };
    AddJob(folder / "a.wav");
    AddJob(folder / "b.wav");
    EXPECT_EQ(RunBatch(), 1);
    EXPECT_TRUE(client->seen.empty());
}

TEST_F(LConversionQueueTest, AbortEndsABatchWhoseSourceNeverAnswersWhileItIsMeasured) {
    AddJob(Source("stuck.wav", 44100, 1000));
    AddJob(Source("next.wav", 44100, 1000));
    // Declared first so that it is left last: a batch still waiting for the medium ends once it is let go.
    std::future<int> batch;
    HangingMedium medium;
    // The batch runs on its own thread because measuring stuck.wav blocks on the hanging read.
    batch = std::async(std::launch::async, [this] { return RunBatch(); });
    ASSERT_TRUE(medium.WaitForARead(std::chrono::seconds(60))) << "the sources were not measured";

    // Given while that read still waits: the batch must return 1 while WaitingReads is still 1, so
    // the queue stopped without the read ever answering.
    RCPtr<LConversionQueue>(queue)->Cancel();
    ASSERT_EQ(batch.wait_for(std::chrono::seconds(30)), std::future_status::ready) << "the abort waited for the medium";
    EXPECT_EQ(batch.get(), 1);
    EXPECT_EQ(medium.WaitingReads(), 1) << "the read was to hang until now";
    EXPECT_TRUE(client->seen.empty());
    EXPECT_TRUE(NamesIn(folder / "out").empty());
}

TEST_F(LConversionQueueTest, ACancelBeforeTheWorkerTakesUpTheBatchHoldsUntilCleared) {
    RCPtr<ScriptedConverter> scripted(new ScriptedConverter());
    UseConverter(scripted);
    AddJob(folder / "a.wav");
    // A cancel given before DoWork makes the run return 1 with no notifications, and it stays in
    // force across runs until ClearCancel.
    RCPtr<LConversionQueue>(queue)->Cancel();
    EXPECT_EQ(RunBatch(), 1);
    EXPECT_TRUE(client->seen.empty()) << "no file starts after the cancel";
    RCPtr<LConversionQueue>(queue)->ClearCancel();
    // blocksPerFile stays 0, so this run shows no file progress, only the ended entry and the
    // final 1.0.
    EXPECT_EQ(RunBatch(), 0);
    EXPECT_EQ(client->seen, (std::vector<std::string>{"started a.wav a.wav", "ended a.wav 0", "progress"}));
}

TEST_F(LConversionQueueTest, ACancelAsAFileStartsIsNotForgottenByTheConverter) {
    RCPtr<ScriptedConverter> scripted(new ScriptedConverter());
    UseConverter(scripted);
    // Three blocks give room to see the cancel: for a to stop after its first block with -4, the
    // cancel set before the converter's reset must reach the converter again, and b must never
    // start.
    scripted->blocksPerFile = 3;
    // The cancel lands after the queue's check before the file and before the converter resets itself.
    bool first = true;
    scripted->beforeFile = [this, &first] {
        if (first) {
            first = false;
            RCPtr<LConversionQueue>(queue)->Cancel();
        }
    };
    AddJob(folder / "a.wav");
    AddJob(folder / "b.wav");
    EXPECT_EQ(RunBatch(), 1);
    EXPECT_EQ(client->seen, (std::vector<std::string>{"started a.wav a.wav", "progress", "ended a.wav -4"}));
}

// The worker takes each job from the run's waiting list only when the job starts: a job withdrawn while the
// sources are measured, or while an earlier file converts, never starts, and leaves the run's progress with it.
TEST_F(LConversionQueueTest, AJobWithdrawnBeforeItStartsIsNeverConverted) {
    RCPtr<ScriptedConverter> scripted(new ScriptedConverter());
    UseConverter(scripted);
    scripted->blocksPerFile = 10;
    AddJob(folder / "a.wav");
    AddJob(folder / "b.wav");
    AddJob(folder / "c.wav");
    // A WaitingList in place of a plain Batch lets the test withdraw a job while the run goes on;
    // the test expects Withdraw to report 1 for the one matching job.
    const RCPtr<LConversionQueue::WaitingList> waiting = LConversionQueue::WaitingList::Create(jobs);
    const WString withdrawn = Wide(folder / "a.wav");
    bool once = true;
    // While the sources are measured; then, in a second run, while b converts and a waits behind it.
    const auto withdraw = [&] {
        // std::exchange limits the withdraw to the first call, though duringLengths runs for each
        // measured file.
        if (std::exchange(once, false)) {
            EXPECT_EQ(waiting->Withdraw(withdrawn), 1);
        }
    };
    scripted->duringLengths = withdraw;
    EXPECT_EQ(RCPtr<LConversionQueue>(queue)->DoWork(ConstRCPtr<LRefCountedObject>(waiting)), 0);
    // With a gone, b and c total 2000 samples, so b's tenth block is 0.5, c's tenth is 1.0, and 10
    // + 10 + 1 fractions are sent.
    EXPECT_EQ(client->seen, Join({{"started b.wav b.wav"}, Repeat("progress", 10), {"ended b.wav 0"},
                                  {"started c.wav c.wav"}, Repeat("progress", 10), {"ended c.wav 0"}, {"progress"}}));
    ASSERT_EQ(client->fractions.size(), 21u);
    EXPECT_DOUBLE_EQ(client->fractions[9], 0.5) << "two files of 1000 samples are expected";
    EXPECT_DOUBLE_EQ(client->fractions[19], 1.0);

    jobs.RemoveAll();
    AddJob(folder / "b.wav");
    AddJob(folder / "a.wav");
    const RCPtr<LConversionQueue::WaitingList> again = LConversionQueue::WaitingList::Create(jobs);
    client->seen.clear();
    client->fractions.clear();
    scripted->duringLengths = nullptr;
    scripted->beforeFile = [&] {
        // The worker takes b off the list as b starts, so a count of 1 means a is the only job
        // still waiting; withdrawing it empties the list and a never starts.
        if (again->GetCount() == 1) {
            EXPECT_EQ(again->Withdraw(withdrawn), 1);
        }
    };
    EXPECT_EQ(RCPtr<LConversionQueue>(queue)->DoWork(ConstRCPtr<LRefCountedObject>(again)), 0);
    EXPECT_EQ(client->seen, Join({{"started b.wav b.wav"}, Repeat("progress", 10), {"ended b.wav 0"}, {"progress"}}));
    EXPECT_DOUBLE_EQ(client->fractions[9], 1.0) << "the withdrawn file no longer counts";
    EXPECT_EQ(again->GetCount(), 0);
}

TEST_F(LConversionQueueTest, ProgressWithAnotherPayloadIsIgnored) {
    // A converter progress whose payload is not a ProgressStatus makes the queue send nothing to
    // its clients.
    const ConstRCPtr<LSampleFormatAndSampleRateConverter> converter = GetApplicationSampleConverter();
    RCPtr<LSampleFormatAndSampleRateConverter>(converter)->Distribute(
        LNotification::Create(NID_FILE_CONVERSION_PROGRESS, LHolder<int>::Create(5)));
    EXPECT_TRUE(client->seen.empty());
}

TEST(LConversionQueue, CreateWithoutAConverterThrowsAFailedResult) {
    // This test has no fixture, so it clears the application converter itself; the exception's
    // message must name the queue's Initialize.
    SetApplicationSampleConverter(nullptr);
    try {
        LConversionQueue::Create();
        FAIL() << "no exception";
    } catch (const FailedResultException& error) {
        EXPECT_NE(std::string(error.what()).find("Orvo::LConversionQueue::Initialize"), std::string::npos)
            << error.what();
    }
}

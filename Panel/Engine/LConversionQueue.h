#pragma once
// The conversion queue: converts a batch of audio files one after another on the conversion worker thread
// (it is the job a RetriggerableThreader runs) and tells its clients which file starts, how each ended and
// how far the batch has come, turning the converter's per-file progress into progress over the batch.
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Notification/NotificationClient.h"
#include "Notification/NotificationDistributor.h"
#include "Notification/NotificationHandler.h"
#include "Panel/Engine/ConversionRecords.h"
#include "Panel/Engine/LSampleFormatAndSampleRateConverter.h"
#include "Utilities/Storage/Array.h"
#include "Utilities/Storage/LThreadWorker.h"

namespace Orvo {

class LConversionQueue : public LThreadWorker, public LNotificationClient, public LNotificationDistributor {
public:
    // One job of a batch; a batch is an LHolder<Array<ThreadWorkerData>> with the jobs in conversion order.
    struct ThreadWorkerData {
        ConversionSource source;
        ConversionDestination destination;
    };
    // The jobs of a run that have not started, in conversion order. The window fills it and withdraws the jobs
    // of the rows the user removes; the worker takes each next job from it itself. It also keeps the output
    // samples the run is expected to write (the jobs taken and those still waiting), so that a withdrawn job
    // leaves the run's progress too. Any thread may call it.
    class WaitingList : public virtual LRefCountedObject {
    public:
        static RCPtr<WaitingList> Create(const Array<ThreadWorkerData>& jobs);

        // Moves the next job into job; false when none is left.
        bool TakeNext(ThreadWorkerData& job);
        // Withdraws every waiting job of that source: it will not be converted. The number withdrawn.
        int32_t Withdraw(const WString& sourcePath);
        void Clear();
        int32_t GetCount() const;
        uint64_t GetExpectedSamples() const;

    private:
        friend class LConversionQueue;
        struct Entry {
            ThreadWorkerData job;
            uint64_t serial = 0;
            uint64_t expectedSamples = 0;
        };

        WaitingList() = default;
        std::vector<Entry> Snapshot() const;
        // The expected samples of the measured jobs, by serial; jobs withdrawn meanwhile are left out.
        void AssignExpectedSamples(const std::vector<Entry>& measured);

        mutable std::mutex mutex;
        std::deque<Entry> waiting;
        uint64_t expectedSamples = 0;
    };

    struct ConversionStartedData {
        WString sourcePath;
        WString destinationPath;
    };
    struct ConversionCompletedData {
        WString sourcePath;
        WString destinationPath;
        int result = 0;
    };

    // A queue listening to the application's converter. Throws "Failed Result" when there is no converter
    // or the queue cannot register with it.
    static ConstRCPtr<LConversionQueue> Create();

    virtual int Initialize();
    // Converts the batch, a WaitingList or an LHolder<Array<ThreadWorkerData>>: 1 when it stopped before a file
    // because of a cancel request, otherwise 0.
    int DoWork(const ConstRCPtr<LRefCountedObject>& data) override;
    // Stops the batch after the block being written: that file ends as cancelled and no later file starts.
    // A cancel made before the worker picks the batch up stops it before its first file, and one made while
    // the sources are measured ends the batch at once, even when a read never returns. Any thread may call it.
    int Cancel();
    // Forgets a cancel left over from an earlier batch; call it before handing over a new batch.
    void ClearCancel() { cancelled = false; }

    void Receive(const ConstRCPtr<LNotificationDistributor>& sender,
                 const ConstRCPtr<LNotification>& notification) override;
    ORVORESULT RemoveRegistration(const ConstRCPtr<LNotificationDistributor>& distributor,
                                  const char16_t* name) override;
    ORVORESULT ReleaseInternalReferences() override;

    int OnFileConversionProgress(const ConstRCPtr<LNotificationDistributor>& sender,
                                 const ConstRCPtr<LNotification>& notification);

protected:
    LConversionQueue() = default;
    // Waits a while for a measurement still reading; one stuck on a medium that never answers is left to end
    // on its own.
    ~LConversionQueue() override;

private:
    // The sources' lengths, learnt on a thread of their own; shared with that thread, which may outlive the
    // queue.
    struct Measurement;

    LSampleFormatAndSampleRateConverter& Converter() const { return *converter.GetRaw(); }
    // Gives every waiting job its expected output samples; false when the batch was cancelled before the
    // measurement ended.
    bool SumExpectedSamples(WaitingList& jobs);
    // False when no thread could be started for it.
    bool StartMeasuring(const std::shared_ptr<Measurement>& measurement);
    // Makes a wait for the running measurement look at the cancel request again.
    void WakeMeasurementWaiter();
    int ConvertOne(const ThreadWorkerData& job);
    // The one place the queue hands notifications to its clients (synchronously, on this thread).
    void DistributeToClients(const char16_t* identifier, const ConstRCPtr<LRefCountedObject>& payload);

    RCPtr<LNotificationHandler<LConversionQueue>> handlers;
    bool handlersEnabled = false;
    std::atomic<bool> cancelled{false};
    uint64_t processedSamples = 0;
    // The running batch, whose expected samples the progress is counted against (worker thread only).
    ConstRCPtr<WaitingList> running;
    ConstRCPtr<LSampleFormatAndSampleRateConverter> converter;
    // The running or last measurement and its thread; the mutex guards both against Cancel on another thread.
    std::mutex measuringMutex;
    std::shared_ptr<Measurement> measurement;
    std::thread measuringThread;
};

}  // namespace Orvo

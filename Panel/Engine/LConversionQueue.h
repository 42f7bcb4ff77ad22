#pragma once
// The conversion queue: converts a batch of audio files one after another on the conversion worker thread
// (it is the job a RetriggerableThreader runs) and tells its clients which file starts, how each ended and
// how far the batch has come, turning the converter's per-file progress into progress over the batch.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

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
    // Converts the batch: 1 when it stopped before a file because of a cancel request, otherwise 0.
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
    // Sets expectedSamples; false when the batch was cancelled before the measurement ended.
    bool SumExpectedSamples(const Array<ThreadWorkerData>& jobs);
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
    uint64_t expectedSamples = 0;
    uint64_t processedSamples = 0;
    ConstRCPtr<LSampleFormatAndSampleRateConverter> converter;
    // The running or last measurement and its thread; the mutex guards both against Cancel on another thread.
    std::mutex measuringMutex;
    std::shared_ptr<Measurement> measurement;
    std::thread measuringThread;
};

}  // namespace Orvo

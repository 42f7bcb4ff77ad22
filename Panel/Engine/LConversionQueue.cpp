#include "Panel/Engine/LConversionQueue.h"

#include <algorithm>

#include "ObjectBase/Holder.h"
#include "Panel/Engine/ApplicationSampleConverter.h"
#include "Panel/Engine/ConversionNotifications.h"
#include "Utilities/Storage/Array.h"

namespace Orvo {

namespace {

using Batch = LHolder<Array<LConversionQueue::ThreadWorkerData>>;

}  // namespace

ConstRCPtr<LConversionQueue> LConversionQueue::Create() {
    RCPtr<LConversionQueue> queue(new LConversionQueue());
    queue->Initialize();
    queue->handlersEnabled = true;
    return queue;
}

int LConversionQueue::Initialize() {
    handlers = LNotificationHandler<LConversionQueue>::Create(this);
    converter = GetApplicationSampleConverter();
    ORVORESULT result = E_INVALIDARG;
    if (converter) {
        const ConstRCPtr<LNotificationDistributor> distributor(converter);
        result = handlers->RegisterHandler(&LConversionQueue::OnFileConversionProgress, distributor,
                                           NID_FILE_CONVERSION_PROGRESS, 0);
    }
    if (FAILED(result)) {
        ORVO_THROW_FAILED_RESULT(result);
    }
    return 0;
}

int LConversionQueue::DoWork(const ConstRCPtr<LRefCountedObject>& data) {
    static const Array<ThreadWorkerData> kNoJobs;
    const auto* batch = dynamic_cast<const Batch*>(data.Get());
    const Array<ThreadWorkerData>& jobs = batch != nullptr ? batch->Get() : kNoJobs;
    // A cancel made after the batch was handed over but before this thread took it up still holds.
    expectedSamples = 0;
    processedSamples = 0;
    SumExpectedSamples(jobs);
    for (int32_t i = 0; i < jobs.GetCount(); ++i) {
        if (cancelled) {
            return 1;
        }
        ConvertOne(jobs.GetAt(static_cast<uint32_t>(i)));
    }
    if (!cancelled) {
        DistributeToClients(NID_FILE_CONVERSION_QUEUE_PROGRESS, LHolder<double>::Create(1.0));
    }
    return 0;
}

void LConversionQueue::SumExpectedSamples(const Array<ThreadWorkerData>& jobs) {
    for (int32_t i = 0; i < jobs.GetCount(); ++i) {
        const ThreadWorkerData& job = jobs.GetAt(static_cast<uint32_t>(i));
        const auto length = static_cast<uint32_t>(Converter().GetLengthInSamples(job.source.path));
        const double rate = Converter().GetSampleRate(job.source.path);
        if (rate > 0.0) {
            expectedSamples += static_cast<uint64_t>(job.destination.sampleRate / rate * length + 0.5);
        }
    }
}

int LConversionQueue::ConvertOne(const ThreadWorkerData& job) {
    DistributeToClients(NID_FILE_CONVERSION_STARTED,
                        LHolder<ConversionStartedData>::Create({job.source.path, job.destination.path}));
    const int result = Converter().Convert(job.source, job.destination);
    DistributeToClients(NID_FILE_CONVERSION_ENDED, LHolder<ConversionCompletedData>::Create(
                                                       {job.source.path, job.destination.path, result}));
    return result;
}

int LConversionQueue::Cancel() {
    cancelled = true;
    return Converter().Cancel();
}

void LConversionQueue::Receive(const ConstRCPtr<LNotificationDistributor>& sender,
                               const ConstRCPtr<LNotification>& notification) {
    DispatchToHandlerTable<LConversionQueue>(handlers, handlersEnabled, sender, notification);
}

ORVORESULT LConversionQueue::RemoveRegistration(const ConstRCPtr<LNotificationDistributor>& distributor,
                                                const char16_t* name) {
    if (handlers) {
        handlers->UnregisterHandler(distributor.Get(), name);
    }
    return UnregisterNotification(distributor, name);
}

ORVORESULT LConversionQueue::ReleaseInternalReferences() {
    NotifyClientsOfRemoval();
    UnregisterAllNotifications();
    return LRefCountedObject::ReleaseInternalReferences();
}

int LConversionQueue::OnFileConversionProgress(const ConstRCPtr<LNotificationDistributor>& sender,
                                               const ConstRCPtr<LNotification>& notification) {
    using Progress = LHolder<LSampleFormatAndSampleRateConverter::ProgressStatus>;
    const auto* progress = dynamic_cast<const Progress*>(notification->payload.Get());
    if (progress == nullptr) {
        return 1;
    }
    // The converter forgets a cancel when it starts a file; one that came between the check before the file
    // and that start is given again, so the file still stops after this block.
    if (cancelled) {
        Converter().Cancel();
    }
    processedSamples += static_cast<uint64_t>(progress->Get().blockSamples);
    // A source whose length could not be learnt beforehand adds nothing to the expected samples; its
    // progress must not make the fraction infinite or carry it past the whole batch.
    const double fraction =
        expectedSamples == 0
            ? 0.0
            : std::min(1.0, static_cast<double>(processedSamples) / static_cast<double>(expectedSamples));
    DistributeToClients(NID_FILE_CONVERSION_QUEUE_PROGRESS, LHolder<double>::Create(fraction));
    return 1;
}

void LConversionQueue::DistributeToClients(const char16_t* identifier, const ConstRCPtr<LRefCountedObject>& payload) {
    Distribute(LNotification::Create(identifier, payload));
}

}  // namespace Orvo

#include "Panel/Engine/LConversionQueue.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "ObjectBase/Holder.h"
#include "Panel/Engine/ApplicationSampleConverter.h"
#include "Panel/Engine/ConversionNotifications.h"
#include "Utilities/Storage/Array.h"

namespace Orvo {

namespace {

using Batch = LHolder<Array<LConversionQueue::ThreadWorkerData>>;

// How long a queue that goes away waits for sources still being measured.
constexpr auto kMeasuringEndWait = std::chrono::seconds(5);

}  // namespace

struct LConversionQueue::Measurement {
    // Measures every source; runs on the measurement's own thread.
    void Run();
    bool WaitUntilFinished(std::chrono::milliseconds wait);

    // Set before the thread starts.
    ConstRCPtr<LSampleFormatAndSampleRateConverter> converter;
    // Each source (its own copy: the batch may be gone before a stuck read returns) and its output rate.
    std::vector<std::pair<std::u16string, double>> sources;
    // The expected output samples of each source, in the order of sources.
    std::vector<uint64_t> sourceSamples;
    // Set once nobody waits for the result any more: the sources not yet measured are left alone.
    std::atomic<bool> abandoned{false};

    std::mutex mutex;
    std::condition_variable changed;
    bool finished = false;
};

// ---- The waiting list ----

RCPtr<LConversionQueue::WaitingList> LConversionQueue::WaitingList::Create(const Array<ThreadWorkerData>& jobs) {
    RCPtr<WaitingList> list(new WaitingList());
    for (int32_t i = 0; i < jobs.GetCount(); ++i) {
        list->waiting.push_back(Entry{jobs.GetAt(static_cast<uint32_t>(i)), static_cast<uint64_t>(i), 0});
    }
    return list;
}

bool LConversionQueue::WaitingList::TakeNext(ThreadWorkerData& job) {
    std::lock_guard lock(mutex);
    if (waiting.empty()) {
        return false;
    }
    job = std::move(waiting.front().job);
    waiting.pop_front();
    return true;
}

int32_t LConversionQueue::WaitingList::Withdraw(const WString& sourcePath) {
    std::lock_guard lock(mutex);
    int32_t withdrawn = 0;
    for (auto entry = waiting.begin(); entry != waiting.end();) {
        if (entry->job.source.path == sourcePath) {
            expectedSamples -= entry->expectedSamples;
            entry = waiting.erase(entry);
            ++withdrawn;
        } else {
            ++entry;
        }
    }
    return withdrawn;
}

void LConversionQueue::WaitingList::Clear() {
    std::lock_guard lock(mutex);
    for (const Entry& entry : waiting) {
        expectedSamples -= entry.expectedSamples;
    }
    waiting.clear();
}

int32_t LConversionQueue::WaitingList::GetCount() const {
    std::lock_guard lock(mutex);
    return static_cast<int32_t>(waiting.size());
}

uint64_t LConversionQueue::WaitingList::GetExpectedSamples() const {
    std::lock_guard lock(mutex);
    return expectedSamples;
}

std::vector<LConversionQueue::WaitingList::Entry> LConversionQueue::WaitingList::Snapshot() const {
    std::lock_guard lock(mutex);
    return std::vector<Entry>(waiting.begin(), waiting.end());
}

void LConversionQueue::WaitingList::AssignExpectedSamples(const std::vector<Entry>& measured) {
    std::lock_guard lock(mutex);
    // Both are in serial order and the list has only lost entries since the snapshot.
    auto from = measured.begin();
    for (Entry& entry : waiting) {
        while (from != measured.end() && from->serial < entry.serial) {
            ++from;
        }
        if (from != measured.end() && from->serial == entry.serial) {
            entry.expectedSamples = from->expectedSamples;
            expectedSamples += entry.expectedSamples;
        }
    }
}

void LConversionQueue::Measurement::Run() {
    LSampleFormatAndSampleRateConverter& measuring = *converter.GetRaw();
    std::vector<uint64_t> measured(sources.size(), 0);
    for (size_t i = 0; i < sources.size() && !abandoned; ++i) {
        const auto& [path, outputRate] = sources[i];
        const WString source(path.c_str());
        // Progress needs no exact count: a file is not decoded once to count it and again to convert it.
        const auto length = static_cast<uint32_t>(measuring.GetLengthForProgress(source));
        const double rate = measuring.GetSampleRate(source);
        if (rate > 0.0) {
            measured[i] = static_cast<uint64_t>(outputRate / rate * length + 0.5);
        }
    }
    std::lock_guard lock(mutex);
    sourceSamples = std::move(measured);
    finished = true;
    changed.notify_all();
}

bool LConversionQueue::Measurement::WaitUntilFinished(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, wait, [this] { return finished; });
}

LConversionQueue::~LConversionQueue() {
    if (!measuringThread.joinable()) {
        return;
    }
    if (measurement->WaitUntilFinished(kMeasuringEndWait)) {
        measuringThread.join();
    } else {
        measuringThread.detach();
    }
}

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
    ConstRCPtr<WaitingList> jobs(dynamic_cast<const WaitingList*>(data.Get()));
    if (!jobs) {
        const auto* batch = dynamic_cast<const Batch*>(data.Get());
        jobs = WaitingList::Create(batch != nullptr ? batch->Get() : Array<ThreadWorkerData>());
    }
    WaitingList& waiting = *jobs.GetRaw();
    // A cancel made after the batch was handed over but before this thread took it up still holds.
    processedSamples = 0;
    running = jobs;
    const bool measured = SumExpectedSamples(waiting);
    // Each next job is taken from the list only when it starts, so a job withdrawn until then never runs.
    ThreadWorkerData job;
    while (measured && waiting.TakeNext(job)) {
        if (cancelled) {
            running = nullptr;
            return 1;
        }
        ConvertOne(job);
    }
    running = nullptr;
    if (!measured) {
        return 1;
    }
    if (!cancelled) {
        DistributeToClients(NID_FILE_CONVERSION_QUEUE_PROGRESS, LHolder<double>::Create(1.0));
    }
    return 0;
}

bool LConversionQueue::SumExpectedSamples(WaitingList& jobs) {
    std::vector<WaitingList::Entry> measured = jobs.Snapshot();
    if (measured.empty()) {
        return true;
    }
    if (cancelled) {
        return false;
    }
    // Measuring reads every source, and a read from a medium that stopped answering may never return: the
    // worker waits for it only as long as nobody aborts, so that Abort ends the batch whatever the medium does.
    const auto current = std::make_shared<Measurement>();
    current->converter = converter;
    for (const WaitingList::Entry& entry : measured) {
        current->sources.emplace_back(std::u16string(entry.job.source.path.View()), entry.job.destination.sampleRate);
    }
    if (!StartMeasuring(current)) {
        // Without a thread to spare the sources are measured here, as they can be.
        current->Run();
    }
    std::unique_lock lock(current->mutex);
    current->changed.wait(lock, [&] { return current->finished || cancelled; });
    if (!current->finished) {
        current->abandoned = true;
        return false;
    }
    for (size_t i = 0; i < measured.size(); ++i) {
        measured[i].expectedSamples = current->sourceSamples[i];
    }
    jobs.AssignExpectedSamples(measured);
    return !cancelled;
}

bool LConversionQueue::StartMeasuring(const std::shared_ptr<Measurement>& next) {
    std::lock_guard lock(measuringMutex);
    if (measuringThread.joinable()) {
        // A thread still held by a read of an earlier batch is left to end on its own.
        if (measurement->WaitUntilFinished(std::chrono::milliseconds(0))) {
            measuringThread.join();
        } else {
            measuringThread.detach();
        }
    }
    measurement = next;
    try {
        measuringThread = std::thread([next] { next->Run(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void LConversionQueue::WakeMeasurementWaiter() {
    std::shared_ptr<Measurement> current;
    {
        std::lock_guard lock(measuringMutex);
        current = measurement;
    }
    if (current) {
        // Taking the lock orders this after the waiter's last look at the cancel flag, so it cannot miss it.
        std::lock_guard lock(current->mutex);
        current->changed.notify_all();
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
    WakeMeasurementWaiter();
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
    const uint64_t expectedSamples = running ? running->GetExpectedSamples() : 0;
    // A source whose length could not be learnt beforehand adds nothing to the expected samples; its
    // progress must not make the fraction infinite or carry it past the whole batch. Only the batch's end
    // reports 1.0: a listener may take that value for the end.
    const double beforeEnd = std::nextafter(1.0, 0.0);
    const double fraction =
        expectedSamples == 0
            ? 0.0
            : std::min(beforeEnd, static_cast<double>(processedSamples) / static_cast<double>(expectedSamples));
    DistributeToClients(NID_FILE_CONVERSION_QUEUE_PROGRESS, LHolder<double>::Create(fraction));
    return 1;
}

void LConversionQueue::DistributeToClients(const char16_t* identifier, const ConstRCPtr<LRefCountedObject>& payload) {
    Distribute(LNotification::Create(identifier, payload));
}

}  // namespace Orvo

// Converts the files named on the command line into OUTPUT_FOLDER as the application does (the conversion
// queue on its worker thread, 44100 Hz, 16 bits, each output named after its source with ".wav"), and
// prints each file's result, the total wall and CPU time and the peak memory, for convert-bench.sh to compare
// with other converters.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>

#include "ObjectBase/Holder.h"
#include "Panel/Engine/ApplicationSampleConverter.h"
#include "Panel/Engine/ConversionNotifications.h"
#include "Panel/Engine/LConversionQueue.h"
#include "Panel/Engine/LJuceSampleFormatAndSampleRateConverter.h"
#include "Utilities/Storage/FilePaths.h"
#include "Utilities/Storage/LEvent.h"
#include "Utilities/Storage/RetriggerableThreader.h"

using namespace Orvo;

namespace {

// Prints "result<TAB>source" as each file ends.
class ResultPrinter : public LNotificationClient {
public:
    void Receive(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>& notification) override {
        using Ended = LHolder<LConversionQueue::ConversionCompletedData>;
        if (const auto* ended = dynamic_cast<const Ended*>(notification->payload.Get())) {
            std::printf("%d\t%s\n", ended->Get().result, ended->Get().sourcePath.ToUTF8().GetString());
        }
    }
};

LConversionQueue::ThreadWorkerData JobFor(const WString& outputFolder, const char* sourcePath) {
    LConversionQueue::ThreadWorkerData job;
    job.source.path = WString(sourcePath);
    job.destination.path =
        outputFolder + WString(kPathSeparator) + RemoveFileExtension(GetFileNamePart(job.source.path)) + WString(u".wav");
    job.destination.sampleRate = 44100.0;
    job.destination.bitsPerSample = 16;
    return job;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER FILE...\n", argv[0]);
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    SetApplicationSampleConverter(LJuceSampleFormatAndSampleRateConverter::Create());
    int failures = 0;
    {
        const ConstRCPtr<LConversionQueue> queue = LConversionQueue::Create();
        RCPtr<ResultPrinter> printer(new ResultPrinter());
        printer->RegisterNotification(ConstRCPtr<LNotificationDistributor>(queue), NID_FILE_CONVERSION_ENDED);

        Array<LConversionQueue::ThreadWorkerData> jobs;
        const WString outputFolder(argv[1]);
        for (int i = 2; i < argc; ++i) {
            jobs.Add(JobFor(outputFolder, argv[i]));
        }
        RetriggerableThreader threader;
        const ConstRCPtr<LEvent> done(new LEvent());
        if (threader.Trigger(ConstRCPtr<LThreadWorker>(queue), LHolder<decltype(jobs)>::Create(jobs), done, 0) != S_OK ||
            done.GetRaw()->Wait(INFINITE) != WAIT_OBJECT_0) {
            failures = 1;
        }
        printer->UnregisterAllNotifications();
    }
    SetApplicationSampleConverter(nullptr);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    std::printf("total seconds: %.3f, cpu seconds: %.3f, peak MB: %.1f\n", elapsed.count(),
                seconds(usage.ru_utime) + seconds(usage.ru_stime), static_cast<double>(usage.ru_maxrss) / 1024.0);
    return failures;
}

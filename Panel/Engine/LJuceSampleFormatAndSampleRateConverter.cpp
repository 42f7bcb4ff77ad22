/*
 * Puts FileConverter behind the converter interface. Each call first turns the program's UTF-16
 * path into a JUCE file through JuceFileOf and then forwards to the matching FileConverter
 * function. Create makes the object the listener of its own FileConverter, so each written block
 * comes back through OnProgress and goes out to this converter's clients as a ProgressStatus
 * notification.
 */
#include "Panel/Engine/LJuceSampleFormatAndSampleRateConverter.h"

#include "ObjectBase/Holder.h"
#include "Panel/Engine/ConversionNotifications.h"
#include "Utilities/Storage/FilePaths.h"

namespace Orvo {

namespace {

// The JUCE file that names exactly the file of the UTF-16 path, every character kept. JUCE wants absolute
// paths and folds "." and ".." by their text, which a link in the path would make wrong; the folder is
// therefore resolved by the system first. The name itself is kept, so a link is replaced, not followed.
juce::File JuceFileOf(const WString& path) {
    // A folder part as long as the whole path is taken as a bare name and resolved against the
    // current folder.
    const bool bareName = GetFolderPart(path).GetLength() == path.GetLength();
    const WString folder = bareName ? WString(u".") : GetFolderPart(path);
    // An empty folder part resolves from the separator alone.
    const WString resolved = GetLongPath(folder.IsEmpty() ? WString(kPathSeparator) : folder);
    // A path ending in a backslash names a folder, so no file name is appended after the resolved
    // folder.
    const WString name = EndsWithBackslash(path) ? WString() : GetFileNamePart(path);
    const juce::String text = juce::String::fromUTF8((resolved + WString(kPathSeparator) + name).ToUTF8().GetString());
    // Text starting with '/' is already absolute; anything else becomes a child of the current
    // working directory, since JUCE needs absolute paths.
    if (text.startsWithChar('/')) {
        return juce::File(text);
    }
    return juce::File::getCurrentWorkingDirectory().getChildFile(text);
}

}  // namespace

ConstRCPtr<LJuceSampleFormatAndSampleRateConverter> LJuceSampleFormatAndSampleRateConverter::Create() {
    ConstRCPtr<LJuceSampleFormatAndSampleRateConverter> created(new LJuceSampleFormatAndSampleRateConverter());
    // Registered only after construction, so every block the FileConverter writes reaches
    // OnProgress.
    created.GetRaw()->converter.AddListener(created.GetRaw());
    return created;
}

LJuceSampleFormatAndSampleRateConverter::LJuceSampleFormatAndSampleRateConverter() : converter(nullptr, kBlockSize) {}

LJuceSampleFormatAndSampleRateConverter::~LJuceSampleFormatAndSampleRateConverter() = default;

int32_t LJuceSampleFormatAndSampleRateConverter::Convert(const ConversionSource& source,
                                                         const ConversionDestination& destination) {
    // Checked before any JUCE call so that a missing source gets its own error rather than another
    // failure.
    if (!FileExists(source.path)) {
        return RESULT_SOURCE_MISSING;
    }
    return converter.Convert(JuceFileOf(source.path), JuceFileOf(destination.path), destination.sampleRate,
                             destination.bitsPerSample);
}

int32_t LJuceSampleFormatAndSampleRateConverter::GetLengthInSamples(const WString& path) {
    return FileConverter::GetLengthInSamples(JuceFileOf(path));
}

int64_t LJuceSampleFormatAndSampleRateConverter::GetFullLengthInSamples(const WString& path) {
    return FileConverter::GetFullLengthInSamples(JuceFileOf(path));
}

int32_t LJuceSampleFormatAndSampleRateConverter::GetLengthForProgress(const WString& path) {
    // Uses the announced length only, so a file is not decoded just to learn its length.
    return FileConverter::GetAnnouncedLengthInSamples(JuceFileOf(path));
}

double LJuceSampleFormatAndSampleRateConverter::GetSampleRate(const WString& path) {
    return FileConverter::GetSampleRate(JuceFileOf(path));
}

int32_t LJuceSampleFormatAndSampleRateConverter::Cancel() {
    converter.Cancel();
    return 0;
}

int LJuceSampleFormatAndSampleRateConverter::OnProgress(int64_t blockSamples, int64_t samplesDone,
                                                        int64_t totalSamples) {
    // Converting through uint64_t first keeps the counts unsigned; with 16384 of 65536 samples
    // done the fraction is 0.25.
    const double fraction =
        static_cast<double>(static_cast<uint64_t>(samplesDone)) / static_cast<double>(static_cast<uint64_t>(totalSamples));
    return DistributeProgress(ProgressStatus{blockSamples, samplesDone, totalSamples, fraction});
}

int LJuceSampleFormatAndSampleRateConverter::DistributeProgress(const ProgressStatus& status) {
    return Distribute(LNotification::Create(NID_FILE_CONVERSION_PROGRESS, LHolder<ProgressStatus>::Create(status)));
}

}  // namespace Orvo

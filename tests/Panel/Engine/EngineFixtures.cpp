/*
 * Provides the scratch folders, generated audio and readers that the engine tests use to set up
 * input files and check output. A test calls MakeTestFolder first and puts every file it creates
 * inside the returned path, so that NamesIn can show afterwards what the converter left behind.
 * WriteToneWav produces WAV input directly, and RunFfmpeg encodes such a file into other formats.
 * ReadWav, ReadBytes and NamesIn read back what a conversion produced. The helpers share no state.
 */
#include "EngineFixtures.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

extern char** environ;

namespace fs = std::filesystem;

namespace EngineFixtures {

// The folder is named after the current test, e.g.
// "Rates/FileConverterBlocks.WritesTheExpectedBlocksAndLength/0", with '/' replaced by '_' so that
// a parameterised name stays a single path component. The folder is emptied and recreated, so
// files from an earlier run cannot show up in a listing.
fs::path MakeTestFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    // Without a test temporary folder, the build tree's (ctest does not always pass its environment on).
    const char* tmp = std::getenv("TMPDIR");
    // A TMPDIR that is set but empty counts as unset; ENGINE_TEST_SCRATCH must be defined by the
    // build.
    auto folder = fs::path(tmp != nullptr && *tmp != 0 ? tmp : ENGINE_TEST_SCRATCH) / "engine-tests" / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

Orvo::WString Wide(const fs::path& path) {
    return Orvo::WString(path.c_str());
}

bool WriteToneWav(const fs::path& path, int sampleRate, int channels, int64_t samples, int bitsPerSample) {
    auto stream = std::make_unique<juce::FileOutputStream>(juce::File(juce::String::fromUTF8(path.c_str())));
    if (!stream->openedOk()) {
        return false;
    }
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        wav.createWriterFor(stream.get(), sampleRate, static_cast<unsigned>(channels), bitsPerSample, {}, 0));
    if (writer == nullptr) {
        return false;
    }
    // From here on the writer owns the stream, so it must no longer be deleted here.
    stream.release();
    constexpr int kBlock = 4096;
    juce::AudioBuffer<float> buffer(channels, kBlock);
    for (int64_t done = 0; done < samples;) {
        // The last block takes the remainder: 10000 samples are written as 4096, 4096 and 1808.
        // Zero samples skip the loop entirely, and the writer still produces a WAV file with no
        // data.
        const int n = static_cast<int>(std::min<int64_t>(kBlock, samples - done));
        for (int c = 0; c < channels; ++c) {
            // Channel c plays 440·1.5^c Hz: 440 on channel 0, 660 on channel 1, 990 on channel 2.
            const double frequency = 440.0 * std::pow(1.5, c);
            for (int i = 0; i < n; ++i) {
                // Time comes from the absolute sample index done + i, so the tone stays continuous
                // across block edges.
                const double t = static_cast<double>(done + i) / sampleRate;
                buffer.setSample(c, i, static_cast<float>(0.5 * std::sin(2.0 * M_PI * frequency * t)));
            }
        }
        if (!writer->writeFromAudioSampleBuffer(buffer, 0, n)) {
            return false;
        }
        done += n;
    }
    return true;
}

bool RunFfmpeg(const std::vector<std::string>& arguments) {
    // The -nostdin option keeps ffmpeg from reading the test's input, -v error silences everything
    // but errors, and -y overwrites an existing output without asking.
    std::vector<std::string> all{"ffmpeg", "-nostdin", "-v", "error", "-y"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& argument : all) {
        // These pointers point into the strings in `all`, so `all` must outlive the spawn call;
        // the list ends with a null pointer, as execvp-style argv requires.
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "ffmpeg", nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    int status = 0;
    // The call succeeds only when ffmpeg exited normally with status 0; a kill by signal counts as
    // failure.
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

WavContents ReadWav(const fs::path& path) {
    WavContents contents;
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader(wav.createReaderFor(
        new juce::FileInputStream(juce::File(juce::String::fromUTF8(path.c_str()))), true));
    if (reader == nullptr) {
        return contents;
    }
    contents.readable = true;
    contents.sampleRate = reader->sampleRate;
    contents.bitsPerSample = static_cast<int>(reader->bitsPerSample);
    contents.channels = static_cast<int>(reader->numChannels);
    contents.length = reader->lengthInSamples;
    juce::AudioBuffer<float> buffer(contents.channels, static_cast<int>(contents.length));
    // Reads the whole file in one call; the length is cast to int, so each channel is limited to
    // int samples.
    reader->read(&buffer, 0, static_cast<int>(contents.length), 0, true, true);
    for (int c = 0; c < contents.channels; ++c) {
        const float* data = buffer.getReadPointer(c);
        contents.samples.emplace_back(data, data + contents.length);
    }
    return contents;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    // The temporary stream creates or truncates the file, writes the bytes and closes it at the
    // end of the statement.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Lists only the top level of the folder and throws if the folder is missing.
std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Sorting makes the result independent of directory order, so tests can compare it against a
    // fixed vector.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace EngineFixtures

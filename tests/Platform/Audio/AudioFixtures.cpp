/*
 * Prepares audio test material by driving the external ffmpeg program: a fresh folder for each
 * test, synthetic WAV sources, re-encodings, and a reference decode into raw floats. Every helper
 * except MakeTestFolder runs through RunFfmpeg, which spawns ffmpeg found on the PATH with the
 * test's own environment, waits for it, and reports success only for a normal zero exit. Callers
 * usually place every file in the folder MakeTestFolder returns.
 */
#include "AudioFixtures.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

// Handed to the child, so ffmpeg inherits the test's environment, including the PATH that
// posix_spawnp searches.
extern char** environ;

namespace AudioFixtures {

std::filesystem::path MakeTestFolder()
{
    // The folder is named "<suite>.<test>"; parameterised names hold '/', which is replaced so the
    // name stays one folder level.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
        if (c == '/')
            c = '_';
    }
    // With no TMPDIR, /tmp is used; remove_all clears whatever an earlier run left, so each test
    // starts in an empty folder.
    const char* tmp = std::getenv("TMPDIR");
    auto folder = std::filesystem::path(tmp != nullptr ? tmp : "/tmp") / "audio-tests" / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

bool RunFfmpeg(const std::vector<std::string>& arguments)
{
    // These options come before the caller's: no reading of stdin, only errors printed, and output
    // files overwritten without asking.
    std::vector<std::string> all{"ffmpeg", "-nostdin", "-v", "error", "-y"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Fails when ffmpeg cannot be started, for example when it is not on the PATH.
    if (posix_spawnp(&pid, "ffmpeg", nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    // A child killed by a signal is not WIFEXITED and so counts as failure.
    if (waitpid(pid, &status, 0) != pid)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool WriteSourceWav(const std::filesystem::path& path, int sampleRate, int channels, int samples)
{
    // For two channels, '|' gives each channel its own expression; any other count above one also
    // gets these two. Example: 44100, 2, 30000 gives 30000 samples per channel, cut by atrim.
    const std::string tones = channels == 1 ? "sin(2*PI*440*t)*0.5" : "sin(2*PI*440*t)*0.5|sin(2*PI*660*t)*0.25";
    return RunFfmpeg({"-f", "lavfi", "-i", "aevalsrc=" + tones + ":s=" + std::to_string(sampleRate), "-af",
                      "atrim=end_sample=" + std::to_string(samples), "-c:a", "pcm_s16le", path.string()});
}

bool Encode(const std::filesystem::path& source, const std::filesystem::path& destination,
            const std::vector<std::string>& outputOptions)
{
    std::vector<std::string> arguments{"-i", source.string()};
    arguments.insert(arguments.end(), outputOptions.begin(), outputOptions.end());
    arguments.push_back(destination.string());
    return RunFfmpeg(arguments);
}

std::vector<float> DecodeWithFfmpeg(const std::filesystem::path& path)
{
    // The raw floats go beside the source with ".f32" appended, for example file.wma.f32,
    // overwritten on each call.
    auto raw = path;
    raw += ".f32";
    if (!RunFfmpeg({"-i", path.string(), "-f", "f32le", "-c:a", "pcm_f32le", raw.string()}))
        return {};
    std::ifstream in(raw, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Trailing bytes short of a whole float are dropped; an unreadable raw file leaves the result
    // empty.
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

} // namespace AudioFixtures

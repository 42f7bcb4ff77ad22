#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace AudioFixtures {

// A fresh folder for the running test below the test temporary folder.
std::filesystem::path MakeTestFolder();

// Runs the ffmpeg program with `arguments` (no shell); true when it succeeded.
bool RunFfmpeg(const std::vector<std::string>& arguments);

// Writes a WAV file of `samples` samples at `sampleRate`: a 440 Hz tone on the first channel and a
// quieter 660 Hz tone on the second.
bool WriteSourceWav(const std::filesystem::path& path, int sampleRate, int channels, int samples);

// Encodes `source` into `destination` with the given ffmpeg output options.
bool Encode(const std::filesystem::path& source, const std::filesystem::path& destination,
            const std::vector<std::string>& outputOptions);

// The interleaved float samples that ffmpeg itself decodes from `path`.
std::vector<float> DecodeWithFfmpeg(const std::filesystem::path& path);

} // namespace AudioFixtures

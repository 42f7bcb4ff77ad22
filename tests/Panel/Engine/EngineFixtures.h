#pragma once
// Audio files made at test time, and the WAV files the engine writes read back.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Utilities/Storage/StringT.h"

namespace EngineFixtures {

// A fresh folder for the running test below the test temporary folder.
std::filesystem::path MakeTestFolder();

Orvo::WString Wide(const std::filesystem::path& path);

// A WAV file of `samples` samples per channel: a 440 Hz tone, each further channel a fifth higher.
bool WriteToneWav(const std::filesystem::path& path, int sampleRate, int channels, int64_t samples,
                  int bitsPerSample = 16);

// Runs the ffmpeg program with `arguments` (no shell); true when it succeeded.
bool RunFfmpeg(const std::vector<std::string>& arguments);

struct WavContents {
    bool readable = false;
    double sampleRate = 0.0;
    int bitsPerSample = 0;
    int channels = 0;
    int64_t length = 0;
    std::vector<std::vector<float>> samples;  // per channel
};
WavContents ReadWav(const std::filesystem::path& path);

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

// The names in `folder`, sorted (to see that nothing was left behind).
std::vector<std::string> NamesIn(const std::filesystem::path& folder);

}  // namespace EngineFixtures

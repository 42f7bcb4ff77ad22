#pragma once
// The extension an audio input's file gets, from its first bytes: the readers look at the contents, but
// FFmpeg's probing also weighs the name.
#include <cstddef>
#include <cstdint>
#include <cstring>

inline const char* AudioExtensionFor(const uint8_t* data, size_t size) {
    static constexpr uint8_t kAsfHeader[] = {0x30, 0x26, 0xB2, 0x75};
    const auto startsWith = [&](const void* magic, size_t length) {
        return size >= length && std::memcmp(data, magic, length) == 0;
    };
    if (startsWith("RIFF", 4) || startsWith("RF64", 4) || startsWith("BW64", 4)) return ".wav";
    if (startsWith("FORM", 4)) return ".aiff";
    if (startsWith("fLaC", 4)) return ".flac";
    if (startsWith("OggS", 4)) return ".ogg";
    if (startsWith(kAsfHeader, sizeof(kAsfHeader))) return ".wma";
    return ".mp3";
}

#pragma once
// Small PNG images made on the spot for image tests, written with cairo: pixels given as 0xAARRGGBB with
// straight alpha, row by row.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace OrvoTest {

// The PNG bytes of a width by height image. Without alpha the image is stored as opaque RGB.
std::vector<std::byte> EncodePng(int32_t width, int32_t height, const std::vector<uint32_t>& argb,
                                 bool withAlpha = true);

// Writes bytes to a file, replacing it.
void WriteBytes(const std::filesystem::path& path, const std::vector<std::byte>& bytes);

// Writes folder/name as a PNG image (EncodePng) and returns its path.
std::filesystem::path WritePngFile(const std::filesystem::path& folder, const std::string& name, int32_t width,
                                   int32_t height, const std::vector<uint32_t>& argb);

}  // namespace OrvoTest

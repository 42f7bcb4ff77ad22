#pragma once
// Font collections made at test time from single font files, for tests of faces that live inside a
// collection (no font collection is installed on the test machines).
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace OrvoTest {

using FontBytes = std::vector<uint8_t>;

inline FontBytes ReadFontFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return FontBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFontFile(const std::string& path, const FontBytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A collection of the fonts in order, each copied whole with its table offsets moved to where it now lies.
inline FontBytes MakeFontCollection(const std::vector<FontBytes>& fonts) {
    const auto put32 = [](FontBytes& bytes, size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
        }
    };
    const auto get32 = [](const FontBytes& bytes, size_t at) {
        return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
    };
    FontBytes file(12 + 4 * fonts.size());
    put32(file, 0, 0x74746366);  // "ttcf"
    put32(file, 4, 0x00010000);
    put32(file, 8, static_cast<uint32_t>(fonts.size()));
    for (size_t i = 0; i < fonts.size(); ++i) {
        while (file.size() % 4 != 0) {
            file.push_back(0);
        }
        const auto base = static_cast<uint32_t>(file.size());
        put32(file, 12 + 4 * i, base);
        FontBytes font = fonts[i];
        const uint32_t tables = uint32_t{font[4]} << 8 | font[5];
        for (uint32_t t = 0; t < tables; ++t) {
            put32(font, 12 + 16 * t + 8, get32(font, 12 + 16 * t + 8) + base);
        }
        file.insert(file.end(), font.begin(), font.end());
    }
    return file;
}

}  // namespace OrvoTest

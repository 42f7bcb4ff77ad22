#pragma once
// What the fuzz targets share: a folder of the running process for the files an input becomes, and a
// check that ends the run the way a sanitizer does, so that libFuzzer keeps the input that broke a rule.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace FuzzSupport {

// A folder below the temporary folder, one per process, emptied when the process ends normally.
inline const std::filesystem::path& ScratchFolder() {
    struct Folder {
        Folder() {
            path = std::filesystem::temp_directory_path() / ("orvo-fuzz-" + std::to_string(::getpid()));
            std::filesystem::remove_all(path);
            std::filesystem::create_directories(path);
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
        std::filesystem::path path;
    };
    static const Folder folder;
    return folder.path;
}

// Writes the bytes as the file at relative (its folders made), replacing what was there.
inline std::filesystem::path WriteScratchFile(const std::string& relative, const uint8_t* data, size_t size) {
    const std::filesystem::path file = ScratchFolder() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    return file;
}

// A broken rule of the code under test: says which, and aborts.
inline void Check(bool holds, const char* rule) {
    if (!holds) {
        std::fprintf(stderr, "fuzz check failed: %s\n", rule);
        std::abort();
    }
}

}  // namespace FuzzSupport

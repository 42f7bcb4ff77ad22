#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "EngineFixtures.h"
#include "Panel/Engine/SourceFile.h"

using namespace EngineFixtures;
namespace fs = std::filesystem;

namespace {

// The status flags of this process's descriptor of `path`, as the kernel reports them; -1 when none is open.
long OpenFlagsOf(const fs::path& path) {
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (fs::read_symlink(entry.path(), error) != path) {
            continue;
        }
        std::ifstream info("/proc/self/fdinfo/" + entry.path().filename().string());
        std::string field;
        while (info >> field) {
            if (field == "flags:") {
                std::string octal;
                info >> octal;
                return std::stol(octal, nullptr, 8);
            }
        }
    }
    return -1;
}

}  // namespace

// The name is opened without blocking (it might have become a pipe), but the reads of the regular file it
// turned out to be wait for their bytes: a file system that honours O_NONBLOCK would fail them with EAGAIN.
TEST(SourceFile, ReadsARegularFileWithBlockingReads) {
    const fs::path path = MakeTestFolder() / "source.wav";
    WriteBytes(path, "RIFF");
    const auto file = SourceFile::Open(juce::File(juce::String::fromUTF8(path.c_str())));
    ASSERT_NE(file, nullptr);
    const long flags = OpenFlagsOf(path);
    ASSERT_NE(flags, -1) << "no descriptor of the file is open";
    EXPECT_EQ(flags & O_NONBLOCK, 0);
}

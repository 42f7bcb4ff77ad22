#pragma once
// A fresh folder below $TMPDIR for one test, removed with everything in it afterwards, and a
// scoped change of one environment variable.
#include <filesystem>
#include <optional>
#include <string>

namespace BramwickTests {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value);  // a null value unsets it
    ~ScopedEnvironment();

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};

std::string ReadWholeFile(const std::filesystem::path& path);
void WriteWholeFile(const std::filesystem::path& path, const std::string& content);

}  // namespace BramwickTests

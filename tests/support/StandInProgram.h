#pragma once
// Helpers for tests that start programs: a scratch folder below TMPDIR, executable shell-script stand-ins
// for real programs (put on PATH or named by an environment variable), and scoped environment changes.
#include <filesystem>
#include <optional>
#include <string>

namespace OrvoTest {

// A fresh empty folder below $TMPDIR, removed with everything in it when the object goes away.
class StandInFolder {
public:
    StandInFolder();
    ~StandInFolder();
    StandInFolder(const StandInFolder&) = delete;
    StandInFolder& operator=(const StandInFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

    // Writes an executable "/bin/sh" script of the given body as Path()/name; returns its path.
    std::filesystem::path WriteProgram(const std::string& name, const std::string& body) const;

    // The whole content of Path()/name, empty when it does not exist.
    std::string ReadFile(const std::string& name) const;

private:
    std::filesystem::path m_path;
};

// Sets (or, with nullopt, unsets) an environment variable and restores the old state afterwards.
class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(std::string name, const std::optional<std::string>& value);
    ~ScopedEnvironmentVariable();
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};

}  // namespace OrvoTest

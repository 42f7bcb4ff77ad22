#pragma once
// Every operating-system service the setup launcher uses, behind one interface, so that the
// launcher's steps can be driven by a test double through branches this machine never produces
// (a failing 64-bit query, a failing temporary path, a refused folder).
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace BramwickPlatform {

// Codes the launcher reports where the failure is its own rather than the system's (the system's
// failures carry their errno value).
constexpr int32_t ERROR_GEN_FAILURE = 31;
constexpr int32_t ERROR_INSUFFICIENT_BUFFER = 122;
constexpr int32_t ERROR_ALREADY_EXISTS = 183;
constexpr int32_t ERROR_RESOURCE_DATA_NOT_FOUND = 1812;
constexpr int32_t ERROR_RESOURCE_NAME_NOT_FOUND = 1814;

constexpr int32_t IDYES = 6;
constexpr int32_t IDNO = 7;

constexpr char16_t kPathSeparator = u'/';

// A text the system hands back, or the code of its failure (error != 0).
struct TextResult {
    int32_t error = 0;
    std::u16string text;
};

enum class Wow64State { Missing, Failed, Answered };
struct Wow64Answer {
    Wow64State state = Wow64State::Missing;
    bool isWow64 = false;
    int32_t error = 0;
};

enum class RunOutcome { NotStarted, WaitFailed, Exited };
struct RunResult {
    RunOutcome outcome = RunOutcome::NotStarted;
    int32_t code = 0;  // the start's error, or the exit code
};

struct ResourceLookup {
    int32_t error = 0;  // non-zero when the resource is missing
    std::span<const uint8_t> bytes;
};

struct ProcessEntry {
    int32_t id = 0;
    std::u16string exeFile;  // file name only, no folder
};

enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine, Users };

// A file being written; it appears under its name only when Close succeeds, and a file dropped
// without Close leaves nothing behind (an earlier file of that name stays as it was).
class IOutputFile {
public:
    virtual ~IOutputFile() = default;
    virtual int32_t Write(std::span<const uint8_t> bytes) = 0;
    virtual int32_t Close() = 0;
};

class ILauncherPlatform {
public:
    virtual ~ILauncherPlatform() = default;

    // The machine and this process.
    virtual Wow64Answer QueryWow64() = 0;
    virtual void EndProcess(int32_t exitCode) = 0;  // never returns in the real program
    virtual void Print(std::string_view utf8) = 0;   // standard output

    // The program's own resources.
    virtual ResourceLookup FindResource(std::u16string_view name, std::u16string_view type) = 0;
    virtual std::optional<std::u16string> LoadString(uint32_t id) = 0;

    // Folders and files. Folder paths end with the separator.
    virtual TextResult TempPath() = 0;
    virtual TextResult CommonAppDataPath() = 0;
    virtual TextResult NewUuidText() = 0;
    virtual int32_t CreateFolder(const std::u16string& path) = 0;      // fails when it exists
    virtual int32_t CreateFolderTree(const std::u16string& path) = 0;  // 0, ERROR_ALREADY_EXISTS or a failure
    virtual int32_t CreateOutputFile(const std::u16string& path, bool executable,
                                     std::unique_ptr<IOutputFile>& file) = 0;
    virtual std::optional<std::vector<std::u16string>> ListFolder(const std::u16string& path) = 0;
    virtual bool DeleteFile(const std::u16string& path) = 0;  // files only
    virtual bool RemoveFolder(const std::u16string& path) = 0;

    // Other programs.
    virtual RunResult OpenAndWait(const std::u16string& file, const std::u16string& parameters) = 0;
    virtual std::vector<ProcessEntry> SnapshotProcesses() = 0;
    virtual bool TerminateProcess(int32_t processId, int32_t exitCode) = 0;

    // The one question the launcher may ask; IDYES or IDNO.
    virtual int32_t AskYesNo(const std::u16string& text, const std::u16string& caption) = 0;

    // The registry stand-in: whether the key opens for reading.
    virtual bool OpenRegistryKey(RegistryRoot root, std::u16string_view subkey, bool use64BitView) = 0;
};

}  // namespace BramwickPlatform

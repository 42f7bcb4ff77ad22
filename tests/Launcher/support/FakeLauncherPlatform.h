#pragma once
// An in-memory stand-in for the launcher's services: folders and files in maps, programs that
// only record how they were started, scripted answers and failures.
#include "Launcher/Common/Platform/LauncherPlatform.h"

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace BramwickTests {

using Bytes = std::vector<uint8_t>;

Bytes BytesOf(std::string_view text);

struct StartedProgram {
    std::u16string file;
    std::u16string parameters;
    bool fileExisted = false;  // whether the file was on (fake) disk when it was started

    bool operator==(const StartedProgram&) const = default;
};

void PrintTo(const StartedProgram& program, std::ostream* out);

class FakeLauncherPlatform final : public BramwickPlatform::ILauncherPlatform {
public:
    // Scripted answers and failures.
    BramwickPlatform::Wow64Answer wow64{BramwickPlatform::Wow64State::Answered, false, 0};
    BramwickPlatform::TextResult tempPath{0, u"/tmp/"};
    BramwickPlatform::TextResult appDataPath{0, u"/data/"};
    int32_t uuidError = 0;
    int createFolderFailures = 0;  // how many CreateFolder calls fail before one succeeds
    int32_t createFolderError = 17;
    int32_t folderTreeError = 0;
    int32_t createFileError = 0;
    int32_t writeError = 0;
    int32_t closeError = 0;
    int32_t answer = BramwickPlatform::IDYES;
    std::map<std::u16string, BramwickPlatform::RunResult> runResults;  // by file; default: exit 0
    std::map<std::pair<std::u16string, std::u16string>, Bytes> resources;  // (type, name)
    std::map<uint32_t, std::u16string> strings;
    std::set<std::u16string> registryKeys;  // "<root index>|<64 or 32>|<subkey>"
    bool everyRegistryKeyExists = false;    // a machine where any product asked about is installed
    std::vector<BramwickPlatform::ProcessEntry> processes;

    // What happened.
    std::optional<int32_t> endedWith;
    std::string printed;
    int uuidsIssued = 0;
    int folderAttempts = 0;
    int questionsAsked = 0;
    std::set<std::u16string> folders;
    std::map<std::u16string, Bytes> files;
    std::vector<StartedProgram> started;
    std::vector<int32_t> terminated;
    std::vector<std::u16string> cleanUpCalls;  // "list <path>", "delete <path>", "remove <path>", in order

    void AddResource(std::u16string type, std::u16string name, std::string_view content);
    // Files and folders below a folder (given with its separator).
    bool AnythingBelow(const std::u16string& folder) const;

    BramwickPlatform::Wow64Answer QueryWow64() override { return wow64; }
    void EndProcess(int32_t exitCode) override { endedWith = exitCode; }
    void Print(std::string_view utf8) override { printed += utf8; }
    BramwickPlatform::ResourceLookup FindResource(std::u16string_view name, std::u16string_view type) override;
    std::optional<std::u16string> LoadString(uint32_t id) override;
    BramwickPlatform::TextResult TempPath() override { return tempPath; }
    BramwickPlatform::TextResult CommonAppDataPath() override { return appDataPath; }
    BramwickPlatform::TextResult NewUuidText() override;
    int32_t CreateFolder(const std::u16string& path) override;
    int32_t CreateFolderTree(const std::u16string& path) override;
    int32_t CreateOutputFile(const std::u16string& path, bool executable,
                             std::unique_ptr<BramwickPlatform::IOutputFile>& file) override;
    std::optional<std::vector<std::u16string>> ListFolder(const std::u16string& path) override;
    bool DeleteFile(const std::u16string& path) override;
    bool RemoveFolder(const std::u16string& path) override;
    BramwickPlatform::RunResult OpenAndWait(const std::u16string& file, const std::u16string& parameters) override;
    std::vector<BramwickPlatform::ProcessEntry> SnapshotProcesses() override { return processes; }
    bool TerminateProcess(int32_t processId, int32_t) override;
    int32_t AskYesNo(const std::u16string&, const std::u16string&) override;
    bool OpenRegistryKey(BramwickPlatform::RegistryRoot root, std::u16string_view subkey, bool use64BitView) override;
};

}  // namespace BramwickTests

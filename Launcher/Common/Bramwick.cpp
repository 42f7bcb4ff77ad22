/*
 * Drives the launcher's run through the platform interface. The extraction and run steps return 0
 * on success and a non-zero code otherwise, and they print the failing call with PrintFailure.
 * Extraction goes lookup, folder, file, write, close. Programs go into one per-run folder under
 * the temporary path, which is created on first use and kept in m_strTempFolder, and the package
 * goes into a fixed folder under the common application data path. ParseCommandLine fills
 * m_strMsiArgs and InitInstance sets m_bWow64 before the steps that read them, and
 * RemoveTempFolder deletes the per-run folder last.
 */
#include "Launcher/Common/Bramwick.h"

#include "Launcher/Common/BramwickNames.h"
#include "Launcher/Common/Platform/LauncherText.h"
#include "Launcher/Common/Platform/WindowsCommandLine.h"
#include "Launcher/Common/RegistryKeyExists.h"

#include <cstdio>

using namespace BramwickNames;
using BramwickPlatform::kPathSeparator;
using BramwickPlatform::LowerAsciiLetters;

namespace {

// A failure whose system code happens to be 0 must still read as a failure to the caller.
int32_t NonZero(int32_t code) { return code != 0 ? code : BramwickPlatform::ERROR_GEN_FAILURE; }

// The longest temporary path that Windows' 512-character buffer holds (with its terminator);
// a longer one is refused the same way here.
constexpr size_t kMaxTempPathLength = 511;

}  // namespace

CBramwick::CBramwick(BramwickPlatform::ILauncherPlatform& platform, BramwickLists lists)
    : m_platform(platform), m_lists(lists) {}

bool CBramwick::InitInstance() {
    CWinApp::InitInstance();
    ParseCommandLine();

    const auto wow64 = m_platform.QueryWow64();
    if (wow64.state == BramwickPlatform::Wow64State::Failed) {
        m_platform.EndProcess(NonZero(wow64.error));
        return false;
    }
    // A state that is neither Failed nor Answered, or an answer of false, leaves m_bWow64 false,
    // so the 32-bit package and product codes are used.
    m_bWow64 = wow64.state == BramwickPlatform::Wow64State::Answered && wow64.isWow64;

    // With an uninstaller resource embedded, the user is asked first, and declining ends the run
    // before anything is extracted, ended or installed.
    if (HasResource(kUninstallerResource, kProgramType)) {
        if (!RemovalConfirmed()) return false;
        InstallVCRuntimes();
        // A non-zero result from the legacy uninstallers also ends the run here, before the listed
        // processes, the products and the package.
        if (RunLegacyUninstallers() != 0) return false;
    } else {
        InstallVCRuntimes();
    }
    EndListedProcesses();
    UninstallListedProducts();
    InstallMsi(m_bWow64 ? kMsi64Resource : kMsi32Resource);
    RemoveTempFolder();
    return false;
}

void CBramwick::ParseCommandLine() {
    std::u16string_view rest = m_lpCmdLine;
    // Example: `-quiet -msiargs "/i $MSIPATH /qn"` first reads quiet, then msiargs, whose value
    // `/i $MSIPATH /qn` replaces the quiet arguments. Reading then resumes after the closing
    // quote, so the marks inside the value are never read as switches.
    while (true) {
        const size_t start = rest.find_first_of(u"-/");
        if (start == std::u16string_view::npos) return;
        rest.remove_prefix(start + 1);
        // A name ends at the next switch mark, quote or space, or at the end of the text.
        const size_t end = std::min(rest.find_first_of(u"-/\" "), rest.size());
        const std::u16string name = LowerAsciiLetters(rest.substr(0, end));
        rest.remove_prefix(end);

        if (name == kQuietSwitch) {
            m_strMsiArgs = kQuietMsiArgs;
        } else if (name == kMsiArgsSwitch) {
            std::u16string_view value = rest;
            const size_t first = value.find_first_not_of(u" \t");
            // Only blanks, or an opening mark with nothing after it, leaves the value unread, and
            // the loop goes on from the same text.
            if (first == std::u16string_view::npos || first + 1 >= value.size()) continue;
            value.remove_prefix(first);
            // Whatever character opens the value also closes it. An unclosed value leaves rest
            // where it was, so its contents are scanned for switches.
            const size_t close = value.find(value[0], 1);
            if (close == std::u16string_view::npos) continue;
            m_strMsiArgs = value.substr(1, close - 1);
            rest = value.substr(close + 1);
        }
    }
}

int32_t CBramwick::InstallVCRuntimes() {
    // Quiet is detected by the marker anywhere in the msiexec arguments, so both the quiet switch
    // and an msiargs value holding it select quiet runtime installs.
    const bool quiet = m_strMsiArgs.find(kQuietMarker) != std::u16string::npos;
    const std::u16string parameters = quiet ? kQuietRuntimeArgs : kPassiveRuntimeArgs;
    int32_t result = 0;
    if (HasResource(kRuntime32Resource, kProgramType)) {
        result = ExtractAndRun(kRuntime32Resource, kRuntime32File, parameters);
    }
    if (m_bWow64 && HasResource(kRuntime64Resource, kProgramType)) {
        // When the x64 installer runs, its result replaces the x86 one.
        return ExtractAndRun(kRuntime64Resource, kRuntime64File, parameters);
    }
    return result;
}

int32_t CBramwick::CreateTargetFile(std::u16string_view fileName, bool inTempFolder,
                                    std::unique_ptr<BramwickPlatform::IOutputFile>& file, std::u16string& path) {
    // path receives the folder with its trailing separator, and the file name is appended to it.
    const int32_t prepared = inTempFolder ? PrepareTempFolder(path) : PrepareInstallersFolder(path);
    if (prepared != 0) return prepared;
    path += fileName;
    // Files in the per-run folder are programs about to be started.
    const int32_t created = m_platform.CreateOutputFile(path, inTempFolder, file);
    if (created != 0) {
        PrintFailure("CreateFile", NonZero(created));
        return NonZero(created);
    }
    return 0;
}

int32_t CBramwick::PrepareTempFolder(std::u16string& path) {
    const auto temp = m_platform.TempPath();
    // An empty answer, or one longer than kMaxTempPathLength, counts as a failure and reports
    // ERROR_INSUFFICIENT_BUFFER when no system code came with it.
    if (temp.error != 0 || temp.text.empty() || temp.text.size() > kMaxTempPathLength) {
        const int32_t code = temp.error != 0 ? temp.error : BramwickPlatform::ERROR_INSUFFICIENT_BUFFER;
        PrintFailure("GetTempPath", code);
        return code;
    }
    if (m_strTempFolder.empty()) {
        const int32_t created = CreateRunFolder(temp.text);
        if (created != 0) return created;
    }
    path = m_strTempFolder;
    return 0;
}

// Tries fresh names a bounded number of times, so a temporary folder that refuses every new
// folder ends the extraction with an error instead of a loop without end.
int32_t CBramwick::CreateRunFolder(const std::u16string& tempPath) {
    int32_t lastError = 0;
    const char* failedStep = "CreateDirectory";
    // A failed UUID uses up an attempt too. failedStep and lastError describe the last failing
    // attempt, so the printed call is UuidCreate or CreateDirectory to match it.
    for (int attempt = 0; attempt < kTempFolderAttempts; ++attempt) {
        const auto uuid = m_platform.NewUuidText();
        if (uuid.error != 0 || uuid.text.empty()) {
            lastError = uuid.error;
            failedStep = "UuidCreate";
            continue;
        }
        // The folder name is the temporary path followed directly by the UUID text, with no
        // separator added between them.
        m_strTempFolder = tempPath + uuid.text;
        lastError = m_platform.CreateFolder(m_strTempFolder);
        if (lastError == 0) {
            m_strTempFolder += kPathSeparator;
            return 0;
        }
        failedStep = "CreateDirectory";
    }
    // Never keep a name that was not created by this run: RemoveTempFolder would empty it.
    m_strTempFolder.clear();
    PrintFailure(failedStep, NonZero(lastError));
    return NonZero(lastError);
}

int32_t CBramwick::PrepareInstallersFolder(std::u16string& path) {
    const auto data = m_platform.CommonAppDataPath();
    if (data.error != 0) {
        PrintFailure("SHGetFolderPath", data.error);
        return data.error;
    }
    const std::u16string folder =
        data.text + kInstallersFolder + kPathSeparator + kProductFolder;
    const int32_t created = m_platform.CreateFolderTree(folder);
    if (created != 0 && created != BramwickPlatform::ERROR_ALREADY_EXISTS) {
        PrintFailure("SHCreateDirectoryEx", created);
        return created;
    }
    // Example: a data path D gives D + kInstallersFolder + separator + kProductFolder + separator,
    // and the package file name is then appended to it.
    path = folder + kPathSeparator;
    return 0;
}

int32_t CBramwick::ExtractResourceToFile(std::u16string_view name, std::u16string_view type,
                                         std::u16string_view fileName, bool inTempFolder, std::u16string& path) {
    path.clear();
    const auto resource = m_platform.FindResource(name, type);
    if (resource.error != 0 || resource.bytes.empty()) {
        const int32_t code = resource.error != 0 ? resource.error : BramwickPlatform::ERROR_RESOURCE_DATA_NOT_FOUND;
        PrintFailure("LocateResource", code);
        return code;
    }
    std::unique_ptr<BramwickPlatform::IOutputFile> file;
    const int32_t created = CreateTargetFile(fileName, inTempFolder, file, path);
    if (created != 0) return created;
    // A failed write drops the file unfinished, which leaves nothing under its name.
    if (const int32_t written = file->Write(resource.bytes); written != 0) {
        PrintFailure("WriteFile", NonZero(written));
        return NonZero(written);
    }
    if (const int32_t closed = file->Close(); closed != 0) {
        PrintFailure("CloseHandle", NonZero(closed));
        return NonZero(closed);
    }
    return 0;
}

int32_t CBramwick::RunAndWait(const std::u16string& path, const std::u16string& parameters) {
    const auto run = m_platform.OpenAndWait(path, parameters);
    switch (run.outcome) {
    // A start that fails with code 0 still returns non-zero, so a caller never takes it for a
    // program that exited with 0.
    case BramwickPlatform::RunOutcome::NotStarted: return NonZero(run.code);
    case BramwickPlatform::RunOutcome::WaitFailed: return -1;
    case BramwickPlatform::RunOutcome::Exited: return run.code;
    }
    return -1;
}

int32_t CBramwick::ExtractAndRun(std::u16string_view name, std::u16string_view fileName,
                                 const std::u16string& parameters) {
    std::u16string path;
    const int32_t extracted = ExtractResourceToFile(name, kProgramType, fileName, true, path);
    if (extracted != 0) return extracted;
    return RunAndWait(path, parameters);
}

int32_t CBramwick::UninstallListedProducts() {
    int32_t failures = 0;
    const auto codes = m_bWow64 ? m_lists.productCodes64 : m_lists.productCodes32;
    // Only the first productCodeCount entries are walked, bounded by the length of the list that
    // m_bWow64 selects.
    for (size_t i = 0; i < m_lists.productCodeCount && i < codes.size(); ++i) {
        const std::u16string code(codes[i]);
        // A product whose uninstall key is missing is skipped. A present one is removed with
        // msiexec, and each non-zero exit counts as one failure.
        if (!RegistryKeyExists(2, kUninstallKeyPrefix + code, m_bWow64, m_platform)) continue;
        if (RunAndWait(kMsiexec, kUninstallProductArgs + code) != 0) ++failures;
    }
    return failures;
}

int32_t CBramwick::InstallMsi(std::u16string_view name) {
    std::u16string package;
    const int32_t extracted = ExtractResourceToFile(name, kPackageType, kPackageFile, false, package);
    if (extracted != 0) return extracted;
    // Without msiexec arguments, the package itself is opened with no parameters.
    if (m_strMsiArgs.empty()) return RunAndWait(package, u"");
    // Quoted so that msiexec receives the path as one argument whatever characters it holds,
    // also where the user put the placeholder in quotes.
    return RunAndWait(kMsiexec, BramwickPlatform::ReplaceWithArgument(m_strMsiArgs, kPackagePlaceholder, package));
}

void CBramwick::RemoveTempFolder() {
    if (m_strTempFolder.empty()) return;
    // Only entries directly in the folder are deleted, and . and .. are skipped. A folder that
    // cannot be listed still gets a removal attempt.
    if (const auto entries = m_platform.ListFolder(m_strTempFolder)) {
        for (const auto& entry : *entries) {
            if (entry != u"." && entry != u"..") m_platform.DeleteFile(m_strTempFolder + entry);
        }
    }
    m_platform.RemoveFolder(m_strTempFolder);
    // Clearing the name makes a second call do nothing, and a later extraction would create a new
    // folder.
    m_strTempFolder.clear();
}

bool CBramwick::HasResource(std::u16string_view name, std::u16string_view type) {
    // Only the lookup's error is checked, so a resource that holds no bytes still counts as
    // present here, while ExtractResourceToFile refuses it.
    return m_platform.FindResource(name, type).error == 0;
}

// Without both texts there is nothing to ask, and the removal goes ahead.
bool CBramwick::RemovalConfirmed() {
    const auto question = m_platform.LoadString(kRemovalQuestionString);
    const auto caption = m_platform.LoadString(kRemovalCaptionString);
    if (!question || !caption) return true;
    // Any answer other than yes declines the removal.
    return m_platform.AskYesNo(*question, *caption) == BramwickPlatform::IDYES;
}

int32_t CBramwick::RunLegacyUninstallers() {
    int32_t result = ExtractAndRun(kUninstallerResource, kUninstallerFile, u"");
    if (HasResource(kSecondUninstallerResource, kProgramType)) {
        result = ExtractAndRun(kSecondUninstallerResource, kSecondUninstallerFile, u"");
    }
    return result;
}

void CBramwick::EndListedProcesses() {
    if (m_lists.processes.empty()) return;
    for (const auto& process : m_platform.SnapshotProcesses()) {
        for (const auto& listed : m_lists.processes) {
            // Names are compared exactly, case included. A matched process is ended with exit code
            // 0 and the inner loop stops, so each process is ended at most once.
            if (process.exeFile == listed) {
                m_platform.TerminateProcess(process.id, 0);
                break;
            }
        }
    }
}

void CBramwick::PrintFailure(const char* what, int32_t code) {
    char text[96];
    // snprintf cuts text beyond 95 characters. Example: a CreateDirectory failure with code 3
    // prints "CreateDirectory failed (3)".
    std::snprintf(text, sizeof text, "%s failed (%d)\n", what, static_cast<int>(code));
    m_platform.Print(text);
}

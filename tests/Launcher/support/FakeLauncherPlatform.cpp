/*
 * Implements the launcher's platform calls over in-memory containers so tests can script failures
 * and inspect effects. Resources and strings come from maps, files and folders live in files and
 * folders, and started programs, terminated ids, clean-up calls and questions are recorded in
 * order. Fields such as writeError, closeError, createFileError, folderTreeError and uuidError
 * make the matching call return that code. createFolderFailures fails that many CreateFolder calls
 * first. A written file appears in files only once its FakeOutputFile is closed.
 */
#include "support/FakeLauncherPlatform.h"

namespace BramwickTests {
namespace {

using namespace BramwickPlatform;

// Buffers writes and publishes them to the owner's files only on Close, so a file never closed
// leaves no entry; it keeps a reference, so the owner must outlive it.
class FakeOutputFile final : public IOutputFile {
public:
    FakeOutputFile(FakeLauncherPlatform& owner, std::u16string path) : m_owner(owner), m_path(std::move(path)) {}
    int32_t Write(std::span<const uint8_t> bytes) override {
        // writeError is read on each call, so setting it mid-way fails later writes while keeping
        // the bytes already buffered.
        if (m_owner.writeError != 0) return m_owner.writeError;
        m_content.insert(m_content.end(), bytes.begin(), bytes.end());
        return 0;
    }
    int32_t Close() override {
        if (m_owner.closeError != 0) return m_owner.closeError;
        // Close overwrites any earlier content at the path with the whole buffer, and a second
        // Close copies it again.
        m_owner.files[m_path] = m_content;
        return 0;
    }

private:
    FakeLauncherPlatform& m_owner;
    std::u16string m_path;
    Bytes m_content;
};

// Trailing separators are dropped so a/b/ and a/b name the same folder entry; a path made only of
// separators becomes empty.
std::u16string WithoutSeparator(std::u16string path) {
    while (!path.empty() && path.back() == kPathSeparator) path.pop_back();
    return path;
}

}  // namespace

Bytes BytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

void PrintTo(const StartedProgram& program, std::ostream* out) {
    // Each UTF-16 unit is cast to one char, which reads correctly only for ASCII text.
    auto narrow = [](const std::u16string& text) { return std::string(text.begin(), text.end()); };
    *out << '"' << narrow(program.file) << "\" \"" << narrow(program.parameters) << '"'
         << (program.fileExisted ? " (extracted)" : "");
}

void FakeLauncherPlatform::AddResource(std::u16string type, std::u16string name, std::string_view content) {
    resources[{std::move(type), std::move(name)}] = BytesOf(content);
}

// This is a plain prefix test, so RemoveFolder passes the folder plus a separator to keep a
// sibling such as a/bc from counting as below a/b.
bool FakeLauncherPlatform::AnythingBelow(const std::u16string& folder) const {
    for (const auto& [path, content] : files) {
        if (path.starts_with(folder)) return true;
    }
    for (const auto& path : folders) {
        if (path.starts_with(folder)) return true;
    }
    return false;
}

ResourceLookup FakeLauncherPlatform::FindResource(std::u16string_view name, std::u16string_view type) {
    const auto found = resources.find({std::u16string(type), std::u16string(name)});
    // The key is type then name, matching AddResource. A found span points into the map's own
    // storage and stays valid only while that entry is unchanged.
    if (found == resources.end()) return {ERROR_RESOURCE_NAME_NOT_FOUND, {}};
    return {0, std::span<const uint8_t>(found->second)};
}

std::optional<std::u16string> FakeLauncherPlatform::LoadString(uint32_t id) {
    const auto found = strings.find(id);
    if (found == strings.end()) return std::nullopt;
    return found->second;
}

// Numbers count only successful calls, giving uuid-1, uuid-2 and so on; a failing call uses none
// up.
TextResult FakeLauncherPlatform::NewUuidText() {
    if (uuidError != 0) return {uuidError, {}};
    ++uuidsIssued;
    const std::string number = std::to_string(uuidsIssued);
    return {0, u"uuid-" + std::u16string(number.begin(), number.end())};
}

int32_t FakeLauncherPlatform::CreateFolder(const std::u16string& path) {
    ++folderAttempts;
    // Scripted failures come first and still count in folderAttempts. For example,
    // createFolderFailures = 2 makes the first two calls return createFolderError and the third
    // create the folder.
    if (createFolderFailures > 0) {
        --createFolderFailures;
        return createFolderError;
    }
    // Creating a folder already present returns 17 instead of 0.
    if (!folders.insert(WithoutSeparator(path)).second) return 17;
    return 0;
}

int32_t FakeLauncherPlatform::CreateFolderTree(const std::u16string& path) {
    if (folderTreeError != 0) return folderTreeError;
    // Only the given path is recorded, not its parents; a folder already present gives
    // ERROR_ALREADY_EXISTS.
    return folders.insert(WithoutSeparator(path)).second ? 0 : ERROR_ALREADY_EXISTS;
}

int32_t FakeLauncherPlatform::CreateOutputFile(const std::u16string& path, bool,
                                               std::unique_ptr<IOutputFile>& file) {
    if (createFileError != 0) return createFileError;
    file = std::make_unique<FakeOutputFile>(*this, path);
    return 0;
}

// Like a directory listing, names begin with . and ..; only files directly inside are listed, and
// path must end with a separator for names to come out without one. Folders are never listed as
// names.
std::optional<std::vector<std::u16string>> FakeLauncherPlatform::ListFolder(const std::u16string& path) {
    cleanUpCalls.push_back(u"list " + path);
    if (!folders.contains(WithoutSeparator(path))) return std::nullopt;
    std::vector<std::u16string> names{u".", u".."};
    for (const auto& [file, content] : files) {
        if (file.starts_with(path) && file.find(kPathSeparator, path.size()) == std::u16string::npos) {
            names.push_back(file.substr(path.size()));
        }
    }
    return names;
}

bool FakeLauncherPlatform::DeleteFile(const std::u16string& path) {
    cleanUpCalls.push_back(u"delete " + path);
    return files.erase(path) == 1;
}

bool FakeLauncherPlatform::RemoveFolder(const std::u16string& path) {
    cleanUpCalls.push_back(u"remove " + path);
    const std::u16string folder = WithoutSeparator(path);
    // A folder with any file or folder still below it is refused, returning false and leaving it
    // in place.
    if (AnythingBelow(folder + kPathSeparator)) return false;
    return folders.erase(folder) == 1;
}

RunResult FakeLauncherPlatform::OpenAndWait(const std::u16string& file, const std::u16string& parameters) {
    // fileExisted records whether the program was a file written through this platform at start
    // time; this tells extracted installers apart from msiexec.
    started.push_back({file, parameters, files.contains(file)});
    const auto scripted = runResults.find(file);
    // Programs without a scripted result count as exiting with code 0.
    return scripted == runResults.end() ? RunResult{RunOutcome::Exited, 0} : scripted->second;
}

bool FakeLauncherPlatform::TerminateProcess(int32_t processId, int32_t) {
    terminated.push_back(processId);
    return true;
}

int32_t FakeLauncherPlatform::AskYesNo(const std::u16string&, const std::u16string&) {
    ++questionsAsked;
    return answer;
}

bool FakeLauncherPlatform::OpenRegistryKey(RegistryRoot root, std::u16string_view subkey, bool use64BitView) {
    if (everyRegistryKeyExists) return true;
    // Keys are looked up as the root's enum value as one digit, then the view, then the subkey.
    // For example, root value 1 in the 64-bit view with Software gives 1|64|Software, and tests
    // must add keys in that form.
    const auto index = static_cast<char16_t>(u'0' + static_cast<int>(root));
    return registryKeys.contains(std::u16string(1, index) + (use64BitView ? u"|64|" : u"|32|") +
                                 std::u16string(subkey));
}

}  // namespace BramwickTests

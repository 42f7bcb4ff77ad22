/*
 * Runs the file dialogs by starting the separate dialog program with the request turned into
 * FileDialogArguments, waiting while the caller's pump keeps running, and turning the exit status
 * and printed lines into a FileDialogResult. ShowOpen, ShowSave and ChooseFolder each build on
 * CommonArguments and hand the result to Run. Run maps start and wait failures and unexpected
 * statuses to failures, and exit 1 to a cancel. Only after exit 0 does ChoiceFromOutput read the
 * output, and it accepts it only when the line count fits the mode and every line is a usable
 * absolute path; anything else leaves the result Cancelled.
 */
#include "Platform/Shell/FileDialogService.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "Platform/Shell/DialogProgramRun.h"
#include "Platform/Shell/KnownFolders.h"
#include "Platform/Window/DialogOwner.h"

namespace Platform {

namespace {

constexpr const char* DialogProgramName = "orvo-file-dialog";

// Title, starting folder and parent window apply to every mode; callers add the mode's own fields
// afterwards.
FileDialogArguments CommonArguments(FileDialogMode mode, const FileDialogRequest& request) {
    FileDialogArguments arguments;
    arguments.mode = mode;
    arguments.title = Utf16ToUtf8(request.title);
    arguments.initialFolder = Utf16ToUtf8(request.initialFolder);
    arguments.parentWindow = X11WindowIdOf(GetDialogOwner());
    return arguments;
}

// Each '\n' ends a line. A trailing newline adds no empty line, because start then reaches the
// size and the loop stops. "a\n\nb" gives "a", "" and "b", and empty output gives no lines.
std::vector<std::string> SplitLines(const std::string& output) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < output.size()) {
        const size_t end = std::min(output.find('\n', start), output.size());
        lines.push_back(output.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Whether a printed line is a usable choice for the mode; anything else counts as no choice.
bool IsUsableChoice(FileDialogMode mode, const std::string& line) {
    // Only absolute paths count, so a blank or relative line rejects the choice.
    if (line.empty() || line.front() != '/') {
        return false;
    }
    // The error_code overloads keep a missing or unreadable path from throwing; the test then
    // reports false.
    std::error_code error;
    const std::filesystem::path path(line);
    switch (mode) {
    case FileDialogMode::Open:
    case FileDialogMode::OpenMultiple:
        return std::filesystem::is_regular_file(path, error);
    case FileDialogMode::Save:
        // The folder must exist and the path must not be a folder itself, but the file need not
        // exist yet. "/tmp/" has no filename and is refused.
        return path.has_filename() && std::filesystem::is_directory(path.parent_path(), error) &&
               !std::filesystem::is_directory(path, error);
    case FileDialogMode::Folder:
        return std::filesystem::is_directory(path, error);
    }
    // Message mode falls out of the switch and counts as no choice.
    return false;
}

FileDialogResult ChoiceFromOutput(FileDialogMode mode, const std::string& output) {
    FileDialogResult result;
    std::vector<std::string> lines = SplitLines(output);
    // OpenMultiple needs at least one line and every other mode exactly one, so two lines in Open
    // mode give Cancelled.
    const bool countFits = mode == FileDialogMode::OpenMultiple ? !lines.empty() : lines.size() == 1;
    if (!countFits) {
        return result;
    }
    // One unusable line rejects the whole choice instead of being dropped.
    for (const std::string& line : lines) {
        if (!IsUsableChoice(mode, line)) {
            return result;
        }
    }
    result.status = FileDialogStatus::Chosen;
    result.paths = std::move(lines);
    return result;
}

FileDialogResult Failure(FileDialogStatus status, std::string problem) {
    FileDialogResult result;
    result.status = status;
    result.problem = std::move(problem);
    return result;
}

}  // namespace

// The function returns nothing when the user already set either GDK variable, or when either DPI
// is not positive.
std::vector<std::string> DesktopScaleEnvironment(int dpi, int toolkitTextDpi) {
    // A scale the user gave GTK already stays.
    if (std::getenv("GDK_SCALE") != nullptr || std::getenv("GDK_DPI_SCALE") != nullptr || dpi <= 0 ||
        toolkitTextDpi <= 0) {
        return {};
    }
    // GTK scales windows by whole steps and text by the rest of the way; its text is at toolkitTextDpi before
    // either, so at 192 DPI with Xft.dpi 192 the windows double and the text scale halves what the window scale
    // would double again.
    const double scale = dpi / 96.0;
    // Adding 0.25 rounds up from 1.75. At 144 DPI the scale is 1.5, giving 1.75 and a window scale
    // of 1 with text 144/96 = "1.500". At 168 DPI the window scale is 2, and max keeps anything
    // under 72 DPI at 1.
    const int windowScale = std::max(1, static_cast<int>(scale + 0.25));
    char textScale[32];
    std::snprintf(textScale, sizeof textScale, "%.3f", dpi / (static_cast<double>(windowScale) * toolkitTextDpi));
    return {"GDK_SCALE=" + std::to_string(windowScale), std::string("GDK_DPI_SCALE=") + textScale};
}

// A non-empty ORVO_DIALOG_PROGRAM wins. Next comes the executable beside the program, if it is
// executable. Otherwise the bare name is returned for the search path to resolve.
std::string FileDialogService::DialogProgram() {
    const char* named = std::getenv("ORVO_DIALOG_PROGRAM");
    if (named != nullptr && named[0] != '\0') {
        return named;
    }
    const std::filesystem::path beside = GetProgramFolder() / DialogProgramName;
    // With an unknown program folder, beside would be a bare relative name tested against the
    // current directory, so that case is skipped.
    if (!GetProgramFolder().empty() && access(beside.c_str(), X_OK) == 0) {
        return beside.string();
    }
    return DialogProgramName;
}

FileDialogResult FileDialogService::ShowOpen(const FileDialogRequest& request, const PumpCallback& pump) {
    FileDialogArguments arguments =
        CommonArguments(request.allowMultiple ? FileDialogMode::OpenMultiple : FileDialogMode::Open, request);
    arguments.filters = ParseFilterText(Utf16ToUtf8(request.filter));
    return Run(arguments, pump);
}

FileDialogResult FileDialogService::ShowSave(const FileDialogRequest& request, const PumpCallback& pump) {
    FileDialogArguments arguments = CommonArguments(FileDialogMode::Save, request);
    arguments.filters = ParseFilterText(Utf16ToUtf8(request.filter));
    arguments.defaultName = Utf16ToUtf8(request.defaultName);
    arguments.defaultExtension = Utf16ToUtf8(request.defaultExtension);
    arguments.overwritePrompt = request.overwritePrompt;
    return Run(arguments, pump);
}

FileDialogResult FileDialogService::ChooseFolder(const FileDialogRequest& request, const PumpCallback& pump) {
    return Run(CommonArguments(FileDialogMode::Folder, request), pump);
}

FileDialogResult FileDialogService::Run(const FileDialogArguments& arguments, const PumpCallback& pump) {
    DialogProgramRun dialog(arguments);
    const std::string& program = dialog.GetProgram();
    // A start failure means the dialog was never shown; the errno from GetStartError becomes
    // readable text.
    if (FAILED(dialog.Start())) {
        return Failure(FileDialogStatus::ProgramUnavailable, "The file dialog program \"" + program +
                                                                 "\" could not be started: " +
                                                                 std::strerror(dialog.GetStartError()) + ".");
    }
    int exitCode = -1;
    // Anything but S_OK from Wait counts as a failure, not only FAILED codes.
    if (dialog.Wait(exitCode, pump) != S_OK) {
        return Failure(FileDialogStatus::ProgramFailed,
                       "The file dialog program \"" + program + "\" could not be waited for.");
    }
    // A default result is Cancelled with no problem text.
    if (exitCode == FileDialogExitCancelled) {
        return {};
    }
    // Every other status, including 2 and 127, is ProgramFailed; only status 3 gets an
    // explanation.
    if (exitCode != FileDialogExitChosen) {
        return Failure(FileDialogStatus::ProgramFailed, "The file dialog program \"" + program +
                                                            "\" ended with status " + std::to_string(exitCode) +
                                                            (exitCode == FileDialogExitNoDisplay
                                                                 ? " (no display to show the dialog on)."
                                                                 : "."));
    }
    // Exit 0 with unusable output still ends as Cancelled.
    return ChoiceFromOutput(arguments.mode, dialog.GetOutput());
}

}  // namespace Platform

/*
 * Runs the real FileDialogService against a shell script named by ORVO_DIALOG_PROGRAM. At each run
 * the script writes its arguments one per line to a file, may sleep, prints prepared output and
 * exits with a prepared status, reading all of these from files. Tests write those files, call a
 * dialog, then compare the returned status and paths with what the script saw. They cover argument
 * building, which answers are kept or count as cancel, exit statuses, pumping while waiting,
 * ending the program when the pump throws, locating the program, the scripted double, and the GDK
 * scale environment.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <stdexcept>

#include "Platform/Shell/FileDialogService.h"
#include "support/ScriptedFileDialogService.h"
#include "support/StandInProgram.h"

using namespace Platform;
using OrvoTest::ScopedEnvironmentVariable;
using OrvoTest::StandInFolder;
using Strings = std::vector<std::string>;

namespace {

// Splits newline-ended text into lines, with no empty entry after the last newline; empty text
// gives none.
Strings Lines(const std::string& text) {
    Strings lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

// The real service, run against a stand-in dialog program that records its arguments and answers
// with the prepared output and exit status.
class FileDialogServiceWithStandIn : public ::testing::Test {
protected:
    // The script reads delay, output and code at each run, so a test shapes the answer by writing
    // them before the call; with no code file the script exits 0.
    FileDialogServiceWithStandIn() {
        const std::string dir = folder.Path().string();
        const auto program = folder.WriteProgram(
            "dialog", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + dir + "/args'\n" +
                          "[ -f '" + dir + "/delay' ] && sleep \"$(cat '" + dir + "/delay')\"\n" +
                          "[ -f '" + dir + "/output' ] && cat '" + dir + "/output'\n" +
                          "exit \"$(cat '" + dir + "/code' 2>/dev/null || echo 0)\"");
        // Held in an optional because the program path is known only in the body; the variable
        // stays set for the fixture's lifetime.
        dialogProgram.emplace("ORVO_DIALOG_PROGRAM", program.string());
        // Real files are needed because chosen files that do not exist are refused. The second
        // name holds a space and non-ASCII bytes.
        std::filesystem::create_directories(folder.Path() / "files");
        std::ofstream(folder.Path() / "files" / "a.txt") << "a";
        std::ofstream(folder.Path() / "files" / "b \xc3\xa9.txt") << "b";
    }

    void Answer(const std::string& output, int code = 0) {
        std::ofstream(folder.Path() / "output") << output;
        std::ofstream(folder.Path() / "code") << code;
    }
    std::string File(const std::string& name) const { return (folder.Path() / "files" / name).string(); }
    Strings RecordedArguments() const { return Lines(folder.ReadFile("args")); }

    // In this declaration order the service is destroyed first, then the variable is restored,
    // then the folder goes.
    StandInFolder folder;
    std::optional<ScopedEnvironmentVariable> dialogProgram;
    FileDialogService service;
};

TEST_F(FileDialogServiceWithStandIn, OpenPassesItsSettingsAndReturnsTheChosenFile) {
    Answer(File("a.txt") + "\n");
    FileDialogRequest request;
    request.title = u"Open Localization Spreadsheet";
    request.filter = u"Tab Separated Values Unicode (*.txt)|*.txt|All Files (*.*)|*.*";
    request.initialFolder = Utf8ToUtf16(folder.Path().string());
    const FileDialogResult result = service.ShowOpen(request, {});
    ASSERT_EQ(result.status, FileDialogStatus::Chosen);
    EXPECT_EQ(result.paths, Strings{File("a.txt")});
    // Only settings that are set appear, in the order mode, title, folder, filters. Each filter
    // becomes "--filter" followed by its description and patterns, all in UTF-8.
    EXPECT_EQ(RecordedArguments(),
              (Strings{"--mode", "open", "--title", "Open Localization Spreadsheet", "--folder", folder.Path().string(),
                       "--filter", "Tab Separated Values Unicode (*.txt)", "*.txt", "--filter", "All Files (*.*)",
                       "*.*"}));
}

TEST_F(FileDialogServiceWithStandIn, OpenWithMultipleSelectionReturnsEveryFileAlsoAsUtf16) {
    Answer(File("a.txt") + "\n" + File("b \xc3\xa9.txt") + "\n");
    FileDialogRequest request;
    request.allowMultiple = true;
    const FileDialogResult result = service.ShowOpen(request, {});
    ASSERT_EQ(result.status, FileDialogStatus::Chosen);
    EXPECT_EQ(result.Utf16Paths(),
              (std::vector<std::u16string>{Utf8ToUtf16(File("a.txt")), Utf8ToUtf16(File("b \xc3\xa9.txt"))}));
    // Index 1 is the value after "--mode".
    EXPECT_EQ(RecordedArguments()[1], "open-multiple");
}

TEST_F(FileDialogServiceWithStandIn, SavePassesNameExtensionAndOverwritePrompt) {
    Answer(File("new.txt") + "\n");
    FileDialogRequest request;
    request.title = u"Save Localization Spreadsheet";
    request.defaultName = u"Untitled";
    request.defaultExtension = u".txt";
    const FileDialogResult result = service.ShowSave(request, {});
    ASSERT_EQ(result.status, FileDialogStatus::Chosen);
    EXPECT_EQ(result.paths, Strings{File("new.txt")});
    // No "--folder" is sent when no folder is set, and "--overwrite-prompt" appears although the
    // request sets nothing for it. The chosen file need not exist, only its folder.
    EXPECT_EQ(RecordedArguments(), (Strings{"--mode", "save", "--title", "Save Localization Spreadsheet", "--name",
                                            "Untitled", "--extension", ".txt", "--overwrite-prompt"}));
}

TEST_F(FileDialogServiceWithStandIn, FolderReturnsTheChosenFolder) {
    Answer(folder.Path().string() + "/files\n");
    FileDialogRequest request;
    request.title = u"Select Folder to Save Converted Samples";
    const FileDialogResult result = service.ChooseFolder(request, {});
    ASSERT_EQ(result.status, FileDialogStatus::Chosen);
    EXPECT_EQ(result.paths, Strings{folder.Path().string() + "/files"});
}

struct UnusableCase {
    const char* label;
    int mode;  // 0 open, 1 save, 2 folder
    std::string output;
};

class FileDialogUnusableChoice : public FileDialogServiceWithStandIn,
                                 public ::testing::WithParamInterface<UnusableCase> {};

// An answer that cannot be used is a cancel, not a failure: no paths and no problem text.
TEST_P(FileDialogUnusableChoice, CountsAsCancel) {
    Answer(GetParam().output);
    // A default request, so an open takes one file only. The cases rely on /tmp being a folder and
    // /bin/sh a file.
    const FileDialogRequest request;
    const FileDialogResult result = GetParam().mode == 0   ? service.ShowOpen(request, {})
                                    : GetParam().mode == 1 ? service.ShowSave(request, {})
                                                           : service.ChooseFolder(request, {});
    EXPECT_EQ(result.status, FileDialogStatus::Cancelled);
    EXPECT_TRUE(result.paths.empty());
    EXPECT_TRUE(result.problem.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, FileDialogUnusableChoice,
    ::testing::Values(UnusableCase{"Nothing", 0, ""}, UnusableCase{"Uri", 0, "file:///etc/hostname\n"},
                      UnusableCase{"Relative", 0, "a.txt\n"}, UnusableCase{"MissingFile", 0, "/no/such/file.txt\n"},
                      UnusableCase{"FolderForFile", 0, "/tmp\n"}, UnusableCase{"TwoForSingle", 0, "/bin/sh\n/bin/sh\n"},
                      UnusableCase{"SaveIntoMissingFolder", 1, "/no/such/folder/x.txt\n"},
                      UnusableCase{"SaveOntoFolder", 1, "/tmp\n"}, UnusableCase{"FileForFolder", 2, "/bin/sh\n"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(FileDialogServiceWithStandIn, ExitStatusOneIsCancelEvenWithOutput) {
    // Exit status 1 wins over the printed path.
    Answer(File("a.txt") + "\n", 1);
    const FileDialogResult result = service.ShowOpen({}, {});
    EXPECT_EQ(result.status, FileDialogStatus::Cancelled);
    EXPECT_FALSE(result.IsFailure());
}

TEST_F(FileDialogServiceWithStandIn, AProgramEndingAbnormallyIsAFailureWithAReason) {
    // Any other nonzero status is a failure whose problem text names the status.
    Answer("", 3);
    const FileDialogResult result = service.ChooseFolder({}, {});
    EXPECT_EQ(result.status, FileDialogStatus::ProgramFailed);
    EXPECT_NE(result.problem.find("status 3"), std::string::npos) << result.problem;
}

TEST_F(FileDialogServiceWithStandIn, TheCallerKeepsPumpingWhileTheDialogIsUp) {
    Answer(File("a.txt") + "\n");
    // With a 0.3 second delay, at least three pumps means the pump is called at least about every
    // tenth of a second while the service waits.
    std::ofstream(folder.Path() / "delay") << "0.3";
    int pumps = 0;
    const FileDialogResult result = service.ShowOpen({}, [&] { ++pumps; });
    EXPECT_EQ(result.status, FileDialogStatus::Chosen);
    EXPECT_GE(pumps, 3);
}

// A handler pumped under the chooser throws: the chooser, which answers nobody any more, is closed, and is gone by
// the time the caller goes on (to show the error, say).
TEST_F(FileDialogServiceWithStandIn, AnExceptionFromThePumpClosesTheChooser) {
    folder.WriteProgram("dialog", "echo $$ > '" + folder.Path().string() + "/pid'\nexec sleep 30");
    // Throws only once the pid file has content, that is, once the program is running.
    const auto failOnceUp = [this] {
        if (!folder.ReadFile("pid").empty()) {
            throw std::runtime_error("a handler failed");
        }
    };
    EXPECT_THROW(service.ChooseFolder({}, failOnceUp), std::runtime_error);
    const std::string pid = folder.ReadFile("pid");
    ASSERT_FALSE(pid.empty());
    // Signal 0 only tests whether the process exists, so kill fails once it is gone.
    EXPECT_NE(::kill(std::stoi(pid), 0), 0) << "the chooser's program is still there";
}

TEST(FileDialogServiceProgram, AMissingProgramIsUnavailableNotCancelled) {
    // A program that cannot be started is a failure naming the path, kept apart from a user's
    // cancel.
    ScopedEnvironmentVariable program("ORVO_DIALOG_PROGRAM", "/nonexistent/orvo-file-dialog");
    FileDialogService service;
    const FileDialogResult result = service.ShowSave({}, {});
    EXPECT_EQ(result.status, FileDialogStatus::ProgramUnavailable);
    EXPECT_TRUE(result.IsFailure());
    EXPECT_NE(result.problem.find("/nonexistent/orvo-file-dialog"), std::string::npos) << result.problem;
}

TEST(FileDialogServiceProgram, WithoutTheVariableTheProgramIsLookedUpOnPath) {
    StandInFolder bin;
    bin.WriteProgram("orvo-file-dialog", "echo /tmp");
    ScopedEnvironmentVariable unset("ORVO_DIALOG_PROGRAM", std::nullopt);
    ScopedEnvironmentVariable path("PATH", bin.Path().string() + ":/usr/bin:/bin");
    EXPECT_EQ(FileDialogService::DialogProgram(), "orvo-file-dialog");  // none beside the test program
    FileDialogService service;
    const FileDialogResult result = service.ChooseFolder({}, {});
    ASSERT_EQ(result.status, FileDialogStatus::Chosen);
    EXPECT_EQ(result.paths, Strings{"/tmp"});
}

// The double returns queued results in order and cancels once the queue is empty; a queued failure
// comes back as ProgramUnavailable. Every call is recorded with its kind and request, and the one
// pump it was given ran once.
TEST(ScriptedFileDialogServiceDouble, AnswersInOrderAndRecordsRequests) {
    OrvoTest::ScriptedFileDialogService dialogs;
    dialogs.QueueChoice({"/music/a.wav"});
    dialogs.QueueFailure("no dialog program");
    FileDialogRequest request;
    request.title = u"Pick";
    int pumps = 0;
    EXPECT_EQ(dialogs.ShowOpen(request, [&] { ++pumps; }).paths, Strings{"/music/a.wav"});
    EXPECT_EQ(dialogs.ChooseFolder(request, {}).status, FileDialogStatus::ProgramUnavailable);
    EXPECT_EQ(dialogs.ShowSave(request, {}).status, FileDialogStatus::Cancelled);
    ASSERT_EQ(dialogs.Calls().size(), 3u);
    EXPECT_EQ(dialogs.Calls()[1].kind, OrvoTest::ScriptedFileDialogService::Kind::Folder);
    EXPECT_EQ(dialogs.Calls()[0].request.title, u"Pick");
    EXPECT_EQ(pumps, 1);
}

// GTK scales windows by whole steps: the dialog program opens at the program's scale, the rest of the way in its
// text; a scale the user gave GTK stays.
TEST(FileDialogScale, TheDialogProgramIsStartedAtTheProgramsScale) {
    // Both variables are cleared, because a GDK_SCALE the user already set turns the output off.
    ScopedEnvironmentVariable windowScale("GDK_SCALE", std::nullopt);
    ScopedEnvironmentVariable textScale("GDK_DPI_SCALE", std::nullopt);
    EXPECT_EQ(DesktopScaleEnvironment(96), (Strings{"GDK_SCALE=1", "GDK_DPI_SCALE=1.000"}));
    EXPECT_EQ(DesktopScaleEnvironment(192), (Strings{"GDK_SCALE=2", "GDK_DPI_SCALE=1.000"}));
    // At 144 dpi: 144/96 = 1.5, the whole step is 1, and the remaining 1.5 goes into GDK_DPI_SCALE
    // with three decimals.
    EXPECT_EQ(DesktopScaleEnvironment(144), (Strings{"GDK_SCALE=1", "GDK_DPI_SCALE=1.500"}));
    // GTK already draws its text at the desktop's Xft.dpi: the text is not scaled twice.
    EXPECT_EQ(DesktopScaleEnvironment(192, 192), (Strings{"GDK_SCALE=2", "GDK_DPI_SCALE=0.500"}));
    // With a text dpi of 144 as well, 1.5 is divided by 144/96 = 1.5, leaving 1.000; in the same
    // way 192 gave 1/2 = 0.500 just above.
    EXPECT_EQ(DesktopScaleEnvironment(144, 144), (Strings{"GDK_SCALE=1", "GDK_DPI_SCALE=1.000"}));
    ScopedEnvironmentVariable given("GDK_SCALE", std::string("3"));
    // Once the user has set GDK_SCALE, nothing is added.
    EXPECT_TRUE(DesktopScaleEnvironment(192).empty());
}

TEST_F(FileDialogServiceWithStandIn, TheDialogProgramGetsTheScaleInItsEnvironment) {
    ScopedEnvironmentVariable windowScale("GDK_SCALE", std::nullopt);
    ScopedEnvironmentVariable textScale("GDK_DPI_SCALE", std::nullopt);
    const std::string dir = folder.Path().string();
    // The script records its GDK variables, sorted, and exits 1, so the call is a cancel and only
    // the environment matters.
    const auto program = folder.WriteProgram("scaled-dialog", "env | grep '^GDK_' | sort > '" + dir + "/env'\nexit 1");
    ScopedEnvironmentVariable named("ORVO_DIALOG_PROGRAM", program.string());
    service.ChooseFolder(FileDialogRequest{}, {});
    EXPECT_EQ(Lines(folder.ReadFile("env")), (Strings{"GDK_DPI_SCALE=1.000", "GDK_SCALE=1"}));
}

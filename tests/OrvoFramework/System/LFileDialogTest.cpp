/*
 * Tests LFileDialog's open, save and folder dialogs. The first fixture installs a scripted dialog
 * service, which records every request and answers with queued choices or failures, and a scripted
 * message box service. The second runs the real dialog service against a shell-script dialog
 * program named by ORVO_DIALOG_PROGRAM. The cases check the request contents, the folder a dialog
 * starts in and when it changes, multiple selections, answers treated as cancels, the save name
 * limit, error messages and the dialog pump.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Platform/Kernel/Utf.h"
#include "System/FileDialogServiceAccess.h"
#include "System/LFileDialog.h"
#include "support/ScriptedFileDialogService.h"
#include "support/ScriptedMessageBoxService.h"
#include "support/StandInProgram.h"

using namespace Orvo;
using OrvoTest::ScriptedFileDialogService;
using Platform::Testing::ScriptedMessageBoxService;

namespace {

const WString kFilter = u"Tab Separated Values Unicode (*.txt)|*.txt|All Files (*.*)|*.*";

// Converts so results can be compared with the std::u16string fields of a recorded request.
std::u16string Std(const WString& text) { return std::u16string(text.View()); }

}  // namespace

// The dialogs against the scripted dialog service.
class FileDialogTest : public ::testing::Test {
protected:
    // Both folders exist before any dialog runs, because a dialog that starts in a missing folder
    // moves up to its nearest existing parent.
    FileDialogTest() {
        start = folder.Path() / "start";
        chosen = folder.Path() / "chosen";
        std::filesystem::create_directories(start);
        std::filesystem::create_directories(chosen);
    }

    WString Wide(const std::filesystem::path& path) const { return WString(path.string().c_str()); }
    // Valid only after at least one dialog call; back() on an empty list is undefined.
    const ScriptedFileDialogService::Call& LastCall() const { return dialogs.Calls().back(); }

    OrvoTest::StandInFolder folder;
    std::filesystem::path start;
    std::filesystem::path chosen;
    ScriptedFileDialogService dialogs;
    // Installs the scripted service for the fixture's lifetime; declared after dialogs, so it is
    // removed before dialogs is destroyed.
    ScopedFileDialogService installDialogs{dialogs};
    ScriptedMessageBoxService boxes;
    Platform::ScopedMessageBoxService installBoxes{boxes};
    // Constructed last, after the services it calls are installed, with the "start" folder as its
    // first starting folder.
    RCPtr<LFileDialog> dialog{new LFileDialog(Wide(folder.Path() / "start"))};
};

// The open request carries the filter, title, starting folder and allowMultiple. A successful
// choice makes the next dialog start in the chosen file's folder. The second call has no queued
// answer; only its recorded request is checked.
TEST_F(FileDialogTest, OpenPassesItsSettingsAndTheNextOpenStartsInTheChosenFolder) {
    dialogs.QueueChoice({(chosen / "a.txt").string()});
    ASSERT_EQ(dialog->ShowOpenDialog(kFilter, u".txt", u"Open Localization Spreadsheet", false), S_OK);
    const auto& request = LastCall().request;
    EXPECT_EQ(LastCall().kind, ScriptedFileDialogService::Kind::Open);
    EXPECT_EQ(request.filter, Std(kFilter));
    EXPECT_EQ(request.title, u"Open Localization Spreadsheet");
    EXPECT_EQ(request.initialFolder, Std(Wide(start)));
    EXPECT_FALSE(request.allowMultiple);
    EXPECT_TRUE(dialog->GetFilePath() == Wide(chosen / "a.txt"));

    dialog->ShowOpenDialog(kFilter, u".txt", u"Open", false);
    EXPECT_EQ(LastCall().request.initialFolder, Std(Wide(chosen)));
}

// A multiple selection fills GetChosenFiles; the next single-file call clears that list and sets
// only GetFilePath.
TEST_F(FileDialogTest, MultipleSelectionCollectsEveryFileAndIsResetOnTheNextCall) {
    dialogs.QueueChoice({(chosen / "a.txt").string(), (chosen / "b.txt").string()});
    ASSERT_EQ(dialog->ShowOpenDialog(kFilter, u"", u"Open", true), S_OK);
    EXPECT_TRUE(LastCall().request.allowMultiple);
    ASSERT_EQ(dialog->GetChosenFiles().GetCount(), 2);
    EXPECT_TRUE(dialog->GetChosenFiles()[1] == Wide(chosen / "b.txt"));

    dialogs.QueueChoice({(chosen / "c.txt").string()});
    ASSERT_EQ(dialog->ShowOpenDialog(kFilter, u"", u"Open", false), S_OK);
    EXPECT_FALSE(LastCall().request.allowMultiple);
    EXPECT_EQ(LastCall().request.initialFolder, Std(Wide(chosen)));
    EXPECT_EQ(dialog->GetChosenFiles().GetCount(), 0);
    EXPECT_TRUE(dialog->GetFilePath() == Wide(chosen / "c.txt"));
}

// One row: the names chosen in the folder and the expected GetFilePath below it.
struct MultipleChoiceCase {
    std::vector<const char*> names;
    const char* filePath;  // below the chosen folder; "" for the folder itself
};

class MultipleChoice : public FileDialogTest, public ::testing::WithParamInterface<MultipleChoiceCase> {};

// With several files GetFilePath holds their folder, with one file it holds that file; in both
// cases the next dialog starts in the chosen folder.
TEST_P(MultipleChoice, FilePathHoldsTheFolderOfSeveralFilesOrTheOneFile) {
    std::vector<std::string> paths;
    for (const char* name : GetParam().names) {
        paths.push_back((chosen / name).string());
    }
    dialogs.QueueChoice(paths);
    ASSERT_EQ(dialog->ShowOpenDialog(kFilter, u"", u"Open", true), S_OK);
    // An empty filePath stands for the chosen folder itself.
    const std::string expected = *GetParam().filePath ? (chosen / GetParam().filePath).string() : chosen.string();
    EXPECT_EQ(Std(dialog->GetFilePath()), Std(WString(expected.c_str())));
    EXPECT_EQ(dialog->GetChosenFiles().GetCount(), static_cast<int32_t>(paths.size()));
    dialog->ShowOpenDialog(kFilter, u"", u"Open", true);
    EXPECT_EQ(LastCall().request.initialFolder, Std(Wide(chosen)));
}

INSTANTIATE_TEST_SUITE_P(Table, MultipleChoice,
                         ::testing::Values(MultipleChoiceCase{{"a.txt", "b.txt", "c.txt"}, ""},
                                           MultipleChoiceCase{{"only.txt"}, "only.txt"}));

// Each parameter is the list of paths the scripted dialog answers with.
class UnusableChoice : public FileDialogTest, public ::testing::WithParamInterface<std::vector<std::string>> {};

// An empty list, an empty path, a relative path or a URL-like path makes open and folder browsing
// return E_FAIL as for a cancel. The folder path stays empty, the next dialog still starts in
// "start", and no message is shown.
TEST_P(UnusableChoice, CountsAsCancelAndLeavesTheFoldersAlone) {
    dialogs.QueueChoice(GetParam());
    EXPECT_EQ(dialog->ShowOpenDialog(kFilter, u"", u"Open", false), E_FAIL);
    dialogs.QueueChoice(GetParam());
    EXPECT_EQ(dialog->BrowseForFolder(u"Select Folder to Save Converted Samples"), E_FAIL);
    EXPECT_TRUE(dialog->GetFolderPath() == u"");
    dialog->ShowOpenDialog(kFilter, u"", u"Open", false);
    EXPECT_EQ(LastCall().request.initialFolder, Std(Wide(start)));
    EXPECT_TRUE(boxes.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, UnusableChoice,
                         ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{""},
                                           std::vector<std::string>{"relative/a.txt"},
                                           std::vector<std::string>{"smb://server/share/a.txt"}));

// The save request proposes "Untitled" with the default extension and asks before overwriting. A
// maximum of -1 sets no name limit, as the long-name case in SaveNameLimit shows.
TEST_F(FileDialogTest, SaveProposesUntitledAndAsksBeforeOverwriting) {
    dialogs.QueueChoice({(chosen / "out.txt").string()});
    ASSERT_EQ(dialog->ShowSaveDialog(kFilter, u".txt", u"Save Localization Spreadsheet", -1), S_OK);
    const auto& request = LastCall().request;
    EXPECT_EQ(LastCall().kind, ScriptedFileDialogService::Kind::Save);
    EXPECT_EQ(request.defaultName, u"Untitled");
    EXPECT_EQ(request.defaultExtension, u".txt");
    EXPECT_TRUE(request.overwritePrompt);
    EXPECT_EQ(request.title, u"Save Localization Spreadsheet");
    EXPECT_EQ(request.initialFolder, Std(Wide(start)));
    EXPECT_TRUE(dialog->GetFilePath() == Wide(chosen / "out.txt"));
    dialog->ShowSaveDialog(kFilter, u".txt", u"Save", -1);
    EXPECT_EQ(LastCall().request.initialFolder, Std(Wide(chosen)));
}

// A maximum of zero returns E_INVALIDARG before the dialog service is called at all.
TEST_F(FileDialogTest, SaveWithAMaximumOfZeroShowsNothing) {
    EXPECT_EQ(dialog->ShowSaveDialog(kFilter, u".txt", u"Save", 0), E_INVALIDARG);
    EXPECT_TRUE(dialogs.Calls().empty());
}

// One row: the chosen name, the maximum name length and the expected result.
struct NameLimitCase {
    const char* name;
    int32_t maximum;
    ORVORESULT expected;
};

class SaveNameLimit : public FileDialogTest, public ::testing::WithParamInterface<NameLimitCase> {};

// A name over the limit ("ElevenChars" has 11 characters against 10) returns E_FAIL, yet
// GetFilePath still holds it. One error box with the limit in its text is shown, and the starting
// folder stays "start". A name within the limit shows no box and moves the starting folder.
TEST_P(SaveNameLimit, RefusesALongerNameWithAMessage) {
    dialogs.QueueChoice({(chosen / GetParam().name).string()});
    EXPECT_EQ(dialog->ShowSaveDialog(kFilter, u"", u"Save", GetParam().maximum), GetParam().expected);
    EXPECT_TRUE(dialog->GetFilePath() == Wide(chosen / GetParam().name));
    dialog->ShowSaveDialog(kFilter, u"", u"Save", GetParam().maximum);
    if (GetParam().expected == S_OK) {
        EXPECT_TRUE(boxes.shown().empty());
        EXPECT_EQ(LastCall().request.initialFolder, Std(Wide(chosen)));
        return;
    }
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, u"The file length is larger than the maximum limit of " +
                                         Platform::Utf8ToUtf16(std::to_string(GetParam().maximum)) +
                                         u" characters ");
    EXPECT_EQ(boxes.shown()[0].caption, u"File Save Error");
    EXPECT_EQ(boxes.shown()[0].type, 0x10u);
    EXPECT_EQ(LastCall().request.initialFolder, Std(Wide(start)));
}

INSTANTIATE_TEST_SUITE_P(Table, SaveNameLimit,
                         ::testing::Values(NameLimitCase{"Untitled", 10, S_OK},
                                           NameLimitCase{"ElevenChars", 10, E_FAIL},
                                           NameLimitCase{"\xc3\xa9\xc3\xa9\xc3\xa9", 3, S_OK},
                                           NameLimitCase{"a-rather-long-name.txt", -1, S_OK}));

// The folder browser starts in "start"; after a choice it starts in that folder. The second call
// has no answer and leaves GetFolderPath as it was.
TEST_F(FileDialogTest, FolderBrowserStartsInTheRememberedFolder) {
    dialogs.QueueChoice({chosen.string()});
    ASSERT_EQ(dialog->BrowseForFolder(u"Select Folder to Save Converted Samples"), S_OK);
    EXPECT_EQ(LastCall().kind, ScriptedFileDialogService::Kind::Folder);
    EXPECT_EQ(LastCall().request.title, u"Select Folder to Save Converted Samples");
    EXPECT_EQ(LastCall().request.initialFolder, Std(Wide(start)));
    EXPECT_TRUE(dialog->GetFolderPath() == Wide(chosen));

    dialog->BrowseForFolder(u"Again");
    EXPECT_EQ(LastCall().request.initialFolder, Std(Wide(chosen)));
    EXPECT_TRUE(dialog->GetFolderPath() == Wide(chosen));
}

// A remembered export folder that was deleted: the browser opens where it was, not at an empty default place.
TEST_F(FileDialogTest, FolderBrowserWhoseFolderIsGoneStartsAtItsNearestExistingParent) {
    // "gone" is missing too, so the starting folder moves up two levels to the temporary folder.
    RCPtr<LFileDialog> gone(new LFileDialog(Wide(folder.Path() / "gone" / "deeper")));
    gone->BrowseForFolder(u"Select");
    EXPECT_EQ(LastCall().request.initialFolder, Std(Wide(folder.Path())));
}

// A relative path whose parents do not exist leaves the starting folder empty.
TEST_F(FileDialogTest, FolderBrowserWithNoExistingParentStartsAtTheDefaultPlace) {
    RCPtr<LFileDialog> gone(new LFileDialog(WString(u"gone/deeper")));
    gone->BrowseForFolder(u"Select");
    EXPECT_EQ(LastCall().request.initialFolder, u"");
}

// The failure text from the service is shown word for word in an error box, and the call returns
// E_FAIL.
TEST_F(FileDialogTest, ADialogThatCannotBeShownIsReportedToTheUser) {
    dialogs.QueueFailure("The file dialog program \"x\" could not be started: No such file or directory.");
    EXPECT_EQ(dialog->BrowseForFolder(u"Select"), E_FAIL);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              u"The file dialog program \"x\" could not be started: No such file or directory.");
    EXPECT_EQ(boxes.shown()[0].type & Platform::MB_ICONMASK, Platform::MB_ICONERROR);
}

// The pump is called once while the scripted dialog is up; the earlier pump is put back so later
// tests are not affected.
TEST_F(FileDialogTest, TheDialogPumpRunsWhileADialogIsUp) {
    int pumped = 0;
    const Platform::PumpCallback previous = SetDialogPump([&pumped] { ++pumped; });
    dialog->BrowseForFolder(u"Select");
    SetDialogPump(previous);
    EXPECT_EQ(pumped, 1);
}

// The dialogs through the real dialog service, with a stand-in dialog program that records its
// arguments and answers as prepared.
class FileDialogWithStandInProgram : public ::testing::Test {
protected:
    // The script writes each argument on its own line to "args", waits 0.2 seconds so the pump has
    // time to run, prints "output" as its answer and exits with the status read from "code".
    FileDialogWithStandInProgram() {
        const std::string dir = folder.Path().string();
        program = folder.WriteProgram("dialog", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + dir +
                                                    "/args'\nsleep 0.2\ncat '" + dir + "/output'\nexit \"$(cat '" +
                                                    dir + "/code')\"");
        std::filesystem::create_directories(folder.Path() / "out");
    }

    // Writes the answer and exit status the script reads; it must run before the dialog is shown.
    void Answer(const std::string& output, int code) {
        std::ofstream(folder.Path() / "output") << output;
        std::ofstream(folder.Path() / "code") << code;
    }

    OrvoTest::StandInFolder folder;
    std::filesystem::path program;
    // Empty until a test emplaces it, so each test chooses which program the variable names.
    std::optional<OrvoTest::ScopedEnvironmentVariable> dialogProgram;
    ScriptedMessageBoxService boxes;
    Platform::ScopedMessageBoxService installBoxes{boxes};
    RCPtr<LFileDialog> dialog{new LFileDialog(WString(folder.Path().string().c_str()))};
};

// The filter reaches the program as --filter, description, pattern for each pair, and "Untitled"
// is among the arguments. The program's first output line becomes the file path, and the pump runs
// at least once during the wait.
TEST_F(FileDialogWithStandInProgram, SaveHandsTheFilterToTheProgramAndTakesItsAnswer) {
    dialogProgram.emplace("ORVO_DIALOG_PROGRAM", program.string());
    const std::string target = (folder.Path() / "out" / "sheet.txt").string();
    Answer(target + "\n", 0);
    int pumped = 0;
    const Platform::PumpCallback previous = SetDialogPump([&pumped] { ++pumped; });
    const ORVORESULT result = dialog->ShowSaveDialog(kFilter, u".txt", u"Save Localization Spreadsheet", -1);
    SetDialogPump(previous);
    ASSERT_EQ(result, S_OK);
    EXPECT_TRUE(dialog->GetFilePath() == WString(target.c_str()));
    EXPECT_GT(pumped, 0);
    const std::string arguments = folder.ReadFile("args");
    EXPECT_NE(arguments.find("--filter\nTab Separated Values Unicode (*.txt)\n*.txt\n--filter\nAll Files (*.*)\n*.*\n"),
              std::string::npos)
        << arguments;
    EXPECT_NE(arguments.find("Untitled"), std::string::npos) << arguments;
}

// Exit status 1 means the user cancelled: E_FAIL with no message box.
TEST_F(FileDialogWithStandInProgram, ExitStatusOneIsACancel) {
    dialogProgram.emplace("ORVO_DIALOG_PROGRAM", program.string());
    Answer("", 1);
    EXPECT_EQ(dialog->BrowseForFolder(u"Select"), E_FAIL);
    EXPECT_TRUE(boxes.shown().empty());
}

// A program that does not exist gives E_FAIL and one message naming the program and saying it
// could not be started.
TEST_F(FileDialogWithStandInProgram, AProgramThatCannotStartGivesAClearMessage) {
    dialogProgram.emplace("ORVO_DIALOG_PROGRAM", (folder.Path() / "no-such-dialog").string());
    EXPECT_EQ(dialog->ShowOpenDialog(kFilter, u"", u"Open", false), E_FAIL);
    ASSERT_EQ(boxes.shown().size(), 1u);
    const std::string text = Platform::Utf16ToUtf8(boxes.shown()[0].text);
    EXPECT_NE(text.find("no-such-dialog"), std::string::npos) << text;
    EXPECT_NE(text.find("could not be started"), std::string::npos) << text;
}

// Message boxes shown by the dialog program: what it is asked to show, and how its answer becomes the box's.
#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>

#include <fstream>
#include <optional>

#include "Platform/Kernel/Utf.h"
#include "Platform/Shell/FileDialogProtocol.h"
#include "Platform/Window/DialogMessageBoxService.h"
#include "Platform/Window/DialogOwner.h"
#include "support/ScriptedMessageBoxService.h"
#include "support/StandInProgram.h"

using namespace Platform;
using OrvoTest::ScopedEnvironmentVariable;
using OrvoTest::StandInFolder;

namespace {

struct BoxCase {
    uint32_t type;
    std::string buttons;
    std::string icon;
};

class MessageBoxRequest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxRequest, NamesTheButtonsAndTheIconOfTheType) {
    const FileDialogArguments asked =
        DialogMessageBoxService::ArgumentsFor(u"Abort the run?\0hidden", u"Abort Conversion", GetParam().type, 77);
    EXPECT_EQ(asked.text, "Abort the run?") << "a text ends at its first NUL";
    const std::optional<FileDialogArguments> arguments = ParseFileDialogCommandLine(ToCommandLine(asked));
    ASSERT_TRUE(arguments);
    EXPECT_EQ(arguments->mode, FileDialogMode::Message);
    EXPECT_EQ(arguments->title, "Abort Conversion");
    EXPECT_EQ(arguments->buttons, GetParam().buttons);
    EXPECT_EQ(arguments->icon, GetParam().icon);
    EXPECT_EQ(arguments->parentWindow, 77u);
}

INSTANTIATE_TEST_SUITE_P(Table, MessageBoxRequest,
                         ::testing::Values(BoxCase{MB_OK, "ok", ""}, BoxCase{MB_OK | MB_ICONERROR, "ok", "error"},
                                           BoxCase{MB_OKCANCEL | MB_ICONINFORMATION, "okcancel", "information"},
                                           BoxCase{MB_YESNO | MB_ICONQUESTION, "yesno", "question"},
                                           BoxCase{MB_YESNOCANCEL | MB_ICONWARNING, "yesnocancel", "warning"},
                                           BoxCase{0x6 | MB_ICONERROR, "ok", "error"}));

struct AnswerCase {
    std::string output;
    int exitCode;
    uint32_t type;
    int32_t answer;
};

class MessageBoxAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(MessageBoxAnswer, IsTheButtonPressedOrTheNegativeOne) {
    EXPECT_EQ(DialogMessageBoxService::AnswerFrom(GetParam().output, GetParam().exitCode, GetParam().type),
              GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MessageBoxAnswer,
    ::testing::Values(AnswerCase{"yes\n", 0, MB_YESNO, IDYES}, AnswerCase{"no\n", 0, MB_YESNO, IDNO},
                      AnswerCase{"cancel\n", 0, MB_YESNOCANCEL, IDCANCEL}, AnswerCase{"ok\n", 0, MB_OK, IDOK},
                      AnswerCase{"ok", 0, MB_OKCANCEL, IDOK},
                      // Escape or the close box: no button, the box's negative answer.
                      AnswerCase{"", 1, MB_YESNO, IDNO}, AnswerCase{"", 1, MB_YESNOCANCEL, IDCANCEL},
                      AnswerCase{"", 1, MB_OK, IDOK},
                      // A button the box has not confirms nothing.
                      AnswerCase{"yes\n", 0, MB_OKCANCEL, IDCANCEL}, AnswerCase{"maybe\n", 0, MB_YESNO, IDNO},
                      // The program ended without an answer (no display, a crash, killed): nothing was confirmed.
                      AnswerCase{"", 3, MB_YESNO, IDNO}, AnswerCase{"", 134, MB_OK, IDOK},
                      AnswerCase{"yes\n", 139, MB_YESNOCANCEL, IDCANCEL}, AnswerCase{"", 137, MB_OKCANCEL, IDCANCEL}));

// The real service against a stand-in dialog program, on what the service takes for a display.
class DialogMessageBoxWithStandIn : public ::testing::Test {
protected:
    DialogMessageBoxWithStandIn() {
        const std::string dir = folder.Path().string();
        const auto program = folder.WriteProgram(
            "dialog", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + dir + "/args'\n" +
                          "sleep 0.3\n[ -f '" + dir + "/output' ] && cat '" + dir + "/output'\n" +
                          "exit \"$(cat '" + dir + "/code' 2>/dev/null || echo 0)\"");
        dialogProgram.emplace("ORVO_DIALOG_PROGRAM", program.string());
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    }
    ~DialogMessageBoxWithStandIn() override {
        SetMessageBoxPump(nullptr);
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    void Answer(const std::string& output, int code) {
        std::ofstream(folder.Path() / "output") << output;
        std::ofstream(folder.Path() / "code") << code;
    }

    StandInFolder folder;
    ScopedEnvironmentVariable display{"DISPLAY", ":98"};
    std::optional<ScopedEnvironmentVariable> dialogProgram;
    Testing::ScriptedMessageBoxService boxWithoutProgram;
    DialogMessageBoxService service{boxWithoutProgram};
};

TEST_F(DialogMessageBoxWithStandIn, TheCallerPumpsUntilTheBoxIsAnswered) {
    Answer("no\n", 0);
    int pumped = 0;
    SetMessageBoxPump([&pumped] { ++pumped; });
    EXPECT_EQ(service.Show(nullptr, u"Abort and exit?", u"Conversion in process", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_GT(pumped, 3) << "the windows went on for the 0.3 s the box was open";
    const std::string arguments = folder.ReadFile("args");
    EXPECT_NE(arguments.find("--mode\nmessage\n"), std::string::npos) << arguments;
    EXPECT_NE(arguments.find("--title\nConversion in process\n"), std::string::npos) << arguments;
    EXPECT_EQ(arguments.find("--parent"), std::string::npos) << "no owner window on this display: " << arguments;
    EXPECT_TRUE(boxWithoutProgram.shown().empty());
}

// The import error box lists every refused path: far more than Linux takes in one argument (128 KiB).
TEST_F(DialogMessageBoxWithStandIn, AnyLengthOfTextReachesTheProgramWhole) {
    const std::string dir = folder.Path().string();
    folder.WriteProgram("dialog", "cat > '" + dir + "/text'\nprintf '%s\\n' \"$@\" > '" + dir + "/args'\necho ok");
    std::u16string text = u"The following files could not be imported:";
    for (int i = 0; i < 3000; ++i) {
        text += u"\n/home/user/Samples/Refused/a sample that no reader opens, number " + Utf8ToUtf16(std::to_string(i)) +
                u" \u00e9.xyz";
    }
    ASSERT_GT(text.size(), 200'000u);
    EXPECT_EQ(service.Show(nullptr, text, u"Sample Import Error", MB_OK | MB_ICONWARNING), IDOK);
    EXPECT_EQ(folder.ReadFile("text"), Utf16ToUtf8(text));
    EXPECT_LT(folder.ReadFile("args").size(), 200u) << "the text is no argument";
    EXPECT_TRUE(boxWithoutProgram.shown().empty()) << "the dialog program showed the box";
}

struct UnansweredEnd {
    const char* label;
    std::string script;
    uint32_t type;
    int32_t answer;
};

class DialogProgramEndsUnanswered : public DialogMessageBoxWithStandIn,
                                    public ::testing::WithParamInterface<UnansweredEnd> {};

// A dialog program that may have shown its box and then ended without an answer gives the box's negative answer;
// the question is not asked a second time in another box.
TEST_P(DialogProgramEndsUnanswered, GivesTheNegativeAnswerOnce) {
    folder.WriteProgram("dialog", GetParam().script);
    EXPECT_EQ(service.Show(nullptr, u"Abort and exit?", u"Conversion in process", GetParam().type),
              GetParam().answer);
    EXPECT_TRUE(boxWithoutProgram.shown().empty()) << GetParam().label << ": the question was asked again";
}

INSTANTIATE_TEST_SUITE_P(Table, DialogProgramEndsUnanswered,
                         ::testing::Values(UnansweredEnd{"killed", "kill -KILL $$", MB_YESNOCANCEL, IDCANCEL},
                                           UnansweredEnd{"crashed", "kill -SEGV $$", MB_YESNO, IDNO},
                                           UnansweredEnd{"a status of its own", "exit 4", MB_OKCANCEL, IDCANCEL},
                                           UnansweredEnd{"ended by the session", "kill -TERM $$", MB_OK, IDOK}));

struct NothingShown {
    const char* label;
    std::string script;
};

void PrintTo(const NothingShown& value, std::ostream* out) { *out << value.label; }

class DialogProgramShowsNothing : public DialogMessageBoxWithStandIn,
                                  public ::testing::WithParamInterface<NothingShown> {};

// A dialog program that ended before it showed anything asked nothing: the other way of showing a box asks, once,
// and its answer is the box's.
TEST_P(DialogProgramShowsNothing, LeavesTheBoxToTheOtherWayOnce) {
    folder.WriteProgram("dialog", GetParam().script);
    boxWithoutProgram.AnswerNext(IDYES);
    EXPECT_EQ(service.Show(nullptr, u"Abort and exit?", u"Conversion in process", MB_YESNO | MB_ICONQUESTION), IDYES)
        << GetParam().label;
    ASSERT_EQ(boxWithoutProgram.shown().size(), 1u) << GetParam().label;
    EXPECT_EQ(boxWithoutProgram.shown()[0].text, u"Abort and exit?");
    EXPECT_EQ(boxWithoutProgram.shown()[0].caption, u"Conversion in process");
    EXPECT_EQ(boxWithoutProgram.shown()[0].type, static_cast<uint32_t>(MB_YESNO | MB_ICONQUESTION));
}

// What the system's loader (a library missing) and the dialog program itself end with before anything is on the
// screen.
INSTANTIATE_TEST_SUITE_P(Table, DialogProgramShowsNothing,
                         ::testing::Values(NothingShown{"GTK cannot be loaded", "exit 127"},
                                           NothingShown{"no display", "exit 3"},
                                           NothingShown{"unusable arguments", "exit 2"}));

// Nor does a dialog program that cannot be started at all.
TEST_F(DialogMessageBoxWithStandIn, AProgramThatCannotStartLeavesTheBoxToTheOtherWay) {
    dialogProgram.emplace("ORVO_DIALOG_PROGRAM", (folder.Path() / "no-such-dialog").string());
    boxWithoutProgram.AnswerNext(IDYES);
    EXPECT_EQ(service.Show(nullptr, u"Abort and exit?", u"Conversion in process", MB_YESNO), IDYES);
    ASSERT_EQ(boxWithoutProgram.shown().size(), 1u);
    EXPECT_EQ(boxWithoutProgram.shown()[0].caption, u"Conversion in process");
}

// A handler pumped under the box throws: the box, which nobody waits for any more, is closed, not left open, and
// is gone before the caller goes on (to show the error, say).
TEST_F(DialogMessageBoxWithStandIn, AnExceptionFromThePumpClosesTheBox) {
    folder.WriteProgram("dialog", "echo $$ > '" + folder.Path().string() + "/pid'\nexec sleep 30");
    // The handler fails once the box is up.
    SetMessageBoxPump([this] {
        if (!folder.ReadFile("pid").empty()) {
            throw std::runtime_error("a handler failed");
        }
    });
    EXPECT_THROW(service.Show(nullptr, u"Abort?", u"Abort Conversion", MB_YESNO), std::runtime_error);
    const std::string pid = folder.ReadFile("pid");
    ASSERT_FALSE(pid.empty());
    EXPECT_NE(::kill(std::stoi(pid), 0), 0) << "the box's program is still there";
    EXPECT_TRUE(boxWithoutProgram.shown().empty());
}

TEST(DialogOwnerOfTheMoment, IsTheProvidersWindowWhileOneIsInstalled) {
    EXPECT_EQ(GetDialogOwner(), nullptr);
    auto* window = reinterpret_cast<SDL_Window*>(0x1234);
    const DialogOwnerProvider before = SetDialogOwnerProvider([window] { return window; });
    EXPECT_EQ(GetDialogOwner(), window);
    SetDialogOwnerProvider(before);
    EXPECT_EQ(GetDialogOwner(), nullptr);
    EXPECT_EQ(X11WindowIdOf(nullptr), 0u);
}

}  // namespace

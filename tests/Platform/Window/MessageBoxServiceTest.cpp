/*
 * Checks the answer a message box gives when nobody confirms it, and the two services that use
 * that answer. NegativeMessageBoxAnswer is pinned for each button set. The SDL service must return
 * that answer at once when no display is available. The scripted double hands out queued answers,
 * then falls back to the same negative answer, and records every box it was asked to show.
 */
#include <gtest/gtest.h>

#include "Platform/Window/MessageBoxService.h"
#include "Platform/Window/SdlMessageBoxService.h"
#include "support/ScriptedMessageBoxService.h"

#include <SDL.h>

using namespace Platform;
using namespace Platform::Testing;

struct AnswerCase {
    uint32_t type;
    int32_t answer;
};

class NegativeAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(NegativeAnswer, NeitherConfirmsNorDiscards) {
    EXPECT_EQ(NegativeMessageBoxAnswer(GetParam().type), GetParam().answer);
}

// Icon flags leave the answer unchanged and only the buttons decide: OK alone answers IDOK,
// OKCANCEL and YESNOCANCEL answer IDCANCEL, and YESNO answers IDNO.
INSTANTIATE_TEST_SUITE_P(Table, NegativeAnswer,
                         ::testing::Values(AnswerCase{MB_OK, IDOK}, AnswerCase{MB_OK | MB_ICONERROR, IDOK},
                                           AnswerCase{MB_OKCANCEL, IDCANCEL},
                                           AnswerCase{MB_YESNO, IDNO},
                                           AnswerCase{MB_YESNO | MB_ICONWARNING, IDNO},
                                           AnswerCase{MB_YESNOCANCEL, IDCANCEL},
                                           AnswerCase{MB_YESNOCANCEL | MB_ICONQUESTION, IDCANCEL}));

// ctest runs with SDL's dummy video driver: nobody can see a box, so none may wait.
TEST(SdlMessageBox, AnswersAtOnceWithTheNegativeAnswerWithoutADisplay) {
    SdlMessageBoxService boxes;
    EXPECT_FALSE(SdlMessageBoxService::IsDisplayAvailable());
    EXPECT_EQ(boxes.Show(nullptr, u"Save?", u"Save Changes", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(boxes.Show(nullptr, u"Abort?", u"Abort Conversion", MB_YESNO), IDNO);
    EXPECT_EQ(boxes.Show(nullptr, u"Failed", u"Error", MB_OK | MB_ICONERROR), IDOK);
}

TEST(SdlMessageBox, AnswersAtOnceAlsoWhileTheDummyDriverRuns) {
    // Starting video under the dummy driver still counts as no display, so Show must not block
    // here either.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    EXPECT_FALSE(SdlMessageBoxService::IsDisplayAvailable());
    SdlMessageBoxService boxes;
    EXPECT_EQ(boxes.Show(nullptr, u"Abort?", u"Abort Conversion", MB_YESNO), IDNO);
    // Balances the init above, so the video subsystem is left as the test found it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(ScriptedMessageBox, RecordsEveryBoxAndAnswersFromTheScriptThenNegatively) {
    ScriptedMessageBoxService boxes;
    // Queued before the double is installed, this answers only the first box; the second box falls
    // back to IDCANCEL, the negative answer for MB_YESNOCANCEL.
    boxes.AnswerNext(IDYES);
    ScopedMessageBoxService use(boxes);
    EXPECT_EQ(GetMessageBoxService().Show(nullptr, u"Remove?", u"Remove Skin", MB_YESNO), IDYES);
    EXPECT_EQ(GetMessageBoxService().Show(nullptr, u"Save?", u"Save Changes", MB_YESNOCANCEL), IDCANCEL);
    // shown() keeps every box in call order, scripted or not.
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, u"Remove?");
    EXPECT_EQ(boxes.shown()[0].caption, u"Remove Skin");
    EXPECT_EQ(boxes.shown()[1].type, MB_YESNOCANCEL);
}

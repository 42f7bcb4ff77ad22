/*
 * Checks the process-wide service accessors. By default they return the SDL clipboard, the dialog
 * message box and the SDL keyboard state. A Scoped object installs a test double for as long as it
 * lives, and its destruction restores whatever was current before, so scopes nest. The fake
 * clipboard is also held to the sequence-number, private-object and failure behaviour of the SDL
 * one.
 */
#include <gtest/gtest.h>

#include "Platform/Window/ClipboardService.h"
#include "Platform/Window/KeyboardState.h"
#include "Platform/Window/MessageBoxService.h"
#include "Platform/Window/SdlClipboardService.h"
#include "Platform/Window/SdlKeyboardState.h"
#include "Platform/Window/DialogMessageBoxService.h"
#include "support/FakeClipboardService.h"
#include "support/FakeKeyboardState.h"
#include "support/ScriptedMessageBoxService.h"

using namespace Platform;
using namespace Platform::Testing;

TEST(CurrentService, IsTheProcesssOwnUntilADoubleIsInstalledAndAgainAfterItsScope) {
    EXPECT_NE(dynamic_cast<SdlClipboardService*>(&GetClipboardService()), nullptr);
    EXPECT_NE(dynamic_cast<DialogMessageBoxService*>(&GetMessageBoxService()), nullptr);
    EXPECT_NE(dynamic_cast<SdlKeyboardState*>(&GetKeyboardState()), nullptr);
    {
        FakeClipboardService clipboard;
        ScriptedMessageBoxService boxes;
        FakeKeyboardState keyboard;
        // Declared after the doubles, the scopes are destroyed first, so the defaults return
        // before the doubles they point to are gone.
        ScopedClipboardService useClipboard(clipboard);
        ScopedMessageBoxService useBoxes(boxes);
        ScopedKeyboardState useKeyboard(keyboard);
        EXPECT_EQ(&GetClipboardService(), &clipboard);
        EXPECT_EQ(&GetMessageBoxService(), &boxes);
        EXPECT_EQ(&GetKeyboardState(), &keyboard);
    }
    EXPECT_NE(dynamic_cast<SdlClipboardService*>(&GetClipboardService()), nullptr);
    EXPECT_NE(dynamic_cast<DialogMessageBoxService*>(&GetMessageBoxService()), nullptr);
    EXPECT_NE(dynamic_cast<SdlKeyboardState*>(&GetKeyboardState()), nullptr);
}

TEST(CurrentService, NestedScopesRestoreTheOuterDouble) {
    FakeClipboardService outer;
    FakeClipboardService inner;
    ScopedClipboardService useOuter(outer);
    {
        ScopedClipboardService useInner(inner);
        EXPECT_EQ(&GetClipboardService(), &inner);
    }
    // Leaving the inner scope restores the outer double, not the process default.
    EXPECT_EQ(&GetClipboardService(), &outer);
}

TEST(FakeClipboard, BehavesAsTheSystemClipboardForReadersOfTheSequenceNumber) {
    FakeClipboardService clipboard;
    const uint32_t start = clipboard.GetSequenceNumber();
    ASSERT_EQ(clipboard.SetText(u"a\u00e9"), S_OK);
    EXPECT_NE(clipboard.GetSequenceNumber(), start);
    ASSERT_EQ(clipboard.SetPrivateObject(), S_OK);
    EXPECT_TRUE(clipboard.HoldsPrivateObject());
    EXPECT_FALSE(clipboard.HasText());
    // Stands for another program's copy: it clears the private object and puts readable text in
    // its place.
    clipboard.SimulateOtherProgramCopy(u"theirs");
    EXPECT_FALSE(clipboard.HoldsPrivateObject());
    std::u16string read;
    EXPECT_EQ(clipboard.GetText(read), S_OK);
    EXPECT_EQ(read, u"theirs");
    // Makes reads and writes fail with E_FAIL, as the SDL service does once SDL is shut down.
    clipboard.SetAvailable(false);
    EXPECT_EQ(clipboard.GetText(read), E_FAIL);
    EXPECT_EQ(clipboard.SetText(u"x"), E_FAIL);
}

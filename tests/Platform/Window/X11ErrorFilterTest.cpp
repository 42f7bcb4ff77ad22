/*
 * Tests the X11 error filter in two ways. A parameterized table checks
 * Platform::IsHarmlessX11Error against pairs of error and request codes, and only BadWindow on
 * X_SendEvent is expected to be harmless. A second test installs a recording handler and then the
 * filter over it. It reads back the active handler by swapping it out with XSetErrorHandler and
 * restoring it, then calls that handler directly with built XErrorEvents. The codes collected in
 * reachedTheHandlerBefore show which errors the filter passed on. The handler is process-wide Xlib
 * state, so the test first asserts the filter was not already installed.
 */
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <vector>

#include "Platform/Window/X11ErrorFilter.h"

namespace {

// One row of the table: the name used as the test's suffix, the X error and request codes, and the
// expected verdict.
struct ErrorCase {
    const char* name;
    int errorCode;
    int requestCode;
    bool harmless;
};

// Lets gtest print a row by its name in failure messages instead of dumping the struct's bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class X11Error : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(X11Error, IsHarmlessOnlyWhenASendFindsItsWindowGone) {
    EXPECT_EQ(Platform::IsHarmlessX11Error(GetParam().errorCode, GetParam().requestCode), GetParam().harmless);
}

// The generator names each case after its row, so row names must stay unique and valid as
// identifiers.
INSTANTIATE_TEST_SUITE_P(Table, X11Error,
                         ::testing::Values(ErrorCase{"SendToAGoneWindow", BadWindow, X_SendEvent, true},
                                           ErrorCase{"MapOfAGoneWindow", BadWindow, X_MapWindow, false},
                                           ErrorCase{"SendOfABadEvent", BadValue, X_SendEvent, false},
                                           ErrorCase{"PropertyOfAGoneWindow", BadWindow, X_ChangeProperty, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Global because an Xlib error handler is a plain function pointer with no user data; it collects
// each error code the filter hands on.
std::vector<int> reachedTheHandlerBefore;

int RecordError(Display*, XErrorEvent* error) {
    reachedTheHandlerBefore.push_back(error->error_code);
    return 0;
}

// Only the fields the filter reads are set; the rest stay zero from value-initialisation. Codes
// are narrowed to unsigned char, the width XErrorEvent stores them in.
XErrorEvent ErrorOf(int errorCode, int requestCode) {
    XErrorEvent error{};
    error.type = 0;
    error.error_code = static_cast<unsigned char>(errorCode);
    error.request_code = static_cast<unsigned char>(requestCode);
    return error;
}

// Installed over the handler in place, the filter keeps the harmless error from it (Xlib's default one would end the
// program) and hands it every other error.
TEST(X11ErrorFilter, KeepsASendToAGoneWindowFromTheHandlerBeforeItAndHandsOnTheRest) {
    XSetErrorHandler(&RecordError);
    Platform::InstallX11ErrorFilter();
    // XSetErrorHandler returns the handler it replaces, so swapping in null and restoring at once
    // reveals the active handler without changing it.
    const XErrorHandler installed = XSetErrorHandler(nullptr);
    XSetErrorHandler(installed);
    // If an earlier test had installed the filter, this install would do nothing, RecordError
    // would stay active and the checks below would mean nothing.
    ASSERT_NE(installed, &RecordError) << "the filter was installed earlier in this process, over another handler";

    XErrorEvent harmless = ErrorOf(BadWindow, X_SendEvent);
    XErrorEvent other = ErrorOf(BadWindow, X_MapWindow);
    // The harmless pair is answered with 0 and must not reach RecordError.
    EXPECT_EQ(installed(nullptr, &harmless), 0);
    EXPECT_TRUE(reachedTheHandlerBefore.empty());
    // BadWindow on X_MapWindow is passed through, so RecordError records exactly one code.
    installed(nullptr, &other);
    EXPECT_EQ(reachedTheHandlerBefore, std::vector<int>{BadWindow});

    // Once installed, it stays the one: a second call puts no second filter over it.
    Platform::InstallX11ErrorFilter();
    // Getting back the handler being set proves the second install left the same handler in place.
    EXPECT_EQ(XSetErrorHandler(installed), installed);
}

}  // namespace

/*
 * Checks three startup helpers: the error text and caption used when no string table is given, the
 * joining of argv into one command line quoted the way Windows splits it, and the mapping of POSIX
 * locale names to language identifiers.
 */
#include <gtest/gtest.h>

#include "Application/FrameworkAppMain.h"
#include "Application/StartupError.h"
#include "Application/UserLanguage.h"

namespace Orvo {
namespace {

TEST(StartupErrorTexts, FallBackToTheDefaultsWithoutAStringTable) {
    WString text;
    WString caption;
    GetStartupErrorTexts(nullptr, text, caption);
    EXPECT_EQ(text, WString(u"The application encountered problems during startup and will now close."));
    EXPECT_EQ(caption, WString(u"Error"));
}

TEST(CommandLine, QuotesArgumentsAsWindowsSplitsThem) {
    char program[] = "/opt/tessaly";
    char plain[] = "-DEBUG_CONSOLE";
    char blank[] = "a b";
    char quote[] = "say \"hi\"";
    char empty[] = "";
    char* argv[] = {program, plain, blank, quote, empty};
    // Only arguments with a blank in them, or with nothing in them, get quotes; a quote inside an
    // argument is escaped with a backslash.
    EXPECT_EQ(JoinCommandLine(5, argv), WString(u"/opt/tessaly -DEBUG_CONSOLE \"a b\" \"say \\\"hi\\\"\" \"\""));
}

TEST(UserLanguage, MapsLocaleNamesToLanguageIdentifiers) {
    EXPECT_EQ(LanguageIdFromLocaleName("fr_FR.UTF-8"), 0x040C);
    EXPECT_EQ(LanguageIdFromLocaleName("de"), 0x0407);
    EXPECT_EQ(LanguageIdFromLocaleName("en_GB@euro"), 0x0409);
    // A bare "C" locale gives 0, and an encoding or modifier after the name does not change the
    // result.
    EXPECT_EQ(LanguageIdFromLocaleName("C"), 0);
    EXPECT_EQ(LanguageIdFromLocaleName("zh_CN.UTF-8"), 0x0804);
    EXPECT_EQ(LanguageIdFromLocaleName("zh_SG"), 0x0804);
    // Chinese is told apart by territory: CN and SG give one identifier, while TW, HK and MO give
    // another, whatever follows the territory.
    for (const char* traditional : {"zh_TW.UTF-8", "zh_HK", "zh_MO.UTF-8@stroke"}) {
        EXPECT_EQ(LanguageIdFromLocaleName(traditional), 0x0404) << traditional;
    }
}

}  // namespace
}  // namespace Orvo

/*
 * These tests check how SkinUtils finds a control's skin file under the skin-source folder.
 * MakeSkinFileStem turns a skin or class name into one file name, and FindSkinFile looks in
 * "AppSkins/<class>" before "SharedComponents/Skins/<class>". Each test sets the process-wide
 * source folder to a ScratchFolder and clears it again, either in TearDown or right after the
 * searches.
 */
#include "ControlBase/SkinUtils.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ControlBase/JsonTextFile.h"
#include "OrvoFramework/ControlBase/SkinFixture.h"

namespace Orvo {
namespace {

using Testing::ScratchFolder;

struct SkinFileCase {
    const char* skinName;
    const char* file;  // below the skin-source folder
};

// Lets gtest print a case by its file path instead of by raw bytes.
void PrintTo(const SkinFileCase& skinCase, std::ostream* out) { *out << skinCase.file; }

// A control skin file is found under the name the writer gives it, in "AppSkins" before the shared skins.
class SkinFileSearch : public ::testing::TestWithParam<SkinFileCase> {
protected:
    void SetUp() override { SkinUtils::SetSkinSourceFolder(source.Text()); }
    // Clearing the process-wide source folder keeps it from reaching other tests.
    void TearDown() override { SkinUtils::SetSkinSourceFolder(WString()); }

    ScratchFolder source{"skin-utils"};
};

TEST_P(SkinFileSearch, FindsTheFileTheWriterNames) {
    source.Write(GetParam().file, "{}");
    // An empty StringArray is passed, so the search uses only the class and skin names.
    const WString found = SkinUtils::FindSkinFile(WString(u"Framework.Label"), WString(GetParam().skinName), StringArray());
    const std::string expected = (source.Path() / GetParam().file).string();
    EXPECT_EQ(std::string(found.ToUTF8().GetString()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SkinFileSearch,
    ::testing::Values(SkinFileCase{"Caption", "AppSkins/Framework.Label/Caption.skn"},
                      SkinFileCase{"Odd<1>:\"a/b\\c|?*", "AppSkins/Framework.Label/Odd#1###a#b#c###.skn"},
                      SkinFileCase{"Shared/One", "SharedComponents/Skins/Framework.Label/Shared#One.skn"}));

// "../../Escape" becomes the stem "..#..#Escape", so the search stays in the class folder and
// ignores Escape.skn at the root; a name with no file yields an empty path.
TEST(SkinFileSearchStem, AgreesWithTheWriterAndNeverLeavesTheClassFolder) {
    ScratchFolder source{"skin-utils-stem"};
    SkinUtils::SetSkinSourceFolder(source.Text());
    const WString name(u"../../Escape");
    source.Write("AppSkins/Framework.Label/" + std::string(MakeSkinFileStem(name).ToUTF8().GetString()) + ".skn", "{}");
    source.Write("Escape.skn", "{}");
    const WString found = SkinUtils::FindSkinFile(WString(u"Framework.Label"), name, StringArray());
    const WString missing = SkinUtils::FindSkinFile(WString(u"Framework.Label"), WString(u"Absent"), StringArray());
    SkinUtils::SetSkinSourceFolder(WString());
    EXPECT_EQ(std::string(found.ToUTF8().GetString()),
              (source.Path() / "AppSkins/Framework.Label/..#..#Escape.skn").string());
    EXPECT_TRUE(missing.IsEmpty());
}

// Names of one or two dots become all "#", "..." is kept, and each slash or backslash becomes "#".
TEST(SkinFileStem, IsAlwaysOneNameInsideItsFolder) {
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"Framework.Label", u"Framework.Label"}, {u"..", u"##"},   {u".", u"#"},
        {u"../evil", u"..#evil"},                 {u"a/b\\c", u"a#b#c"}, {u"...", u"..."},
    };
    for (const auto& [name, stem] : cases) {
        EXPECT_TRUE(MakeSkinFileStem(WString(name)) == stem) << std::string(WString(name).ToUTF8().GetString());
    }
}

// The class name is stemmed too: "../Other" is looked up as "AppSkins/..#Other", and
// "Other/Plain.skn" outside AppSkins is not used.
TEST(SkinFileSearchStem, KeepsAnOddClassNameInsideTheSkinFolder) {
    ScratchFolder source{"skin-utils-class-stem"};
    SkinUtils::SetSkinSourceFolder(source.Text());
    source.Write("AppSkins/..#Other/Plain.skn", "{}");
    source.Write("Other/Plain.skn", "{}");
    const WString found = SkinUtils::FindSkinFile(WString(u"../Other"), WString(u"Plain"), StringArray());
    SkinUtils::SetSkinSourceFolder(WString());
    EXPECT_EQ(std::string(found.ToUTF8().GetString()), (source.Path() / "AppSkins/..#Other/Plain.skn").string());
}

}  // namespace
}  // namespace Orvo

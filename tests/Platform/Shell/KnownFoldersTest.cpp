/*
 * Points HOME at a fresh folder and checks each user-folder getter. An absolute value in its XDG
 * variable is returned and created; an unset or relative one falls back to a fixed place below
 * HOME, which is also created. The temp folder follows TMPDIR or else is /tmp, and the program
 * folder is the running binary's parent.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "Platform/Shell/KnownFolders.h"
#include "support/StandInProgram.h"

using namespace Platform;
using OrvoTest::ScopedEnvironmentVariable;
using OrvoTest::StandInFolder;

struct FolderCase {
    const char* label;
    std::function<std::filesystem::path()> get;
    const char* variable;
    const char* belowHome;
};

class UserFolder : public ::testing::TestWithParam<FolderCase> {
protected:
    StandInFolder home;
    // Declared after home, so the folder exists before HOME points at it, and HOME is restored
    // before the folder goes.
    ScopedEnvironmentVariable homeVariable{"HOME", home.Path().string()};
};

TEST_P(UserFolder, FollowsItsVariableAndIsCreated) {
    // Two levels deep, so missing parents must be created too.
    const std::filesystem::path chosen = home.Path() / "chosen" / "place";
    ScopedEnvironmentVariable variable(GetParam().variable, chosen.string());
    EXPECT_EQ(GetParam().get(), chosen);
    EXPECT_TRUE(std::filesystem::is_directory(chosen));
}

TEST_P(UserFolder, FallsBackBelowHomeWhenTheVariableIsUnsetOrRelative) {
    const std::filesystem::path expected = home.Path() / GetParam().belowHome;
    {
        ScopedEnvironmentVariable variable(GetParam().variable, std::nullopt);
        EXPECT_EQ(GetParam().get(), expected);
        EXPECT_TRUE(std::filesystem::is_directory(expected));
    }
    ScopedEnvironmentVariable variable(GetParam().variable, "relative/folder");
    EXPECT_EQ(GetParam().get(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UserFolder,
    ::testing::Values(FolderCase{"CommonAppData", GetCommonAppDataFolder, "XDG_DATA_HOME", ".local/share"},
                      FolderCase{"LocalAppData", GetLocalAppDataFolder, "XDG_CONFIG_HOME", ".config"},
                      FolderCase{"Documents", GetDocumentsFolder, "XDG_DOCUMENTS_DIR", "Documents"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(TempFolder, FollowsTmpdirElseSlashTmp) {
    {
        ScopedEnvironmentVariable tmp("TMPDIR", "/some/where");
        // The value comes back as given, even though this folder need not exist.
        EXPECT_EQ(GetTempFolder(), "/some/where");
    }
    ScopedEnvironmentVariable tmp("TMPDIR", std::nullopt);
    EXPECT_EQ(GetTempFolder(), "/tmp");
}

TEST(ProgramFolder, IsTheFolderOfTheRunningTestProgram) {
    EXPECT_TRUE(std::filesystem::is_regular_file(GetProgramFile()));
    EXPECT_EQ(GetProgramFolder(), GetProgramFile().parent_path());
    EXPECT_TRUE(GetProgramFolder().is_absolute());
}

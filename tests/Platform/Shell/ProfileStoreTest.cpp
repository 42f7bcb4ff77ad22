/*
 * Tests a store that saves string and binary values under a section and an entry name, and that
 * keeps them in one file. They cover values that survive closing and reopening the store, names
 * that match whatever their case, and a later write that replaces an earlier one. They also cover
 * missing values, rejected empty names, a damaged file whose good lines are kept, and a save that
 * fails. Each test gets a fresh folder from StandInFolder. The file path lies two folders below
 * that folder, and those folders do not exist yet.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Platform/Shell/ProfileStore.h"
#include "support/StandInProgram.h"

using namespace Platform;
using OrvoTest::StandInFolder;

class ProfileStoreFile : public ::testing::Test {
protected:
    // The stream is a temporary, so the bytes are flushed and the file is closed at the end of
    // this statement, before any store opens the file; binary mode keeps line ends exactly as
    // given.
    void WriteRaw(const std::string& content) { std::ofstream(file, std::ios::binary) << content; }

    StandInFolder folder;
    // The two parent folders do not exist at first, so a test that writes the file itself must
    // create them first.
    std::filesystem::path file = folder.Path() / "Corvex" / "Tessaly" / "Profile.ini";
};

TEST_F(ProfileStoreFile, ValuesSurviveReopeningWithAwkwardTextAndBytes) {
    const std::vector<uint8_t> placement{0x2C, 0x00, 0x0A, 0x09, 0x25, 0xFF, 0x0D};
    const std::u16string text = u"tab\there\nline 100% d\u00e9j\u00e0 \U0001F3B8";
    {
        ProfileStore store(file);
        EXPECT_EQ(store.WriteBinary(u"Settings", u"WP", placement), S_OK);
        EXPECT_EQ(store.WriteString(u"Sec\ttion", u"Last Folder", text), S_OK);
        // An empty binary value is kept as a value: it reads back as an empty vector, not as
        // nullopt.
        EXPECT_EQ(store.WriteBinary(u"Settings", u"Empty", {}), S_OK);
    }
    ProfileStore reopened(file);
    EXPECT_EQ(reopened.GetBinary(u"Settings", u"WP"), placement);
    EXPECT_EQ(reopened.GetString(u"Sec\ttion", u"Last Folder"), text);
    EXPECT_EQ(reopened.GetBinary(u"Settings", u"Empty"), std::vector<uint8_t>{});
}

TEST_F(ProfileStoreFile, SectionsAndEntriesMatchIgnoringCaseAndALaterWriteReplaces) {
    ProfileStore store(file);
    ASSERT_EQ(store.WriteString(u"Settings", u"Name", u"first"), S_OK);
    ASSERT_EQ(store.WriteString(u"SETTINGS", u"name", u"second"), S_OK);
    EXPECT_EQ(store.GetString(u"settings", u"NAME"), u"second");
    ASSERT_EQ(store.WriteBinary(u"Settings", u"Name", std::vector<uint8_t>{1}), S_OK);
    // The typed readers do not convert between kinds: after the binary write, the same entry has
    // no string value.
    EXPECT_EQ(store.GetString(u"Settings", u"Name"), std::nullopt);  // now a binary value
    EXPECT_EQ(store.GetBinary(u"Settings", u"Name"), std::vector<uint8_t>{1});
}

TEST_F(ProfileStoreFile, MissingValuesAndEmptyNamesAreClear) {
    ProfileStore store(file);
    EXPECT_EQ(store.GetString(u"Settings", u"WP"), std::nullopt);
    EXPECT_EQ(store.GetBinary(u"Settings", u"WP"), std::nullopt);
    EXPECT_EQ(store.WriteString(u"", u"Entry", u"x"), E_INVALIDARG);
    EXPECT_EQ(store.WriteString(u"Section", u"", u"x"), E_INVALIDARG);
    // Neither the reads nor the rejected writes create the file.
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(ProfileStoreFile, ADamagedFileIsKeptBesideItAndItsGoodLinesSurvive) {
    std::filesystem::create_directories(file.parent_path());
    // Only the first line is read back: the second has no fields, and the third's value is not
    // accepted as binary data.
    const std::string damaged = "S\tSettings\tName\tkept\ngarbage line\nB\tSettings\tWP\tXYZ\n";
    WriteRaw(damaged);
    ProfileStore store(file);
    EXPECT_EQ(store.GetString(u"Settings", u"Name"), u"kept");
    EXPECT_EQ(store.GetBinary(u"Settings", u"WP"), std::nullopt);
    ASSERT_EQ(store.WriteString(u"Settings", u"Other", u"new"), S_OK);
    // The damaged content is kept byte for byte in a file of the same name with ".damaged" added,
    // while the main file is rewritten from the good lines plus the new entry.
    std::ifstream kept(file.string() + ".damaged", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), damaged);
    ProfileStore reopened(file);
    EXPECT_EQ(reopened.GetString(u"Settings", u"Name"), u"kept");
    EXPECT_EQ(reopened.GetString(u"Settings", u"Other"), u"new");
}

TEST_F(ProfileStoreFile, AFailedSaveReportsEFailAndLeavesNoTemporaryFile) {
    std::filesystem::create_directories(file);  // a folder where the file should go: rename fails
    ProfileStore store(file);
    EXPECT_EQ(store.WriteString(u"Settings", u"Name", u"value"), E_FAIL);
    // A failed save still leaves the written value readable from this store.
    EXPECT_EQ(store.GetString(u"Settings", u"Name"), u"value");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        ++entries;
    }
    // The one entry is the folder standing in for the file, so the failed save left no temporary
    // file beside it.
    EXPECT_EQ(entries, 1);
}

TEST(ProfileStoreDefaultFile, LiesInTheLocalApplicationDataFolderOfTheProgram) {
    StandInFolder config;
    OrvoTest::ScopedEnvironmentVariable variable("XDG_CONFIG_HOME", config.Path().string());
    // The '/' in the program name becomes '_', so the name stays a single folder level under
    // XDG_CONFIG_HOME.
    EXPECT_EQ(ProfileStore::DefaultFile(u"Corvex", u"Tess/aly"), config.Path() / "Corvex" / "Tess_aly" / "Profile.ini");
}

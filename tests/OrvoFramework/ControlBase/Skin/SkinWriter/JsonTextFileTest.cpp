/*
 * Tests the JSON text form of skin models and the writer that replaces a file with new text,
 * including what a failed write leaves behind. The fixture gives each test its own empty folder
 * under the system temporary directory and counts the folder's entries afterward, so a temporary
 * file left next to the target shows up.
 */
#include "ControlBase/Skin/JsonTextFile.h"

#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace Orvo {
namespace {

namespace fs = std::filesystem;

class JsonTextFile : public ::testing::Test {
protected:
    void SetUp() override {
        // Naming the folder after the current test keeps tests from sharing files, and remove_all
        // first clears anything an aborted earlier run left behind.
        m_folder = fs::temp_directory_path() /
                   ("json-text-file-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void Write(const fs::path& path, const std::string& text) {
        WriteJsonTextFile(path, text.data(), text.size());
    }
    // Counts only direct entries, so any leftover temporary copy beside the target raises the
    // count above one.
    size_t EntryCount() const { return static_cast<size_t>(std::distance(fs::directory_iterator(m_folder), {})); }

    fs::path m_folder;
};

TEST(JsonTextForm, IndentsWithTabsAndEndsWithoutLineFeed) {
    SkinJson document = SkinJson::object();
    document["version"] = 1;
    document["name"] = "Gr\u00fc\u00dfe \"q\"";
    document["empty"] = SkinJson::array();
    document["none"] = SkinJson::object();
    document["list"] = SkinJson::array({0.1, nullptr});
    // Each nesting level is indented by one tab, empty arrays and objects stay on one line as []
    // and {}, non-ASCII letters are written as UTF-8 instead of being escaped, and the text ends
    // at the closing brace with no line feed.
    EXPECT_EQ(SkinJsonToText(document),
              "{\n\t\"version\": 1,\n\t\"name\": \"Gr\u00fc\u00dfe \\\"q\\\"\",\n\t\"empty\": [],\n\t\"none\": {},"
              "\n\t\"list\": [\n\t\t0.1,\n\t\tnull\n\t]\n}");
}

TEST(JsonTextForm, InvalidUtf8IsRefused) {
    SkinJson document = SkinJson::object();
    // A lone lead byte with no continuation byte is not valid UTF-8, so the dump throws instead of
    // writing it.
    document["name"] = std::string("\xC3", 1);
    EXPECT_THROW(SkinJsonToText(document), nlohmann::json::type_error);
}

TEST_F(JsonTextFile, ReplacesTheFileWholeAndLeavesNothingBeside) {
    const fs::path file = m_folder / "Application.dsc";
    Write(file, "a longer first text");
    Write(file, "second");
    EXPECT_EQ(Read(file), "second");
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(JsonTextFile, MissingFolderFailsWithTheWriteError) {
    try {
        Write(m_folder / "missing" / "x.skn", "text");
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "failed to write file");
    }
}

TEST_F(JsonTextFile, FailedPlacementKeepsTheTargetAndRemovesTheTemporaryFile) {
    const fs::path target = m_folder / "taken.skn";
    // A non-empty directory at the target path cannot be replaced by a file, so placing the
    // written text there fails.
    fs::create_directories(target / "inside");
    EXPECT_THROW(Write(target, "text"), std::runtime_error);
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(JsonTextFile, FailedWriteLeavesTheEarlierFileIntact) {
    const fs::path file = m_folder / "Application.dsc";
    Write(file, "earlier");
    // A file-size limit makes the write itself fail, whoever runs the test.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    // Four bytes is shorter than the new text, so writing the temporary copy fails; ignoring
    // SIGXFSZ above turns that into a write error instead of ending the process.
    limited.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    bool threw = false;
    try {
        Write(file, "a text longer than the limit");
    } catch (const std::runtime_error&) {
        threw = true;
    }
    // The limit and the handler are put back before the checks run, so later tests can write
    // normally.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_TRUE(threw);
    EXPECT_EQ(Read(file), "earlier");
    EXPECT_EQ(EntryCount(), 1u);
}

TEST(SkinFileStem, ReplacesTheNineReservedCharacters) {
    // Each reserved character becomes one '#', so "a/b:c" gives "a#b#c" and the dot in "x.y" is
    // kept.
    EXPECT_TRUE(MakeSkinFileStem(WString(u"a/b:c")) == u"a#b#c");
    EXPECT_TRUE(MakeSkinFileStem(WString(u"<>:\"/\\|?*x.y")) == u"#########x.y");
    const WString original(u"keep:me");
    // Called only so the next check can show that the argument itself is left unchanged.
    MakeSkinFileStem(original);
    EXPECT_TRUE(original == u"keep:me");
}

}  // namespace
}  // namespace Orvo

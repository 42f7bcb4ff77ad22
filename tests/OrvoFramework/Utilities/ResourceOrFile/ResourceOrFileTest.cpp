/*
 * Checks how items are read either from embedded resources or from files. An item name starting
 * with "::" maps through ResourceNameOf to a resource name, which GetResourceData reads under the
 * given resource type. Any other name is taken as a file path. LoadResourceOrFile fills a byte
 * vector and LoadResourceOrFileToGlobal fills a GlobalMemoryBlock. Both answer S_OK or E_FAIL, and
 * on failure they leave the output as it was.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/Kernel/Utf.h"
#include "Utilities/Storage/ResourceOrFile.h"
#include "support/StandInProgram.h"

using namespace Orvo;

namespace {

std::string AsText(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Reads the block's bytes by its own size, so zero bytes inside still count.
std::string AsText(const GlobalMemoryBlock& block) {
    return std::string(reinterpret_cast<const char*>(block.GetData()), block.GetSize());
}

const std::string kDescriptor = "{\"version\": 1}";
// The embedded zero bytes make sure lengths come from the data's byte count, not from a
// terminator.
const std::string kImage = std::string("PNG\0\1\2\3\0", 8);

WString PathOf(const std::filesystem::path& path) {
    // Converts the path's narrow string to UTF-16, the form the loaders take.
    return WString(Platform::Utf8ToUtf16(path.string()));
}

}  // namespace

struct NameMapping {
    const char16_t* item;
    const char16_t* resource;
};

void PrintTo(const NameMapping& mapping, std::ostream* out) {
    *out << Platform::Utf16ToUtf8(mapping.item) << " -> " << Platform::Utf16ToUtf8(mapping.resource);
}

class ResourceNameMapping : public ::testing::TestWithParam<NameMapping> {};

// The "::" prefix is dropped, letters are upper-cased, and each dot or space becomes an
// underscore. So "::a. b" gives "A__B", and "::" alone gives an empty name.
TEST_P(ResourceNameMapping, UpperCasesAndTurnsDotsAndSpacesIntoUnderscores) {
    EXPECT_EQ(ResourceNameOf(GetParam().item), GetParam().resource);
}

INSTANTIATE_TEST_SUITE_P(Table, ResourceNameMapping,
                         ::testing::Values(NameMapping{u"::Application.dsc", u"APPLICATION_DSC"},
                                           NameMapping{u"::my image.png", u"MY_IMAGE_PNG"},
                                           NameMapping{u"::clearButtonNormal.png", u"CLEARBUTTONNORMAL_PNG"},
                                           NameMapping{u"::a. b", u"A__B"}, NameMapping{u"::", u""}));

TEST(GetResourceData, GivesTheEmbeddedBytesAndTheirCount) {
    const void* data = nullptr;
    int32_t size = 0;
    // The resource is found under type "ORVOJSON", and size is its byte count.
    ASSERT_EQ(GetResourceData(u"APPLICATION_DSC", u"ORVOJSON", data, size), S_OK);
    EXPECT_EQ(std::string(static_cast<const char*>(data), size), kDescriptor);
}

TEST(GetResourceData, FailsForAMissingOrEmptyResourceLeavingTheOutputs) {
    // The outputs start with values that a failed lookup must keep, since both a wrong type and an
    // empty resource fail.
    const void* data = &data;
    int32_t size = 77;
    EXPECT_EQ(GetResourceData(u"APPLICATION_DSC", u"GDIPLUS", data, size), E_FAIL);
    EXPECT_EQ(GetResourceData(u"EMPTY_BIN", u"ORVOJSON", data, size), E_FAIL);
    EXPECT_EQ(data, &data);
    EXPECT_EQ(size, 77);
}

TEST(LoadResourceOrFile, ReadsAResourceThroughItsItemName) {
    std::vector<uint8_t> bytes{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    // The vector starts with 20 bytes, to show that a successful read replaces its contents with
    // exactly the resource's bytes.
    ASSERT_EQ(LoadResourceOrFile(u"::Application.dsc", u"ORVOJSON", bytes), S_OK);
    EXPECT_EQ(AsText(bytes), kDescriptor);
    ASSERT_EQ(LoadResourceOrFile(u"::my image.png", u"GDIPLUS", bytes), S_OK);
    EXPECT_EQ(AsText(bytes), kImage);
}

TEST(LoadResourceOrFile, AResourceMissLeavesTheOutputUntouched) {
    std::vector<uint8_t> bytes{1, 2, 3};
    EXPECT_EQ(LoadResourceOrFile(u"::Application.dsc", u"ORVOXML", bytes), E_FAIL);
    EXPECT_EQ(LoadResourceOrFile(u"::Missing.png", u"GDIPLUS", bytes), E_FAIL);
    // An empty resource counts as a miss, not as an empty result.
    EXPECT_EQ(LoadResourceOrFile(u"::Empty.bin", u"ORVOJSON", bytes), E_FAIL);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3}));
}

class LoadFromFile : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& name, const std::string& content) {
        const auto path = folder.Path() / name;
        // Binary mode keeps "\r\n" exactly as written.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    OrvoTest::StandInFolder folder;
};

TEST_F(LoadFromFile, ReadsTheWholeFileUnderAnyOtherName) {
    const std::string content = std::string("a\0b\r\nc", 6);
    std::vector<uint8_t> bytes;
    // The file name is UTF-8 with accented letters, so the path must survive conversion to UTF-16.
    // The content holds a zero byte and "\r\n", and both come back unchanged.
    ASSERT_EQ(LoadResourceOrFile(PathOf(Write("d\xc3\xa9j\xc3\xa0 vu.bin", content)), u"ORVOJSON", bytes), S_OK);
    EXPECT_EQ(AsText(bytes), content);
}

TEST_F(LoadFromFile, AnEmptyFileGivesAnEmptyVector) {
    std::vector<uint8_t> bytes{1, 2, 3};
    // Unlike an empty resource, an empty file is a success, and it clears the vector.
    ASSERT_EQ(LoadResourceOrFile(PathOf(Write("empty", "")), u"ORVOJSON", bytes), S_OK);
    EXPECT_TRUE(bytes.empty());
}

TEST_F(LoadFromFile, AMissingOrUnreadablePathFailsAndLeavesTheOutput) {
    std::vector<uint8_t> bytes{1, 2, 3};
    EXPECT_EQ(LoadResourceOrFile(PathOf(folder.Path() / "missing"), u"ORVOJSON", bytes), E_FAIL);
    // A folder path fails just like a missing one, and so does an empty name.
    EXPECT_EQ(LoadResourceOrFile(PathOf(folder.Path()), u"ORVOJSON", bytes), E_FAIL);
    EXPECT_EQ(LoadResourceOrFile(u"", u"ORVOJSON", bytes), E_FAIL);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(LoadFromFile, TheGlobalFormReplacesTheHeldBlockWithOneOfExactlyTheItemsSize) {
    GlobalMemoryBlock block;
    ASSERT_EQ(LoadResourceOrFileToGlobal(u"::my image.png", u"GDIPLUS", block), S_OK);
    EXPECT_EQ(AsText(block), kImage);
    ASSERT_EQ(LoadResourceOrFileToGlobal(PathOf(Write("a.txt", "abc")), u"GDIPLUS", block), S_OK);
    EXPECT_EQ(AsText(block), "abc");
    ASSERT_EQ(LoadResourceOrFileToGlobal(PathOf(Write("empty", "")), u"GDIPLUS", block), S_OK);
    // Even with no bytes, the block is allocated rather than null.
    EXPECT_FALSE(block.IsNull());
    EXPECT_EQ(block.GetSize(), 0u);
}

TEST_F(LoadFromFile, TheGlobalFormKeepsTheHeldBlockOnAMiss) {
    GlobalMemoryBlock block;
    ASSERT_EQ(LoadResourceOrFileToGlobal(PathOf(Write("a.txt", "abc")), u"GDIPLUS", block), S_OK);
    const std::byte* held = block.GetData();
    EXPECT_EQ(LoadResourceOrFileToGlobal(u"::Splash.png", u"GDIPLUS", block), E_FAIL);
    EXPECT_EQ(LoadResourceOrFileToGlobal(PathOf(folder.Path() / "missing"), u"GDIPLUS", block), E_FAIL);
    // Failed loads leave the earlier block in place, with the same memory and the same content.
    EXPECT_EQ(block.GetData(), held);
    EXPECT_EQ(AsText(block), "abc");
}

/*
 * Tests the lookup of resources built into the program, by type and by name, with either narrow or
 * UTF-16 names. Matching ignores ASCII case, and a resource must match both its type and its name.
 * It also checks the version strings read from the project's settings. A key the project does not
 * set reads as an empty string.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Shell/Resources.h"
#include "Platform/Shell/VersionInfo.h"

using namespace Platform;

namespace {

// Copies the bytes as characters, embedded zero bytes included, so that a comparison covers the
// whole resource.
std::string AsText(std::span<const std::byte> bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace

TEST(EmbeddedResources, AreFoundByTypeAndNameWithTheirExactBytes) {
    const auto dsc = FindEmbeddedResource("ORVOJSON", "APPLICATION_DSC");
    ASSERT_TRUE(dsc.has_value());
    EXPECT_EQ(AsText(*dsc), "{\"skin\": 1}");
    const auto png = FindEmbeddedResource(u"GDIPLUS", u"SPLASH_PNG");
    ASSERT_TRUE(png.has_value());
    // The length argument keeps the zero byte inside the expected bytes; the plain literal alone
    // would end at it.
    EXPECT_EQ(AsText(*png), std::string("PNG\0\1\2\3", 7));
}

TEST(EmbeddedResources, MatchTypeAndNameIgnoringAsciiCase) {
    EXPECT_TRUE(FindEmbeddedResource("orvojson", "Application_Dsc").has_value());
    EXPECT_TRUE(FindEmbeddedResource(u"GdiPlus", u"splash_png").has_value());
}

TEST(EmbeddedResources, MissOnTheWrongTypeOrAnUnknownName) {
    EXPECT_FALSE(FindEmbeddedResource("GDIPLUS", "APPLICATION_DSC").has_value());
    EXPECT_FALSE(FindEmbeddedResource("ORVOJSON", "APPLICATION").has_value());
    // Empty type and name find nothing, so no resource is matched by default.
    EXPECT_FALSE(FindEmbeddedResource("", "").has_value());
}

TEST(EmbeddedResources, AnEmptyFileIsFoundWithNoBytes) {
    const auto empty = FindEmbeddedResource("ORVOJSON", "EMPTY_BIN");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

TEST(VersionStrings, ComeFromTheProjectUnlessTheProgramSetsThem) {
    EXPECT_EQ(VersionInfo::GetCompanyName(), u"Corvex");
    EXPECT_EQ(VersionInfo::GetProductVersion(), u"1.0.0");
    EXPECT_EQ(VersionInfo::GetProductName(), u"Pedal \"Tools\" \\ \u00e9dition");
    // A version string the project leaves unset reads as empty rather than failing.
    EXPECT_EQ(VersionInfo::GetLegalCopyright(), u"");
}

TEST(VersionStrings, KeysMatchIgnoringCaseAndUnknownKeysReadEmpty) {
    EXPECT_EQ(VersionInfo::GetStringValue("companyname"), u"Corvex");
    EXPECT_EQ(VersionInfo::GetStringValue("FileDescription"), u"");
}

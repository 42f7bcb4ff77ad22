#include <gtest/gtest.h>

#include "Platform/Shell/Resources.h"
#include "Platform/Shell/VersionInfo.h"

// This program embeds neither resources nor version strings: lookups find nothing and fail softly.
TEST(ProgramWithoutEmbeddedData, FindsNoResourceAndEmptyVersionStrings) {
    EXPECT_FALSE(Platform::FindEmbeddedResource("ORVOJSON", "APPLICATION_DSC").has_value());
    EXPECT_TRUE(Platform::VersionInfo::GetProductName().empty());
    EXPECT_TRUE(Platform::VersionInfo::GetCompanyName().empty());
}

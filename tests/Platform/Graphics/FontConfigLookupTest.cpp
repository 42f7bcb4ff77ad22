#include "Platform/Graphics/FontConfigLookup.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

namespace Platform::Graphics {
namespace {

// The generic families are kept between questions; they must still follow the configuration that is
// current, as fontconfig's own answer does: one without fonts has no family to give, and the installed
// fonts give theirs again once their configuration is back.
TEST(FontConfigLookup, GenericFamiliesFollowTheCurrentConfiguration) {
    const GenericFontFamily generics[] = {GenericFontFamily::SansSerif, GenericFontFamily::Serif,
                                          GenericFontFamily::Monospace};
    std::optional<std::string> installed[3];
    for (int i = 0; i < 3; ++i) {
        installed[i] = FindGenericFamily(generics[i]);
        ASSERT_TRUE(installed[i].has_value()) << i;
        EXPECT_EQ(FindGenericFamily(generics[i]), installed[i]) << i;
    }
    FcConfig* const original = FcConfigReference(FcConfigGetCurrent());
    FcConfig* const empty = FcConfigCreate();
    ASSERT_TRUE(FcConfigSetCurrent(empty));
    for (const GenericFontFamily generic : generics) {
        EXPECT_FALSE(FindGenericFamily(generic).has_value());
    }
    ASSERT_TRUE(FcConfigSetCurrent(original));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(FindGenericFamily(generics[i]), installed[i]) << i;
    }
    FcConfigDestroy(empty);
    FcConfigDestroy(original);
}

}  // namespace
}  // namespace Platform::Graphics

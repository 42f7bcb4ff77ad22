/*
 * Tests ExtensionListHas, which looks for an OpenGL extension name in a blank-separated list. It
 * must match whole names only: a name that is just the start or the end of an entry, or one that
 * spans a blank, is not found, and neither is an empty name.
 */
#include "Platform/GL/GLExtensions.h"

#include <gtest/gtest.h>

#include <string>

namespace Platform::GL {
namespace {

struct ExtensionCase {
    const char* name;
    bool found;
};

class ExtensionLookup : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(ExtensionLookup, FindsWholeNamesOnly) {
    const char* list = "GL_ARB_multitexture GL_EXT_bgra GL_ARB_framebuffer_object";
    EXPECT_EQ(ExtensionListHas(list, GetParam().name), GetParam().found) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Table, ExtensionLookup,
                         ::testing::Values(ExtensionCase{"GL_ARB_multitexture", true},
                                           ExtensionCase{"GL_EXT_bgra", true},
                                           ExtensionCase{"GL_ARB_framebuffer_object", true},
                                           ExtensionCase{"GL_ARB_multi", false},      // only the start
                                           ExtensionCase{"framebuffer_object", false},  // only the end
                                           ExtensionCase{"GL_EXT_bgra GL_ARB", false},  // a blank
                                           ExtensionCase{"", false}));

TEST(ExtensionLookupList, NameRightAfterARejectedOneIsNotAtAWordStart) {
    // The list holds GL_foo twice as text, but the first copy runs on into more characters and the
    // second does not start a word, so neither counts.
    EXPECT_FALSE(ExtensionListHas("GL_fooGL_foo", "GL_foo"));
    // A rejected prefix match on GL_foox must not end the search, so the later whole entry is
    // found.
    EXPECT_TRUE(ExtensionListHas("GL_foox GL_foo", "GL_foo"));
    // A null list finds nothing.
    EXPECT_FALSE(ExtensionListHas(nullptr, "GL_foo"));
}

}  // namespace
}  // namespace Platform::GL

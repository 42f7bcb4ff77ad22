/*
 * Checks NamedRect, an image file name together with a rectangle in that image. Equality and order
 * ignore the file name's case, and rectangles are compared only when a file is named. Order goes
 * by name, then area, width, x and y. The text form and the free IsSizeLess size order are checked
 * as well, and the order cases come from a table of raw values turned into NamedRect inside each
 * test.
 */
#include "ControlBase/Looks/NamedRect.h"

#include <gtest/gtest.h>

namespace Orvo {
namespace {

// Builds a NamedRect from a file name and x, y, width, height.
NamedRect Rect(const char16_t* file, int32_t x, int32_t y, int32_t width, int32_t height) {
    return NamedRect{WString(file), x, y, width, height};
}

// With no file, two different rectangles compare equal and neither is less than the other.
TEST(NamedRect, FileNamesCompareWithoutCaseAndRectanglesOnlyWithAFile) {
    EXPECT_TRUE(Rect(u"Images\\Btn.png", 1, 2, 3, 4).IsEqual(Rect(u"images\\btn.PNG", 1, 2, 3, 4)));
    EXPECT_FALSE(Rect(u"a.png", 1, 2, 3, 4).IsEqual(Rect(u"a.png", 1, 2, 3, 5)));
    EXPECT_TRUE(Rect(u"", 1, 2, 3, 4).IsEqual(Rect(u"", 9, 9, 9, 9)));
    EXPECT_FALSE(Rect(u"", 1, 2, 3, 4).IsLess(Rect(u"", 9, 9, 9, 9)));
}

// Raw values: gtest keeps its parameters until after the framework's allocator is gone.
struct RawRect {
    const char16_t* file;
    int32_t x, y, width, height;
    NamedRect Make() const { return Rect(file, x, y, width, height); }
};

struct RectOrderCase {
    const char* name;
    RawRect first;
    RawRect second;
};

class NamedRectOrder : public ::testing::TestWithParam<RectOrderCase> {};

// Each row must be strictly ordered: less one way and not less the other.
TEST_P(NamedRectOrder, FirstComesStrictlyBeforeSecond) {
    const NamedRect first = GetParam().first.Make();
    const NamedRect second = GetParam().second.Make();
    EXPECT_TRUE(first.IsLess(second));
    EXPECT_FALSE(second.IsLess(first));
}

// A 2 by 8 rectangle has area 16, under 25, so it comes first even with larger x and y. Against 4
// by 4, also area 16, the narrower one comes first.
INSTANTIATE_TEST_SUITE_P(
    Keys, NamedRectOrder,
    ::testing::Values(RectOrderCase{"NameIgnoringCase", RawRect{u"a.png", 0, 0, 50, 50}, RawRect{u"B.png", 0, 0, 1, 1}},
                      RectOrderCase{"NoFileFirst", RawRect{u"", 0, 0, 50, 50}, RawRect{u"a.png", 0, 0, 1, 1}},
                      RectOrderCase{"SmallerArea", RawRect{u"a.png", 9, 9, 2, 8}, RawRect{u"a.png", 0, 0, 5, 5}},
                      RectOrderCase{"EqualAreaNarrower", RawRect{u"a.png", 9, 9, 2, 8}, RawRect{u"a.png", 0, 0, 4, 4}},
                      RectOrderCase{"EqualSizeSmallerX", RawRect{u"a.png", 1, 9, 4, 4}, RawRect{u"a.png", 2, 0, 4, 4}},
                      RectOrderCase{"EqualXSmallerY", RawRect{u"a.png", 1, 0, 4, 4}, RawRect{u"a.png", 1, 1, 4, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the part of the path after the last slash of either kind is kept, then top, left, bottom
// and right. For example, x 0, y 10, width 20 and height 30 give 10:0:40:20.
TEST(NamedRect, TextFormIsFileNameAndTopLeftBottomRight) {
    EXPECT_TRUE(Rect(u"Images\\btn.png", 0, 10, 20, 30).ToString() == u"btn.png:10:0:40:20");
    EXPECT_TRUE(Rect(u"skin/parts/x.png", 1, 2, 3, 4).ToString() == u"x.png:2:1:6:4");
    EXPECT_TRUE(NamedRect().ToString() == u":0:0:0:0");
}

// The arguments are two width-height pairs. A 1 by 100 area of 100 is under an 11 by 10 area of
// 110. The pairs 2 by 6 and 3 by 4 share area 12, so width 2 comes first. Equal sizes are not
// less.
TEST(NamedRect, SizeOrderIsAreaThenWidthThenHeight) {
    EXPECT_FALSE(IsSizeLess(3, 4, 3, 4));
    EXPECT_TRUE(IsSizeLess(1, 100, 11, 10));
    EXPECT_TRUE(IsSizeLess(2, 6, 3, 4));
    EXPECT_FALSE(IsSizeLess(3, 4, 2, 6));
}

}  // namespace
}  // namespace Orvo

/*
 * Tests RectRegion, a linked list of rectangle nodes kept front first and meant to stay disjoint.
 * Each operation is checked two ways: against exact rectangle lists, or against a model that
 * stores every covered pixel in a set. ExpectCoversExactly joins the two views by comparing pixel
 * sets and area sums, which catches both gaps and overlaps. Parameterized tables cover Intersect,
 * IntersectsRect and Optimize. A seeded random walk mixes add, subtract and intersect against the
 * pixel model.
 */
#include "Renderer/RectRegion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Orvo {

// Lets gtest print Rect values in failure messages; it must sit in namespace Orvo so
// argument-dependent lookup finds it.
void PrintTo(const RectRegion::Rect& rect, std::ostream* out) {
    *out << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << "}";
}

namespace {

using Rect = RectRegion::Rect;
using Rects = std::vector<Rect>;
using Pixels = std::set<std::pair<int32_t, int32_t>>;

// The rectangles front first.
Rects RectsOf(const RectRegion& region) {
    Rects rects;
    // Walks the node list from the head through next until null, copying each node's rectangle
    // part.
    for (const RectRegion::Node* node = region.GetHead(); node; node = node->next) {
        rects.push_back(*node);
    }
    return rects;
}

void AddAll(RectRegion& region, const Rects& rects) {
    for (const Rect& rect : rects) {
        region.AddRect(rect);
    }
}

void AddPixels(Pixels& pixels, const Rect& rect) {
    // Edges are half-open: right and bottom are excluded, and an empty or inverted rectangle adds
    // no pixels because its loops never run.
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
        for (int32_t x = rect.left; x < rect.right; ++x) {
            pixels.insert({x, y});
        }
    }
}

void RemovePixels(Pixels& pixels, const Rect& rect) {
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
        for (int32_t x = rect.left; x < rect.right; ++x) {
            pixels.erase({x, y});
        }
    }
}

Pixels PixelsOf(const Rects& rects) {
    Pixels pixels;
    for (const Rect& rect : rects) {
        AddPixels(pixels, rect);
    }
    return pixels;
}

int64_t AreaSum(const Rects& rects) {
    int64_t area = 0;
    for (const Rect& rect : rects) {
        // Widened to 64 bits before multiplying so large rectangles cannot overflow; overlapping
        // rectangles count shared pixels twice, so the sum then exceeds the pixel count.
        area += int64_t{rect.right - rect.left} * (rect.bottom - rect.top);
    }
    return area;
}

// The region covers exactly the pixels, with no rectangle empty and none overlapping another.
void ExpectCoversExactly(const RectRegion& region, const Pixels& pixels) {
    const Rects rects = RectsOf(region);
    for (const Rect& rect : rects) {
        EXPECT_FALSE(rect.IsEmpty());
    }
    EXPECT_EQ(PixelsOf(rects), pixels);
    EXPECT_EQ(AreaSum(rects), static_cast<int64_t>(pixels.size())) << "rectangles overlap";
}

TEST(RectRegion, AddingAnEmptyRectangleChangesNothing) {
    RectRegion region;
    region.AddRect({0, 0, 10, 10});
    // Zero width, zero height, and inverted on each axis.
    for (const Rect& empty : {Rect{5, 5, 5, 9}, Rect{5, 5, 9, 5}, Rect{9, 0, 2, 10}, Rect{0, 9, 10, 2}}) {
        region.AddRect(empty);
        EXPECT_EQ(RectsOf(region), (Rects{{0, 0, 10, 10}}));
    }
}

TEST(RectRegion, AddedRectangleStaysWholeInFrontAndCutsTheOthersAroundIt) {
    RectRegion region;
    AddAll(region, {{0, 0, 10, 10}, {20, 0, 30, 10}, {5, 2, 25, 8}});
    // The new rectangle goes in front whole; each older rectangle it overlaps leaves its side
    // piece within the new one's rows 2..8, then the band below, then the band above.
    EXPECT_EQ(RectsOf(region), (Rects{{5, 2, 25, 8},
                                      {0, 2, 5, 8},
                                      {0, 8, 10, 10},
                                      {0, 0, 10, 2},
                                      {25, 2, 30, 8},
                                      {20, 8, 30, 10},
                                      {20, 0, 30, 2}}));
}

TEST(RectRegion, SubtractingFromInsideLeavesFullWidthBandsAndTwoSidePieces) {
    RectRegion region;
    region.AddRect({0, 0, 10, 10});
    region.SubtractRect({3, 3, 6, 6});
    // Order: right piece 6..10, left piece 0..3, both within rows 3..6, then the full-width bands
    // below and above the hole.
    EXPECT_EQ(RectsOf(region), (Rects{{6, 3, 10, 6}, {0, 3, 3, 6}, {0, 6, 10, 10}, {0, 0, 10, 3}}));
}

TEST(RectRegion, SubtractCollectsTheRemovedPartsWhenAsked) {
    RectRegion region;
    AddAll(region, {{0, 0, 10, 10}, {20, 0, 30, 10}});
    RectRegion removed;
    // Only parts that were really covered are collected: {5,5,10,10} and {20,5,25,10}, not the
    // empty area between or below them.
    region.SubtractRect({5, 5, 25, 15}, &removed);
    EXPECT_EQ(RectsOf(removed), (Rects{{5, 5, 10, 10}, {20, 5, 25, 10}}));
    Pixels rest = PixelsOf({{0, 0, 10, 10}, {20, 0, 30, 10}});
    RemovePixels(rest, {5, 5, 25, 15});
    ExpectCoversExactly(region, rest);
}

TEST(RectRegion, EmptyOrDisjointSubtractionChangesNothing) {
    RectRegion region;
    region.AddRect({0, 0, 10, 10});
    region.SubtractRect({5, 5, 5, 20});
    region.SubtractRect({10, 0, 20, 10});  // touches the right edge only
    region.SubtractRect({0, -5, 10, 0});   // touches the top edge only
    EXPECT_EQ(RectsOf(region), (Rects{{0, 0, 10, 10}}));
}

TEST(RectRegion, SubtractRegionRemovesEveryRectangleOfTheOther) {
    RectRegion region;
    region.AddRect({0, 0, 20, 20});
    RectRegion holes;
    AddAll(holes, {{2, 2, 4, 4}, {10, 0, 12, 30}});
    region.SubtractRegion(holes);
    Pixels expected = PixelsOf({{0, 0, 20, 20}});
    RemovePixels(expected, {2, 2, 4, 4});
    RemovePixels(expected, {10, 0, 12, 30});
    ExpectCoversExactly(region, expected);
}

struct IntersectCase {
    const char* name;
    Rects mine;
    Rects other;
    Rects expectedArea;
};

class RectRegionIntersect : public ::testing::TestWithParam<IntersectCase> {};

TEST_P(RectRegionIntersect, KeepsExactlyTheCommonArea) {
    RectRegion region;
    AddAll(region, GetParam().mine);
    RectRegion other;
    AddAll(other, GetParam().other);
    region.Intersect(other);
    ExpectCoversExactly(region, PixelsOf(GetParam().expectedArea));
    // The copy is rebuilt from the same inputs, so equal lists show Intersect left the other
    // region untouched.
    EXPECT_EQ(RectsOf(other), RectsOf([&] {
                  RectRegion copy;
                  AddAll(copy, GetParam().other);
                  return copy;
              }()))
        << "the other region is left as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Table, RectRegionIntersect,
    ::testing::Values(IntersectCase{"WithEmpty", {{0, 0, 10, 10}}, {}, {}},
                      IntersectCase{"WithCovering", {{0, 0, 10, 10}, {10, 0, 15, 5}}, {{-5, -5, 50, 50}},
                                    {{0, 0, 10, 10}, {10, 0, 15, 5}}},
                      IntersectCase{"Partial", {{0, 0, 10, 10}}, {{5, 5, 20, 20}, {0, 0, 2, 2}},
                                    {{5, 5, 10, 10}, {0, 0, 2, 2}}},
                      IntersectCase{"Disjoint", {{0, 0, 10, 10}}, {{10, 10, 20, 20}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RectRegion, OperationsWithItselfAreWellDefined) {
    RectRegion region;
    AddAll(region, {{0, 0, 10, 10}, {20, 0, 30, 10}});
    region.Intersect(region);
    ExpectCoversExactly(region, PixelsOf({{0, 0, 10, 10}, {20, 0, 30, 10}}));

    // AppendRegion keeps overlaps, so appending the region to itself turns its two rectangles into
    // four.
    region.AppendRegion(region);
    EXPECT_EQ(region.GetRectCount(), 4);

    // Subtracting a region from itself must empty it even though the rectangles being subtracted
    // belong to the list being changed.
    region.SubtractRegion(region);
    EXPECT_TRUE(region.IsEmpty());
}

struct IntersectsRectCase {
    const char* name;
    double x, y, width, height, dx, dy;
    bool expected;
};

class RectRegionIntersectsRect : public ::testing::TestWithParam<IntersectsRectCase> {};

// Against one rectangle {10, 10, 20, 20}.
TEST_P(RectRegionIntersectsRect, AnswersWhetherTheMovedRectangleMeetsTheRegion) {
    RectRegion region;
    region.AddRect({10, 10, 20, 20});
    const IntersectsRectCase& c = GetParam();
    // The tested rectangle is moved by dx, dy before the test; touching an edge counts as no
    // contact.
    EXPECT_EQ(region.IntersectsRect(c.x, c.y, c.width, c.height, c.dx, c.dy), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RectRegionIntersectsRect,
    ::testing::Values(IntersectsRectCase{"Inside", 12, 12, 2, 2, 0, 0, true},
                      IntersectsRectCase{"ByOffset", 0, 0, 5, 5, 8, 8, true},
                      IntersectsRectCase{"TouchesLeftEdge", 0, 10, 10, 10, 0, 0, false},
                      IntersectsRectCase{"TouchesBottomEdge", 10, 20, 10, 10, 0, 0, false},
                      IntersectsRectCase{"RoundsOntoEdge", 0, 10, 9.6, 5, 0, 0, false},
                      IntersectsRectCase{"RoundsAcrossEdge", 0, 10, 10.5, 5, 0, 0, true},
                      IntersectsRectCase{"NothingLeftAtPositiveX", -30, 10, 25, 5, 0, 0, false},
                      IntersectsRectCase{"ZeroHeight", 12, 12, 5, 0, 0, 0, false},
                      IntersectsRectCase{"NaNWidth", 12, 12, std::nan(""), 5, 0, 0, false},
                      IntersectsRectCase{"Huge", -1e300, -1e300, 1e301, 1e301, 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RectRegion, BoundsHoldEveryRectangleAndAreZeroWhenEmpty) {
    RectRegion region;
    Rect bounds{1, 2, 3, 4};
    // On an empty region GetBounds returns false and overwrites the out rectangle with zeros.
    EXPECT_FALSE(region.GetBounds(bounds));
    EXPECT_EQ(bounds, Rect());

    AddAll(region, {{5, 7, 10, 10}, {-3, 20, 1, 25}});
    EXPECT_TRUE(region.GetBounds(bounds));
    // Left -3 and bottom 25 come from the second rectangle, top 7 and right 10 from the first.
    EXPECT_EQ(bounds, (Rect{-3, 7, 10, 25}));
}

TEST(RectRegion, OffsetMovesEveryRectangle) {
    RectRegion region;
    AddAll(region, {{0, 0, 10, 10}, {20, 0, 30, 10}});
    region.Offset(0, 0);
    // The last added rectangle is at the front; an offset of zero leaves every edge as it was.
    EXPECT_EQ(RectsOf(region), (Rects{{20, 0, 30, 10}, {0, 0, 10, 10}}));
    region.Offset(-5, 3);
    EXPECT_EQ(RectsOf(region), (Rects{{15, 3, 25, 13}, {-5, 3, 5, 13}}));
}

TEST(RectRegion, AppendRegionCopiesInReverseWithoutRemovingOverlaps) {
    RectRegion region;
    region.AddRect({0, 0, 10, 10});
    RectRegion other;
    AddAll(other, {{20, 0, 30, 10}, {5, 5, 15, 15}});  // front first: {5,5,15,15}, {20,0,30,10}
    region.AppendRegion(other);
    // The other region's front-first list is copied in reverse to the front, and {5,5,15,15} still
    // overlaps {0,0,10,10}.
    EXPECT_EQ(RectsOf(region), (Rects{{20, 0, 30, 10}, {5, 5, 15, 15}, {0, 0, 10, 10}}));
    EXPECT_EQ(other.GetRectCount(), 2);
}

TEST(RectRegion, AddDoubleRectRoundsEdgesToWholePixels) {
    RectRegion region;
    // The arguments are position and size: edges 0.4, 0.5, 9.9 and 2.9 round to 0, 1, 10 and 3.
    region.AddDoubleRect(0.4, 0.5, 9.5, 2.4);
    EXPECT_EQ(RectsOf(region), (Rects{{0, 1, 10, 3}}));
}

TEST(RectRegion, AddDoubleRectHoldsOutOfRangeValuesWithoutOverflow) {
    RectRegion region;
    region.AddDoubleRect(1e300, 0, 1e300, 10);  // both edges held at the top of the range: empty
    region.AddDoubleRect(std::nan(""), 0, 10, 10);
    region.AddDoubleRect(2147483600.0, 0, 1000, 10);
    // 2147483600 + 1000 passes the int32 maximum, so the right edge is held at the maximum; the
    // NaN call yields the {0,0,10,10} rectangle at the back.
    EXPECT_EQ(RectsOf(region), (Rects{{2147483600, 0, std::numeric_limits<int32_t>::max(), 10},
                                      {0, 0, 10, 10}}));
}

TEST(RectRegion, MoveHandsTheNodesOver) {
    RectRegion region;
    region.AddRect({0, 0, 10, 10});
    RectRegion moved(std::move(region));
    // A moved-from region is left empty rather than sharing nodes, so both can be destroyed.
    EXPECT_TRUE(region.IsEmpty());
    EXPECT_EQ(moved.GetRectCount(), 1);
    region = std::move(moved);
    EXPECT_EQ(RectsOf(region), (Rects{{0, 0, 10, 10}}));
}

struct OptimizeCase {
    const char* name;
    Rects added;  // in the order added
    Rects expected;
};

class RectRegionOptimize : public ::testing::TestWithParam<OptimizeCase> {};

TEST_P(RectRegionOptimize, MergesIntoBandsAndJoinsEqualNeighbours) {
    RectRegion region;
    AddAll(region, GetParam().added);
    // Captures the covered pixels before Optimize, so the result can be checked for both exact
    // layout and unchanged area.
    const Pixels area = PixelsOf(RectsOf(region));
    region.Optimize();
    EXPECT_EQ(RectsOf(region), GetParam().expected);
    ExpectCoversExactly(region, area);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RectRegionOptimize,
    ::testing::Values(
        OptimizeCase{"Empty", {}, {}},
        OptimizeCase{"SideBySide", {{10, 0, 20, 10}, {0, 0, 10, 10}}, {{0, 0, 20, 10}}},
        OptimizeCase{"Stacked", {{0, 10, 10, 20}, {0, 0, 10, 10}}, {{0, 0, 10, 20}}},
        OptimizeCase{"LShape", {{0, 0, 30, 10}, {0, 10, 10, 30}}, {{0, 0, 30, 10}, {0, 10, 10, 30}}},
        OptimizeCase{"FourSquares",
                     {{10, 10, 20, 20}, {0, 0, 10, 10}, {0, 10, 10, 20}, {10, 0, 20, 10}},
                     {{0, 0, 20, 20}}},
        OptimizeCase{"Plus", {{10, 0, 20, 30}, {0, 10, 30, 20}}, {{10, 0, 20, 10}, {0, 10, 30, 20}, {10, 20, 20, 30}}},
        OptimizeCase{"StaggeredColumns",
                     {{0, 0, 10, 20}, {10, 5, 20, 25}},
                     {{0, 0, 10, 5}, {0, 5, 20, 20}, {10, 20, 20, 25}}},
        OptimizeCase{"ThreeRowsOfTwoCells",
                     {{0, 0, 5, 5}, {5, 0, 10, 5}, {0, 5, 5, 10}, {5, 5, 10, 10}, {0, 10, 5, 15}, {5, 10, 10, 15}},
                     {{0, 0, 10, 15}}},
        OptimizeCase{"CutAroundAnInnerRectangle", {{0, 0, 30, 30}, {10, 10, 20, 20}}, {{0, 0, 30, 30}}},
        OptimizeCase{"SortedByLeftInBand",
                     {{20, 0, 25, 5}, {0, 0, 5, 5}, {10, 0, 15, 5}},
                     {{0, 0, 5, 5}, {10, 0, 15, 5}, {20, 0, 25, 5}}},
        OptimizeCase{"NegativeTopsFirst", {{0, 5, 10, 15}, {0, -5, 10, 5}}, {{0, -5, 10, 15}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Small deterministic generator, so a failure reproduces.
class Lcg {
public:
    explicit Lcg(uint32_t seed) : m_state(seed) {}
    int32_t Next(int32_t limit) {
        // Standard 32-bit linear congruential step; the shift drops the low bits, whose periods
        // are short, and limit must be positive.
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<int32_t>((m_state >> 8) % static_cast<uint32_t>(limit));
    }

private:
    uint32_t m_state;
};

Rect RandomRect(Lcg& random) {
    // Left and top fall in -5..34 and the sizes in 0..19, so empty rectangles occur too.
    const int32_t left = random.Next(40) - 5;
    const int32_t top = random.Next(40) - 5;
    return {left, top, left + random.Next(20), top + random.Next(20)};
}

// Any mix of operations keeps the region's rectangles disjoint and its area that of the same operations on
// pixels, and Optimize leaves that area alone.
TEST(RectRegion, RandomEditsKeepTheAreaOfThePixelModel) {
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        Lcg random(seed);
        RectRegion region;
        Pixels pixels;
        for (int step = 0; step < 12; ++step) {
            const Rect rect = RandomRect(random);
            // 0 subtracts, 1 intersects with a random two-rectangle region, and 2 or 3 add, so
            // adds are twice as likely.
            const int32_t operation = random.Next(4);
            if (operation == 0) {
                region.SubtractRect(rect);
                RemovePixels(pixels, rect);
            } else if (operation == 1) {
                RectRegion other;
                other.AddRect(rect);
                other.AddRect(RandomRect(random));
                Pixels otherPixels = PixelsOf(RectsOf(other));
                region.Intersect(other);
                Pixels common;
                // Builds the model's intersection pixel by pixel to mirror Intersect.
                for (const auto& pixel : pixels) {
                    if (otherPixels.count(pixel)) {
                        common.insert(pixel);
                    }
                }
                pixels = common;
            } else {
                region.AddRect(rect);
                AddPixels(pixels, rect);
            }
        }
        ExpectCoversExactly(region, pixels);
        region.Optimize();
        ExpectCoversExactly(region, pixels);
        // Stops at the first failing seed, which SCOPED_TRACE has already named, instead of
        // repeating the failure for the seeds after it.
        if (HasFailure()) {
            return;
        }
    }
}

}  // namespace
}  // namespace Orvo

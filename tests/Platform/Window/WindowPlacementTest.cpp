/*
 * Tests how a window placement is saved in a profile and restored on screen. EncodeWindowPlacement
 * writes a 44-byte little-endian record, and WriteSavedWindowPlacement stores it under the key WP
 * of a section. ReadSavedWindowPlacement returns it only when the bytes are exactly one record
 * with the expected length field, and its normal rectangle has positive size and overlaps one of
 * the given screens. ShrinkToArea and HoldInsideArea then fit a rectangle into an area: the first
 * only cuts its size, the second only moves it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include "Platform/Shell/ProfileStore.h"
#include "Platform/Window/WindowPlacement.h"
#include "Utilities/Graphics/RectT.h"
#include "support/StandInProgram.h"

using namespace Platform;
using Orvo::RectL;

namespace {

// Negative minimized and maximized positions make the encoding show their two's complement bytes.
WindowPlacement MaximizedOnSecondMonitor() {
    WindowPlacement p;
    p.flags = 2;
    p.showCmd = SW_SHOWMAXIMIZED;
    p.minPosition = {-1, -1};
    p.maxPosition = {-8, -31};
    p.normalPosition = {2000, 100, 2800, 700};
    return p;
}

// Overwrites four bytes, lowest first, starting at offset; offset plus four must lie within the
// vector.
void PutUint32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    for (size_t b = 0; b < 4; ++b) {
        bytes[offset + b] = static_cast<uint8_t>(value >> (8 * b));
    }
}

// Two monitors side by side, the second one shorter.
const std::vector<RectL> kScreens{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};

}  // namespace

TEST(WindowPlacementRecord, IsStoredInTheWindowsLayoutAndReadsBackUnchanged) {
    const WindowPlacement placement = MaximizedOnSecondMonitor();
    const auto bytes = EncodeWindowPlacement(placement);
    // Each field takes four bytes, lowest first, 44 in all, starting with the length 0x2C.
    // Negative coordinates such as -1 and -8 appear as two's complement. The normal rectangle is
    // stored as left, top, right and bottom: 2000, 100, 2800, 700.
    const std::vector<uint8_t> expected{
        0x2C, 0, 0, 0,  0x02, 0, 0, 0,  0x03, 0, 0, 0,                            // length, flags, showCmd
        0xFF, 0xFF, 0xFF, 0xFF,  0xFF, 0xFF, 0xFF, 0xFF,                          // minimized position
        0xF8, 0xFF, 0xFF, 0xFF,  0xE1, 0xFF, 0xFF, 0xFF,                          // maximized position
        0xD0, 0x07, 0, 0,  0x64, 0, 0, 0,  0xF0, 0x0A, 0, 0,  0xBC, 0x02, 0, 0};  // normal rectangle
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), expected);
    EXPECT_EQ(DecodeWindowPlacement(bytes), placement);
}

struct RecordCase {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> damage;
    bool applied;
};

// Lets gtest print the case name instead of the struct's raw bytes.
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class WindowPlacementValidation : public ::testing::TestWithParam<RecordCase> {};

TEST_P(WindowPlacementValidation, AppliesOnlyAWholeRecordWithAUsableRectangleOnScreen) {
    WindowPlacement placement;
    // Left 100, top 50, right 900 and bottom 650 lie well inside the first screen, so only the
    // damage decides the outcome.
    placement.normalPosition = {100, 50, 900, 650};
    const auto encoded = EncodeWindowPlacement(placement);
    std::vector<uint8_t> bytes(encoded.begin(), encoded.end());
    GetParam().damage(bytes);

    OrvoTest::StandInFolder folder;
    ProfileStore store(folder.Path() / "Profile.ini");
    // Written as binary, so the reader sees exactly the damaged bytes.
    ASSERT_EQ(store.WriteBinary(u"Tessaly", u"WP", bytes), S_OK);
    const std::optional<WindowPlacement> read =
        ReadSavedWindowPlacement(store, u"Tessaly", std::span<const RectL>(kScreens));
    EXPECT_EQ(read.has_value(), GetParam().applied);
}

// Offsets of the fields that the cases change.
constexpr size_t kLength = 0, kLeft = 28, kTop = 32, kRight = 36, kBottom = 40;

// The byte count must be exactly 44, and the length field must also say 44; 40 or 0 are refused
// even with the right byte count. The second screen spans x 1920 to 3200 and y 0 to 1024. Left
// 3000 overlaps it by 200 columns and applies, while left 3200 only touches its right edge and
// does not. Top -500 to bottom 10 overlaps the first screen by 10 rows, which is enough.
INSTANTIATE_TEST_SUITE_P(
    Table, WindowPlacementValidation,
    ::testing::Values(
        RecordCase{"Whole", [](auto&) {}, true},
        RecordCase{"OneByteShort", [](auto& b) { b.pop_back(); }, false},
        RecordCase{"OneByteLong", [](auto& b) { b.push_back(0); }, false},
        RecordCase{"Empty", [](auto& b) { b.clear(); }, false},
        RecordCase{"LengthFieldOfAnOlderRecord", [](auto& b) { PutUint32(b, kLength, 40); }, false},
        RecordCase{"LengthFieldZero", [](auto& b) { PutUint32(b, kLength, 0); }, false},
        RecordCase{"NoWidth", [](auto& b) { PutUint32(b, kRight, 100); }, false},
        RecordCase{"NoHeight", [](auto& b) { PutUint32(b, kBottom, 50); }, false},
        RecordCase{"RightLeftOfLeft", [](auto& b) { PutUint32(b, kRight, 20); }, false},
        RecordCase{"WidthBeyond32Bits",
                   [](auto& b) {
                       // Right equal to left or bottom equal to top leaves no area, and right 20
                       // lies left of left 100. From INT_MIN to INT_MAX the width exceeds 32 bits;
                       // all of these are refused.
                       PutUint32(b, kLeft, static_cast<uint32_t>(INT_MIN));
                       PutUint32(b, kRight, INT_MAX);
                   },
                   false},
        RecordCase{"PartlyOnTheSecondMonitor", [](auto& b) { PutUint32(b, kLeft, 3000), PutUint32(b, kRight, 3900); },
                   true},
        RecordCase{"PartlyAboveTheScreens",
                   [](auto& b) { PutUint32(b, kTop, static_cast<uint32_t>(-500)), PutUint32(b, kBottom, 10); }, true},
        RecordCase{"OnADisconnectedMonitorRightOfThem",
                   [](auto& b) { PutUint32(b, kLeft, 3200), PutUint32(b, kRight, 4000); }, false},
        RecordCase{"InTheGapBelowTheShorterMonitor",
                   [](auto& b) {
                       // Columns 2000 to 2100 lie right of the first screen, and rows 1024 to 1080
                       // below the second. No single screen contains any of it, although the box
                       // around both screens does, so it is refused.
                       PutUint32(b, kLeft, 2000), PutUint32(b, kRight, 2100);
                       PutUint32(b, kTop, 1024), PutUint32(b, kBottom, 1080);
                   },
                   false},
        RecordCase{"FarOffScreen",
                   [](auto& b) {
                       // Far left of every screen, with no overlap at all.
                       PutUint32(b, kLeft, static_cast<uint32_t>(-32000));
                       PutUint32(b, kRight, static_cast<uint32_t>(-31000));
                   },
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowPlacementRecord, IsAbsentWhenNothingOrSomethingElseWasSaved) {
    OrvoTest::StandInFolder folder;
    ProfileStore store(folder.Path() / "Profile.ini");
    // With no WP entry in the profile there is no placement.
    EXPECT_EQ(ReadSavedWindowPlacement(store, u"Tessaly", std::span<const RectL>(kScreens)), std::nullopt);
    // A string under the same key does not parse as a record.
    ASSERT_EQ(store.WriteString(u"Tessaly", u"WP", u"not a record"), S_OK);
    EXPECT_EQ(ReadSavedWindowPlacement(store, u"Tessaly", std::span<const RectL>(kScreens)), std::nullopt);
    // The key still holds the string here, so this call also finds no record.
    EXPECT_EQ(ReadSavedWindowPlacement(store, u"Tessaly", std::span<const RectL>()), std::nullopt);
}

TEST(WindowPlacementRecord, SavedUnderTheWindowClassSectionSurvivesAFreshStore) {
    OrvoTest::StandInFolder folder;
    const WindowPlacement placement = MaximizedOnSecondMonitor();
    {
        ProfileStore store(folder.Path() / "Profile.ini");
        // The store is destroyed at the end of this block, so the reopened store sees only what it
        // reads back from the profile file.
        ASSERT_EQ(WriteSavedWindowPlacement(store, u"Tessaly", placement), S_OK);
    }
    ProfileStore reopened(folder.Path() / "Profile.ini");
    EXPECT_EQ(reopened.GetBinary(u"Tessaly", u"WP")->size(), 44u);
    // The normal rectangle, x 2000 to 2800, lies on the second screen, so the record applies and
    // reads back equal.
    EXPECT_EQ(ReadSavedWindowPlacement(reopened, u"Tessaly", std::span<const RectL>(kScreens)), placement);
    // Records are kept per section, and another section has none.
    EXPECT_EQ(ReadSavedWindowPlacement(reopened, u"Other", std::span<const RectL>(kScreens)), std::nullopt);
}

struct GeometryCase {
    const char* name;
    RectL window;
    RectL area;
    RectL shrunk;  // after ShrinkToArea
    RectL held;    // after HoldInsideArea of the shrunk rectangle
};

void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

class WindowOnScreenGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(WindowOnScreenGeometry, ShrinksToTheAreaThenHoldsInsideIt) {
    const GeometryCase& c = GetParam();
    // The shrunk and held columns show that ShrinkToArea only cuts the size and HoldInsideArea
    // only moves the rectangle.
    const RectL shrunk = ShrinkToArea(c.window, c.area);
    EXPECT_EQ(shrunk, c.shrunk);
    EXPECT_EQ(HoldInsideArea(shrunk, c.area), c.held);
}

// The work area of a 1920x1080 screen with a panel at the top, and a virtual screen whose origin is negative.
constexpr RectL kWork{0, 32, 1920, 1048};
// Spans x -1280 to 1920 and y -200 to 1080.
constexpr RectL kVirtual{-1280, -200, 3200, 1280};

// kWork spans x 0 to 1920 and y 32 to 1080. Shrinking keeps the position and cuts the size to what
// is left up to the far edge: width 2500 at 200 becomes 1720, and height 1400 at 100 becomes 980.
// A rectangle starting outside the area takes its full width, 1920, and holding then moves it to x
// 0. Holding brings the far edge back in: 1920 minus 800 gives x 1120. Coordinates near INT_MAX
// and INT_MIN land at 1120 and -200 without overflow.
INSTANTIATE_TEST_SUITE_P(
    Table, WindowOnScreenGeometry,
    ::testing::Values(
        GeometryCase{"AlreadyInside", {100, 100, 800, 600}, kWork, {100, 100, 800, 600}, {100, 100, 800, 600}},
        GeometryCase{"FillsTheAreaExactly", kWork, kWork, kWork, kWork},
        GeometryCase{"LeftOfTheArea", {-300, 100, 800, 600}, kWork, {-300, 100, 800, 600}, {0, 100, 800, 600}},
        GeometryCase{"UnderThePanel", {100, 0, 800, 600}, kWork, {100, 0, 800, 600}, {100, 32, 800, 600}},
        GeometryCase{"PastTheRightEdge", {1500, 100, 800, 600}, kWork, {1500, 100, 800, 600}, {1120, 100, 800, 600}},
        GeometryCase{"PastTheBottom", {100, 900, 800, 600}, kWork, {100, 900, 800, 600}, {100, 480, 800, 600}},
        GeometryCase{"WiderThanTheAreaIsCutAtItsRightEdge",
                     {200, 100, 2500, 600}, kWork, {200, 100, 1720, 600}, {200, 100, 1720, 600}},
        GeometryCase{"TallerThanTheAreaIsCutAtItsBottom",
                     {100, 100, 800, 1400}, kWork, {100, 100, 800, 980}, {100, 100, 800, 980}},
        GeometryCase{"WiderAndStartingLeftOfTheAreaTakesItsWidth",
                     {-500, 100, 2500, 600}, kWork, {-500, 100, 1920, 600}, {0, 100, 1920, 600}},
        GeometryCase{"WiderAndStartingBeyondTheAreaKeepsAWidth",
                     {2500, 100, 2500, 600}, kWork, {2500, 100, 1920, 600}, {0, 100, 1920, 600}},
        GeometryCase{"OnADisconnectedMonitorComesBackWithItsSize",
                     {4000, 1500, 800, 600}, kVirtual, {4000, 1500, 800, 600}, {1120, 480, 800, 600}},
        GeometryCase{"PartlyLeftOfANegativeOrigin",
                     {-1400, 100, 800, 600}, kVirtual, {-1400, 100, 800, 600}, {-1280, 100, 800, 600}},
        GeometryCase{"FarAwayCoordinatesDoNotOverflow",
                     {INT_MAX - 10, INT_MIN + 10, 800, 600}, kVirtual,
                     {INT_MAX - 10, INT_MIN + 10, 800, 600}, {1120, -200, 800, 600}}),
    [](const auto& info) { return std::string(info.param.name); });

struct KeepCase {
    const char* name;
    RectL window;
    RectL kept;
};

void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.name; }

class SecondaryWindowOnVirtualScreen : public ::testing::TestWithParam<KeepCase> {};

TEST_P(SecondaryWindowOnVirtualScreen, MovesInsideWithoutChangingSize) {
    EXPECT_EQ(HoldInsideArea(GetParam().window, kVirtual), GetParam().kept);
}

// Only the position changes. A rectangle past the right or bottom is moved to end there: 1920
// minus 400 gives 1520, and 1080 minus 300 gives 780. One larger than the screen is pinned to the
// top or left edge instead.
INSTANTIATE_TEST_SUITE_P(
    Table, SecondaryWindowOnVirtualScreen,
    ::testing::Values(KeepCase{"Inside", {0, 0, 400, 300}, {0, 0, 400, 300}},
                      KeepCase{"TouchingEveryEdgeStays", kVirtual, kVirtual},
                      KeepCase{"AboveAndLeft", {-1500, -300, 400, 300}, {-1280, -200, 400, 300}},
                      KeepCase{"BelowAndRight", {1800, 1000, 400, 300}, {1520, 780, 400, 300}},
                      // Larger than the screen: the top-left corner, and with it the title bar, stays on it.
                      KeepCase{"TallerThanTheScreen", {100, 500, 400, 1500}, {100, -200, 400, 1500}},
                      KeepCase{"WiderThanTheScreen", {-1300, 0, 3300, 300}, {-1280, 0, 3300, 300}}),
    [](const auto& info) { return std::string(info.param.name); });

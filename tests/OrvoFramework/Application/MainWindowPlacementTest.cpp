/*
 * Tests how a saved main-window placement is read from a profile store and turned into the
 * rectangle the window opens at. A record is applied only when it is whole and lies on a display.
 * A window partly off the screen is moved back inside it. A window larger than the work area is
 * cut down to it. Size limits are applied before the window is held inside.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "Application/MainWindowPlacement.h"
#include "OrvoFramework/Application/MemoryProfileStore.h"

namespace Orvo {
namespace {

// Rectangles here are x, y, width, height. The second rectangle is the work area, 40 pixels
// shorter than the first.
const ScreenLayout kScreens{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, {{0, 0, 1920, 1080}}};
constexpr RectL kCurrent{100, 100, 400, 300};
constexpr char16_t kSection[] = u"Tessaly";

struct RestoreCase {
    const char* what;
    // The stored bytes; nullopt: no entry.
    std::optional<std::vector<uint8_t>> record;
    RectL expected;
};

// Encodes a normally shown placement of the rectangle, exactly as it would be stored.
std::vector<uint8_t> Record(RectL rect) {
    const auto bytes = Platform::EncodeWindowPlacement(MakeMainWindowPlacement(rect, Platform::SW_SHOWNORMAL));
    return {bytes.begin(), bytes.end()};
}

// A valid record cut to 40 bytes, which must be rejected as not whole.
std::vector<uint8_t> Truncated() {
    std::vector<uint8_t> record = Record({200, 150, 500, 400});
    record.resize(40);
    return record;
}

class PlacementRestore : public ::testing::TestWithParam<RestoreCase> {};

// When no usable record is found, the current rectangle kCurrent is kept.
TEST_P(PlacementRestore, AppliesOnlyWholeRecordsThatLieOnADisplay) {
    Testing::MemoryProfileStore store;
    if (GetParam().record) {
        store.WriteBinary(kSection, u"WP", *GetParam().record);
    }
    const std::optional<Platform::WindowPlacement> saved = ReadMainWindowPlacement(store, kSection, kScreens);
    EXPECT_EQ(ChooseMainWindowRect(saved, kCurrent, kScreens, nullptr), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlacementRestore,
    ::testing::Values(RestoreCase{"a stored placement", Record({200, 150, 500, 400}), {200, 150, 500, 400}},
                      RestoreCase{"nothing stored", std::nullopt, kCurrent},
                      RestoreCase{"a record cut short", Truncated(), kCurrent},
                      RestoreCase{"an empty rectangle", Record({200, 150, 0, 400}), kCurrent},
                      RestoreCase{"on a display that is gone", Record({3000, 100, 500, 400}), kCurrent},
                      RestoreCase{"partly off the screen", Record({1700, 900, 500, 400}), {1420, 680, 500, 400}}));

TEST(MainWindowPlacement, CutsAWindowLargerThanTheWorkAreaToIt) {
    const RectL rect = ChooseMainWindowRect(std::nullopt, {0, 0, 2500, 1500}, kScreens, nullptr);
    EXPECT_EQ(rect, (RectL{0, 0, 1920, 1040}));
}

TEST(MainWindowPlacement, FitsTheSizeLimitsBeforeHoldingTheWindowInside) {
    const auto limit = [](RectL& rect) { rect.width = std::min(rect.width, 300); };
    const Platform::WindowPlacement saved = MakeMainWindowPlacement({1800, 100, 500, 400}, Platform::SW_SHOWNORMAL);
    // The width is first limited to 300, so holding the window inside gives x = 1920 − 300 = 1620
    // rather than 1420.
    EXPECT_EQ(ChooseMainWindowRect(saved, {}, kScreens, limit), (RectL{1620, 100, 300, 400}));
}

}  // namespace
}  // namespace Orvo

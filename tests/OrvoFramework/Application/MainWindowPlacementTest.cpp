#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "Application/MainWindowPlacement.h"

namespace Orvo {
namespace {

const ScreenLayout kScreens{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, {{0, 0, 1920, 1080}}};

std::optional<std::vector<uint8_t>> Record(RectL normal, int32_t show = kShowNormal) {
    return EncodePlacement({show, normal});
}

TEST(MainWindowPlacement, RoundTripsThroughItsRecord) {
    const std::vector<uint8_t> record = EncodePlacement({kShowMaximized, {-50, 20, 640, 480}});
    ASSERT_EQ(record.size(), kPlacementRecordSize);
    const std::optional<StoredPlacement> read = DecodePlacement(record);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->showCommand, kShowMaximized);
    EXPECT_EQ(read->normal, (RectL{-50, 20, 640, 480}));
}

struct RestoreCase {
    const char* what;
    std::optional<std::vector<uint8_t>> record;
    RectL expected;
};

class PlacementRestore : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(PlacementRestore, AppliesOnlyWholeRecordsThatLieOnADisplay) {
    const RectL current{100, 100, 400, 300};
    EXPECT_EQ(ChooseMainWindowRect(GetParam().record, current, kScreens, nullptr, nullptr), GetParam().expected)
        << GetParam().what;
}

std::vector<uint8_t> Truncated() {
    std::vector<uint8_t> record = EncodePlacement({kShowNormal, {200, 150, 500, 400}});
    record.resize(40);
    return record;
}

std::vector<uint8_t> WrongLength() {
    std::vector<uint8_t> record = EncodePlacement({kShowNormal, {200, 150, 500, 400}});
    record[0] = 12;
    return record;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlacementRestore,
    ::testing::Values(RestoreCase{"a stored placement", Record({200, 150, 500, 400}), {200, 150, 500, 400}},
                      RestoreCase{"nothing stored", std::nullopt, {100, 100, 400, 300}},
                      RestoreCase{"a record cut short", Truncated(), {100, 100, 400, 300}},
                      RestoreCase{"a record of another length", WrongLength(), {100, 100, 400, 300}},
                      RestoreCase{"an empty rectangle", Record({200, 150, 0, 400}), {100, 100, 400, 300}},
                      RestoreCase{"on a display that is gone", Record({3000, 100, 500, 400}), {100, 100, 400, 300}},
                      RestoreCase{"partly off the screen", Record({1700, 900, 500, 400}), {1420, 680, 500, 400}}));

TEST(MainWindowPlacement, CutsAWindowLargerThanTheWorkAreaToIt) {
    const RectL rect = ChooseMainWindowRect(std::nullopt, {0, 0, 2500, 1500}, kScreens, nullptr, nullptr);
    EXPECT_EQ(rect, (RectL{0, 0, 1920, 1040}));
}

TEST(MainWindowPlacement, FitsTheSizeLimitsBeforeKeepingTheWindowInside) {
    const auto limit = [](RectL& rect) { rect.width = std::min(rect.width, 300); };
    const RectL rect = ChooseMainWindowRect(Record({1800, 100, 500, 400}), {}, kScreens, limit, nullptr);
    EXPECT_EQ(rect, (RectL{1620, 100, 300, 400}));
}

TEST(KeepInsideArea, MovesRightToANegativeOriginAndKeepsTheSize) {
    EXPECT_EQ(KeepInsideArea({-2000, 10, 300, 200}, {-1280, 0, 3200, 1080}), (RectL{-1280, 10, 300, 200}));
    EXPECT_EQ(KeepInsideArea({0, 0, 4000, 200}, {-1280, 0, 3200, 1080}), (RectL{-1280, 0, 4000, 200}))
        << "wider than the area: to its left edge";
}

}  // namespace
}  // namespace Orvo

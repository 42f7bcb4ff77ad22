#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "Platform/Window/WheelAccumulator.h"

namespace Platform {
namespace {

struct WheelCase {
    WheelAccumulator::Axis axis;
    std::vector<int32_t> deltas;
    // The direction sent after each delta (nullopt: none) and the remainder kept at the end.
    std::vector<std::optional<int32_t>> sent;
    int32_t remainder;
};

class WheelSteps : public ::testing::TestWithParam<WheelCase> {};

TEST_P(WheelSteps, SendOneEventPerWholeNotchBurstAndKeepTheRest) {
    WheelAccumulator wheel;
    std::vector<std::optional<int32_t>> sent;
    for (const int32_t delta : GetParam().deltas) {
        sent.push_back(wheel.Add(GetParam().axis, delta));
    }
    EXPECT_EQ(sent, GetParam().sent);
    EXPECT_EQ(wheel.GetRemainder(GetParam().axis), GetParam().remainder);
}

constexpr auto V = WheelAccumulator::VERTICAL;
constexpr auto H = WheelAccumulator::HORIZONTAL;
constexpr std::optional<int32_t> kNone;

INSTANTIATE_TEST_SUITE_P(
    Table, WheelSteps,
    ::testing::Values(WheelCase{V, {40, 40, 40}, {kNone, kNone, 1}, 0},   // fine steps add up to one notch
                      WheelCase{V, {360}, {1}, 0},                        // three notches at once: one event
                      WheelCase{V, {-120}, {0}, 0},                       // down
                      WheelCase{V, {100, -100}, {kNone, kNone}, 0},       // opposite movement cancels
                      WheelCase{V, {-250}, {0}, -10},                     // the rest keeps its sign
                      WheelCase{H, {120}, {3}, 0},                        // right
                      WheelCase{H, {-130}, {2}, -10}));                   // left

TEST(WheelAxes, KeepTheirRemaindersApart) {
    WheelAccumulator wheel;
    wheel.Add(WheelAccumulator::VERTICAL, 100);
    EXPECT_EQ(wheel.Add(WheelAccumulator::HORIZONTAL, 100), std::nullopt);
    EXPECT_EQ(wheel.Add(WheelAccumulator::VERTICAL, 20), WheelAccumulator::DIRECTION_UP);
    EXPECT_EQ(wheel.GetRemainder(WheelAccumulator::HORIZONTAL), 100);
}

}  // namespace
}  // namespace Platform

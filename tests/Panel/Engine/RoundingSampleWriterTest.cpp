// The integer a float sample becomes: nearest step with halves away from zero, clipped at full scale, NaN
// silent, for every depth the WAV writer takes.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "Panel/Engine/RoundingSampleWriter.h"

namespace {

// `step` is the integer at depth `bits`; the test itself moves it into the top bits of a 32-bit
// int.
struct RoundingCase {
    const char* name;
    float sample;
    int bits;
    int step;  // before it is placed in the top bits
};

// Without this, a failing case would be printed as the raw bytes of the struct rather than by its
// name.
void PrintTo(const RoundingCase& c, std::ostream* out) {
    *out << c.name;
}

class Rounding : public ::testing::TestWithParam<RoundingCase> {};

// One 16-bit step is 2^-15. Half of it is the boundary between rounding to 0 and rounding to ±1.
constexpr float kStep16 = 1.0f / 32768.0f;

}  // namespace

TEST_P(Rounding, GivesTheNearestStepWithHalvesAwayFromZero) {
    const RoundingCase& c = GetParam();
    // The shift is done on the unsigned value so that negative steps shift without undefined
    // behaviour. For example, -1 at 16 bits becomes 0xFFFF0000, which is -65536 as an int. At 32
    // bits the shift is 0 and the step stays as it is.
    const int placed = static_cast<int>(static_cast<unsigned>(c.step) << (32 - c.bits));
    EXPECT_EQ(RoundingSampleWriter::ToWriterInteger(c.sample, c.bits), placed);
}

// TwoAndAHalf giving 3, not 2, shows that halves go away from zero rather than to even. 1.0 at 16
// bits is clipped to 32767 because 32768 does not fit, while -1.0 reaches -32768. Each name must
// be unique to serve as a test name.
INSTANTIATE_TEST_SUITE_P(
    Samples, Rounding,
    ::testing::Values(
        RoundingCase{"HalfStepUp", 0.5f * kStep16, 16, 1}, RoundingCase{"HalfStepDown", -0.5f * kStep16, 16, -1},
        RoundingCase{"JustBelowHalf", std::nextafter(0.5f * kStep16, 0.0f), 16, 0},
        RoundingCase{"JustAboveMinusHalf", std::nextafter(-0.5f * kStep16, 0.0f), 16, 0},
        RoundingCase{"OneAndAHalf", 1.5f * kStep16, 16, 2}, RoundingCase{"TwoAndAHalf", 2.5f * kStep16, 16, 3},
        RoundingCase{"MinusTwoAndAHalf", -2.5f * kStep16, 16, -3},
        RoundingCase{"JustBelowOneAndAHalf", std::nextafter(1.5f * kStep16, 0.0f), 16, 1},
        RoundingCase{"Denormal", std::numeric_limits<float>::denorm_min(), 16, 0},
        RoundingCase{"MinusZero", -0.0f, 16, 0}, RoundingCase{"FullScale", 1.0f, 16, 32767},
        RoundingCase{"JustBelowFullScale", std::nextafter(1.0f, 0.0f), 16, 32767},
        RoundingCase{"MinusFullScale", -1.0f, 16, -32768}, RoundingCase{"BeyondFullScale", 3.0f, 16, 32767},
        RoundingCase{"MinusInfinity", -std::numeric_limits<float>::infinity(), 16, -32768},
        RoundingCase{"NaN", std::numeric_limits<float>::quiet_NaN(), 16, 0},
        RoundingCase{"HalfStepAt8Bits", 0.5f / 128.0f, 8, 1},
        RoundingCase{"HalfStepAt24Bits", 0.5f / 8388608.0f, 24, 1},
        RoundingCase{"JustBelowHalfAt24Bits", std::nextafter(0.5f / 8388608.0f, 0.0f), 24, 0},
        RoundingCase{"FullScaleAt24Bits", 1.0f, 24, 8388607},
        RoundingCase{"FullScaleAt32Bits", 1.0f, 32, INT_MAX},
        RoundingCase{"MinusFullScaleAt32Bits", -1.0f, 32, INT_MIN},
        RoundingCase{"HalfStepAt32Bits", 0.5f / 2147483648.0f, 32, 1}),
    [](const ::testing::TestParamInfo<RoundingCase>& info) { return std::string(info.param.name); });

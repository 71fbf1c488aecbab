// The compressor's and limiter's static curves, case by case of the meters' rule.
#include <gtest/gtest.h>

#include "dsp/DynamicsCurve.h"

namespace orvx::dyn {
namespace {

// Above the threshold the excess is divided by the ratio: -10 is 20 dB over -30, which becomes 5
// dB over, giving -25.
TEST(DynamicsCurve, TransferLineBendsAtTheThreshold) {
  EXPECT_DOUBLE_EQ(TransferOutput(-40, -30, 4), -40);
  EXPECT_DOUBLE_EQ(TransferOutput(-10, -30, 4), -25);
  EXPECT_DOUBLE_EQ(TransferOutput(-10, -30, 1), -10) << "1:1 is a straight line";
}

// Output is the transfer line plus make-up gain, capped at 0 dB. For example, -8 at T -10, R 2 is
// 2 dB over, giving -9, plus 8 equals -1; at -5 the result would be 0.5, so it is capped to 0.
TEST(DynamicsCurve, StaticOutputFollowsEachCase) {
  struct Case {
    double x, t, r, g, out;
  } cases[] = {
      {-40, -30, 1, 0, -40},   {-10, -30, 1, 0, -10}, {5, -30, 1, 0, 0},      // 1:1, K = 0: full scale past 0 dB
      {-20, -30, 4, 0, -27.5}, {0, -30, 4, 0, -22.5}, {-45, -30, 4, 0, -45},  // K = -22.5
      {-30, -10, 1, 20, -10},  {-20, -10, 1, 20, 0},  {-5, -10, 1, 20, 0},    // T + G above 0
      {-20, -10, 2, 8, -12},   {-8, -10, 2, 8, -1},   {-5, -10, 2, 8, 0},     // K = 3: full scale from -6 dB
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(StaticOutput(c.x, c.t, c.r, c.g), c.out) << c.x << " T" << c.t << " R" << c.r << " G" << c.g;
}

// A meter level of 60 corresponds to 0 dB input and higher levels are clamped to 60. The reduction
// is input minus the curve output without make-up gain, so adding gain G does not change it.
TEST(DynamicsCurve, MetersShowTheLevelAndTheReduction) {
  const DynamicsMeters loud = MetersOf(60, -30, 4, 0);
  EXPECT_DOUBLE_EQ(loud.in, 60);
  EXPECT_DOUBLE_EQ(loud.gr, 22.5) << "0 dB in, -22.5 dB out";
  const DynamicsMeters over = MetersOf(75, -30, 4, 0);
  EXPECT_DOUBLE_EQ(over.in, 60) << "more than 60 counts as 60";
  EXPECT_DOUBLE_EQ(over.gr, loud.gr);
  EXPECT_DOUBLE_EQ(MetersOf(20, -30, 4, 0).gr, 0) << "below the threshold nothing is taken off: the meter is empty";
  EXPECT_DOUBLE_EQ(MetersOf(20, -30, 4, 6).gr, 0) << "make-up gain is no reduction";
  EXPECT_DOUBLE_EQ(MetersOf(60, -30, 4, 6).gr, 22.5);
}

}  // namespace
}  // namespace orvx::dyn

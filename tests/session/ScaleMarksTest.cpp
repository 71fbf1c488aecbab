// A fader's or meter's dB scale: its marks come from the parameter table's display rule.
#include <gtest/gtest.h>

#include "session/ScaleMarks.h"

namespace orvx {
namespace {

TEST(ScaleMarks, DbMarksFollowTheTablesLawInTheOrderTheyMatter) {
  struct Case {
    ParamId id;
    std::vector<RawScaleMark> marks;
  } cases[] = {
      // Level 60 is 0 dB; the range ends at -60 and +10 dB.
      {ParamId::InLevel,
       {{60, "0"}, {0, "-60"}, {70, "+10"}, {20, "-40"}, {40, "-20"}, {10, "-50"}, {30, "-30"}, {50, "-10"}}},
      {ParamId::InSend,
       {{60, "0"}, {0, "-60"}, {70, "+10"}, {20, "-40"}, {40, "-20"}, {10, "-50"}, {30, "-30"}, {50, "-10"}}},
      // Tenths of a dB around 150: the ends at -15 and +15 dB, then every 10 dB.
      {ParamId::InPeqGain, {{150, "0"}, {0, "-15"}, {300, "+15"}, {50, "-10"}, {250, "+10"}}},
      {ParamId::InMute, {}},  // a switch has no scale
  };
  for (const Case& c : cases) EXPECT_EQ(DbScaleMarks(c.id), c.marks) << Param(c.id).name;
}

}  // namespace
}  // namespace orvx

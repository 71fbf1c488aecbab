#include "session/ReceivedValues.h"

#include <gtest/gtest.h>

namespace orvx {
namespace {

// Out-of-range values as a damaged or foreign report leaves them, and what the table allows.
TEST(ReceivedValues, EveryValueOutsideItsRangeIsClampedAndCounted) {
  CDeviceState s;
  s.ResetToDefaults();
  ClampToTable(s);  // start-up values of the automatic mixer lie below their lists until a report
  struct Case {
    std::int32_t* field;
    std::int32_t received;
    std::int32_t stored;
  };
  const Case cases[] = {
      {&s.in[2].level, 255, 70},      // would read "+195dB"
      {&s.out[1].mute, 7, 1},         //
      {&s.in[9].preampGain, 3, 1},    // inputs 9 and up have two steps
      {&s.automix[kHoldTime], 0, 1},  // HOLD TIME, energy and count start at 1
      {&s.detector[1], 0, 1},         //
      {&s.detector[2], -3, 1},        //
      {&s.detector[0], 0, 0},         // the zero-crossing rate may be 0
      {&s.in[4].level, 33, 33},       // in range: untouched
  };
  for (const Case& c : cases) *c.field = c.received;
  s.unitSlots[1][2] = 254;
  EXPECT_EQ(ClampToTable(s), 7);
  for (const Case& c : cases) EXPECT_EQ(*c.field, c.stored) << c.received;
  EXPECT_EQ(s.unitSlots[1][2], 0) << "a slot entry no list holds is NULL, never an input it does not name";
  EXPECT_EQ(ClampToTable(s), 0);
}

// Where the nearest value in range would mean something else, a received value becomes the empty
// one: a slot outside the list feeds nothing, a shape the band lacks is peaking.
TEST(ReceivedValues, ValuesWithoutANeighbourBecomeTheEmptyValue) {
  CDeviceState s;
  s.ResetToDefaults();
  ClampToTable(s);
  struct Case {
    const char* what;
    std::int32_t* field;
    std::int32_t received;
    std::int32_t stored;
  };
  const Case cases[] = {
      {"band 1 high shelf", &s.in[0].peq[0].type, 2, 0},  {"band 1 low shelf", &s.in[0].peq[0].type, 1, 1},
      {"band 2 low shelf", &s.in[3].peq[1].type, 1, 0},   {"band 3 past the list", &s.in[5].peq[2].type, 9, 0},
      {"band 4 high shelf", &s.in[11].peq[3].type, 2, 2}, {"band 4 past the list", &s.in[11].peq[3].type, 3, 2},
      {"band 5 low shelf", &s.in[2].peq[4].type, 1, 0},   {"unit count beyond the record", &s.unitCount, 9, kUnits},
      {"unit count below none", &s.unitCount, -1, 0},
  };
  for (const Case& c : cases) {
    *c.field = c.received;
    ClampToTable(s);
    EXPECT_EQ(*c.field, c.stored) << c.what;
  }
  const std::uint8_t slots[] = {21, 0xFE, 20, 0};
  for (const std::uint8_t slot : slots) {
    s.unitSlots[2][4] = slot;
    ClampToTable(s);
    EXPECT_EQ(s.unitSlots[2][4], slot <= 20 ? slot : 0) << int{slot};
  }
}

}  // namespace
}  // namespace orvx

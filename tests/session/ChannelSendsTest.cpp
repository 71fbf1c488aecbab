#include "session/ChannelSends.h"

#include <gtest/gtest.h>

namespace orvx {
namespace {

void Write(CDeviceState& s, const std::vector<ParamWrite>& writes) {
  for (const ParamWrite& w : writes) WriteParam(s, w.addr, w.value);
}

TEST(ChannelSendsTest, AMutedSendIsLevelZeroAndUnmutingBringsBackItsLevel) {
  CDeviceState s;
  s.ResetToDefaults();
  s.in[4].sends[3] = 40;
  CChannelSends rows;
  rows.Open(4);
  ASSERT_FALSE(CChannelSends::Muted(s, 4, 3));

  // Muting stores 0 and keeps the level beside it, in the state (the record and scenes keep it).
  const std::vector<ParamWrite> mute = rows.ToggleMute(s, 3);
  ASSERT_EQ(mute.size(), 2u);
  EXPECT_EQ(mute[0].addr, (ParamAddr{ParamId::InSend, 4, 3}));
  EXPECT_EQ(mute[0].value.raw, 0);
  EXPECT_EQ(mute[1].addr, (ParamAddr{ParamId::InSendUnmute, 4, 2}));
  EXPECT_EQ(mute[1].value.raw, 40);
  Write(s, mute);
  EXPECT_TRUE(CChannelSends::Muted(s, 4, 3));
  EXPECT_EQ(CChannelSends::Level(s, 4, 3), 0) << "the row shows what is stored";

  // Another editor on the same state (a restart that read the record) brings the level back.
  CChannelSends later;
  later.Open(4);
  const std::vector<ParamWrite> unmute = later.ToggleMute(s, 3);
  ASSERT_EQ(unmute.size(), 1u);
  EXPECT_EQ(unmute[0].addr, (ParamAddr{ParamId::InSend, 4, 3}));
  EXPECT_EQ(unmute[0].value.raw, 40);

  // A send that never had a level unmutes to 0 dB; moving a fader keeps its level to bring back.
  EXPECT_EQ(rows.ToggleMute(s, 5)[0].value.raw, CChannelSends::kDefaultSendLevel);
  Write(s, rows.Move(5, 33));
  Write(s, rows.Move(5, 0));
  EXPECT_TRUE(CChannelSends::Muted(s, 4, 5));
  EXPECT_EQ(rows.ToggleMute(s, 5)[0].value.raw, 33) << "the fader pulled to the bottom, then MUTE";
}

TEST(ChannelSendsTest, TheMainRowIsTheChannelsOwnLevelAndMute) {
  CDeviceState s;
  s.ResetToDefaults();
  s.in[2].level = 35;
  CChannelSends rows;
  rows.Open(2);
  EXPECT_EQ(CChannelSends::Level(s, 2, CChannelSends::kMainRow), 35);
  const std::vector<ParamWrite> move = rows.Move(CChannelSends::kMainRow, 50);
  ASSERT_EQ(move.size(), 1u);
  EXPECT_EQ(move[0].addr, (ParamAddr{ParamId::InLevel, 2, 0}));
  const std::vector<ParamWrite> mute = rows.ToggleMute(s, CChannelSends::kMainRow);
  ASSERT_EQ(mute.size(), 1u);
  EXPECT_EQ(mute[0].addr, (ParamAddr{ParamId::InMute, 2, 0}));
  EXPECT_EQ(mute[0].value.raw, 1);
}

TEST(ChannelSendsTest, EffectReturnsHaveNoDelayOrReverbSend) {
  const std::pair<int, int> lastShownRow[] = {{0, 8}, {15, 8}, {16, 6}, {17, 6}};
  for (auto [record, last] : lastShownRow) {
    for (int row = 0; row < CChannelSends::kRows; ++row)
      EXPECT_EQ(CChannelSends::RowShown(record, row), row <= last) << record << " row " << row;
  }
}

}  // namespace
}  // namespace orvx

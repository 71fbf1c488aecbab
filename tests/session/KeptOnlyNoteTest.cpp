#include "session/KeptOnlyNote.h"

#include <gtest/gtest.h>

namespace orvx {
namespace {

// A page says which of its values no command carries: some of them by kind, all of them as a
// whole, none with no line at all.
TEST(KeptOnlyNote, NamesWhatNoCommandCarries) {
  const std::vector<ParamAddr> dynamics = {{ParamId::InCompThreshold, 1, 0},
                                           {ParamId::InGateOn, 1, 0},
                                           {ParamId::InGateThreshold, 1, 0},
                                           {ParamId::InGateThreshold, 1, 0}};
  const BilingualText note = KeptOnlyNote(dynamics);
  EXPECT_EQ(note.en, "Not sent to the processor (kept here and in scenes): NOISE GATE, GATE THRESHOLD");
  EXPECT_EQ(note.zh, "不发送到处理器（保存在编辑器和场景中）：噪声门、噪声门阈值");

  // The parametric EQ of a wired input: only POLAR stays behind.
  EXPECT_EQ(KeptOnlyNote({{ParamId::InPeqGain, 0, 2}, {ParamId::InPolarity, 0, 0}}).en,
            "Not sent to the processor (kept here and in scenes): POLAR");
  // The effect returns' EQ reaches no command at all.
  EXPECT_EQ(KeptOnlyNote({{ParamId::InPeqGain, kDelayRecord, 0}, {ParamId::InPeqGain, kDelayRecord, 3}}).en,
            "Nothing on this page is sent to the processor: the editor and scenes keep these values.");
  EXPECT_TRUE(KeptOnlyNote({{ParamId::InPeqGain, 0, 0}, {ParamId::InCompThreshold, 0, 0}}).Empty());
}

}  // namespace
}  // namespace orvx

/*
 * Exercises CValueReadout. It remembers the last ParamAddr touched and renders its channel,
 * caption and value through Texts. It also parses a typed value and commits it through a
 * CChangePath into CDeviceState and the CSendQueue. NullSink stands in for both the datagram sink
 * and the pacer, so queued frames can be inspected without a network. The order of calls matters:
 * Touch picks the parameter, Commit parses against it, and Why gives the reason for the last
 * commit's result in either language.
 */
#include "session/ValueReadout.h"

#include <gtest/gtest.h>

#include "link/Commands.h"

namespace orvx {
namespace {

// Every datagram is accepted and recorded as raw bytes. Pause does nothing, so the queue never
// waits on the fake clock.
class NullSink final : public IDatagramSink, public IPacer {
public:
  bool SendDatagram(std::string_view bytes, const std::string&) override {
    sent.emplace_back(bytes);
    return true;
  }
  void Pause(int) override {}
  std::vector<std::string> sent;
};

TEST(ValueReadout, ShowsTheTouchedValueAndCommitsThroughTheChangePath) {
  CDeviceState s;
  s.ResetToDefaults();
  s.link.online = true;
  FakeClock clock;
  NullSink sink;
  CSendQueue queue(sink, sink, clock);
  // The renderer factory aborts if it is ever called. The test therefore also shows that none of
  // these parameters needs a glyph renderer.
  CChangePath path(s, queue, []() -> IGlyphRenderer& { std::abort(); });
  CValueReadout readout;
  EXPECT_EQ(readout.Texts(s), ReadoutTexts{});
  // Before any Touch, Texts is all empty and any commit is refused.
  EXPECT_EQ(readout.Commit(path, "3"), ChangeResult::Refused) << "nothing touched yet";

  // The ParamAddr is an id, a channel index and an element index. Channel 2 shows as "CH 3" and
  // element 1 shows as "BAND2".
  readout.Touch({ParamId::InPeqGain, 2, 1});
  EXPECT_EQ(readout.Texts(s), (ReadoutTexts{"CH 3", "BAND2 GAIN", "0.0dB"}));
  EXPECT_EQ(readout.Commit(path, "3.6"), ChangeResult::Applied);
  EXPECT_EQ(s.in[2].peq[1].gain, 186);
  // A value with trailing junk is refused, and the stored gain keeps the value from the previous
  // commit.
  EXPECT_EQ(readout.Commit(path, "3.5 dBx"), ChangeResult::Refused);
  EXPECT_EQ(s.in[2].peq[1].gain, 186);
  // The change reaches the sink only when the queue is pumped. Exactly one frame is sent, built
  // from the state after the commit.
  queue.PumpDue();
  EXPECT_EQ(sink.sent, (std::vector<std::string>{FrameG(s, 3, 2)}));

  // The language comes from the state, so switching it changes the captions and values of the next
  // Texts call.
  s.language = Language::Chinese;
  readout.Touch({ParamId::OutMute, 1, 0});
  EXPECT_EQ(readout.Texts(s), (ReadoutTexts{"M 2", "静音", "关闭"}));
  readout.Touch({ParamId::InSend, 0, 3});
  EXPECT_EQ(readout.Texts(s).caption, "辅助3");
  // One name per channel: a crosspoint's output and a group's member read as their names.
  s.language = Language::English;
  // For a crosspoint, the caption is the output's name ("M 2" for element 1), not the input's.
  readout.Touch({ParamId::InRoute, 2, 1});
  EXPECT_EQ(readout.Texts(s).caption, "M 2");
  readout.Touch({ParamId::MuteGroupIn, 0, 4});
  EXPECT_EQ(readout.Texts(s).caption, "CH 5");
}

// A typed value the table cannot take is refused with the reason, in the operator's words and
// with the range: never clamped silently (a script is told the same).
// A graphic-EQ band is named with its centre frequency: "BAND19" alone does not say which.
TEST(ValueReadout, AGraphicEqBandNamesItsFrequency) {
  CDeviceState state;
  state.ResetToDefaults();
  // Each case pairs a zero-based band index with its caption. Index 0 is BAND1 at 20Hz and index
  // 30 is BAND31.
  const std::pair<int, const char*> cases[] = {
      {0, "BAND1 20Hz"}, {2, "BAND3 31.5Hz"}, {18, "BAND19 1250Hz"}, {30, "BAND31 20000Hz"}};
  for (const auto& [band, caption] : cases) {
    // A fresh readout per case, so no earlier Touch can leak into the caption.
    CValueReadout readout;
    readout.Touch({ParamId::OutGeqGain, 0, band});
    EXPECT_EQ(readout.Texts(state).caption, caption);
  }
}

TEST(ValueReadout, RefusalsSayWhyAndNameTheRangeOrTheLimit) {
  CDeviceState s;
  s.ResetToDefaults();
  FakeClock clock;
  NullSink sink;
  CSendQueue queue(sink, sink, clock);
  CChangePath path(s, queue, []() -> IGlyphRenderer& { std::abort(); });
  CValueReadout readout;
  struct Case {
    ParamAddr addr;
    const char* typed;
    ChangeResult result;
    const char* why;  ///< a part of the English reason
  };
  const Case cases[] = {
      {{ParamId::InLevel, 0, 0}, "abc", ChangeResult::Refused, "is not a value of VOLUME: type -60dB .. 10dB"},
      {{ParamId::InLevel, 0, 0}, "-999", ChangeResult::Refused, "outside the range of VOLUME: -60dB .. 10dB"},
      {{ParamId::InLevel, 0, 0},
       "\xE2\x88\x92"
       "12",
       ChangeResult::Applied,
       ""},  // a typographic minus
      {{ParamId::InMute, 0, 0}, "maybe", ChangeResult::Refused, "type "},
      {{ParamId::InName, 0, 0}, "PODIUM123", ChangeResult::Refused, "At most 8 bytes: 8 Latin or 4 Chinese"},
      {{ParamId::InName, 0, 0}, "", ChangeResult::Refused, "cannot be empty"},
      {{ParamId::InName, 0, 0}, "PODIUM 2", ChangeResult::Applied, ""},
  };
  for (const Case& c : cases) {
    readout.Touch(c.addr);
    // The value is read before the commit, so a refusal can be shown to leave the parameter
    // untouched.
    const ParamValue before = ReadParam(s, c.addr);
    EXPECT_EQ(readout.Commit(path, c.typed), c.result) << c.typed;
    // For the applied cases, why is "", which every string contains. In effect, only the refusals
    // have their wording checked.
    EXPECT_NE(readout.Why(Language::English).find(c.why), std::string::npos)
        << c.typed << ": " << readout.Why(Language::English);
    if (c.result == ChangeResult::Refused) {
      EXPECT_EQ(ReadParam(s, c.addr), before) << c.typed;
      EXPECT_FALSE(readout.Why(Language::Chinese).empty()) << c.typed;
    }
  }
  // The typographic minus was read as a minus sign, so the level stored for -12 dB is 48.
  EXPECT_EQ(s.in[0].level, 48) << "-12 dB";
}

}  // namespace
}  // namespace orvx

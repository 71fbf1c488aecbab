// RESET, BYPASS and preset recall of the DSP editors: the values written, the frames in their
// order with their pauses, and where each command reaches. Checked on a recording wire.
#include <gtest/gtest.h>

#include "session/RecordingWire.h"

#include <functional>
#include <string>
#include <vector>

#include "link/Commands.h"
#include "link/ReportEffects.h"
#include "session/DspActions.h"
#include "session/PeqBypass.h"

namespace orvx {
namespace {

// Frames leave only when the test calls queue.PumpDue(). The send times are recorded on the fake
// clock, so pauses between frames show up as gaps.
class DspActionsTest : public ::testing::Test {
protected:
  // Defaults first, then online with a device address. Offline, the path changes the state but
  // queues nothing, and these tests compare frames.
  DspActionsTest() {
    state.ResetToDefaults();
    state.link.online = true;
    state.link.deviceIp = "127.0.0.121";
  }
  // Pumps before reading, so every frame due now is on the wire, with each pause between frames
  // recorded in wire.at.
  std::vector<std::string> Sent() {
    queue.PumpDue();
    return wire.sent;
  }
  // Differences between consecutive send times: n frames give n-1 gaps. For example, 7 frames
  // spaced by kEqActionPauseMs give 6 equal gaps.
  std::vector<std::int64_t> Gaps() const {
    std::vector<std::int64_t> gaps;
    for (std::size_t i = 1; i < wire.at.size(); ++i) gaps.push_back(wire.at[i] - wire.at[i - 1]);
    return gaps;
  }
  // Expected PEQ frames for a record: G for bands 1 to 4, then E, then F, with channel numbers
  // counted from 1 (record 9 becomes 10). Band 5 is not included; a caller that expects it inserts
  // it.
  std::vector<std::string> BandsThenFilters(int record) const {
    std::vector<std::string> f;
    for (int band = 1; band <= 4; ++band) f.push_back(FrameG(state, record + 1, band));
    f.push_back(FrameE(state, record + 1));
    f.push_back(FrameF(state, record + 1));
    return f;
  }
  /// BYPASS pressed, and its frames sent before the next press.
  ChangeResult Pressed(CPeqBypass& bypass, int record) {
    const ChangeResult r = bypass.Press(state, record);
    queue.PumpDue();
    return r;
  }
  // Undo or redo, then a pump, so that step's frames leave before the next one. Returns whether
  // the path took the step.
  bool Undone() {
    const bool done = path.Undo();
    queue.PumpDue();
    return done;
  }
  bool Redone() {
    const bool done = path.Redo();
    queue.PumpDue();
    return done;
  }
  // Gives each band values that differ from its neighbours and from the reset defaults, and
  // switches both filters on with non-default frequency and slope. A reset or a bypass then
  // visibly moves every field.
  void Scramble(int record) {
    InputChannel& c = state.in[record];
    for (int b = 0; b < kPeqBands; ++b) c.peq[b] = {700 + b, 40 + 2 * b, 5 + b, {0, 0}, b == 0 ? 1 : 0};
    c.hpfOn = c.lpfOn = 1;
    c.hpfFreq = 90;
    c.lpfFreq = 9000;
    c.hpfSlope = c.lpfSlope = 5;
  }

  // Members are built in declaration order. The wire needs the clock, the queue needs the wire and
  // the clock, and the path needs the state and the queue, so this order must stay.
  FakeClock clock;
  test::RecordingWire wire{clock};
  CSendQueue queue{wire, wire, clock};
  CDeviceState state;
  test::BlankGlyphs glyphs;
  // The path gets a callable that yields the renderer rather than the renderer itself; here it
  // always yields the blank glyphs.
  CChangePath path{state, queue, [this]() -> IGlyphRenderer& { return glyphs; }};
};

TEST_F(DspActionsTest, PeqResetWritesItsValuesAndSendsBandsThenFiltersTwentyMsApartAsOneUndoStep) {
  // Records 2, 10 and 15 are inputs 3, 11 and 16. Each pass clears the wire and its times, so only
  // that record's frames and gaps are compared.
  for (int record : {2, 10, 15}) {  // inputs 9..16 reach the processor like 1..8
    SCOPED_TRACE(record + 1);
    wire.sent.clear();
    wire.at.clear();
    Scramble(record);
    // A copy, to check that one undo restores the scrambled values.
    const InputChannel before = state.in[record];
    ASSERT_EQ(RunDspAction(path, PeqReset(record)), ChangeResult::Applied);
    const InputChannel& c = state.in[record];
    // Bands 4 and 5 both reset to 5000. Every band ends with gain 150, q 20 and type 0.
    const int freqs[kPeqBands] = {200, 500, 1000, 5000, 5000};
    for (int b = 0; b < kPeqBands; ++b) {
      EXPECT_EQ(c.peq[b].freq, freqs[b]);
      EXPECT_EQ(c.peq[b].gain, 150);
      EXPECT_EQ(c.peq[b].q, 20);
      EXPECT_EQ(c.peq[b].type, 0);
    }
    EXPECT_EQ((std::vector{c.hpfFreq, c.hpfSlope, c.hpfOn, c.lpfFreq, c.lpfSlope, c.lpfOn}),
              (std::vector{20, 2, 0, 20000, 2, 0}));
    std::vector<std::string> frames = BandsThenFilters(record);
    // The reset's order is G for bands 1 to 5, then E and F. That makes 7 frames, so 6 gaps of
    // kEqActionPauseMs each.
    frames.insert(frames.begin() + 4, FrameG(state, record + 1, 5));  // band 5 after band 4
    EXPECT_EQ(Sent(), frames);
    EXPECT_EQ(Gaps(), (std::vector<std::int64_t>(6, kEqActionPauseMs)));

    ASSERT_TRUE(path.Undo());
    EXPECT_EQ(state.in[record].peq[2].freq, before.peq[2].freq);
    EXPECT_EQ(state.in[record].hpfOn, 1) << "one undo puts every value back";
    // Pumped so the undo's frames leave before the next record clears the wire.
    queue.PumpDue();
  }
}

TEST_F(DspActionsTest, AnEffectReturnsEqChangesTheStateAndSendsNothing) {
  Scramble(kDelayRecord);
  // The delay return's reset writes the state (band 1 frequency becomes 200), but no frame goes
  // out.
  EXPECT_EQ(RunDspAction(path, PeqReset(kDelayRecord)), ChangeResult::Applied);
  EXPECT_EQ(state.in[kDelayRecord].peq[0].freq, 200);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(DspActionsTest, BypassFlattensThenPutsTheChannelsOwnBackupBack) {
  CPeqBypass bypass(path);
  Scramble(0);
  Scramble(1);
  // Record 1 is made to differ from record 0, so a backup shared between channels would show up
  // when record 0 switches off.
  state.in[1].peq[2].gain = 250;
  const InputChannel first = state.in[0];

  ASSERT_EQ(bypass.Press(state, 0), ChangeResult::Applied);
  ASSERT_EQ(bypass.Press(state, 1), ChangeResult::Applied);
  EXPECT_TRUE(bypass.On(0) && bypass.On(1));
  for (int b = 0; b < kPeqBands; ++b) EXPECT_EQ(state.in[1].peq[b].gain, 150) << "band " << b + 1 << " is flat too";
  EXPECT_EQ((std::vector{state.in[1].hpfOn, state.in[1].lpfOn, state.in[1].hpfFreq, state.in[1].lpfFreq}),
            (std::vector{0, 0, 20, 20000}));
  queue.PumpDue();
  wire.sent.clear();
  wire.at.clear();

  // Switching off the first channel brings back its own values, not the second channel's.
  ASSERT_EQ(bypass.Press(state, 0), ChangeResult::Applied);
  EXPECT_FALSE(bypass.On(0));
  for (int b = 0; b < kPeqBands; ++b) {
    EXPECT_EQ(state.in[0].peq[b].gain, first.peq[b].gain);
    EXPECT_EQ(state.in[0].peq[b].freq, first.peq[b].freq);
  }
  EXPECT_EQ((std::vector{state.in[0].hpfOn, state.in[0].hpfFreq, state.in[0].lpfSlope}),
            (std::vector{first.hpfOn, first.hpfFreq, first.lpfSlope}));
  const std::vector<std::string> sent = Sent();
  // Switching off resends all of channel 1's EQ, in the reverse of the reset's order: E and F
  // first, then G for bands 1 to 5. That is seven frames, so six gaps of kEqActionPauseMs.
  ASSERT_EQ(sent.size(), 7u);
  EXPECT_EQ(sent[0], FrameE(state, 1)) << "the filters go first";
  EXPECT_EQ(sent[1], FrameF(state, 1));
  for (int band = 1; band <= kPeqBands; ++band)
    EXPECT_EQ(sent[static_cast<std::size_t>(1 + band)], FrameG(state, 1, band));
  EXPECT_EQ(Gaps(), (std::vector<std::int64_t>(6, kEqActionPauseMs)));

  // The second channel's EQ is rewritten from outside (a report): its backup no longer applies.
  state.in[1].peq[0].gain = 90;
  // Only required not to be Refused. The key goes dark, the reported gain of 90 stands, and band 3
  // stays flat at 150 because the backup is not applied.
  ASSERT_NE(bypass.Press(state, 1), ChangeResult::Refused);
  EXPECT_FALSE(bypass.On(1));
  EXPECT_EQ(state.in[1].peq[0].gain, 90) << "the loaded values stand";
  EXPECT_EQ(state.in[1].peq[2].gain, 150);
}

TEST_F(DspActionsTest, AReloadForgetsTheBackupsAndNothingElseDoes) {
  CPeqBypass bypass(path);
  Scramble(3);
  ASSERT_EQ(Pressed(bypass, 3), ChangeResult::Applied);
  // An edit on another channel leaves record 3's backup alone; only StateReplaced drops it.
  path.Set({ParamId::InMute, 5, 0}, {1, {}});  // another channel's edit
  EXPECT_TRUE(bypass.On(3));
  path.StateReplaced(change::kAll);  // a scene or a sync rewrote the device
  EXPECT_FALSE(bypass.On(3));
  // Unchanged, because the EQ is already flat: pressing again lights the key without writing
  // anything.
  ASSERT_EQ(Pressed(bypass, 3), ChangeResult::Unchanged) << "switches on again, from the flat values";
  EXPECT_TRUE(bypass.On(3));
}

TEST_F(DspActionsTest, UndoAndRedoOfBypassBringBackTheValuesAndTheKey) {
  CPeqBypass bypass(path);
  Scramble(2);
  const InputChannel before = state.in[2];
  ASSERT_EQ(Pressed(bypass, 2), ChangeResult::Applied);

  ASSERT_TRUE(Undone());
  EXPECT_FALSE(bypass.On(2)) << "undoing BYPASS on puts the key out";
  EXPECT_EQ(state.in[2].peq[1].gain, before.peq[1].gain);
  ASSERT_TRUE(Redone());
  EXPECT_TRUE(bypass.On(2));
  EXPECT_EQ(state.in[2].peq[1].gain, 150);

  // Switching off, then undoing that, relights the key and keeps the flat gain. The following
  // press switches off and restores the values scrambled before the first press, such as band 5's
  // gain and lpfFreq.
  ASSERT_EQ(Pressed(bypass, 2), ChangeResult::Applied);  // off
  ASSERT_TRUE(Undone());
  EXPECT_TRUE(bypass.On(2)) << "undoing BYPASS off lights the key again";
  EXPECT_EQ(state.in[2].peq[1].gain, 150);
  ASSERT_EQ(Pressed(bypass, 2), ChangeResult::Applied) << "and the next press switches off";
  EXPECT_FALSE(bypass.On(2));
  EXPECT_EQ(state.in[2].peq[4].gain, before.peq[4].gain);
  EXPECT_EQ(state.in[2].lpfFreq, before.lpfFreq);
}

TEST_F(DspActionsTest, AnEditWhileBypassedEndsTheBypassWhateverItTouches) {
  // Gains of bands 2 and 5, a frequency, a Q and an HPF slope of record 4: the bypass ends
  // whichever field is edited.
  const ParamAddr edits[] = {{ParamId::InPeqGain, 4, 1},
                             {ParamId::InPeqFreq, 4, 2},
                             {ParamId::InPeqQ, 4, 0},
                             {ParamId::InPeqGain, 4, 4},
                             {ParamId::InHpfSlope, 4, 0}};
  for (const ParamAddr& edit : edits) {
    SCOPED_TRACE(Param(edit.id).name);
    CPeqBypass bypass(path);
    Scramble(4);
    ASSERT_EQ(Pressed(bypass, 4), ChangeResult::Applied);
    // Raises the current raw value by 6, clamped to the parameter's range. The ASSERT below checks
    // that the result still counts as a change.
    const ParamValue edited = ClampParam(edit, {ReadParam(state, edit).raw + 6, {}});
    ASSERT_EQ(path.Set(edit, edited), ChangeResult::Applied);
    EXPECT_FALSE(bypass.On(4));
    EXPECT_TRUE(bypass.EndedByEdit(4)) << "the editor says why the key went dark";
    // Pressed twice: the edited EQ is bypassed, then comes back (an edit a bypass leaves alone, a Q
    // or a frequency, writes nothing either time).
    ASSERT_NE(Pressed(bypass, 4), ChangeResult::Busy);
    EXPECT_TRUE(bypass.On(4)) << "the next press bypasses the edited EQ";
    EXPECT_FALSE(bypass.EndedByEdit(4));
    ASSERT_NE(Pressed(bypass, 4), ChangeResult::Busy);
    EXPECT_FALSE(bypass.On(4));
    EXPECT_EQ(ReadParam(state, edit), edited) << "switching off keeps the edit";

    // Undo back to the edit's step: the bypass it ended comes back with its key.
    ASSERT_TRUE(Undone());
    // Three undos: the two presses after the edit, then the edit itself, which brings back the
    // bypass it ended.
    ASSERT_TRUE(Undone());
    ASSERT_TRUE(Undone());
    EXPECT_TRUE(bypass.On(4));
    EXPECT_FALSE(bypass.EndedByEdit(4));
    ASSERT_TRUE(Redone());
    EXPECT_FALSE(bypass.On(4));
    // Clears the history so the next pass's three undos cannot reach this pass's steps. A fresh
    // CPeqBypass is also made each pass.
    path.ClearHistory();
  }
}

TEST_F(DspActionsTest, RecallsSendTheirKindsFrames) {
  struct Case {
    PresetKind kind;
    int record;
    std::vector<ParamWrite> writes;
    std::function<std::vector<std::string>(const CDeviceState&)> frames;
    bool pauses;
  };
  // The limiter on record 0 sends D frames for outputs 1 and 2, while record 2 sends output 3
  // alone. The noise gate recall sends nothing. The PEQ recall sends bands 1 to 4 with E and F,
  // and no band 5.
  const std::vector<Case> cases = {
      {PresetKind::Peq,
       9,
       {{{ParamId::InPeqGain, 9, 1}, {200, {}}}},
       [this](const CDeviceState&) { return BandsThenFilters(9); },
       false},
      {PresetKind::Limiter,
       0,
       {{{ParamId::OutLimThreshold, 0, 0}, {12, {}}}},
       [](const CDeviceState& s) {
         return std::vector{FrameD(s, 1), FrameD(s, 2)};
       },
       false},
      {PresetKind::Limiter,
       2,
       {{{ParamId::OutLimThreshold, 2, 0}, {12, {}}}},
       [](const CDeviceState& s) { return std::vector{FrameD(s, 3)}; },
       false},
      // The compressor goes wherever its knobs send, inputs 9..16 too.
      {PresetKind::Compressor,
       10,
       {{{ParamId::InCompRatio, 10, 0}, {40, {}}}},
       [](const CDeviceState& s) { return std::vector{FrameC(s, 11)}; },
       false},
      {PresetKind::Noise,
       4,
       {{{ParamId::InGateThreshold, 4, 0}, {30, {}}}},
       [](const CDeviceState&) { return std::vector<std::string>{}; },
       false},
      {PresetKind::Geq,
       5,
       {{{ParamId::OutGeqGain, 5, 3}, {100, {}}}, {{ParamId::OutGeqGain, 5, 9}, {200, {}}}},
       [](const CDeviceState& s) { return std::vector{FrameH(s, 6)}; },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    wire.sent.clear();
    wire.at.clear();
    // Each recall must land its writes in the state and send its kind's frames with zero gaps. A
    // second recall onto the same values sends the same frames again.
    ASSERT_EQ(RunDspAction(path, PresetRecall(c.kind, c.writes, c.record)), ChangeResult::Applied);
    for (const ParamWrite& w : c.writes) EXPECT_EQ(ReadParam(state, w.addr), w.value);
    EXPECT_EQ(Sent(), c.frames(state));
    for (std::int64_t gap : Gaps()) EXPECT_EQ(gap, 0) << "a recall has no pauses";
    wire.sent.clear();
    RunDspAction(path, PresetRecall(c.kind, c.writes, c.record));
    EXPECT_EQ(Sent(), c.frames(state)) << "recalled again onto the same values";
  }
}

TEST_F(DspActionsTest, ResetsWriteTheirDefaultsAndSendOneFrameOrNoneEvenAtTheDefaults) {
  struct Case {
    const char* what;
    DspAction action;
    std::vector<std::pair<ParamAddr, std::int32_t>> values;
    std::function<std::vector<std::string>(const CDeviceState&)> frames;
  };
  // Values moved off their defaults before the resets, so the first GEQ and compressor resets
  // really change something.
  state.out[3].geq[7].gain = 20;
  state.in[6].dyn2[1] = 44;
  const std::vector<Case> cases = {
      {"geq",
       GeqReset(3),
       {{{ParamId::OutGeqGain, 3, 7}, 150}, {{ParamId::OutGeqGain, 3, 30}, 150}},
       [](const CDeviceState& s) { return std::vector{FrameH(s, 4)}; }},
      {"compressor",
       CompressorReset(6),
       {{{ParamId::InCompOn, 6, 0}, 1},
        {{ParamId::InCompThreshold, 6, 0}, 30},
        {{ParamId::InCompRatio, 6, 0}, 10},
        {{ParamId::InCompAttack, 6, 0}, 100},
        {{ParamId::InCompRelease, 6, 0}, 100},
        {{ParamId::InCompGain, 6, 0}, 0}},
       [](const CDeviceState& s) { return std::vector{FrameC(s, 7)}; }},
      {"gate",
       GateReset(6),
       {{{ParamId::InGateOn, 6, 0}, 1},
        {{ParamId::InGateThreshold, 6, 0}, 0},
        {{ParamId::InGateAttack, 6, 0}, 1},
        {{ParamId::InGateRelease, 6, 0}, 20}},
       [](const CDeviceState&) { return std::vector<std::string>{}; }},
      {"limiter",
       LimiterReset(2),
       {{{ParamId::OutLimOn, 2, 0}, 1},
        {{ParamId::OutLimThreshold, 2, 0}, 30},
        {{ParamId::OutLimRatio, 2, 0}, 10},
        {{ParamId::OutLimAttack, 2, 0}, 100},
        {{ParamId::OutLimRelease, 2, 0}, 100},
        {{ParamId::OutLimGain, 2, 0}, 0}},
       [](const CDeviceState& s) { return std::vector{FrameD(s, 3)}; }},
      {"delay",
       DelayReset(),
       {{{ParamId::DelayTime1, 0, 0}, 133},
        {{ParamId::DelayTime2, 0, 0}, 232},
        {{ParamId::DelayFeedback, 0, 0}, 38},
        {{ParamId::DelayLpf, 0, 0}, 20000}},
       [](const CDeviceState&) { return std::vector<std::string>{}; }},
      {"reverb",
       ReverbReset(),
       {{{ParamId::ReverbP1, 0, 0}, 61},
        {{ParamId::ReverbP2, 0, 0}, 48},
        {{ParamId::ReverbP3, 0, 0}, 47},
        {{ParamId::ReverbP4, 0, 0}, 50},
        {{ParamId::ReverbTime, 0, 0}, 3},
        {{ParamId::ReverbLpf, 0, 0}, 20000}},
       [](const CDeviceState&) { return std::vector<std::string>{}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wire.sent.clear();
    // Each reset runs twice. The second run starts at the defaults and still sends its frame;
    // gate, delay and reverb resets send none either time.
    RunDspAction(path, c.action);
    for (const auto& [addr, raw] : c.values) EXPECT_EQ(ReadParam(state, addr).raw, raw) << Param(addr.id).name;
    EXPECT_EQ(Sent(), c.frames(state));
    // Pressed again at the defaults: the processor may have been changed from elsewhere, so the
    // frame goes all the same.
    wire.sent.clear();
    RunDspAction(path, c.action);
    EXPECT_EQ(Sent(), c.frames(state)) << "a reset at the defaults";
  }
}

}  // namespace
}  // namespace orvx

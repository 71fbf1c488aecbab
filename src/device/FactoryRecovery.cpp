/*
 * Puts a device state back to factory values and builds the frames that send it.
 * RecoverFactoryState clears the group tables and unit slots, rewrites every input record through
 * RecoverInput and every output record through RecoverOutput, and loads the automix defaults.
 * FactoryRecoveryPlan reads everything from the state, so its frames carry factory values only
 * after RecoverFactoryState has run on that state.
 */
#include "device/FactoryRecovery.h"

#include <algorithm>
#include <cstring>

#include "core/NumberText.h"
#include "core/TextCodec.h"
#include "device/StatePush.h"
#include "link/Commands.h"
#include "link/FramePlan.h"

namespace orvx {
namespace {

constexpr int kFirstLineInput = 8;  // records 8..11 are line inputs: fader down, no preamp gain
constexpr std::int32_t kRecoveryPeqFreq[4] = {200, 500, 1000, 5000};
constexpr std::int32_t kRecoveryDynamics[6] = {0, 30, 100, 100, 0, 10};
constexpr std::int32_t kRecoveryAutomix[6] = {0, 1, 1, 1, 0, 27};
constexpr int kRecoveryThreshold = 35;  // -45 dB

// Record 3 is a microphone input: level kLevelZeroDb, phantom on, preamp gain 2, name "CH 4".
// Record 9 is a line input: level 0, phantom off, gain 0, name "CH 10".
void RecoverInput(InputChannel& c, int record, Language language) {
  std::fill(std::begin(c.route), std::end(c.route), 1);
  for (int b = 0; b < kPeqBands; ++b) {
    PeqBand& band = c.peq[b];
    // Only the first four bands get a recovery frequency; any band past the fourth keeps the
    // frequency it had.
    if (b < 4) band.freq = kRecoveryPeqFreq[b];
    band.gain = 150;
    band.q = 20;
    band.spare[0] = band.spare[1] = 0;
    band.type = 0;
  }
  c.peqOn = 1;
  c.hpfFreq = 20;
  c.hpfKind = 2;
  c.hpfSlope = 2;
  c.hpfOn = 0;
  c.lpfFreq = 20000;
  c.lpfKind = 2;
  c.lpfSlope = 2;
  c.lpfOn = 0;
  c.mute = 0;
  const bool mic = record < kFirstLineInput;
  c.level = mic ? kLevelZeroDb : 0;
  // 48V on every microphone input; the line inputs have no phantom power (the "%O" mask carries
  // inputs 1-8 only), so theirs stays off and a scene saved now passes the rules when it is loaded.
  c.phantom = mic ? 1 : 0;
  c.priority = 0;
  c.source = 0;
  c.preampGain = mic ? 2 : 0;
  c.threshold = kRecoveryThreshold;
  std::copy(std::begin(kRecoveryDynamics), std::end(kRecoveryDynamics), c.comp);
  c.dyn2[0] = 0;
  // "% d" puts a space before the number: "CH 1", "通道 1".
  const char* format = language == Language::Chinese ? "通道% d" : "CH% d";
  // The caption is built in UTF-8 and stored in the processor's GBK code page, which the Chinese
  // name needs.
  SetNameBytes(c.shortName, Utf8ToGbk(Numbered(format, record + 1)));
  c.index = record;
}

void RecoverOutput(OutputChannel& o, int record) {
  for (GeqBand& band : o.geq) {
    band.freq = 0;
    band.gain = 150;
    band.q = 25;
    std::fill(std::begin(band.spare), std::end(band.spare), 0);
  }
  o.geqOn = 0;
  o.mute = 0;
  o.level = 0;
  o.outSettingJ = 0;
  o.lineLevel = 1;
  o.outSettingK = 0;
  std::copy(std::begin(kRecoveryDynamics), std::end(kRecoveryDynamics), o.limiter);
  const bool master = record < kOutputRecords / 2;
  // The first half of the output records are named "M 1" upwards and the second half "D 1"
  // upwards. These names are plain ASCII, so they are stored without conversion.
  SetNameBytes(o.shortName, Numbered(master ? "M %d" : "D %d", record % (kOutputRecords / 2) + 1));
  o.index = record;
}

}  // namespace

// A null result means recovery may go ahead.
const Caption* RecoveryRefusal(bool updateRunning) { return updateRunning ? &captions::kRecoveryBusy : nullptr; }

void RecoverFactoryState(CDeviceState& s) {
  std::memset(s.controlGroupOn, 0, sizeof s.controlGroupOn);
  std::memset(s.muteGroups, 0, sizeof s.muteGroups);
  std::memset(s.controlGroups, 0, sizeof s.controlGroups);
  // Zeroed slots hold kNullSlot, so no unit slot feeds anything after recovery.
  std::memset(s.unitSlots, 0, sizeof s.unitSlots);
  for (int r = 0; r < kWireInputs; ++r) RecoverInput(s.in[r], r, s.language);
  for (int r = 0; r < kOutputRecords; ++r) RecoverOutput(s.out[r], r);
  std::copy(std::begin(kRecoveryAutomix), std::end(kRecoveryAutomix), s.automix);
  s.sync = 1;
}

FramePlan FactoryRecoveryPlan(const CDeviceState& s, IGlyphRenderer& renderer) {
  FramePlan plan;
  AppendFrame(plan, FrameQ(false), kRecoveryPauseMs);
  for (int unit = 1; unit <= kUnits; ++unit) AppendFrame(plan, FrameX(s, unit), kRecoveryUnitPauseMs);
  // Each channel number gets its name frame first, then its "A" frame.
  for (int ch = 1; ch <= kWireInputs + kOutputRecords; ++ch) {
    AppendFrame(plan, FrameV(s, ch, renderer), kRecoveryNamePauseMs);
    AppendFrame(plan, FrameA(s, ch), kRecoveryPauseMs);
  }
  AppendMixerPush(plan, s);
  AppendFrame(plan, FrameQ(true), kRecoveryPauseMs);
  return plan;
}

}  // namespace orvx

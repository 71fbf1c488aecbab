/*
 * Builds the DspAction of each RESET, BYPASS and preset recall: the parameter writes plus the
 * ordered frames that must carry them. Frames are named by the command keys that CommandsFor gives
 * for carrier addresses. StepsOf and CarriersOf keep each key once, at its first position. Sending
 * derives an action's frames from its own writes, so they are sent even when no value moves.
 * RunDspAction runs an action with steps as a plan and one without as a plain change.
 */
#include "session/DspActions.h"

#include <algorithm>

namespace orvx {
namespace {

// One reset frequency per band, in Hz, as the header lists them. Bands 4 and 5 share 5000.
constexpr std::int32_t kPeqResetFreq[kPeqBands] = {200, 500, 1000, 5000, 5000};
// Raw gain that the header's resets call 0 dB. PeqReset, PeqFlatWrites and GeqReset all use it.
constexpr std::int32_t kFlatGain = 150;
constexpr std::int32_t kResetQ = 20;
constexpr std::int32_t kHpfOpen = 20;
constexpr std::int32_t kLpfOpen = 20000;
constexpr std::int32_t kResetSlope = 2;

// One write with an empty text part, for numeric parameters.
ParamWrite W(ParamId id, int record, int index, std::int32_t raw) { return {{id, record, index}, {raw, {}}}; }

// Every write made here goes to index 0 of `record`, so it suits single-value parameters only.
std::vector<ParamWrite> Writes(int record, std::initializer_list<std::pair<ParamId, std::int32_t>> values) {
  std::vector<ParamWrite> out;
  for (const auto& [id, raw] : values) out.push_back(W(id, record, 0, raw));
  return out;
}

/// The frames that carry these values, in this order, each once, each followed by `pauseMs`.
std::vector<PlanStep> StepsOf(std::initializer_list<ParamAddr> carriers, int pauseMs) {
  std::vector<PlanStep> steps;
  for (const ParamAddr& a : carriers) {
    for (const CommandKey& key : CommandsFor(a)) {
      // Linear search keeps a key that two addresses share at its first place only. For example,
      // {A, B} where both map to key K yields one step K.
      const bool seen = std::any_of(steps.begin(), steps.end(), [&](const PlanStep& s) { return s.key == key; });
      if (!seen) steps.push_back({key, pauseMs});
    }
  }
  return steps;
}

// One parameter of each band or filter stands for that block's frame; CommandsFor maps it to the
// key.
ParamAddr Band(int record, int band) { return {ParamId::InPeqFreq, record, band}; }
ParamAddr LowPass(int record) { return {ParamId::InLpfFreq, record, 0}; }
ParamAddr HighPass(int record) { return {ParamId::InHpfFreq, record, 0}; }

/// Bands 1..4 (and band 5 with `band5`), then the low-pass and the high-pass.
std::vector<PlanStep> BandsThenFilters(int record, int pauseMs, bool band5) {
  // Without `band5` the fifth band's frame is not sent at all.
  if (!band5)
    return StepsOf(
        {Band(record, 0), Band(record, 1), Band(record, 2), Band(record, 3), LowPass(record), HighPass(record)},
        pauseMs);
  return StepsOf({Band(record, 0), Band(record, 1), Band(record, 2), Band(record, 3), Band(record, 4), LowPass(record),
                  HighPass(record)},
                 pauseMs);
}

/// The frames that carry `writes`, each once, in the order of the writes, without pauses.
std::vector<PlanStep> CarriersOf(const std::vector<ParamWrite>& writes) {
  // Each write is looked up alone, then deduplicated across all writes, so steps follow the first
  // write of each frame.
  std::vector<PlanStep> steps;
  for (const ParamWrite& w : writes)
    for (const PlanStep& s : StepsOf({w.addr}, 0))
      if (std::none_of(steps.begin(), steps.end(), [&](const PlanStep& t) { return t.key == s.key; }))
        steps.push_back(s);
  return steps;
}

/// An action that always sends the frames of its writes.
DspAction Sending(std::vector<ParamWrite> writes) {
  // The steps are taken before `writes` is moved into the result, because afterwards the vector
  // would be moved-from.
  std::vector<PlanStep> steps = CarriersOf(writes);
  return {std::move(writes), std::move(steps)};
}

}  // namespace

// Yields kPeqBands × 4 band values followed by the 8 filter values, in this order.
std::vector<ParamAddr> PeqBypassedValues(int record) {
  std::vector<ParamAddr> out;
  for (int b = 0; b < kPeqBands; ++b)
    for (ParamId id : {ParamId::InPeqFreq, ParamId::InPeqGain, ParamId::InPeqQ, ParamId::InPeqType})
      out.push_back({id, record, b});
  for (ParamId id : {ParamId::InHpfOn, ParamId::InHpfFreq, ParamId::InHpfKind, ParamId::InHpfSlope, ParamId::InLpfOn,
                     ParamId::InLpfFreq, ParamId::InLpfKind, ParamId::InLpfSlope})
    out.push_back({id, record, 0});
  return out;
}

// Frequencies, Q and types of the bands are left as they are; only gains go flat and both filters
// open and switch off.
std::vector<ParamWrite> PeqFlatWrites(int record) {
  std::vector<ParamWrite> out = Writes(
      record,
      {{ParamId::InHpfOn, 0}, {ParamId::InLpfOn, 0}, {ParamId::InHpfFreq, kHpfOpen}, {ParamId::InLpfFreq, kLpfOpen}});
  for (int b = 0; b < kPeqBands; ++b) out.push_back(W(ParamId::InPeqGain, record, b, kFlatGain));
  return out;
}

// Filters go before the bands here, the reverse of RESET and recall, with the EQ pause after each
// frame.
DspAction PeqBypassAction(std::vector<ParamWrite> writes, int record) {
  return {std::move(writes), StepsOf({LowPass(record), HighPass(record), Band(record, 0), Band(record, 1),
                                      Band(record, 2), Band(record, 3), Band(record, 4)},
                                     kEqActionPauseMs)};
}

ChangeResult RunDspAction(CChangePath& changes, const DspAction& action) {
  // No steps means the writes' own frames, so a plain change suffices.
  if (action.steps.empty()) return changes.Apply({action.writes, ChangeOrigin::Control, 0});
  PlanRequest plan;
  plan.change = {action.writes, ChangeOrigin::Control, 0};
  plan.steps = action.steps;
  // This is returned as is if ApplyPlan does not write through the pointer.
  ChangeResult result = ChangeResult::Unchanged;
  changes.ApplyPlan(plan, &result);
  return result;
}

DspAction PeqReset(int record) {
  DspAction a;
  for (int b = 0; b < kPeqBands; ++b) {
    a.writes.push_back(W(ParamId::InPeqFreq, record, b, kPeqResetFreq[b]));
    a.writes.push_back(W(ParamId::InPeqGain, record, b, kFlatGain));
    a.writes.push_back(W(ParamId::InPeqQ, record, b, kResetQ));
    a.writes.push_back(W(ParamId::InPeqType, record, b, 0));
  }
  for (const ParamWrite& w : Writes(record, {{ParamId::InHpfFreq, kHpfOpen},
                                             {ParamId::InHpfSlope, kResetSlope},
                                             {ParamId::InHpfOn, 0},
                                             {ParamId::InLpfFreq, kLpfOpen},
                                             {ParamId::InLpfSlope, kResetSlope},
                                             {ParamId::InLpfOn, 0}}))
    a.writes.push_back(w);
  // All five bands, then low-pass and high-pass, each followed by kEqActionPauseMs.
  a.steps = BandsThenFilters(record, kEqActionPauseMs, true);
  return a;
}

DspAction PeqRecall(std::vector<ParamWrite> writes, int record) {
  // Only four band frames, with no pauses.
  return {std::move(writes), BandsThenFilters(record, 0, false)};
}

DspAction GeqReset(int record) {
  std::vector<ParamWrite> writes;
  // One write per graphic band, all at the flat gain.
  for (int b = 0; b < kGeqBands; ++b) writes.push_back(W(ParamId::OutGeqGain, record, b, kFlatGain));
  return Sending(std::move(writes));
}

DspAction CompressorReset(int record) {
  return Sending(Writes(record, {{ParamId::InCompOn, 1},
                                 {ParamId::InCompThreshold, 30},
                                 {ParamId::InCompRatio, 10},
                                 {ParamId::InCompAttack, 100},
                                 {ParamId::InCompRelease, 100},
                                 {ParamId::InCompGain, 0}}));
}

DspAction GateReset(int record) {
  return Sending(Writes(record, {{ParamId::InGateOn, 1},
                                 {ParamId::InGateThreshold, 0},
                                 {ParamId::InGateAttack, 1},
                                 {ParamId::InGateRelease, 20}}));
}

DspAction LimiterReset(int record) {
  return Sending(Writes(record, {{ParamId::OutLimOn, 1},
                                 {ParamId::OutLimThreshold, 30},
                                 {ParamId::OutLimRatio, 10},
                                 {ParamId::OutLimAttack, 100},
                                 {ParamId::OutLimRelease, 100},
                                 {ParamId::OutLimGain, 0}}));
}

DspAction DelayReset() {
  // The delay and the reverb have one block each, so record 0 is used.
  return Sending(Writes(0, {{ParamId::DelayTime1, 133},
                            {ParamId::DelayTime2, 232},
                            {ParamId::DelayFeedback, 38},
                            {ParamId::DelayLpf, 20000}}));
}

DspAction ReverbReset() {
  return Sending(Writes(0, {{ParamId::ReverbP1, 61},
                            {ParamId::ReverbP2, 48},
                            {ParamId::ReverbP3, 47},
                            {ParamId::ReverbP4, 50},
                            {ParamId::ReverbTime, 3},
                            {ParamId::ReverbLpf, 20000}}));
}

// The Peq kind ignores Sending and uses its fixed band order; every other kind except output 1's
// limiter sends its writes' frames.
DspAction PresetRecall(PresetKind kind, std::vector<ParamWrite> writes, int record) {
  if (kind == PresetKind::Peq) return PeqRecall(std::move(writes), record);
  if (kind == PresetKind::Limiter && record == 0) {
    // Output 1's recall also sends output 2's limiter as it stands.
    return {std::move(writes), StepsOf({ParamAddr{ParamId::OutLimOn, 0, 0}, ParamAddr{ParamId::OutLimOn, 1, 0}}, 0)};
  }
  return Sending(std::move(writes));
}

}  // namespace orvx

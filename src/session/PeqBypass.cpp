/*
 * Keeps, per input record, the values a parametric-EQ bypass replaced, so a second press can put
 * them back. Turning on reads the record's bypassed values, notes what they will read once
 * flattened, and applies the flat writes as one change. Turning off restores the kept values only
 * while the record still shows the flattened ones. Each change carries a callback that sets or
 * clears the kept entry as it is undone or redone. The edit watch installed in the constructor
 * ends a bypass when a later write touches a kept value.
 */
#include "session/PeqBypass.h"

#include <algorithm>

#include "link/ReportEffects.h"
#include "session/DspActions.h"

namespace orvx {
namespace {

bool ValidRecord(int record) { return record >= 0 && record < kInputRecords; }

std::vector<ParamWrite> ValuesOf(const CDeviceState& state, int record) {
  std::vector<ParamWrite> out;
  for (const ParamAddr& addr : PeqBypassedValues(record)) out.push_back({addr, ReadParam(state, addr)});
  return out;
}

bool Standing(const CDeviceState& state, const std::vector<ParamWrite>& values) {
  return std::all_of(values.begin(), values.end(),
                     [&](const ParamWrite& w) { return ReadParam(state, w.addr) == w.value; });
}

bool IsKeptValue(const ParamAddr& addr) {
  const std::vector<ParamAddr> kept = PeqBypassedValues(addr.record);
  return std::find(kept.begin(), kept.end(), addr) != kept.end();
}

}  // namespace

CPeqBypass::CPeqBypass(CChangePath& changes) : m_changes(changes) {
  m_changes.SetEditWatch([this](const std::vector<UndoEntry>& written) { return EndedBy(written); });
}

// Clears the watch so the change path cannot call back into a destroyed object.
CPeqBypass::~CPeqBypass() { m_changes.SetEditWatch({}); }

const CPeqBypass::Kept* CPeqBypass::Live(int record) const {
  if (!ValidRecord(record)) return nullptr;
  const auto& kept = m_kept[static_cast<std::size_t>(record)];
  // An entry stamped before the history's last clear counts as off, though it is not erased;
  // clearing undo history thus drops every bypass.
  return kept && kept->history == m_changes.History().Clears() ? &*kept : nullptr;
}

bool CPeqBypass::On(int record) const { return Live(record) != nullptr; }

bool CPeqBypass::EndedByEdit(int record) const {
  return ValidRecord(record) && m_endedByEdit[static_cast<std::size_t>(record)] && !On(record);
}

void CPeqBypass::Put(int record, std::optional<Kept> kept, bool endedByEdit) {
  if (kept) kept->history = m_changes.History().Clears();
  m_kept[static_cast<std::size_t>(record)] = std::move(kept);
  m_endedByEdit[static_cast<std::size_t>(record)] = endedByEdit;
}

ChangeResult CPeqBypass::Press(const CDeviceState& state, int record) {
  if (!ValidRecord(record)) return ChangeResult::Refused;
  PlanRequest plan;
  if (const Kept* live = Live(record)) {
    // Off: the kept values go back, unless something outside the editor rewrote the channel meanwhile.
    const Kept kept = *live;
    DspAction off = PeqBypassAction(Standing(state, kept.flat) ? kept.values : std::vector<ParamWrite>{}, record);
    plan.change = {std::move(off.writes), ChangeOrigin::Control, 0, [this, record, kept](bool undone) {
                     Put(record, undone ? std::optional(kept) : std::nullopt, false);
                   }};
    plan.steps = std::move(off.steps);
  } else {
    Kept kept;
    kept.values = ValuesOf(state, record);
    // flat holds what the kept addresses will read once flattened, clamped as ClampParam stores
    // them, so Standing can compare by plain equality.
    kept.flat = kept.values;
    for (const ParamWrite& w : PeqFlatWrites(record))
      for (ParamWrite& f : kept.flat)
        if (f.addr == w.addr) f.value = ClampParam(w.addr, w.value);
    DspAction on = PeqBypassAction(PeqFlatWrites(record), record);
    plan.change = {std::move(on.writes), ChangeOrigin::Control, 0, [this, record, kept](bool undone) {
                     Put(record, undone ? std::nullopt : std::optional(kept), false);
                   }};
    plan.steps = std::move(on.steps);
  }
  plan.change.markBits = change::kEq;  // the key and the strip's curve show it
  ChangeResult result = ChangeResult::Unchanged;
  m_changes.ApplyPlan(plan, &result);
  return result;
}

UndoMark CPeqBypass::EndedBy(const std::vector<UndoEntry>& written) {
  std::vector<std::pair<int, Kept>> ended;
  for (const UndoEntry& e : written) {
    const Kept* live = Live(e.addr.record);
    if (!live || !IsKeptValue(e.addr)) continue;
    // One entry per record, however many of its kept values the edit wrote.
    const bool known = std::any_of(ended.begin(), ended.end(), [&](const auto& p) { return p.first == e.addr.record; });
    if (!known) ended.emplace_back(e.addr.record, *live);
  }
  if (ended.empty()) return {};
  return [this, ended](bool undone) {
    // Undoing the edit restores the bypass; redoing it ends the bypass again and marks it as ended
    // by an edit.
    for (const auto& [record, kept] : ended) Put(record, undone ? std::optional(kept) : std::nullopt, !undone);
  };
}

}  // namespace orvx

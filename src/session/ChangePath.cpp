/*
 * Carries each user change from request to processor. Apply and ApplyPlan add the linked channels'
 * writes, refuse while a hold or a running plan owns a value, and validate and clamp in Write.
 * They then record an undo step, tell the views the change bits and queue frames, either singly
 * through Queue or as a plan through QueueSteps or QueuePlan followed by Gate. Across calls,
 * m_spread carries linked levels between operator changes, m_plan and m_planOwns gate later
 * changes until the queue reports the plan done, and m_refusal holds the last refusal's reason.
 * Undo and Redo replay recorded entries through the same Write and queueing.
 */
#include "session/ChangePath.h"

#include "session/ValueRules.h"

#include <algorithm>

#include "link/Commands.h"
#include "link/FramePlan.h"
#include "link/ReportEffects.h"
#include "session/ChannelName.h"
#include "session/CommandFrames.h"
#include "session/LinkedChannels.h"

namespace orvx {

namespace {

// Only origins other than undo and redo link channels, take marks and record a new step.
bool Recorded(ChangeOrigin origin) { return origin != ChangeOrigin::Undo && origin != ChangeOrigin::Redo; }

/// The frames of the values `writes` would change, each once and in order, with `pauseMs` after each.
std::vector<PlanStep> ChangedSteps(const CDeviceState& s, const std::vector<ParamWrite>& writes, int pauseMs) {
  std::vector<PlanStep> steps;
  for (const ParamWrite& w : writes) {
    // Invalid addresses and writes whose clamped value equals the stored one add no step, so only
    // values that would move contribute frames.
    if (!IsValidAddr(w.addr) || ReadParam(s, w.addr) == ClampParam(w.addr, w.value)) continue;
    for (const CommandKey& key : CommandsFor(w.addr)) {
      auto same = [&key](const PlanStep& p) { return p.key == key; };
      // Several addresses can share a command key; the linear search keeps one step per key, in
      // first-seen order.
      if (std::none_of(steps.begin(), steps.end(), same)) steps.push_back({key, pauseMs});
    }
  }
  return steps;
}

}  // namespace

std::uint64_t PackKey(const CommandKey& key) {
  // The letter goes in bits 40..47, the low 16 bits of target in 16..31 and the low 16 bits of sub
  // in 0..15; bits 32..39 stay zero. For example, letter 'A' (0x41), target 3 and sub 1 pack to
  // 0x4100'0003'0001.
  return (static_cast<std::uint64_t>(static_cast<unsigned char>(key.letter)) << 40) |
         (static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.target) & 0xFFFFu) << 16) |
         (static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.sub) & 0xFFFFu));
}

CChangePath::CChangePath(CDeviceState& state, CSendQueue& queue, RendererSource renderer)
    : m_state(state), m_queue(queue), m_renderer(std::move(renderer)) {}

void CChangePath::Told(std::uint32_t bits) const {
  // Zero bits never notify, so a change that moved nothing and applied no mark stays silent.
  if (bits != 0 && m_notify) m_notify(bits);
}

std::vector<UndoMark> CChangePath::MarksOf(const ChangeRequest& request, const std::vector<UndoEntry>& written) const {
  std::vector<UndoMark> marks;
  // Undo and redo take no new marks; Replay applies the step's recorded ones itself.
  if (!Recorded(request.origin)) return marks;
  // The request's own mark takes precedence; the watcher is asked only when there is none and
  // something was actually written.
  if (request.mark)
    marks.push_back(request.mark);
  else if (m_watch && !written.empty())
    if (UndoMark mark = m_watch(written)) marks.push_back(std::move(mark));
  // Marks are applied forward (false) now; Replay calls them with true, in reverse order, to take
  // them back.
  for (const UndoMark& m : marks) m(false);
  return marks;
}

void CChangePath::KeepSpreadOf(const std::vector<ParamWrite>& direct, const LinkSpread& linked, std::uint32_t bits) {
  if (bits & change::kGroups) {  // another group, another spread
    m_spread.clear();
    return;
  }
  LinkSpread changes;
  for (const ParamWrite& w : direct) changes.emplace_back(w.addr, 0);  // a level set by hand stands where it is set
  changes.insert(changes.end(), linked.begin(), linked.end());
  KeepSpread(m_spread, changes);
}

bool CChangePath::Conflicts(const std::vector<ParamWrite>& writes) {
  // The reason is reset on every call: it becomes the hold's caption, or null until a running plan
  // is found to own a value.
  m_refusal = m_hold;
  if (m_hold) return true;
  // RunningPlan also drops the gate of a plan the queue reports done, so a finished plan no longer
  // blocks.
  if (RunningPlan() == 0) return false;
  // With m_planGatesAll every write conflicts; otherwise only writes to an address the plan wrote
  // do.
  const bool owned = m_planGatesAll || std::any_of(writes.begin(), writes.end(), [this](const ParamWrite& w) {
                       return std::find(m_planOwns.begin(), m_planOwns.end(), w.addr) != m_planOwns.end();
                     });
  if (owned) m_refusal = &captions::kPlanRunning;
  return owned;
}

std::optional<CChangePath::Written> CChangePath::Write(const ChangeRequest& request) {
  // Check everything first: a request is applied whole or not at all.
  for (const ParamWrite& w : request.writes) {
    // One invalid address or rejected channel name refuses the whole request before anything is
    // stored.
    if (!IsValidAddr(w.addr)) return std::nullopt;
    // Channel names follow the name rule; a group name is cut to its field and may be cleared.
    const bool channelName = w.addr.id == ParamId::InName || w.addr.id == ParamId::OutName;
    if (channelName && CheckNameBytes(w.value.text) != NameResult::Stored) return std::nullopt;
  }
  // The rules between records judge what would be stored, so they see the clamped values.
  std::vector<ParamWrite> clamped;
  clamped.reserve(request.writes.size());
  for (const ParamWrite& w : request.writes) clamped.push_back({w.addr, ClampParam(w.addr, w.value)});
  // A non-null caption refuses everything and stays readable through LastRefusal; null lets the
  // writes proceed.
  m_refusal = RuleConflict(m_state, clamped);
  if (m_refusal) return std::nullopt;
  Written out;
  // A release is the non-drag request that ends a gesture, such as the Control release of a drag.
  const bool release = request.gesture != 0 && request.origin != ChangeOrigin::Drag;
  for (const ParamWrite& w : clamped) {
    const ParamValue& value = w.value;
    const ParamValue before = ReadParam(m_state, w.addr);
    const bool moved = !(before == value);
    // The release of a drag sends its final value even when the last move already stored it.
    if (!moved && !release) continue;
    const ParamDef& def = Param(w.addr.id);
    // A release whose value did not move is neither rewritten nor recorded, but its frames are
    // still queued below.
    if (moved) {
      WriteParam(m_state, w.addr, value);
      out.entries.push_back({w.addr, before, value});
      out.bits |= def.changeBits;
    }
    // Only drag moves of draggable parameters are throttled; the release and all other origins
    // queue unthrottled.
    const bool throttle = request.origin == ChangeOrigin::Drag && def.draggable;
    for (const CommandKey& key : CommandsFor(w.addr)) {
      // Keys are deduplicated across all writes, so a command shared by several values goes once.
      // `throttled` and `pauses` stay parallel to `keys` by index.
      if (std::find(out.keys.begin(), out.keys.end(), key) != out.keys.end()) continue;
      out.keys.push_back(key);
      out.throttled.push_back(throttle);
      out.pauses.push_back(0);
    }
  }
  return out;
}

void CChangePath::Pace(Written& w, const std::vector<PlanStep>& paced) {
  // Only keys listed in `paced` get a pause; the others keep 0. When a key appears twice in
  // `paced`, the first match wins.
  for (std::size_t i = 0; i < w.keys.size(); ++i) {
    const auto step = std::find_if(paced.begin(), paced.end(), [&](const PlanStep& p) { return p.key == w.keys[i]; });
    if (step != paced.end()) w.pauses[i] = step->pauseMs;
  }
}

void CChangePath::Queue(const Written& w) {
  if (!m_state.link.online) return;  // offline: the state keeps the change, nothing is queued
  for (std::size_t i = 0; i < w.keys.size(); ++i) {
    Outgoing o;
    // Each frame is built from the state as it stands after Write, so it carries every value
    // written in this request.
    o.datagrams = PlanFrame(BuildCommandFrame(m_state, w.keys[i], m_renderer));
    // The step's pause can only lengthen the last datagram's own pause: an own pause of 5 and a
    // step pause of 20 give 20, while 30 and 20 give 30.
    if (!o.datagrams.empty()) o.datagrams.back().pauseAfterMs = std::max(o.datagrams.back().pauseAfterMs, w.pauses[i]);
    o.ip = m_state.link.deviceIp;
    // The packed key is what the send queue coalesces on.
    o.key = PackKey(w.keys[i]);
    o.throttled = w.throttled[i];
    m_queue.Push(std::move(o));
  }
}

std::uint32_t CChangePath::QueuePlan(const Written& w, int pauseMs) {
  std::vector<PlanStep> steps;
  steps.reserve(w.keys.size());
  // Every written key, in Write's order, is followed by the same pause.
  for (const CommandKey& key : w.keys) steps.push_back({key, pauseMs});
  return QueueSteps(steps);
}

std::uint32_t CChangePath::QueueSteps(const std::vector<PlanStep>& steps) {
  if (!m_state.link.online) return 0;
  FramePlan plan;
  for (const PlanStep& step : steps) {
    FramePlan frame = PlanFrame(BuildCommandFrame(m_state, step.key, m_renderer));
    // A step whose command builds no datagrams is skipped along with its pause.
    if (frame.empty()) continue;
    frame.back().pauseAfterMs = std::max(frame.back().pauseAfterMs, step.pauseMs);
    plan.insert(plan.end(), frame.begin(), frame.end());
  }
  return Submit(std::move(plan));
}

std::uint32_t CChangePath::Submit(FramePlan plan) {
  // An empty plan never reaches the queue and yields id 0, which Gate treats as nothing to gate.
  return plan.empty() ? 0 : m_queue.SubmitPlan(std::move(plan), m_state.link.deviceIp);
}

ChangeResult CChangePath::Apply(const ChangeRequest& request) {
  // The operator's changes move the linked channels too; undo and redo replay what was recorded.
  LinkedChange linked;
  // Undo and redo skip this step because their recorded entries already include the members'
  // values.
  if (Recorded(request.origin)) linked = LinkedWrites(m_state, request.writes, m_spread);
  ChangeRequest all = request;
  all.writes.insert(all.writes.end(), linked.writes.begin(), linked.writes.end());
  if (Conflicts(all.writes)) return ChangeResult::Busy;
  auto written = Write(all);
  if (!written) return ChangeResult::Refused;
  // The members' pauses apply to their single frames when no plan is used.
  Pace(*written, linked.steps);
  // The hand-set writes are passed apart from the members' overshoot; the written bits decide
  // whether a group change resets the spread.
  if (Recorded(request.origin)) KeepSpreadOf(request.writes, linked.beyond, written->bits);
  std::vector<UndoMark> marks = MarksOf(request, written->entries);
  // markBits joins only when a mark was applied, so the views refresh what the mark affects even
  // if no entry moved.
  const std::uint32_t bits = written->bits | (marks.empty() ? 0 : request.markBits);
  if (Recorded(request.origin))
    m_undo.Record(UndoStep{written->entries, request.gesture, 0, {}, linked.steps, std::move(marks), request.markBits});
  Told(bits);
  Queue(*written);
  // Unchanged can still mean frames were queued, as for a release whose value had already been
  // stored.
  return written->entries.empty() ? ChangeResult::Unchanged : ChangeResult::Applied;
}

ChangeResult CChangePath::Set(const ParamAddr& addr, ParamValue value, ChangeOrigin origin, std::uint64_t gesture) {
  return Apply(ChangeRequest{{ParamWrite{addr, std::move(value)}}, origin, gesture});
}

std::uint32_t CChangePath::ApplyPlan(const PlanRequest& request, ChangeResult* result) {
  // `result` is optional; callers passing null get only the returned id.
  auto say = [&](ChangeResult r) {
    if (result) *result = r;
  };
  PlanRequest plan = request;
  if (Recorded(plan.change.origin)) {
    LinkedChange linked = LinkedWrites(m_state, plan.change.writes, m_spread, plan.steps);
    if (!linked.writes.empty()) {
      // The plan's own frames as it would send them, then the members'.
      if (plan.steps.empty()) plan.steps = ChangedSteps(m_state, plan.change.writes, plan.pauseMs);
      plan.steps.insert(plan.steps.end(), linked.steps.begin(), linked.steps.end());
      plan.change.writes.insert(plan.change.writes.end(), linked.writes.begin(), linked.writes.end());
    }
  }
  // gateAll additionally refuses while any plan runs, even one owning none of these values.
  if (Conflicts(plan.change.writes) || (plan.gateAll && RefuseWhileBusy())) {
    say(ChangeResult::Busy);
    return 0;
  }
  auto written = Write(plan.change);
  if (!written) {
    say(ChangeResult::Refused);
    return 0;
  }
  std::vector<UndoMark> marks = MarksOf(plan.change, written->entries);
  const std::uint32_t bits = written->bits | (marks.empty() ? 0 : plan.change.markBits);
  if (Recorded(plan.change.origin))
    m_undo.Record(UndoStep{written->entries, 0, plan.pauseMs, plan.steps, {}, std::move(marks), plan.change.markBits});
  Told(bits);
  // The result is reported before queueing, so an Applied plan can still return id 0 when offline.
  say(written->entries.empty() ? ChangeResult::Unchanged : ChangeResult::Applied);
  // Explicit steps are sent even when nothing moved; otherwise only the written keys go.
  const std::uint32_t id = plan.steps.empty() ? QueuePlan(*written, plan.pauseMs) : QueueSteps(plan.steps);
  std::vector<ParamAddr> owns;
  // Every requested address is gated, including those whose value did not move.
  for (const ParamWrite& w : plan.change.writes) owns.push_back(w.addr);
  Gate(id, std::move(owns), plan.gateAll);
  return id;
}

std::uint32_t CChangePath::SubmitPlan(FramePlan plan, bool gateAll) {
  // While held nothing is submitted; the hold already explains the refusal.
  if (m_hold) return 0;
  // A non-gating plan is submitted without replacing the gate of any running plan.
  if (!gateAll) return Submit(std::move(plan));
  if (RunningPlan() != 0) return 0;
  const std::string stop = FrameQ(false);
  // Report stopping is detected by a datagram byte-identical to the FrameQ(false) frame.
  const bool stopsReports =
      std::any_of(plan.begin(), plan.end(), [&stop](const Datagram& d) { return d.bytes == stop; });
  const std::uint32_t id = Submit(std::move(plan));
  Gate(id, {}, true);
  // Gate resets the flag, so it is set after Gate, and only when a plan was actually queued.
  if (id != 0) m_planStopsReports = stopsReports;
  return id;
}

void CChangePath::Gate(std::uint32_t plan, std::vector<ParamAddr> owns, bool all) {
  // A new plan replaces any previous gate; id 0 leaves the current gate as it is.
  if (plan == 0) return;
  m_plan = plan;
  m_planOwns = std::move(owns);
  m_planGatesAll = all;
  m_planStopsReports = false;
  if (m_planStarted) m_planStarted();
}

std::uint32_t CChangePath::RunningPlan() {
  // Completion is noticed only when this is queried: the gate clears lazily on the first call
  // after the queue reports done.
  if (m_plan != 0 && m_queue.Progress(m_plan).Done()) {
    m_plan = 0;
    m_planOwns.clear();
    m_planGatesAll = false;
    m_planStopsReports = false;
  }
  return m_plan;
}

// Being const, this does not clear a finished plan, so it can return the progress of a plan that
// is already done.
PlanProgress CChangePath::RunningProgress() const { return m_plan == 0 ? PlanProgress{} : m_queue.Progress(m_plan); }

void CChangePath::CancelPlan() {
  if (m_plan != 0) m_queue.CancelPlan(m_plan);
  // RunningPlan drops the gate at once if the queue now reports the cancelled plan done.
  RunningPlan();
}

bool CChangePath::Replay(const UndoStep& step, bool backwards) {
  ChangeRequest request;
  request.origin = backwards ? ChangeOrigin::Undo : ChangeOrigin::Redo;
  // Undo writes each entry's `before` and redo its `after`; no linking happens, because the
  // members are among the entries.
  for (const UndoEntry& e : step.entries) request.writes.push_back({e.addr, backwards ? e.before : e.after});
  if (Conflicts(request.writes)) return false;
  auto written = Write(request);
  if (!written) return false;
  m_spread.clear();  // the levels stand where the step put them
  if (backwards)
    for (auto m = step.marks.rbegin(); m != step.marks.rend(); ++m) (*m)(true);
  else
    for (const UndoMark& m : step.marks) m(false);
  Told(written->bits | (step.marks.empty() ? 0 : step.markBits));
  // The same frames the original change sent: a plan goes as a plan again, with its pauses.
  if (step.planPauseMs > 0 || !step.planSteps.empty()) {
    std::vector<ParamAddr> owns;
    for (const UndoEntry& e : step.entries) owns.push_back(e.addr);
    const std::uint32_t id =
        step.planSteps.empty() ? QueuePlan(*written, step.planPauseMs) : QueueSteps(step.planSteps);
    // A replayed plan gates only its entries, never the whole device.
    Gate(id, std::move(owns), false);
  } else {
    Pace(*written, step.paced);
    Queue(*written);
  }
  return true;
}

void CChangePath::Resend(const ParamAddr& addr) {
  // Every command of the address is queued, unthrottled and without pause; Queue still does
  // nothing while offline.
  if (m_hold || !IsValidAddr(addr)) return;
  Written w;
  for (const CommandKey& key : CommandsFor(addr)) {
    w.keys.push_back(key);
    w.throttled.push_back(false);
    w.pauses.push_back(0);
  }
  Queue(w);
}

bool CChangePath::RefuseWhileBusy() {
  if (m_hold) {
    // A hold takes precedence over a running plan as the reason.
    m_refusal = m_hold;
    return true;
  }
  const bool busy = Busy();
  // The reason is cleared when idle, so no stale refusal outlives a finished plan.
  m_refusal = busy ? &captions::kPlanRunning : nullptr;
  return busy;
}

bool CChangePath::Undo() {
  const UndoStep* step = m_undo.NextUndo();
  // NextUndo only looks at the step; CommitUndo moves the stack only after the replay succeeded,
  // so a refused undo can be tried again.
  if (!step || RefuseWhileBusy() || !Replay(*step, true))
    return false;  // refused: the step stays, LastRefusal says why
  m_undo.CommitUndo();
  return true;
}

bool CChangePath::Redo() {
  const UndoStep* step = m_undo.NextRedo();
  // Same order as Undo: the stack moves only after a successful replay.
  if (!step || RefuseWhileBusy() || !Replay(*step, false)) return false;
  m_undo.CommitRedo();
  return true;
}

}  // namespace orvx

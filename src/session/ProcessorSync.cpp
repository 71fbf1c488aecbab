/*
 * Compares the processor's freshly read state with the editor's and acts on the differences.
 * Compare starts the read through the session, Poll advances it and, once done, fills m_diffs over
 * reported values; CompareRejoin does the same with an answer the session already holds.
 * SendEditorValues turns m_diffs into one plan, TakeProcessorValues writes the processor's side
 * into the editor state, and both end the session's rejoin hold.
 */
#include "session/ProcessorSync.h"

#include "session/ChangedFrames.h"

namespace orvx {

std::vector<ValueDifference> ProcessorDifferences(const CDeviceState& processor, const CDeviceState& known) {
  return DiffStates(processor, known, DiffReach::Reported);
}

BilingualText CProcessorSync::Compare() {
  // Cleared before any refusal, so a refused compare leaves no earlier differences to send or
  // take.
  m_diffs.clear();
  if (m_session.Changes().Busy()) return BilingualText::Of(captions::kPlanRunning);
  if (!m_session.StartFreshRead()) return BilingualText::Of(captions::kCompareNeedsLink);
  m_phase = FreshReadPhase::Reading;
  return {};
}

bool CProcessorSync::Poll() {
  if (m_phase != FreshReadPhase::Reading) return true;
  const FreshReadStatus read = m_session.FreshRead();
  if (read.phase == FreshReadPhase::Reading) return false;
  // A read that ended without a state counts as failed even if its phase says done.
  m_phase = read.phase == FreshReadPhase::Done && read.state ? FreshReadPhase::Done : FreshReadPhase::Failed;
  if (m_phase == FreshReadPhase::Done) {
    m_processor = *read.state;
    m_diffs = ProcessorDifferences(m_processor, m_session.State());
  }
  return true;
}

bool CProcessorSync::CompareRejoin() {
  if (!m_session.RejoinHeld()) return false;
  m_phase = FreshReadPhase::Reading;
  // True only if the held answer completes the read at once.
  return Poll() && m_phase == FreshReadPhase::Done;
}

std::uint32_t CProcessorSync::SendEditorValues() {
  if (m_diffs.empty() || !m_session.State().link.online) return 0;
  m_session.EndRejoinHold();
  FramePlan plan =
      ChangedFramesPlan(m_diffs, m_session.State(), [this]() -> IGlyphRenderer& { return m_session.Glyphs(); });
  m_sendPlan = m_session.Changes().SubmitPlan(std::move(plan), true);
  return m_sendPlan;
}

PlanProgress CProcessorSync::SendProgress() const {
  return m_sendPlan == 0 ? PlanProgress{} : m_session.Changes().ProgressOf(m_sendPlan);
}

void CProcessorSync::TakeProcessorValues() {
  m_session.EndRejoinHold();
  if (m_diffs.empty()) return;
  CDeviceState& state = m_session.State();
  // `from` is the processor's side of each difference.
  for (const ValueDifference& d : m_diffs) WriteParam(state, d.addr, d.from);
  // Views are told of every value, as the header says, and the history is cleared.
  m_session.Changes().StateReplaced(change::kAll);
  m_diffs.clear();
}

}  // namespace orvx

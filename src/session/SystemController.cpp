/*
 * Holds the SYSTEM page's decisions outside any window. Every edit of device values goes through
 * the session's change path: a slot choice as a single Set, CALL and the recovery push as
 * submitted plans, and the unit reset as one applied plan. The device address goes both to the
 * live link state and to the profile. The recovery plan's id is remembered so its progress can be
 * asked later; 0 means nothing was sent.
 */
#include "session/SystemController.h"

#include <charconv>

#include "session/AppOptions.h"
#include "session/ProfileRules.h"

namespace orvx {

// Leading spaces and tabs are skipped, then a decimal number is read and any trailing text
// ignored: " 120ms" gives 120, while "abc", "" and "-5" all give 0.
int SpanTimeFromText(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end == text.data()) return 0;
  return value < 0 ? 0 : value;
}

OfflinePress DecideOffline(const LinkStatus& link, bool planRunning) {
  // Only a link that is online counts; a link still connecting gets the pages at once, without the
  // question.
  if (!link.online) return OfflinePress::ShowPages;
  return planRunning ? OfflinePress::WaitForPlan : OfflinePress::AskDisconnect;
}

CSystemController::CSystemController(IShellSession& session, IProfileStore& profile)
    : m_session(session), m_profile(profile), m_units(session.State()) {}

bool CSystemController::SelectTab(SystemTab tab) {
  // The Set tab and any value outside 0..kSystemTabs-1 leave the current tab as it was.
  if (!TabOffered(tab) || static_cast<int>(tab) < 0 || static_cast<int>(tab) >= kSystemTabs) return false;
  m_tab = tab;
  if (tab == SystemTab::Display) RefreshUnits();
  return true;
}

bool CSystemController::ConfirmAddress(const std::string& ip) {
  // Text that is not a dotted quad changes neither the link's address nor the profile.
  if (!IsDottedQuad(ip)) return false;
  m_session.State().link.deviceIp = ip;
  m_profile.Write(kProfileSection, kProfileHostIp, ip);
  return true;
}

const Caption* CSystemController::TakeTypedAddress(const std::string& typed) {
  const LinkStatus& link = m_session.State().link;
  // An attempt under way filters the frames of the address it started with.
  if (link.online || link.connecting || typed == link.deviceIp) return nullptr;
  return ConfirmAddress(typed) ? nullptr : &captions::kConnectNeedsAddress;
}

bool CSystemController::ChooseFound(int row) {
  // The found list is copied from the search at the moment of the click, so the row is checked
  // against that copy.
  const std::vector<FoundDevice> found = m_session.Search().found;
  if (row < 0 || row >= static_cast<int>(found.size())) return false;
  return ConfirmAddress(found[static_cast<std::size_t>(row)].ip);
}

void CSystemController::ConfirmSpanTime(std::string_view text) { m_session.SetSendInterval(SpanTimeFromText(text)); }

const Caption* CSystemController::ChangeSlot(int slot, int index) {
  const int unit = m_units.CurrentUnit();
  // No current unit, or a slot or index outside its table, gives nullptr without sending anything,
  // so no message is shown for it.
  if (unit == kNoUnit || slot < 0 || slot >= kUnitSlotBytes || index < 0 || index >= kSlotEntries) return nullptr;
  CChangePath& path = m_session.Changes();
  const ChangeResult result = path.Set({ParamId::UnitSlot, unit, slot}, {index, {}});
  // Only a refusal or a busy change path has a message; any other result returns nullptr.
  return result == ChangeResult::Refused || result == ChangeResult::Busy ? path.LastRefusal() : nullptr;
}

const Caption* CSystemController::CallRefusal() const {
  // "connecting" holds from the CONNECT press on, before the link's socket is open.
  if (!m_session.State().link.online) return &captions::kCallNeedsLink;
  // The link is checked first, so with neither a link nor a unit the operator is told to CONNECT.
  if (m_units.CurrentUnit() == kNoUnit) return &captions::kCallNeedsUnit;
  return nullptr;
}

bool CSystemController::CallUnit() {
  if (CallRefusal()) return false;
  // A plan id of 0 means the plan was not taken, and CALL reports false.
  return m_session.Changes().SubmitPlan(m_units.Call(), false) != 0;
}

void CSystemController::ResetAllUnits() {
  PlanRequest plan;
  // Each unit gets a write of 0 to every slot byte, plus one step that sends the first command for
  // its slot 0 and then pauses kResetAllPauseMs before the next unit.
  for (int u = 0; u < kUnits; ++u) {
    for (int s = 0; s < kUnitSlotBytes; ++s) plan.change.writes.push_back({{ParamId::UnitSlot, u, s}, {0, {}}});
    plan.steps.push_back({CommandsFor({ParamId::UnitSlot, u, 0}).front(), kResetAllPauseMs});
  }
  m_session.Changes().ApplyPlan(plan);
}

const Caption* CSystemController::RecoveryRefusal(bool updateRunning) const {
  // A running firmware update takes precedence over a busy change path.
  if (const Caption* update = orvx::RecoveryRefusal(updateRunning)) return update;
  return m_session.Changes().Busy() ? &captions::kPlanRunning : nullptr;
}

bool CSystemController::Recover() {
  CChangePath& path = m_session.Changes();
  // While a plan runs, nothing is touched: neither the state nor m_recoveryPlan.
  if (path.Busy()) return false;
  CDeviceState& state = m_session.State();
  RecoverFactoryState(state);
  path.StateReplaced(change::kAll);
  // The old id is cleared first, so when offline no push is sent and the progress reads as done;
  // the call still returns true.
  m_recoveryPlan = 0;
  if (state.link.online) m_recoveryPlan = path.SubmitPlan(FactoryRecoveryPlan(state, m_session.Glyphs()), true);
  return true;
}

PlanProgress CSystemController::RecoveryProgress() const {
  return m_recoveryPlan == 0 ? PlanProgress{} : m_session.Changes().ProgressOf(m_recoveryPlan);
}

bool CSystemController::RecoveryRunning() const { return m_recoveryPlan != 0 && !RecoveryProgress().Done(); }

}  // namespace orvx

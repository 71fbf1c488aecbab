#include "session/EditorSession.h"

#include <filesystem>

#include "core/AtomicFile.h"
#include "device/UpdatePortRelease.h"
#include "link/FreeTypeGlyphRenderer.h"
#include "link/ReportParser.h"
#include "session/KeptValues.h"
#include "session/ProcessorSync.h"
#include "device/SceneRecall.h"
#include "session/ReceivedValues.h"
#include "session/SceneLoad.h"

namespace orvx {
namespace {

std::unique_ptr<IPacer> OwnPacerUnless(IPacer* given) { return given ? nullptr : std::make_unique<SleepPacer>(); }

}  // namespace

CEditorSession::CEditorSession(LinkSettings settings, const IClock& clock, std::function<void()> wake, IPacer* pacer,
                               IGlyphRenderer* renderer)
    : m_clock(clock),
      m_wake(std::move(wake)),
      m_ownPacer(OwnPacerUnless(pacer)),
      m_pacer(pacer ? *pacer : *m_ownPacer),
      m_renderer(renderer),
      m_link(std::move(settings)),
      m_queue(m_link, m_pacer, m_clock),
      m_changes(m_state, m_queue, [this]() -> IGlyphRenderer& { return Renderer(); }),
      m_supervisor(m_state, m_clock, *this) {
  m_state.ResetToDefaults();
  // The start-up values lie inside their ranges, so a scene saved from them is sound.
  ClampToTable(m_state);
  m_changes.SetNotify([this](std::uint32_t bits) {
    // Only the operator's changes are written to the record: reports carry none of its values
    // (a full reload only fixes the EQ flag and the filter kinds by rule), a refresh changes none.
    if ((bits & CKeptValues::ChangeBits()) != 0) KeptValueChanged();
    // Offline nothing was sent: CONNECT must not replace these values without asking.
    if (!m_state.link.online) m_offlineChanges = true;
    Notify(ChangeNotice{bits, 0, nullptr});
  });
  m_queue.Start();
}

CEditorSession::~CEditorSession() {
  SaveRecord();
  m_search.reset();
  m_queue.Stop();
  m_link.Stop();
}

void CEditorSession::SetSearchSubnets(std::unique_ptr<ISubnetProvider> subnets, SearchSettings settings) {
  m_search.reset();
  m_subnets = std::move(subnets);
  if (m_subnets) m_search = std::make_unique<CDeviceSearch>(*m_subnets, m_pacer, std::move(settings));
}

void CEditorSession::Connect() {
  // A plain CONNECT takes the processor's values.
  if (!m_state.link.online && !m_state.link.connecting) m_sendOfflineChanges = false;
  // Another processor than the one whose record is in the state: its own record is read first; the
  // same one: what other programs wrote to it since is taken.
  if (!m_state.link.online) {
    FollowRecordKey();
    MergeRecordChanges();
  }
  m_supervisor.OnConnect();
  SupervisionNeeded();
}

void CEditorSession::ConnectSendingOfflineChanges() {
  if (m_state.link.online || m_state.link.connecting) return;
  m_supervisor.OnConnect();
  m_sendOfflineChanges = m_state.link.connecting;
  m_offlineState.reset();
  SupervisionNeeded();
}

void CEditorSession::ForgetOfflineChanges() {
  m_offlineChanges = false;
  m_sendOfflineChanges = false;
  m_offlineState.reset();
}

void CEditorSession::SendOfflineChanges() {
  const std::unique_ptr<CDeviceState> mine = std::move(m_offlineState);
  m_sendOfflineChanges = false;
  if (!mine) return;
  AdoptScene(m_state, *mine);
  m_changes.StateReplaced(change::kAll);
  m_changes.SubmitPlan(SceneRecallPlan(m_state, Renderer()), true);
}

bool CEditorSession::SupervisionIdle() const {
  return !m_state.link.online && !m_state.link.connecting &&
         m_supervisor.CurrentPhase() == CConnectionSupervisor::Phase::Idle &&
         m_searchPhase != SearchPhase::FreeingPort && !KeptValuesToWrite();
}

void CEditorSession::SupervisionNeeded() {
  if (m_observer) m_observer->OnSupervisionNeeded();
}

void CEditorSession::StartSearch() {
  if (m_supervisor.Closing()) return;
  if (!m_search) {
    m_searchPhase = SearchPhase::Failed;
    m_searchFailure = NoInterfaceReason();
    return;
  }
  m_search->Stop();
  m_supervisor.OnSearch();
  m_searchPhase = SearchPhase::FreeingPort;
  m_searchAsked = m_clock.NowMs();
  AdvanceSearch();
  SupervisionNeeded();
}

void CEditorSession::AdvanceSearch() {
  if (m_searchPhase != SearchPhase::FreeingPort) return;
  if (m_link.IsRunning()) {
    if (m_clock.NowMs() - m_searchAsked < kFreePortLimitMs) return;
    // Our own link still holds the port: it ends behind the frames queued before its stop.
    m_searchPhase = SearchPhase::Failed;
    m_searchFailure = OwnLinkHoldsPortReason(kSearchPort);
    return;
  }
  const SearchStart start = m_search->Start();
  m_searchPhase = start.ok ? SearchPhase::Probing : SearchPhase::Failed;
  m_searchFailure = start.reason;
}

void CEditorSession::StopSearch() {
  if (m_search) m_search->Stop();
  if (m_searchPhase != SearchPhase::Failed) m_searchPhase = SearchPhase::Idle;
}

SearchStatus CEditorSession::Search() const {
  SearchStatus s;
  s.phase = m_searchPhase;
  s.failure = m_searchFailure;
  if (m_search && (m_searchPhase == SearchPhase::Probing || m_searchPhase == SearchPhase::Listening)) {
    s.progress = m_search->Progress();
    s.found = m_search->Results();
    s.facts = m_search->Facts();
    s.answers = m_search->AnswersHeard();
    if (!s.progress.probing) s.phase = SearchPhase::Listening;
  }
  return s;
}

void CEditorSession::ReleasePortForUpdate(UpdateKind kind) {
  m_portReleased.store(false);
  const LinkActivity activity{m_state.link.online, m_search && m_search->HoldsPort(), m_link.IsRunning()};
  // An attempt must not take the port again, nor a search that waits for it.
  m_supervisor.OnUpdateStarted();
  if (m_searchPhase == SearchPhase::FreeingPort) m_searchPhase = SearchPhase::Idle;
  for (const ReleaseStep& step : UpdatePortRelease(kind, activity)) {
    switch (step.action) {
      case ReleaseAction::StopReports: {
        Outgoing o;
        o.datagrams = {Datagram{FrameQ(false), step.pauseAfterMs}};
        o.ip = m_state.link.deviceIp;
        m_queue.Push(std::move(o));
        continue;  // the frame carries its own pause
      }
      case ReleaseAction::MarkDisconnected: m_supervisor.OnUpdateTookLink(); break;
      case ReleaseAction::StopSearch: StopSearch(); break;
      case ReleaseAction::StopReceiving: StopReceiving(); break;
    }
    if (step.pauseAfterMs > 0) m_queue.Post([this, ms = step.pauseAfterMs] { m_pacer.Pause(ms); });
  }
  m_queue.Post([this] { m_portReleased.store(true); });
}

bool CEditorSession::PortReleasedForUpdate() const {
  return m_portReleased.load() && !m_link.IsRunning() && !(m_search && m_search->HoldsPort());
}

void CEditorSession::Disconnect() {
  if (m_state.link.online) m_supervisor.OnConnect();
}

bool CEditorSession::StartReceiving() {
  // A stop still waiting behind queued frames belongs to the old link, never to this one.
  m_queue.WaitIdle(kStopDrainMs);
  ++m_linkGeneration;
  // Frames left from an earlier run belong to a link that no longer exists.
  m_inbox.DrainInto([](ReceivedFrame&) {});
  // Only the connected device's frames enter the bounded inbox: a flood from another host must
  // neither push the device's own frames out nor wake the owner for nothing.
  const bool started = m_link.Start(
      [this, device = m_state.link.deviceIp](ReceivedFrame frame) {
        if (frame.fromIp != device) {
          m_foreignFrames.fetch_add(1, std::memory_order_relaxed);
          return;
        }
        m_inbox.Push(std::move(frame));
        if (m_wake) m_wake();
      },
      [this](const std::string&, const std::string&, const std::string& detail) {
        {
          std::lock_guard lock(m_socketDetailMutex);
          m_socketDetail = detail;
        }
        m_socketFailed.store(true);
        if (m_wake) m_wake();
      });
  m_accepting = started;
  return started;
}

void CEditorSession::StopReceiving() {
  m_accepting = false;
  // The link ends after the frames queued before the stop (the last "%Q" 00) have left.
  const std::uint64_t generation = ++m_linkGeneration;
  m_queue.Post([this, generation] {
    if (m_linkGeneration.load() == generation) m_link.SignalStop();
  });
}

std::size_t CEditorSession::ProcessPendingFrames() {
  if (m_socketFailed.exchange(false)) {
    std::string detail;
    {
      std::lock_guard lock(m_socketDetailMutex);
      detail = m_socketDetail;
    }
    Message(captions::kWinsockError, captions::kWinsockCaption, detail);
  }
  return m_inbox.DrainInto([this](ReceivedFrame& frame) { Dispatch(frame); });
}

void CEditorSession::Dispatch(const ReceivedFrame& frame) {
  if (!m_accepting || frame.fromIp != m_state.link.deviceIp) {
    ++m_dropped;
    return;
  }
  if (TakeForFreshRead(frame)) return;
  TakeReport(frame.text);
}

void CEditorSession::TakeReport(const std::string& frame) {
  const bool full = frame.size() > 1 && frame[1] == 'Z';
  // The processor's full state is about to replace the operator's values: kept to send them.
  if (m_sendOfflineChanges && !m_offlineState && full) m_offlineState = std::make_unique<CDeviceState>(m_state);
  // A full state fixes some kept values by rule: the operator's changes go to the record before it,
  // and what it fixes is no change of this PC's.
  if (full) SaveRecord();
  const ReportEffects effects = DispatchFrame(frame, m_state, m_clock.NowMs());
  if (full) m_record.Absorb(m_state);
  if (!effects.Recognised()) return;
  // Meters ("Q") are shown through their own floor and ceiling; every other report writes values
  // the pages show and the next frames carry.
  if (effects.kind != ReportKind::Q) m_clampedValues += static_cast<std::size_t>(ClampToTable(m_state));
  if (effects.kind == ReportKind::Z) m_reportCame = true;
  // A full reload replaces the values the history would restore: undoing a step recorded before
  // it would push stale values over what the processor now holds.
  if (effects.Has(change::kFullState)) m_changes.ClearHistory();
  m_supervisor.OnReport(effects);
  Notify(ChangeNotice{effects.changed, effects.activeFlipped, &effects});
  if (effects.kind == ReportKind::Y && m_state.link.online) {
    m_offlineChanges = false;
    if (m_sendOfflineChanges) SendOfflineChanges();
  }
}

void CEditorSession::SilenceChanged(bool asking) {
  if (!asking) {
    // Reports came back without a restart: no answer is awaited any more.
    if (m_freshForRejoin && m_freshPhase == FreshReadPhase::Reading) {
      m_freshForRejoin = false;
      m_freshPhase = FreshReadPhase::Idle;
    }
    return;
  }
  StopPlanForSilence();
  // The answer to the asking is read beside the editor's values, never over them: a processor
  // that restarted may hold others. A comparison the operator started gets no answer now.
  m_fresh = std::make_unique<CDeviceState>(m_state);
  m_freshPhase = FreshReadPhase::Reading;
  m_freshForRejoin = true;
  m_freshHasState = false;
  m_rejoinState.clear();
  m_rejoinNames.clear();
  m_shownSilentSeconds = -1;
  ShowSilenceTime();
}

void CEditorSession::StopPlanForSilence() {
  const std::uint32_t plan = m_changes.RunningPlan();
  if (plan == 0) return;
  m_changes.CancelPlan();
  const PlanProgress progress = m_changes.ProgressOf(plan);
  const BilingualText sent =
      Filled(captions::kPlanSentBeforeSilence, std::to_string(progress.sent), std::to_string(progress.total));
  Message(captions::kPlanStoppedBySilence, kNoMessageTitle, sent.In(m_state.language));
}

void CEditorSession::RejoinAnswered(const ReportEffects& names) {
  m_freshForRejoin = false;
  if (ProcessorDifferences(*m_fresh, m_state).empty()) {
    // Nothing differs: the answer is taken whole, exactly as after CONNECT.
    m_freshPhase = FreshReadPhase::Idle;
    TakeReport(m_rejoinState);
    TakeReport(m_rejoinNames);
    return;
  }
  // Other values: neither side's are pushed over the other's until the operator chooses. The
  // handshake itself ends as after CONNECT (lamp, ONLINE, reports started again).
  m_rejoinHeld = true;
  m_changes.Hold(captions::kRejoinHeld);
  m_supervisor.OnReport(names);
  if (m_observer) m_observer->OnRejoinQuestion();
}

void CEditorSession::EndRejoinHold() {
  if (m_rejoinHeld) ReleaseRejoin();
}

void CEditorSession::ReleaseRejoin() {
  const bool held = m_rejoinHeld;
  m_rejoinHeld = false;
  m_changes.Release();
  if (m_freshForRejoin) {
    m_freshForRejoin = false;
    m_freshPhase = FreshReadPhase::Idle;
  }
  if (held && m_observer) m_observer->OnRejoinQuestion();
}

void CEditorSession::LinkClosed() { ReleaseRejoin(); }

LinkStatusLine CEditorSession::Status() const {
  LinkStatusLine status{m_statusText, m_state.link.deviceIp, 0};
  if (m_statusText == &captions::kOfflineAsking)
    status.silentSeconds = ElapsedSeconds(m_state.link.lastReceiveTime, m_clock.NowMs());
  return status;
}

void CEditorSession::ShowSilenceTime() {
  if (!m_supervisor.Asking()) {
    m_shownSilentSeconds = -1;
    return;
  }
  const std::int64_t seconds = Status().silentSeconds;
  if (seconds == m_shownSilentSeconds) return;
  m_shownSilentSeconds = seconds;
  LinkUiChanged();
}

bool CEditorSession::StartFreshRead() {
  // While a silent processor is asked again, the read of its answer is already on its way.
  if (!m_state.link.online || m_supervisor.Closing() || m_supervisor.Asking()) return false;
  // Values no report carries keep the editor's own in the copy.
  m_fresh = std::make_unique<CDeviceState>(m_state);
  m_freshPhase = FreshReadPhase::Reading;
  m_freshHasState = false;
  m_freshAttempts = 1;
  m_freshAsked = m_clock.NowMs();
  QueueFrame(FrameZ());
  SupervisionNeeded();
  return true;
}

FreshReadStatus CEditorSession::FreshRead() const {
  // The answer to an asking is not the read an operator's comparison waits for.
  if (m_freshForRejoin) return {FreshReadPhase::Failed, nullptr};
  return {m_freshPhase, m_freshPhase == FreshReadPhase::Done ? m_fresh.get() : nullptr};
}

void CEditorSession::AdvanceFreshRead() {
  // The supervision asks a silent processor again by itself.
  if (m_freshPhase != FreshReadPhase::Reading || m_freshForRejoin) return;
  if (!m_state.link.online) {
    m_freshPhase = FreshReadPhase::Failed;
    return;
  }
  if (m_clock.NowMs() - m_freshAsked < kFreshReadRetryMs) return;
  if (m_freshAttempts >= kFreshReadAttempts) {
    m_freshPhase = FreshReadPhase::Failed;
    return;
  }
  // The query or its answer was lost: the whole answer is asked for again.
  ++m_freshAttempts;
  m_freshHasState = false;
  m_freshAsked = m_clock.NowMs();
  QueueFrame(FrameZ());
}

bool CEditorSession::TakeForFreshRead(const ReceivedFrame& frame) {
  // While the operator has not chosen whose values stay, a late or repeated answer never reaches
  // the editor's values: it updates the processor's side of the question.
  const bool open = m_freshPhase == FreshReadPhase::Reading || (m_rejoinHeld && m_fresh);
  if (!open || frame.text.size() < 2) return false;
  const char letter = frame.text[1];
  if (letter != 'Z' && letter != 'Y') return false;
  const ReportEffects effects = DispatchFrame(frame.text, *m_fresh, m_clock.NowMs());
  if (!effects.Recognised()) return true;
  ClampToTable(*m_fresh);
  m_state.link.lastReceiveTime = m_fresh->link.lastReceiveTime;
  if (m_freshPhase != FreshReadPhase::Reading) return true;
  if (effects.kind == ReportKind::Z) {
    m_freshHasState = true;
    if (m_freshForRejoin) m_rejoinState = frame.text;
    // Old firmware after a restart: the supervision refuses it and closes the link.
    if (m_freshForRejoin && effects.firmwareTooOld) m_supervisor.OnReport(effects);
  }
  // The names report follows the full state: the read is whole once both came, in that order.
  if (effects.kind == ReportKind::Y && m_freshHasState) {
    m_freshPhase = FreshReadPhase::Done;
    if (m_freshForRejoin) {
      m_rejoinNames = frame.text;
      RejoinAnswered(effects);
    }
  }
  return true;
}

std::string CEditorSession::UseRecordIn(const std::string& directory) {
  if (!m_presets.IsOpen()) OpenPresets(directory);
  if (!m_presets.IsOpen()) return m_presetsError;
  m_recordWriter =
      std::make_unique<CRecordWriter>((std::filesystem::path(directory) / CPresetDatabase::kFileName).string());
  LoadRecord();
  // The file an older editor kept these values in: carried over once into the record of the
  // processor it was used with, then set aside.
  const std::filesystem::path old = std::filesystem::path(directory) / "kept-values.txt";
  if (const auto text = ReadWholeFile(old.string()); text && m_record.Key() == RecordKeyNow()) {
    const CKeptValues::Loaded carried = CKeptValues::Apply(*text, m_state);
    if (carried.sendInterval) m_queue.SetInterval(*carried.sendInterval);
    std::error_code ignored;
    std::filesystem::rename(old, old.string() + ".carried-over", ignored);
    // What the file held was sent by that editor while it was connected.
    m_recordWriter->Write(m_record.Key(), m_record.TakeChanges(m_state, m_queue.Interval(), WallClockMs(), true));
    RefreshAll();
  }
  return {};
}

std::string CEditorSession::RecordKeyNow() const {
  return RecordKey(m_state.link.deviceIp, m_link.Settings().remotePort);
}

void CEditorSession::LoadRecord() {
  const auto rows = CProcessorRecordTable::Load(m_presets.Connection(), RecordKeyNow());
  m_recordVersion = DataVersion(m_presets.Connection());
  const CProcessorRecord::Loaded loaded = m_record.Load(RecordKeyNow(), rows.value, m_state);
  m_reportCame = false;
  m_keptChanged = false;
  if (loaded.sendInterval) m_queue.SetInterval(*loaded.sendInterval);
  RefreshAll();
}

void CEditorSession::FollowRecordKey() {
  if (!m_recordWriter || m_record.Key() == RecordKeyNow()) return;
  // What was changed for the processor read before belongs to its record.
  m_recordWriter->Write(m_record.Key(),
                        m_record.TakeChanges(m_state, m_queue.Interval(), WallClockMs(), m_state.link.online));
  FlushRecord();
  LoadRecord();
}

void CEditorSession::FollowRecordChanges() {
  if (!m_recordWriter || !m_state.link.online || m_clock.NowMs() - m_recordLooked < kRecordLookMs) return;
  m_recordLooked = m_clock.NowMs();
  MergeRecordChanges();
}

void CEditorSession::MergeRecordChanges() {
  if (!m_recordWriter) return;
  const std::int64_t version = DataVersion(m_presets.Connection());
  if (version == m_recordVersion) return;
  m_recordVersion = version;
  const auto rows = CProcessorRecordTable::Load(m_presets.Connection(), m_record.Key());
  if (m_record.Merge(rows.value, m_state) > 0) RefreshAll();
}

bool CEditorSession::FlushRecord() {
  if (!m_recordWriter) return true;
  SaveRecord();
  return m_recordWriter->Flush();
}

std::string CEditorSession::OpenPresets(const std::string& directory) {
  m_presetsError = m_presets.Open(directory);
  return m_presetsError;
}

void CEditorSession::SaveRecord() {
  if (!m_recordWriter) return;
  m_recordWriter->Retry();
  if (!m_keptChanged) return;
  m_keptChanged = false;
  m_recordWriter->Write(m_record.Key(), m_record.TakeChanges(m_state, m_queue.Interval(), WallClockMs(), m_keptSent));
  m_keptSent = false;
}

void CEditorSession::KeptValueChanged() {
  if (!m_recordWriter) return;
  // Sent when the change was made while online (the change path queues its frames then).
  m_keptSent = m_keptSent || m_state.link.online;
  if (m_keptChanged) return;
  m_keptChanged = true;
  SupervisionNeeded();
}

void CEditorSession::Notify(const ChangeNotice& notice) {
  if (m_observer) m_observer->OnChanged(notice);
}

void CEditorSession::QueueFrame(const std::string& frame) {
  Outgoing o;
  o.datagrams = PlanFrame(frame);
  o.ip = m_state.link.deviceIp;
  m_queue.Push(std::move(o));
}

IGlyphRenderer& CEditorSession::Renderer() {
  if (!m_renderer) {
    m_ownRenderer = std::make_unique<CFreeTypeGlyphRenderer>();
    m_renderer = m_ownRenderer.get();
  }
  return *m_renderer;
}

void CEditorSession::Message(const Caption& text, const Caption& title, const std::string& detail) {
  if (m_observer) m_observer->OnMessage(text, title, detail);
}

void CEditorSession::ShowConnectFailure(ConnectFailure why) {
  const LinkSettings link = m_link.Settings();
  const BilingualText reason =
      ConnectFailureReason(why, m_state.link.deviceIp, CConnectionSupervisor::kAttempts, link.localPort,
                           link.remotePort, static_cast<int>(CConnectionSupervisor::kOldLinkLimitMs));
  Message(captions::kCannotConnect, kNoMessageTitle, reason.In(m_state.language));
}

void CEditorSession::LinkUiChanged() {
  if (m_observer) m_observer->OnLinkUi();
}

void CEditorSession::SetConnectButton(const Caption& caption, bool pressed) {
  m_connectCaption = &caption;
  m_connectPressed = pressed;
  LinkUiChanged();
}

void CEditorSession::SetLamp(bool lit) {
  m_lampLit = lit;
  LinkUiChanged();
}

void CEditorSession::SetStatusText(const Caption& text) {
  m_statusText = &text;
  LinkUiChanged();
}

void CEditorSession::RestMeters() {
  const ReportEffects effects = orvx::RestMeters(m_state);
  if (effects.changed != 0) Notify(ChangeNotice{effects.changed, effects.activeFlipped, nullptr});
}

void CEditorSession::RefreshAll() { Notify(ChangeNotice{change::kAll, 0, nullptr}); }

void CEditorSession::ShowPageView(bool resetScroll) {
  if (m_observer) m_observer->OnShowPageView(resetScroll);
}

void CEditorSession::StartCloseTimer() {
  if (m_observer) m_observer->OnStartCloseTimer();
}

void CEditorSession::CloseWindow() {
  if (m_observer) m_observer->OnCloseWindow();
}

}  // namespace orvx

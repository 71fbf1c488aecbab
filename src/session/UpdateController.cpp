/*
 * Drives a firmware update through the stages Idle, Reading, Releasing and Running, each moved on
 * by the owner's Tick. Start may ask for a fresh read, Release asks the session to free the port,
 * and OpenAndRun opens the update socket and runs CFirmwareUpdate on a worker thread. The worker
 * talks back through the IUpdateHost calls, which push events, fill the view under m_mutex and
 * block on m_answered for questions and for the backup. The backup itself is written on the
 * owner's thread. Finish ends every path.
 */
#include "session/UpdateController.h"

#include <ctime>

#include "core/TextParse.h"
#include "device/CurlHttpClient.h"
#include "device/FirmwareVersions.h"
#include "device/SearchMissText.h"
#include "device/SearchProbe.h"
#include "device/UpdateTexts.h"
#include "link/SocketErrorText.h"

namespace orvx {
namespace {

std::string NowSceneName() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return BackupSceneName(local);
}

/// "Winsock error!" with why under it, in both languages.
BilingualText SocketFailure(const BilingualText& detail) {
  return {TextWithDetail(captions::kWinsockError.en, detail.en), TextWithDetail(captions::kWinsockError.zh, detail.zh)};
}

/// Why no backup could be kept, asked as "update without one?".
BilingualText BackupQuestion(const BackupResult& backup) {
  // NoFreeId gets its own question and any other failure the general one, with the store's detail
  // under it when there is one.
  const Caption& question =
      backup.status == BackupStatus::NoFreeId ? captions::kNoBackupQuestion : captions::kBackupFailedQuestion;
  if (backup.detail.empty()) return BilingualText(question);
  return {TextWithDetail(question.en, backup.detail), TextWithDetail(question.zh, backup.detail)};
}

constexpr const char* kReadRefused = "The processor is not answering: its settings could not be read.";
constexpr const char* kReadFailed = "The processor did not answer the read of its settings.";

}  // namespace

// Without an injected client or pacer the controller makes and owns its own, and m_pacer refers to
// whichever is used; this relies on m_ownPacer being declared before m_pacer.
CUpdateController::CUpdateController(IShellSession& session, UpdateSettings settings, std::unique_ptr<IHttpClient> http,
                                     IPacer* pacer, const IClock* clock)
    : m_session(session),
      m_settings(std::move(settings)),
      m_http(http ? std::move(http) : std::make_unique<CCurlHttpClient>()),
      m_ownPacer(pacer ? nullptr : std::make_unique<SleepPacer>()),
      m_pacer(pacer ? *pacer : *m_ownPacer),
      m_clock(ClockOrSteady(clock)) {}

CUpdateController::~CUpdateController() {
  // Both stop flags are set before the notify, so a worker waiting in Ask or KeepBackup wakes and
  // sees the cancel; the join then waits for it to leave.
  m_stopWorker.store(true);
  {
    std::lock_guard lock(m_mutex);
    m_cancel = true;
  }
  m_answered.notify_all();
  if (m_worker.joinable()) m_worker.join();
}

const Caption* CUpdateController::Refusal(bool recoveryRunning) const {
  if (Running() || recoveryRunning) return &captions::kUpdateRunning;
  // The update takes the port behind what is queued: it would wait for the plan, then find the
  // port lost in the middle of it.
  return m_session.Changes().Busy() ? &captions::kUpdateWaitsForPlan : nullptr;
}

bool CUpdateController::Start(UpdateKind kind, const std::string& deviceIp, std::optional<LocalImagePair> images) {
  if (Running()) return false;
  m_running.store(true);
  m_stopAfterImage.store(false);
  m_job = UpdateJob{};
  m_job.kind = kind;
  m_job.directory = m_settings.imageDirectory;
  m_job.images = std::move(images);
  m_job.pageUrl = m_settings.versionPageUrl;
  // An address field that is not a dotted quad, including an empty one, falls back to the address
  // the link is using.
  m_deviceIp = IsDottedQuad(deviceIp) ? deviceIp : m_session.State().link.deviceIp;
  {
    std::lock_guard lock(m_mutex);
    m_view = UpdateView{};
    m_view.running = true;
    m_outcome = UpdateOutcome{};
    m_backupWanted = false;
    m_backupDone = false;
  }
  m_read.reset();
  m_readUnknown.clear();
  m_readFailure.clear();
  // The backup keeps what the processor holds, not what the editor shows: they part after an
  // offline change or a lost frame. It is read now, while the link still holds the port. A local
  // update with no images to send ends before any block goes out and needs none.
  const bool nothingToSend = kind == UpdateKind::Local && !m_job.images && !HoldsALocalImagePair(m_job.directory);
  // The read is asked for only when a backup store is set and the link is online; a refused start
  // leaves kReadRefused, which later makes the backup Failed with that reason.
  if (m_backup && !nothingToSend && m_session.State().link.online) {
    if (m_session.StartFreshRead()) {
      m_stage = Stage::Reading;
      return true;
    }
    m_readFailure = kReadRefused;
  }
  Release();
  return true;
}

void CUpdateController::TakeFreshRead() {
  const FreshReadStatus read = m_session.FreshRead();
  if (read.phase == FreshReadPhase::Done && read.state) {
    m_read = std::make_unique<CDeviceState>(*read.state);
    m_readUnknown = m_session.UnknownValues();
  } else {
    m_readFailure = kReadFailed;
  }
}

void CUpdateController::Release() {
  m_stage = Stage::Releasing;
  m_releaseAsked = m_clock.NowMs();
  m_session.ReleasePortForUpdate(m_job.kind);
}

void CUpdateController::Tick() {
  if (m_stage == Stage::Reading) {
    // Tick returns while the read is in flight; any other phase, done or failed, is taken, and the
    // port release follows at once.
    if (m_session.FreshRead().phase == FreshReadPhase::Reading) return;
    TakeFreshRead();
    Release();
    return;
  }
  if (m_stage == Stage::Releasing) {
    if (m_session.PortReleasedForUpdate()) {
      OpenAndRun();
    } else if (m_clock.NowMs() - m_releaseAsked > kReleaseLimitMs) {
      Push({UpdateEvent::Kind::Message, SocketFailure(OwnLinkHoldsPortReason(kSearchPort)), captions::kWinsockCaption});
      Finish({});
    }
    return;
  }
  if (m_stage == Stage::Running) KeepBackupIfAsked();
  if (m_stage == Stage::Running && m_workerDone.load()) {
    // m_workerDone is the worker's last store, so this join returns promptly; the socket is reset
    // only after it, since the worker was using it.
    m_worker.join();
    m_socket.reset();  // the port is free again for CONNECT and the search
    UpdateOutcome outcome;
    {
      std::lock_guard lock(m_mutex);
      outcome = m_outcome;
    }
    Finish(outcome);
  }
}

void CUpdateController::OpenAndRun() {
  const LinkSettings link = m_session.LinkAddress();
  const UpdateSocketSettings settings{link.localIp, link.localPort, m_deviceIp, link.remotePort};
  std::string detail;
  std::unique_ptr<CUdpUpdateSocket> socket = CUdpUpdateSocket::Open(settings, detail);
  if (!socket) {
    Push({UpdateEvent::Kind::Message, SocketFailure({detail, detail}), captions::kWinsockCaption});
    Finish({});
    return;
  }
  m_socket = std::move(socket);
  m_stage = Stage::Running;
  m_workerDone.store(false);
  m_counting = std::make_unique<CCountingPacer>(m_pacer);
  m_worker = std::thread([this] {
    const std::int64_t start = m_clock.NowMs();
    CFirmwareUpdate update(m_job, *m_socket, *this, *m_counting, m_clock, m_http.get());
    update.SetCancel(&m_stopWorker);
    update.SetStopAfterImage(&m_stopAfterImage);
    UpdateOutcome outcome = update.Run();
    outcome.elapsedMs = m_clock.NowMs() - start;
    outcome.pausedMs = m_counting->Total();
    {
      std::lock_guard lock(m_mutex);
      m_outcome = outcome;
    }
    // Set only after the outcome is stored under the lock, so Tick never copies an outcome the
    // worker has not yet written.
    m_workerDone.store(true);
  });
}

void CUpdateController::KeepBackupIfAsked() {
  {
    std::lock_guard lock(m_mutex);
    if (!m_backupWanted || m_backupDone) return;
  }
  // The scene store is the owner's: its database and files are written on this thread.
  const std::optional<BackupResult> kept = SaveBackupNow();
  {
    std::lock_guard lock(m_mutex);
    m_view.backup = kept;
    if (kept && kept->status == BackupStatus::Saved) m_view.backupUnknown = m_readUnknown;
    m_backupDone = true;
  }
  m_answered.notify_all();
}

std::optional<BackupResult> CUpdateController::SaveBackupNow() {
  if (!m_backup) return std::nullopt;
  // A held read is saved under a name from the local time; with none, an empty failure reason
  // means the editor was offline, and a non-empty one means the read went wrong.
  if (m_read) return m_backup(NowSceneName(), *m_read);
  if (m_readFailure.empty()) return BackupResult{BackupStatus::NotRead, 0, {}, {}};
  return BackupResult{BackupStatus::Failed, 0, {}, m_readFailure};
}

void CUpdateController::Finish(const UpdateOutcome& outcome) {
  m_stage = Stage::Idle;
  {
    std::lock_guard lock(m_mutex);
    m_outcome = outcome;
    m_view.running = false;
  }
  m_running.store(false);
  // Pushed after the flag clears, so an owner handling Finished already finds Running false.
  Push({UpdateEvent::Kind::Finished, {}});
}

void CUpdateController::Push(UpdateEvent event) {
  std::lock_guard lock(m_mutex);
  m_events.push_back(std::move(event));
}

std::vector<UpdateEvent> CUpdateController::TakeEvents() {
  std::lock_guard lock(m_mutex);
  // Copied and cleared under one lock, so an event the worker pushes lands in this batch or the
  // next and is never lost.
  std::vector<UpdateEvent> events(m_events.begin(), m_events.end());
  m_events.clear();
  return events;
}

void CUpdateController::Answer(bool ok) {
  {
    std::lock_guard lock(m_mutex);
    // An answer with no open question is ignored, so a late click cannot answer the next question
    // in advance.
    if (!m_questionOpen) return;
    m_answer = ok;
  }
  m_answered.notify_all();
}

UpdateView CUpdateController::View() const {
  std::lock_guard lock(m_mutex);
  return m_view;
}

void CUpdateController::StopAfterImage() {
  if (!Running()) return;
  m_stopAfterImage.store(true);
  {
    std::lock_guard lock(m_mutex);
    // An open question is answered Cancel; with none, only the flag is set, and KeepBackup's wait
    // watches that flag too.
    if (m_questionOpen) m_answer = false;
  }
  m_answered.notify_all();
  // Still reading the settings: the update is not started.
  if (m_stage == Stage::Reading) {
    UpdateOutcome declined;
    declined.declined = true;
    Finish(declined);
  }
}

UpdateOutcome CUpdateController::LastOutcome() const {
  std::lock_guard lock(m_mutex);
  return m_outcome;
}

bool CUpdateController::Ask(const BilingualText& question) {
  std::unique_lock lock(m_mutex);
  // The old answer is cleared so it cannot satisfy this wait, and the question is queued under the
  // same lock so Answer cannot arrive before it is open.
  m_answer.reset();
  m_questionOpen = true;
  m_events.push_back({UpdateEvent::Kind::Question, question});
  m_answered.wait(lock, [this] { return m_answer.has_value() || m_cancel; });
  m_questionOpen = false;
  return m_answer.value_or(false);
}

void CUpdateController::Tell(const BilingualText& message, const Caption& title) {
  Push({UpdateEvent::Kind::Message, message, title});
}

void CUpdateController::ShowVersions(const UpdateVersions& versions) {
  std::lock_guard lock(m_mutex);
  m_view.versions = versions;
}

void CUpdateController::ShowProgress(const UpdateProgress& progress) {
  std::lock_guard lock(m_mutex);
  m_view.progress = progress;
}

bool CUpdateController::KeepBackup() {
  std::optional<BackupResult> kept;
  {
    std::unique_lock lock(m_mutex);
    m_backupWanted = true;
    // Waits for Tick to run KeepBackupIfAsked, or for a cancel or a stop, either of which returns
    // false with no backup.
    m_answered.wait(lock, [this] { return m_backupDone || m_cancel || m_stopAfterImage.load(); });
    if (!m_backupDone) return false;
    kept = m_view.backup;
  }
  // Kept, or there was nothing of the processor's to keep (offline, no store): the upload goes.
  if (!kept || kept->status == BackupStatus::Saved || kept->status == BackupStatus::NotRead) return true;
  // The operator decides whether the update may go on without the settings kept.
  return Ask(BackupQuestion(*kept));
}

}  // namespace orvx

#pragma once
/// The firmware update of the editor and of orvxctl, without a window: LOCAL and UPDATE, a fresh
/// read of the processor's settings while the link is up, the link and the search letting go of
/// the port in the update's order, then the update on a worker thread with its own socket. The
/// settings read are kept as a backup scene only once the update is about to send its first block. The owner (the
/// SYSTEM page, orvxctl) calls Tick every 50 to 200 ms, takes the messages and questions in order, answers the
/// questions and shows View(); nothing here waits on the owner's thread.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/Captions.h"
#include "core/Clock.h"
#include "device/FirmwareUpdate.h"
#include "device/HttpClient.h"
#include "device/UpdateBackup.h"
#include "device/UpdateSocket.h"
#include "link/Pacer.h"
#include "session/ParamTable.h"
#include "session/ShellSession.h"

namespace orvx {

namespace captions {
inline constexpr Caption kUpdateWaitsForPlan{
    "The editor is still sending to the processor (a scene, a sync or a preset). Start the update when the "
    "progress bar has finished.",
    "编辑器仍在向处理器发送（场景、同步或预设）。请在进度条结束后再开始升级。"};
}  // namespace captions

/// Something the owner must show: a message box, or a question to answer with Answer.
struct UpdateEvent {
  enum class Kind { Message, Question, Finished };
  Kind kind = Kind::Message;
  BilingualText text;
  Caption title = kNoMessageTitle;
};

/// What the owner shows while and after an update runs.
struct UpdateView {
  bool running = false;
  std::optional<UpdateProgress> progress;  ///< the image being sent
  std::optional<UpdateVersions> versions;  ///< once the processor told them
  std::optional<BackupResult> backup;      ///< the backup scene of this update, once tried
  /// Values the kept backup holds at their start-up values: no report carries them and this PC
  /// never set them on the processor.
  std::vector<ParamAddr> backupUnknown;
};

struct UpdateSettings {
  /// The local images lie here; the remote update's downloads are written here.
  std::string imageDirectory;
  /// The maker's version page; empty: no remote update is offered.
  std::string versionPageUrl;
};

class CUpdateController final : private IUpdateHost {
public:
  /// How long the link and the search may take to let go of the port, their pauses included.
  static constexpr int kReleaseLimitMs = 8000;

  /// `http` defaults to libcurl, `pacer` to real pauses, `clock` to the monotonic clock.
  CUpdateController(IShellSession& session, UpdateSettings settings, std::unique_ptr<IHttpClient> http = nullptr,
                    IPacer* pacer = nullptr, const IClock* clock = nullptr);
  /// Cancels the update (it ends at its next wait, a question still open as Cancel) and waits for
  /// the worker to end.
  ~CUpdateController() override;

  CUpdateController(const CUpdateController&) = delete;
  CUpdateController& operator=(const CUpdateController&) = delete;

  /// The scene store's call that keeps the processor's settings before an update sends. Without it
  /// no backup is made (and no fresh read asked).
  void SetBackup(SaveBackupFn save) { m_backup = std::move(save); }
  /// Where the images lie and the version page; taken by the next update.
  void SetSettings(UpdateSettings settings) { m_settings = std::move(settings); }
  /// The remote update's key is offered only when a version page is set.
  bool RemoteOffered() const { return !m_settings.versionPageUrl.empty(); }

  /// From LOCAL or UPDATE until the worker has ended (blocks a second update, RECOVERY and the
  /// window's group keys).
  bool Running() const { return m_running.load(); }
  /// LOCAL or UPDATE pressed: "Updateing......." while one runs or the factory recovery pushes
  /// (it holds the same flag), kUpdateWaitsForPlan while another plan (a recall, a sync, a preset)
  /// is on its way, or nullptr (then LOCAL asks kUpdateQuestion, UPDATE starts at once).
  const Caption* Refusal(bool recoveryRunning = false) const;
  /// Begins (after LOCAL's question was confirmed): the fresh read of the settings while online,
  /// then the port release. `deviceIp`
  /// is the address field's text (the device address when it is not a dotted quad); `images`
  /// replaces the pair chosen by the base version. False when an update already runs.
  bool Start(UpdateKind kind, const std::string& deviceIp, std::optional<LocalImagePair> images = {});
  /// The program is being ended: the update stops once the image on its way has gone (at once
  /// before the first), a question still open answered Cancel. Finished follows as usual.
  void StopAfterImage();
  /// Moves the update on (see the class comment).
  void Tick();
  /// Messages and questions in the order they came; a question waits for Answer.
  std::vector<UpdateEvent> TakeEvents();
  /// The answer to the question shown last (true: OK).
  void Answer(bool ok);

  UpdateView View() const;
  /// How the last update ended (valid after its Finished event).
  UpdateOutcome LastOutcome() const;

private:
  enum class Stage { Idle, Reading, Releasing, Running };

  /// Passes every pause on and adds it up, so an update's wall time can be set against its pauses.
  class CCountingPacer final : public IPacer {
  public:
    explicit CCountingPacer(IPacer& inner) : m_inner(inner) {}
    void Pause(int ms) override {
      m_total.fetch_add(ms);
      m_inner.Pause(ms);
    }
    long long Total() const { return m_total.load(); }

  private:
    IPacer& m_inner;
    std::atomic<long long> m_total{0};
  };

  // IUpdateHost, on the worker thread.
  bool Ask(const BilingualText& question) override;
  void Tell(const BilingualText& message, const Caption& title) override;
  void ShowVersions(const UpdateVersions& versions) override;
  void ShowProgress(const UpdateProgress& progress) override;
  bool KeepBackup() override;

  void Push(UpdateEvent event);
  /// The fresh read has ended: its settings (or why there are none) are held for the backup.
  void TakeFreshRead();
  void Release();
  void OpenAndRun();
  /// On the owner's thread: the backup the worker waits for, once it reached its point of no return.
  void KeepBackupIfAsked();
  /// The backup scene of the settings read: none without a store; NotRead when the editor was not
  /// connected; Failed with why when the read went wrong.
  std::optional<BackupResult> SaveBackupNow();
  /// The update is over (also when it never started): the flag clears, the owner is told.
  void Finish(const UpdateOutcome& outcome);

  IShellSession& m_session;
  UpdateSettings m_settings;
  std::unique_ptr<IHttpClient> m_http;
  std::unique_ptr<IPacer> m_ownPacer;
  IPacer& m_pacer;
  const IClock& m_clock;
  SaveBackupFn m_backup;
  std::unique_ptr<CCountingPacer> m_counting;  ///< one per update

  // Owner thread only.
  Stage m_stage = Stage::Idle;
  UpdateJob m_job;
  std::string m_deviceIp;
  std::int64_t m_releaseAsked = 0;
  std::unique_ptr<IUpdateSocket> m_socket;
  std::thread m_worker;
  std::unique_ptr<CDeviceState> m_read;  ///< the processor's settings as read at the start
  std::vector<ParamAddr> m_readUnknown;  ///< which of them nobody knows
  std::string m_readFailure;             ///< why an online editor has no settings read (empty: offline)

  std::atomic<bool> m_running{false};
  std::atomic<bool> m_workerDone{false};
  std::atomic<bool> m_stopWorker{false};
  std::atomic<bool> m_stopAfterImage{false};

  mutable std::mutex m_mutex;  ///< guards what both threads touch, below
  std::condition_variable m_answered;
  std::deque<UpdateEvent> m_events;
  std::optional<bool> m_answer;  ///< the worker's open question, once answered
  bool m_questionOpen = false;
  bool m_cancel = false;
  bool m_backupWanted = false;  ///< the worker waits at its point of no return
  bool m_backupDone = false;    ///< the owner has kept (or tried) the backup: m_view.backup says how
  UpdateView m_view;
  UpdateOutcome m_outcome;
};

}  // namespace orvx

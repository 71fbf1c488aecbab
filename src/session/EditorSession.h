#pragma once
/// The editor session: owns the device state, the link, the command sender and the connection
/// supervisor, and moves received frames from the receive thread to the owner thread.
///
/// The receive thread only queues frames and calls `wake`; the owner then calls
/// ProcessPendingFrames, which decodes them into the state. So the state has one writer.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "core/Captions.h"
#include "core/Clock.h"
#include "core/DeviceState.h"
#include "link/FramePlan.h"
#include "link/Commands.h"
#include "link/ConnectionSupervisor.h"
#include "link/DeviceLink.h"
#include "link/FrameInbox.h"
#include "link/GlyphRenderer.h"
#include "link/Pacer.h"
#include "link/SupervisorHost.h"
#include "link/SendQueue.h"
#include "device/DeviceSearch.h"
#include "dsp/PresetDatabase.h"
#include "session/ChangePath.h"
#include "session/ProcessorRecord.h"
#include "session/RecordWriter.h"
#include "session/LinkStatusText.h"
#include "session/SessionObserver.h"
#include "session/ShellSession.h"

namespace orvx {

class CEditorSession final : public IShellSession, private ISupervisorHost {
public:
  /// `wake` is called on the receive thread after a frame was queued (the editor posts a queued
  /// call, a command-line tool signals a condition). `pacer` and `renderer` default to the real
  /// ones (sleeping pauses, FreeType glyphs created on first use). Every frame leaves through the
  /// send queue's own thread, so the caller never sleeps on the wire's pauses.
  CEditorSession(LinkSettings settings, const IClock& clock, std::function<void()> wake, IPacer* pacer = nullptr,
                 IGlyphRenderer* renderer = nullptr);
  ~CEditorSession() override;

  CEditorSession(const CEditorSession&) = delete;
  CEditorSession& operator=(const CEditorSession&) = delete;

  // IShellSession
  CDeviceState& State() override { return m_state; }
  CChangePath& Changes() override { return m_changes; }
  CPeqBypass& PeqBypass() override { return m_peqBypass; }
  void SetObserver(ISessionObserver* observer) override { m_observer = observer; }
  /// The CONNECT / DISCONNECT button.
  void Connect() override;
  /// Timer 1, every 50 ms.
  void Tick() override {
    m_supervisor.OnLinkTimer(CConnectionSupervisor::kSupervisionTimer);
    AdvanceSearch();
    AdvanceFreshRead();
    SaveRecord();
    FollowRecordChanges();
    ShowSilenceTime();
  }
  /// The processor's record in the preset library of `directory` (opened here when it is not yet):
  /// the record of the processor now addressed is read (each value clamped to its range; the views
  /// are told), and every value no report carries is written to it whenever it changes. An older
  /// editor's "kept-values.txt" there is carried over once. Returns the error, empty on success.
  std::string UseRecordIn(const std::string& directory);
  /// The record's key of the processor now addressed ("127.0.0.2:39030").
  std::string RecordKeyNow() const;
  /// Reads the record again when the processor addressed is another than the one read.
  void FollowRecordKey();
  /// Where the value at `a` comes from (reported, set from this PC, unknown).
  ValueOrigin OriginOf(const ParamAddr& a) const override { return m_record.OriginOf(a, m_reportCame); }
  ProvenanceCounts CountProvenance() const { return m_record.Count(m_reportCame); }
  /// The addresses whose value is neither reported nor set from this PC.
  std::vector<ParamAddr> UnknownValues() const override { return m_record.Unknown(m_reportCame); }
  /// Writes what waits for the record and waits for it (bounded by the disk). False after a failure.
  bool FlushRecord();
  /// Why the record could not be written, empty when it could.
  std::string RecordError() const { return m_recordWriter ? m_recordWriter->LastError() : std::string(); }
  /// Opens (or creates) the preset library in the data directory; the error text, empty on success.
  std::string OpenPresets(const std::string& directory);
  CPresetDatabase* Presets() override { return m_presets.IsOpen() ? &m_presets : nullptr; }
  std::string PresetsError() const override { return m_presetsError; }
  /// Hands the record's changed values to its writer (the tick does this).
  void SaveRecord();
  /// Program end: "%Q" 00, then the receive thread is stopped.
  void BeginClose() override { m_supervisor.OnMainClose(); }
  bool CloseFinished() const override { return m_supervisor.Closing() && !m_link.IsRunning(); }
  bool SupervisionIdle() const override;
  bool LampLit() const override { return m_lampLit; }
  bool StatusOnline() const override { return m_statusText == &captions::kOnline; }
  LinkStatusLine Status() const override;
  void SetSendInterval(int ms) override {
    m_queue.SetInterval(ms);
    KeptValueChanged();
  }
  int SendInterval() const override { return m_queue.Interval(); }
  void StartSearch() override;
  void StopSearch() override;
  SearchStatus Search() const override;
  IGlyphRenderer& Glyphs() override { return Renderer(); }
  bool StartFreshRead() override;
  FreshReadStatus FreshRead() const override;
  bool RejoinHeld() const override { return m_rejoinHeld; }
  void EndRejoinHold() override;
  void ReleasePortForUpdate(UpdateKind kind) override;
  bool PortReleasedForUpdate() const override;
  LinkSettings LinkAddress() const override { return m_link.Settings(); }
  /// Where a search looks and which local address its listener binds. Without it a search fails
  /// with the "no interface" reason.
  void SetSearchSubnets(std::unique_ptr<ISubnetProvider> subnets, SearchSettings settings);
  /// How long the link may take to let go of the port before a search gives up.
  static constexpr int kFreePortLimitMs = 2000;

  bool OfflineChanges() const override { return m_offlineChanges; }
  void ConnectSendingOfflineChanges() override;
  void ForgetOfflineChanges() override;

  /// DISCONNECT: only while online (the button itself toggles, see Connect).
  void Disconnect();
  /// The OFFLINE button: the pages without any link activity.
  void Offline() override { m_supervisor.OnOffline(); }
  /// Timer 2, every 100 ms after BeginClose.
  void CloseTick() { m_supervisor.OnLinkTimer(CConnectionSupervisor::kCloseTimer); }

  /// Owner thread: decodes every queued frame from the connected device and lets the supervisor
  /// continue the handshake. Frames from any other address, or queued after the link was told to
  /// stop, are dropped. Returns the number of frames taken from the queue.
  std::size_t ProcessPendingFrames();
  /// Frames dropped because they came from another address (filtered on the receive thread) or
  /// arrived after a stop.
  std::size_t DroppedFrames() const { return m_dropped + m_foreignFrames.load(std::memory_order_relaxed); }
  /// Received values that lay outside their parameter's range and were clamped.
  std::size_t ClampedValues() const { return m_clampedValues; }
  /// Frames lost because the inbox was full.
  std::size_t OverflowedFrames() const { return m_inbox.Dropped(); }

  /// Queues a complete frame whatever the link's state (the handshake's queries):
  /// pages use the change path instead, which sends only while online.
  void QueueFrame(const std::string& frame);
  /// The send queue, for plans with progress and for waiting until everything has left.
  CSendQueue& Queue() { return m_queue; }
  /// The glyph renderer of "%V" frames (FreeType, created on first use).
  IGlyphRenderer& Renderer();
  const CConnectionSupervisor& Supervisor() const { return m_supervisor; }
  /// The link's local port while its receive thread runs (0 otherwise).
  std::uint16_t BoundPort() const { return m_link.BoundPort(); }

  /// The connect button's caption and whether it shows pressed; the status text.
  const Caption& ConnectCaption() const { return *m_connectCaption; }
  bool ConnectPressed() const { return m_connectPressed; }
  const Caption& StatusText() const { return *m_statusText; }

private:
  // ISupervisorHost
  bool StartReceiving() override;
  void StopReceiving() override;
  bool IsReceiving() const override { return m_link.IsRunning(); }
  bool SendingBeforeStop() const override { return !m_queue.Idle(); }
  void StopDeviceSearch() override { StopSearch(); }
  void SendQ(bool start) override { QueueFrame(FrameQ(start)); }
  void SendZ() override { QueueFrame(FrameZ()); }
  void ShowMessage(const Caption& text) override { Message(text, kNoMessageTitle); }
  void ShowConnectFailure(ConnectFailure why) override;
  void AttemptChanged() override { LinkUiChanged(); }
  void SetConnectButton(const Caption& caption, bool pressed) override;
  void SetLamp(bool lit) override;
  void SetStatusText(const Caption& text) override;
  void RestMeters() override;
  void SilenceChanged(bool asking) override;
  bool ReportsStoppedByEditor() override { return m_changes.RunningPlanStopsReports(); }
  void LinkClosed() override;
  void RefreshAll() override;
  void ShowPageView(bool resetScroll) override;
  void StartCloseTimer() override;
  void CloseWindow() override;

  void Message(const Caption& text, const Caption& title, const std::string& detail = {});
  void LinkUiChanged();
  /// A value no report carries changed: the next tick writes it (timer 1 is asked for).
  void KeptValueChanged();
  /// A value no report carries changed and is not in the record yet (or its write failed).
  bool KeptValuesToWrite() const { return m_recordWriter && (m_keptChanged || !m_recordWriter->Settled()); }
  /// Reads the record of the processor now addressed into the state.
  void LoadRecord();
  /// While online, about once a second: what another program (orvxctl, another editor on this PC)
  /// wrote into this processor's record since is taken into the state, and the views are told.
  void FollowRecordChanges();
  /// Takes what other programs wrote into the record since it was last read (if anything).
  void MergeRecordChanges();
  /// Timer 1 has work again: the observer starts it if it stopped.
  void SupervisionNeeded();
  void Notify(const ChangeNotice& notice);
  void Dispatch(const ReceivedFrame& frame);
  /// Decodes a report from the connected device into the editor's state.
  void TakeReport(const std::string& frame);
  /// A plan still on its way when the processor fell silent is stopped, and the operator told
  /// how far it got: it is never resumed by itself.
  void StopPlanForSilence();
  /// The processor answered after a silence: the same values are taken as after CONNECT; other
  /// values wait for the operator's choice, and until then nothing of the operator's is sent.
  void RejoinAnswered(const ReportEffects& names);
  /// Ends the question of a processor that came back (answered, or the link closed).
  void ReleaseRejoin();
  /// While asking, the header's time since the last report moves on each whole second.
  void ShowSilenceTime();
  /// Starts a requested search once the link has let go of the port.
  void AdvanceSearch();
  /// A fresh read without its answer asks again, then gives up.
  void AdvanceFreshRead();
  /// Online after ConnectSendingOfflineChanges: the operator's values replace the processor's and
  /// go to it as one push.
  void SendOfflineChanges();
  /// A full state or names report while a fresh read waits for it goes into the read's own state.
  bool TakeForFreshRead(const ReceivedFrame& frame);

  CDeviceState m_state;
  const IClock& m_clock;
  std::function<void()> m_wake;
  CFrameInbox m_inbox;
  std::atomic<bool> m_socketFailed{false};  ///< set by the receive thread, reported by the owner
  std::mutex m_socketDetailMutex;           ///< the receive thread writes the detail, the owner reads it
  std::string m_socketDetail;               ///< why the socket failed, shown under the system's text

  std::unique_ptr<IPacer> m_ownPacer;
  IPacer& m_pacer;
  std::unique_ptr<IGlyphRenderer> m_ownRenderer;
  IGlyphRenderer* m_renderer;

  CDeviceLink m_link;  ///< after the inbox: destroyed (and its thread joined) before it
  CSendQueue m_queue;  ///< after the link: its thread ends before the link goes
  CChangePath m_changes;
  CPeqBypass m_peqBypass{m_changes};  ///< after the change path it watches
  CConnectionSupervisor m_supervisor;

  static constexpr int kStopDrainMs = 50;
  std::atomic<std::uint64_t> m_linkGeneration{0};  ///< a queued stop acts only on its own link
  bool m_accepting = false;                        ///< frames are taken only between a start and a stop of the link
  std::size_t m_dropped = 0;
  std::atomic<std::size_t> m_foreignFrames{0};  ///< counted on the receive thread
  std::size_t m_clampedValues = 0;
  const Caption* m_connectCaption = &captions::kConnect;
  bool m_connectPressed = false;
  bool m_lampLit = false;
  const Caption* m_statusText = &captions::kOffline;

  ISessionObserver* m_observer = nullptr;

  std::unique_ptr<ISubnetProvider> m_subnets;
  std::unique_ptr<CDeviceSearch> m_search;  ///< created by SetSearchSubnets; its threads end with it
  SearchPhase m_searchPhase = SearchPhase::Idle;
  BilingualText m_searchFailure;
  std::int64_t m_searchAsked = 0;
  std::atomic<bool> m_portReleased{true};  ///< set on the send thread once an update's release has run

  CProcessorRecord m_record;
  std::unique_ptr<CRecordWriter> m_recordWriter;  ///< none: no record is kept (tests without a library)
  bool m_keptChanged = false;                     ///< a kept value changed since the last hand-over
  bool m_keptSent = false;                        ///< one of those changes was made while online
  bool m_reportCame = false;                      ///< a full report of this processor is in the state
  std::int64_t m_recordVersion = -1;              ///< the library's data version when last looked at
  std::int64_t m_recordLooked = 0;                ///< when it was last looked at
  static constexpr int kRecordLookMs = 1000;
  CPresetDatabase m_presets;
  std::string m_presetsError;

  bool m_offlineChanges = false;      ///< the operator changed values the processor has not received
  bool m_sendOfflineChanges = false;  ///< the attempt under way keeps them (see ConnectSendingOfflineChanges)
  std::unique_ptr<CDeviceState> m_offlineState;  ///< the operator's values, taken as the processor's arrive

  std::unique_ptr<CDeviceState> m_fresh;  ///< the processor's state as a fresh read found it
  FreshReadPhase m_freshPhase = FreshReadPhase::Idle;
  bool m_freshHasState = false;  ///< the read's "Z" came; its names report completes it
  int m_freshAttempts = 0;
  std::int64_t m_freshAsked = 0;
  /// The read is the answer of a processor asked again after a silence (the supervision asks).
  bool m_freshForRejoin = false;
  std::string m_rejoinState;  ///< that answer's "Z" and "Y", taken whole when nothing differs
  std::string m_rejoinNames;
  bool m_rejoinHeld = false;
  std::int64_t m_shownSilentSeconds = -1;
};

}  // namespace orvx

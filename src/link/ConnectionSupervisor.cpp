#include "link/ConnectionSupervisor.h"

#include <algorithm>

namespace orvx {

void CConnectionSupervisor::OnConnect() {
  if (m_closing) return;
  if (m_state.link.online) {
    Disconnect();
    return;
  }
  // Set at the press, not after the waits: a second press during them does nothing.
  if (m_state.link.connecting) return;
  BeginAttempt();
}

void CConnectionSupervisor::Disconnect() {
  m_host.SendQ(false);
  m_host.StopReceiving();
  MarkClosed();
}

void CConnectionSupervisor::MarkClosed() {
  StopAsking();
  m_state.link.online = false;
  m_host.LinkClosed();
  m_host.SetConnectButton(captions::kConnect, false);
  m_host.SetLamp(false);
  m_host.SetStatusText(captions::kOffline);
  m_host.RestMeters();
}

bool CConnectionSupervisor::AbandonAttempt() {
  const bool attempting = m_state.link.connecting || m_phase != Phase::Idle;
  m_phase = Phase::Idle;
  m_state.link.connecting = false;
  return attempting;
}

void CConnectionSupervisor::BeginAttempt() {
  m_state.link.connecting = true;
  m_state.link.retryCount = 0;
  m_host.StopDeviceSearch();
  // A running receive thread consumes the stop signal and ends; with none running the link
  // clears any stale signal when it starts.
  if (m_host.IsReceiving()) m_host.StopReceiving();
  m_phase = Phase::StoppingOld;
  m_phaseStart = m_clock.NowMs();
  m_oldLinkIdleSince = m_phaseStart;
  m_host.AttemptChanged();
}

void CConnectionSupervisor::OnSearch() {
  if (m_closing) return;
  if (m_state.link.online) {
    Disconnect();
    return;
  }
  const bool attempting = AbandonAttempt();
  if (m_host.IsReceiving()) m_host.StopReceiving();
  if (attempting) m_host.SetConnectButton(captions::kConnect, false);
}

void CConnectionSupervisor::OnUpdateStarted() {
  if (!m_closing && AbandonAttempt()) m_host.SetConnectButton(captions::kConnect, false);
}

void CConnectionSupervisor::OnUpdateTookLink() {
  if (!m_closing) MarkClosed();
}

void CConnectionSupervisor::OnOffline() { m_host.ShowPageView(false); }

void CConnectionSupervisor::OnLinkTimer(int timer) {
  if (timer == kCloseTimer) {
    if (m_closing && !m_host.IsReceiving()) m_host.CloseWindow();
    return;
  }
  if (timer != kSupervisionTimer) return;
  const std::int64_t now = m_clock.NowMs();
  AdvancePhase(now);
  CheckRetry(now);
  CheckSilence(now);
}

void CConnectionSupervisor::AskAgain(std::int64_t now) {
  m_askedAt = now;
  m_host.SendQ(false);
  m_host.SendZ();
}

void CConnectionSupervisor::StopAsking() {
  if (!m_asking) return;
  m_asking = false;
  m_host.SilenceChanged(false);
}

void CConnectionSupervisor::AdvancePhase(std::int64_t now) {
  if (m_phase == Phase::Idle || now - m_phaseStart < kSettleMs) return;
  if (m_phase == Phase::StoppingOld) {
    // The old link ends after the frames queued before its stop (a long plan, then its "%Q" 00):
    // the new one starts only then, never beside it on the same port.
    if (m_host.IsReceiving()) {
      if (m_host.SendingBeforeStop()) m_oldLinkIdleSince = now;
      if (now - m_oldLinkIdleSince < kOldLinkLimitMs) return;
      // The old link still holds the port: starting beside it would fail, waiting longer would
      // leave the operator without a word.
      AbandonAttempt();
      m_host.SetConnectButton(captions::kConnect, false);
      m_host.ShowConnectFailure(ConnectFailure::OldLinkStillOpen);
      return;
    }
    // A socket that cannot be opened is reported by the link itself; the attempt carries on
    // with sends that go nowhere and ends with "CANNOT CONNECT.".
    m_host.StartReceiving();
    m_phase = Phase::StartingLink;
    m_phaseStart = now;
    return;
  }
  m_phase = Phase::Idle;
  m_state.link.connecting = true;
  m_state.link.retryCount = 0;
  m_host.SendQ(false);
  m_host.SendZ();
  m_state.link.connectTime = now;
  m_host.ShowPageView(true);
}

void CConnectionSupervisor::CheckRetry(std::int64_t now) {
  if (!m_state.link.connecting || m_phase != Phase::Idle) return;
  if (ElapsedSeconds(m_state.link.connectTime, now) <= kRetryAfterSeconds) return;
  m_state.link.connectTime = now;
  ++m_state.link.retryCount;
  if (m_state.link.retryCount < kAttempts) {
    m_host.SendZ();
    m_host.AttemptChanged();
    return;
  }
  m_state.link.connecting = false;
  m_host.StopReceiving();
  m_host.SetConnectButton(captions::kConnect, false);
  m_host.ShowConnectFailure(ConnectFailure::NoAnswer);
}

void CConnectionSupervisor::CheckSilence(std::int64_t now) {
  if (!m_state.link.online) return;
  if (m_asking) {
    if (ElapsedSeconds(m_askedAt, now) > kRetryAfterSeconds) AskAgain(now);
    return;
  }
  if (m_host.ReportsStoppedByEditor()) {
    m_quietUntil = now;
    return;
  }
  if (ElapsedSeconds(std::max(m_state.link.lastReceiveTime, m_quietUntil), now) <= kSilenceSeconds) return;
  // The link stays open and commands are still sent. A processor that restarted stays silent
  // until it is asked, so it is asked, as CONNECT does, until it answers or the link closes.
  m_asking = true;
  m_host.SetLamp(false);
  m_host.SetStatusText(captions::kOfflineAsking);
  m_host.RestMeters();
  m_host.SilenceChanged(true);
  AskAgain(now);
}

void CConnectionSupervisor::OnMainClose() {
  if (m_closing) return;
  m_closing = true;
  StopAsking();
  // An attempt still being set up must not start a receive thread after this.
  m_phase = Phase::Idle;
  m_state.link.connecting = false;
  m_host.SendQ(false);
  m_host.StopReceiving();
  m_state.link.online = false;
  m_host.StartCloseTimer();
}

void CConnectionSupervisor::OnReport(const ReportEffects& effects) {
  if (m_closing) return;
  switch (effects.kind) {
    case ReportKind::Z:
      if (effects.firmwareTooOld) {
        m_host.StopReceiving();
        // A processor that came back after a silence with old firmware closes the open link.
        if (m_state.link.online) MarkClosed();
        m_host.ShowMessage(captions::kUpdateDevice);
      }
      m_host.AttemptChanged();
      break;
    case ReportKind::Y:
      StopAsking();
      m_host.SetConnectButton(captions::kDisconnect, true);
      m_host.SetLamp(true);
      m_host.SetStatusText(captions::kOnline);
      m_host.RefreshAll();
      m_host.SendQ(true);
      break;
    case ReportKind::Q:
      if (m_asking) {
        // Reports again without a restart (a short drop-out of the network): the link is back
        // as it was, without a new handshake.
        StopAsking();
        m_host.SetLamp(true);
        m_host.SetStatusText(captions::kOnline);
        break;
      }
      if (!m_meterStatusShown) {
        m_meterStatusShown = true;
        m_host.SetStatusText(captions::kOnline);
      }
      break;
    default: break;
  }
}

}  // namespace orvx

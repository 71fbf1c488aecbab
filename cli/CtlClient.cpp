/*
 * Drives a CEditorSession for a command-line run with no window. The callback handed to the
 * session calls Wake, which sets a flag and signals the condition variable that Pump sleeps on
 * between supervision ticks. Connect, Refresh and Close are each one Pump with its own stop
 * condition. Those conditions read what the observer callbacks record: the count of full reports,
 * when the latest names report came, and the latest message caption. Close runs once, from the
 * destructor at the latest, and flushes the processor's record afterwards.
 */
#include "CtlClient.h"

#include "core/XdgPaths.h"
#include "link/Commands.h"

#include <chrono>
#include <filesystem>

namespace orvx {
namespace {

// Bound on Close's wait for the session's close to finish; past it the record is flushed anyway.
constexpr int kCloseWaitMs = 3000;

}  // namespace

std::string ConnectAttemptText(const CtlOptions& o, int attempt) {
  return "connecting to " + o.deviceIp + ":" + std::to_string(o.port) + " ... attempt " + std::to_string(attempt) +
         " of " + std::to_string(CConnectionSupervisor::kAttempts);
}

std::string PortInUseHint(const CtlOptions& o) {
  return "\n  another program (an editor, orvxctl monitor) holds port " + std::to_string(o.localPort) + " on " +
         o.localIp +
         ": give this run an address of its own with --local-ip (another loopback address such as "
         "127.0.0.5, or an interface address of this PC)";
}

// m_session is declared after m_clock, m_mutex, m_cv and m_woken, so the clock and Wake's state
// already exist when the session is built with them.
CCtlClient::CCtlClient(const CtlOptions& o)
    : m_options(o), m_session(LinkSettings{o.localIp, o.localPort, o.port}, m_clock, [this] { Wake(); }) {
  m_session.SetObserver(this);
  m_session.State().link.deviceIp = o.deviceIp;
  // What this PC set on the processor and no report carries: the record the editor shares.
  const std::string dir = DataDirectoryPath(o.dataDir);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // Holds either the directory failure or whatever UseRecordIn reports, so RecordError has one
  // place to read.
  m_recordError = ec ? "cannot create the data directory " + dir + ": " + ec.message() : m_session.UseRecordIn(dir);
}

CCtlClient::~CCtlClient() { Close(); }

void CCtlClient::Wake() {
  {
    // Setting the flag under the mutex keeps a wake that lands between Pump's checks and its wait
    // from being lost: the wait's predicate sees it and returns at once.
    std::lock_guard lock(m_mutex);
    m_woken = true;
  }
  m_cv.notify_one();
}

void CCtlClient::OnChanged(const ChangeNotice& notice) {
  // A names report stores the count of full reports seen so far: with before = 3, a "Z" makes the
  // count 4, then a "Y" sets m_namesAfter to 4 > 3.
  if (!notice.report) return;
  if (notice.report->kind == ReportKind::Z) ++m_fullReports;
  if (notice.report->kind == ReportKind::Y) m_namesAfter = m_fullReports;
}

void CCtlClient::OnMessage(const Caption& text, const Caption&, const std::string& detail) {
  // Only the caption's address is kept; Connect tells messages apart by comparing it with known
  // captions. The title is ignored.
  m_message = &text;
  m_messageDetail = detail;
}

bool CCtlClient::Pump(int ms, const std::function<bool()>& until, const std::function<void()>& afterTick) {
  using namespace std::chrono;
  const auto start = steady_clock::now();
  const auto end = start + milliseconds(ms);
  auto nextTick = start + milliseconds(CConnectionSupervisor::kTickMs);
  while (true) {
    // Frames are handled before the stop check, so a frame that just ended the wait is counted in
    // the same pass.
    m_session.ProcessPendingFrames();
    if (until && until()) return true;
    const auto now = steady_clock::now();
    if (now >= end) return false;
    if (now >= nextTick) {
      m_session.Tick();
      if (m_session.Supervisor().Closing()) m_session.CloseTick();
      if (afterTick) afterTick();
      // nextTick advances from its own schedule rather than from now, so after a late pass the
      // overdue ticks run back to back through the continue.
      nextTick += milliseconds(CConnectionSupervisor::kTickMs);
      continue;
    }
    std::unique_lock lock(m_mutex);
    // Sleeps until the next tick, the end, or a wake, whichever comes first; clearing the flag
    // afterwards makes the next wait block again.
    m_cv.wait_until(lock, std::min(nextTick, end), [this] { return m_woken; });
    m_woken = false;
  }
}

int CCtlClient::Connect(std::string& error) {
  m_session.Connect();
  const CDeviceState& s = m_session.State();
  const int budgetMs = static_cast<int>(m_options.timeoutS * 1000);
  // Each "%Z" of the attempt is said on stderr, so an absent processor is not 16 s of silence. Only
  // a tick sends it, so each is seen right after its tick, before any answer is read.
  std::int64_t queryShown = -1;
  // Each query is announced once: its connectTime is remembered, and only while connecting with
  // the supervisor Idle. retryCount + 1 numbers the first query "attempt 1".
  auto sayAttempt = [&] {
    if (!s.link.connecting || s.link.connectTime == queryShown ||
        m_session.Supervisor().CurrentPhase() != CConnectionSupervisor::Phase::Idle)
      return;
    queryShown = s.link.connectTime;
    if (m_attempts) m_attempts(ConnectAttemptText(m_options, s.link.retryCount + 1));
  };
  // Any message ends the wait. kUpdateDevice maps to the old-firmware code and kWinsockError to a
  // socket failure with the port hint; any other message, or running out of time, gives "cannot
  // connect".
  Pump(
      budgetMs, [&] { return s.link.online || m_message != nullptr; }, sayAttempt);
  if (s.link.online) return kExitOk;
  if (m_message == &captions::kUpdateDevice) {
    error = Text(*m_message, Language::English);
    return kExitOldFirmware;
  }
  if (m_message == &captions::kWinsockError) {
    error = m_messageDetail.empty()
                ? "cannot open the local socket (" + m_options.localIp + ":" + std::to_string(m_options.localPort) + ")"
                : m_messageDetail;
    error += PortInUseHint(m_options);
    return kExitFailure;
  }
  error = Text(captions::kCannotConnect, Language::English);
  return kExitNoAnswer;
}

bool CCtlClient::Refresh(int ms, bool withNames) {
  const int before = m_fullReports;
  // "%Z" is only queued while online; offline, Pump just waits out ms unless a report arrives on
  // its own.
  if (m_session.State().link.online) m_session.QueueFrame(FrameZ());
  return Pump(ms, [&] { return m_fullReports > before && (!withNames || m_namesAfter > before); });
}

void CCtlClient::Close() {
  // The destructor also calls Close, so the flag keeps the close and the flush from running twice.
  if (m_closed) return;
  m_closed = true;
  m_session.BeginClose();
  Pump(kCloseWaitMs, [&] { return m_session.CloseFinished(); });
  // A flush failure is recorded only when no earlier error exists, so the first cause stays.
  if (!m_session.FlushRecord() && m_recordError.empty()) m_recordError = m_session.RecordError();
}

}  // namespace orvx

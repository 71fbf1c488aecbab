/*
 * Runs the comparison with the processor and the question asked when a processor comes back, over
 * a sync object that reads fresh values. A timer polls at kPollMs. After a push it checks quietly
 * and opens the dialog only if differences remain; with a dialog open it waits either for a send
 * to finish and then compares again, or for the read and then fills the rows. m_dlg holds the one
 * dialog in use, and its choices come back through Choose.
 */
#include "pages/CompareView.h"

#include "pages/CaptionText.h"
#include "pages/PageMessages.h"
#include "pages/SceneDiffDlg.h"

namespace orvx {
namespace {
constexpr Caption kCloseCaption{"CLOSE", "关闭"};
constexpr Caption kSending{"Sending the editor's values...", "正在发送编辑器的值..."};
constexpr Caption kPushNotTaken{
    "The processor did not take these values of the push: send them again, or take the "
    "processor's.",
    "处理器未接受本次推送的这些值：请重新发送，或采用处理器的值。"};
constexpr Caption kPushNotConfirmed{
    "The processor did not answer the read after the push: what it holds is not "
    "confirmed. Use Compare with processor.",
    "推送后处理器未响应读取：其数值未经确认。请使用“与处理器比较”。"};
}  // namespace

CCompareView::CCompareView(IShellSession& session, QWidget* window)
    : QObject(window), m_session(session), m_window(window), m_sync(session) {
  m_poll.setInterval(kPollMs);
  connect(&m_poll, &QTimer::timeout, this, &CCompareView::Poll);
}

void CCompareView::Start(Language language) {
  m_language = language;
  m_checking = false;
  // A comparison the sync object refuses shows its reason as a notice and opens no dialog.
  if (const BilingualText refused = m_sync.Compare(); !refused.Empty()) {
    ShowNotice(m_window, QString::fromStdString(refused.In(language)));
    return;
  }
  OpenCompareDialog();
  // While reading, the rows are empty and the actions are off, so nothing can be sent or taken
  // from stale rows.
  m_dlg->SetRows({});
  m_dlg->SetMessage(CaptionText(captions::kCompareReading, language));
  m_dlg->SetActionsEnabled(false);
  m_sending = false;
  m_poll.start();
}

void CCompareView::CheckAfterPush(Language language) {
  // Nothing is checked either when Compare refuses, and a dialog opens later only if the read
  // finds differences.
  if (m_dlg || m_session.RejoinHeld()) return;  // the operator compares, or answers a question, already
  m_language = language;
  if (!m_sync.Compare().Empty()) return;
  m_checking = true;
  m_sending = false;
  m_poll.start();
}

void CCompareView::OpenCompareDialog() {
  // An open dialog is reused as it stands, with its own title and actions.
  if (m_dlg) return;
  OpenDialog(captions::kCompareWithProcessor,
             {CaptionText(captions::kSendEditorValues, m_language),
              CaptionText(captions::kTakeProcessorValues, m_language), CaptionText(kCloseCaption, m_language)});
}

void CCompareView::OpenDialog(const Caption& title, const QStringList& actions) {
  auto* dlg = new CSceneDiffDlg(CaptionText(title, m_language), CaptionText(captions::kProcessorTitle, m_language),
                                CaptionText(captions::kEditorTitle, m_language), actions, m_language, m_window);
  dlg->setAttribute(Qt::WA_DeleteOnClose);
  connect(dlg, &CSceneDiffDlg::ActionChosen, this, &CCompareView::Choose);
  // Closing the dialog stops polling, so a read still under way is no longer followed.
  connect(dlg, &QDialog::finished, &m_poll, &QTimer::stop);
  // The question of a processor that came back stays until it is answered.
  connect(dlg, &QDialog::finished, this, [this] {
    // Deferred to the event loop, so the question opens only after the closing dialog's finished
    // handling returns.
    if (m_session.RejoinHeld()) QTimer::singleShot(0, this, [this] { AskRejoin(m_language); });
  });
  m_dlg = dlg;
  dlg->open();
}

void CCompareView::AskRejoin(Language language) {
  m_language = language;
  if (!m_sync.CompareRejoin()) {
    // With no question to ask, an open dialog closes only when it is neither sending nor waiting
    // on a read.
    if (m_dlg && !m_sending && !m_poll.isActive()) m_dlg->close();
    return;
  }
  if (m_dlg) {
    // A comparison still open gives way to the question (it reopens as the question's dialog).
    m_dlg->disconnect(this);
    m_dlg->close();
  }
  m_poll.stop();
  m_sending = false;
  // "Keep the processor's values" is last: Enter, the default, never pushes anything.
  OpenDialog(captions::kRejoinTitle,
             {CaptionText(captions::kSendMine, language), CaptionText(captions::kKeepProcessorValues, language)});
  m_dlg->SetRows(DiffRows(m_sync.Differences(), m_session.State(), language));
  m_dlg->SetMessage(CaptionText(captions::kRejoinQuestion, language));
}

void CCompareView::Poll() {
  if (m_checking) {
    // A check after a push stays silent until the read ends. A failed read gives a notice, and a
    // clean match shows nothing at all.
    if (!m_sync.Poll()) return;
    m_poll.stop();
    m_checking = false;
    if (m_sync.Phase() != FreshReadPhase::Done) {
      ShowNotice(m_window, CaptionText(kPushNotConfirmed, m_language));
      return;
    }
    if (m_sync.Differences().empty()) return;
    OpenCompareDialog();
    m_dlg->SetRows(DiffRows(m_sync.Differences(), m_session.State(), m_language));
    m_dlg->SetNote(CaptionText(kPushNotTaken, m_language));
    m_dlg->SetActionsEnabled(true);
    return;
  }
  // The dialog has closed, so there is nothing to fill and polling ends.
  if (!m_dlg) {
    m_poll.stop();
    return;
  }
  if (m_sending) {
    // Start reads again once the send ends, so the rows show what the processor still differs on
    // after the push.
    const PlanProgress sent = m_sync.SendProgress();
    if (!sent.Done()) return;
    if (sent.cancelled) {
      // Stopped (the processor fell silent): the window has said so; nothing is read now.
      m_sending = false;
      m_poll.stop();
      m_dlg->SetMessage(CaptionText(captions::kPlanStoppedBySilence, m_language));
      return;
    }
    // What the send left behind shows as soon as it is known.
    Start(m_language);
    return;
  }
  if (!m_sync.Poll()) return;
  m_poll.stop();
  if (m_sync.Phase() != FreshReadPhase::Done) {
    m_dlg->SetMessage(CaptionText(captions::kCompareFailed, m_language));
    return;
  }
  m_dlg->SetRows(DiffRows(m_sync.Differences(), m_session.State(), m_language));
  // Sending or taking stays off when the read found no differences.
  m_dlg->SetActionsEnabled(!m_sync.Differences().empty());
}

void CCompareView::Choose(int action) {
  if (action == kSend) {
    // A send that starts nothing returns 0. The notice then says a plan already runs while online,
    // and otherwise that a link is needed.
    if (m_sync.SendEditorValues() == 0) {
      const Caption& why = m_session.State().link.online ? captions::kPlanRunning : captions::kCompareNeedsLink;
      ShowNotice(m_window, CaptionText(why, m_language));
      return;
    }
    m_dlg->SetActionsEnabled(false);
    m_dlg->SetMessage(CaptionText(kSending, m_language));
    m_sending = true;
    m_poll.start();
  } else if (action == kTake) {
    // Taking the processor's values closes the dialog as accepted.
    m_sync.TakeProcessorValues();
    m_dlg->accept();
  }
}

}  // namespace orvx

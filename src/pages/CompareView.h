#pragma once
/// "Compare with processor" on screen: starts the fresh read, shows the differences in the diff
/// dialog when it has come, and carries out the operator's choice (send the editor's values, take
/// the processor's). After a send it compares again, so what is left (frames lost again) shows.
/// A processor that came back after a silence with other values asks the same question in the
/// same dialog ("Send mine", "Keep the processor's values"), and asks until it is answered.
/// The rules are CProcessorSync's; this only shows them.

#include <QObject>
#include <QPointer>
#include <QTimer>

#include "core/DeviceState.h"
#include "pages/SceneDiffDlg.h"
#include "session/ProcessorSync.h"

class QWidget;

namespace orvx {

class CCompareView : public QObject {
  Q_OBJECT
public:
  static constexpr int kPollMs = 50;
  enum Action { kSend = 0, kTake = 1, kClose = 2 };

  CCompareView(IShellSession& session, QWidget* window);

  /// Opens the dialog and starts the read (a refusal shows as a notice instead).
  void Start(Language language);
  /// After a push (a recalled scene, a factory recovery): the processor is read again. Nothing shows
  /// when it holds every value pushed; otherwise the dialog lists what it did not take, and a read
  /// without an answer says that the push is not confirmed. Offline nothing was pushed: nothing to do.
  void CheckAfterPush(Language language);
  /// The question of a processor that came back with other values (the session holds its
  /// answer); with none held, a question still open goes away.
  void AskRejoin(Language language);
  /// The dialog while it is open.
  CSceneDiffDlg* Dialog() const { return m_dlg; }
  CProcessorSync& Sync() { return m_sync; }

private:
  void Poll();
  void Choose(int action);
  void OpenDialog(const Caption& title, const QStringList& actions);
  /// The comparison's own dialog, opened when none is open.
  void OpenCompareDialog();

  IShellSession& m_session;
  QWidget* m_window;
  CProcessorSync m_sync;
  QPointer<CSceneDiffDlg> m_dlg;
  QTimer m_poll;
  Language m_language = Language::English;
  bool m_sending = false;
  bool m_checking = false;  ///< a read after a push: the dialog opens only for differences
};

}  // namespace orvx

/*
 * Runs the editor's main window: it builds a fixed header over a scrolled canvas, wires the header
 * keys, group keys, page host and SYSTEM page to handlers, and each handler updates CNavigation
 * and then redraws through ShowCurrent and ShowView. Edits go through the session's change path;
 * after each one the history and group keys are refreshed and any busy or refused result is shown.
 * The link key, OFFLINE and closing each ask a question first while a plan of frames is being sent
 * or a firmware update runs. Flags carry the answer until the plan or update ends. Closing has two
 * phases: the first close event is ignored, BeginClose starts the session's close, and a timer
 * polls until the session is done or a time limit passes, then closes again.
 */
#include "pages/MainDlg.h"

#include "session/ReceivedValues.h"

#include <algorithm>

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QScrollArea>
#include <QShortcut>

#include "pages/AboutDlg.h"
#include "pages/CaptionText.h"
#include "pages/CompareView.h"
#include "pages/GroupPage.h"
#include "pages/MainCanvas.h"
#include "pages/MixerSidePanel.h"
#include "pages/PageMessages.h"
#include "pages/StatusLamp.h"
#include "pages/SystemPage.h"
#include "session/ClearActions.h"
#include "session/LinkDescription.h"
#include "session/MainLayout.h"
#include "link/ConnectionSupervisor.h"
#include "session/ControlGroups.h"
#include "session/MuteGroups.h"
#include "session/ProfileRules.h"
#include "session/ProfileStore.h"
#include "session/SystemController.h"
#include "session/UpdateLabels.h"
#include "link/SocketErrorText.h"
#include "ui/FrameClock.h"
#include "ui/MenuEx.h"
#include "ui/PngButton.h"

namespace orvx {

namespace {

// Bilingual captions for the questions below. PlanQuestionText fills %1 and %2 with the plan's
// sent and total frames; AskAboutUpdate fills the firmware ones' %1 with the update's progress
// text or "preparing".
constexpr orvx::Caption kCloseDuringPlan{
    "The editor is still sending to the processor (%1 of %2 frames). Closing now leaves the processor half "
    "updated.",
    "编辑器仍在向处理器发送（%1 / %2 帧）。现在关闭会使处理器只更新了一部分。"};
constexpr orvx::Caption kFinishThenClose{"Finish, then close", "发送完毕后关闭"};
constexpr orvx::Caption kCloseDuringUpdate{
    "A firmware update is running (%1). Closing now could leave the processor without firmware.",
    "固件升级正在进行（%1）。现在关闭可能使处理器没有固件。"};
constexpr orvx::Caption kDisconnectDuringPlan{
    "The editor is still sending to the processor (%1 of %2 frames). Disconnecting now leaves the processor half "
    "updated.",
    "编辑器仍在向处理器发送（%1 / %2 帧）。现在断开会使处理器只更新了一部分。"};
constexpr orvx::Caption kFinishThenDisconnect{"Finish, then disconnect", "发送完毕后断开"};
constexpr orvx::Caption kStopAndDisconnect{"Stop now and disconnect", "立即停止并断开"};
constexpr orvx::Caption kOfflineChangesQuestion{
    "You changed values while offline. CONNECT to %1 would replace them with the processor's values.",
    "您在离线时修改了数值。连接到 %1 会用处理器的数值替换它们。"};
constexpr orvx::Caption kSendMine{"Send my changes to the processor", "把我的修改发送到处理器"};
constexpr orvx::Caption kTakeProcessors{"Take the processor's values", "采用处理器的数值"};
constexpr orvx::Caption kSaveMineFirst{"Save my changes as a scene first", "先把我的修改保存为场景"};
constexpr orvx::Caption kUpdatePreparing{"preparing", "准备中"};
constexpr orvx::Caption kFinishUpdateThenClose{"Finish the update, then close", "升级完成后关闭"};
constexpr orvx::Caption kDisconnectDuringUpdate{
    "A firmware update is running (%1). Disconnecting now could leave the processor without firmware.",
    "固件升级正在进行（%1）。现在断开可能使处理器没有固件。"};
constexpr orvx::Caption kFinishUpdateThenDisconnect{"Finish the update, then disconnect", "升级完成后断开"};
constexpr orvx::Caption kConnectDuringUpdate{
    "A firmware update is running (%1) and holds the processor's port. Connecting now could leave the processor "
    "without firmware.",
    "固件升级正在进行（%1），占用处理器的端口。现在连接可能使处理器没有固件。"};
constexpr orvx::Caption kFinishUpdateThenConnect{"Finish the update, then connect", "升级完成后连接"};
constexpr orvx::Caption kStopAndClose{"Stop now and close", "立即停止并关闭"};

}  // namespace

// m_state is a reference to the session's state, so the window and the session read and write the
// same device state.
CMainDlg::CMainDlg(IShellSession& session, IProfileStore& profile, QWidget* parent)
    : QWidget(parent), m_session(session), m_profile(profile), m_state(session.State()) {
  setObjectName(QStringLiteral("MainDlg"));
  setWindowTitle(QString::fromLatin1(kCaption));

  // The header stays where it is; only the strips and pages below it scroll.
  auto* header = new CMainCanvas(this);
  header->setObjectName(QStringLiteral("Header"));
  m_header = header;
  // With widget resizing off, the scroll area keeps the canvas at the size the page host gives it,
  // so a body larger than the viewport scrolls.
  m_scroll = new QScrollArea(this);
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setWidgetResizable(false);
  auto* canvas = new CMainCanvas;
  // The body canvas gets a top bar height of 0; the header is a separate CMainCanvas placed above
  // the scroll area.
  canvas->SetTopBarHeight(0);
  m_canvas = canvas;
  m_scroll->setWidget(m_canvas);

  // Start-up order: state defaults, controls (reading hostip), language, first view, timer 1.
  m_state.ResetToDefaults();
  ClampToTable(m_state);  // start-up values inside their ranges: a scene saved from them is sound
  m_headerKeys = new CHeaderKeys(m_header);
  m_readout = new CReadoutBox(m_session, m_header);
  m_groupKeys = new CGroupKeys(m_state, m_header);
  // The undo and redo keys show the change path's state as soon as the header keys exist, before
  // any edit.
  UpdateHistoryKeys();
  m_host = new CPageHost(m_session, m_profile, m_nav, m_scroll, m_canvas);
  m_compare = new CCompareView(m_session, this);
  WireParts();
  // The address already in the state is passed as the second argument to HostIpFromProfile,
  // alongside the profile's hostip entry.
  m_state.link.deviceIp = HostIpFromProfile(m_profile.Read(kProfileSection, kProfileHostIp), m_state.link.deviceIp);
  // The observer is set only after every part exists, because the session's callbacks reach
  // m_headerKeys, m_host and m_groupKeys; the destructor clears it again.
  m_session.SetObserver(this);

  auto* quit = new QShortcut(QKeySequence::Quit, this);
  connect(quit, &QShortcut::activated, this, &QWidget::close);
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this), &QShortcut::activated, this, &CMainDlg::Undo);
  // Two key sequences both run Redo, next to Ctrl+Z for Undo.
  for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
    connect(new QShortcut(keys, this), &QShortcut::activated, this, &CMainDlg::Redo);
  connect(&m_closeTick, &QTimer::timeout, this, &CMainDlg::OnCloseTick);
  connect(&m_planTick, &QTimer::timeout, this, &CMainDlg::ShowPlanProgress);
  // When a plan starts, its progress shows at once and m_planTick starts; ShowPlanProgress stops
  // that timer again once no plan is running.
  m_session.Changes().SetPlanStarted([this] {
    ShowPlanProgress();
    m_planTick.start(kPlanTickMs);
  });

  ApplyLanguage(m_state.language);
  // Relayout returns early until this flag is set, so resize events during construction do
  // nothing; the first real layout is the call just below.
  m_initialised = true;
  Relayout();
  OnLinkUi();
  // Timer 1 starts here; its callback stops it once the session reports supervision idle, and
  // OnSupervisionNeeded starts it again.
  m_tick.Start();
  // The name font is found and loaded once, right after start, rather than in the middle of the
  // first operation that renames a channel or pushes the whole state.
  QTimer::singleShot(0, this, [this] { m_session.Glyphs(); });
}

// Clearing the observer keeps the session from calling back into a destroyed window.
CMainDlg::~CMainDlg() { m_session.SetObserver(nullptr); }

// Reads the language from the state on every call, so text built after a toggle uses the new
// language.
QString CMainDlg::Tr(const orvx::Caption& c) const { return CaptionText(c, m_state.language); }

void CMainDlg::WireParts() {
  connect(m_headerKeys, &CHeaderKeys::ViewPressed, this, &CMainDlg::PressView);
  connect(m_headerKeys, &CHeaderKeys::GroupPressed, this, &CMainDlg::PressGroup);
  connect(m_headerKeys, &CHeaderKeys::LampClicked, this, &CMainDlg::ClickLamp);
  connect(m_headerKeys, &CHeaderKeys::HomeClicked, this, &CMainDlg::Home);
  connect(m_headerKeys, &CHeaderKeys::MenuClicked, this, &CMainDlg::ShowMenu);
  connect(m_headerKeys, &CHeaderKeys::LanguageClicked, this, &CMainDlg::ToggleLanguage);
  connect(m_headerKeys, &CHeaderKeys::UndoClicked, this, &CMainDlg::Undo);
  connect(m_headerKeys, &CHeaderKeys::RedoClicked, this, &CMainDlg::Redo);
  connect(m_groupKeys, &CGroupKeys::MuteKeyPressed, this, &CMainDlg::PressMuteKey);
  connect(m_groupKeys, &CGroupKeys::ControlKeyPressed, this, &CMainDlg::PressControlKey);

  connect(m_host, &CPageHost::Touched, this, &CMainDlg::OnTouched);
  connect(m_host, &CPageHost::InputEditorRequested, this, &CMainDlg::ShowInputChannelView);
  connect(m_host, &CPageHost::PhantomRequested, this, &CMainDlg::ShowPhantom);
  connect(m_host, &CPageHost::OutputEditorRequested, this, &CMainDlg::ShowOutputChannelView);
  CSystemPage* system = m_host->SystemPage();
  connect(system, &CSystemPage::ConnectClicked, this, &CMainDlg::OnConnect);
  connect(system, &CSystemPage::OfflineClicked, this, &CMainDlg::OnOffline);
  connect(system, &CSystemPage::AddressChanged, this, &CMainDlg::OnLinkUi);
  // The recovery holds the group keys like an update does, and ends on the first page.
  connect(system, &CSystemPage::RecoveryStarted, this, [this] { SetUpdateRunning(true); });
  // A push of the whole state (a recovery, a recalled scene) ends on the first page: the strips
  // of group 1, the navigation with them.
  // Only when the operator is still where the push began and did not disconnect meanwhile: a page
  // opened during the push stays (the next click must land where they expect it).
  const auto endPush = [this] {
    SetUpdateRunning(false);
    // For example, if a push began in the Channel view and the operator opened the SYSTEM page
    // meanwhile, m_pushView no longer matches and the page stays open.
    if (m_nav.View() == m_pushView && !m_pushDisconnected) PressGroup(1);
    RefreshVisible(change::kAll);
    // A push is read back: what the processor did not take shows, never a silent success.
    m_compare->CheckAfterPush(m_state.language);
  };
  // Records where the operator was when the push began, and clears the disconnect mark that
  // endPush checks.
  const auto beginPush = [this] {
    m_pushView = m_nav.View();
    m_pushDisconnected = false;
  };
  connect(system, &CSystemPage::RecoveryStarted, this, beginPush);
  connect(system, &CSystemPage::SceneRecallStarted, this, beginPush);
  connect(system, &CSystemPage::RecoveryFinished, this, endPush);
  // A recalled scene switches the control groups' links off first, as the recovery does.
  connect(system, &CSystemPage::SceneRecallStarted, this, [this] {
    SetUpdateRunning(true);
    // The group keys are redrawn right away so they show the state the recall begins with.
    UpdateGroupKeys();
  });
  connect(system, &CSystemPage::SceneRecallFinished, this, endPush);
  // A firmware update holds the group keys too; afterwards the link stays closed.
  connect(system, &CSystemPage::UpdateStarted, this, [this] { SetUpdateRunning(true); });
  // A close decided during the update takes precedence over a link key press that was waiting for
  // it; only one of the two runs.
  connect(system, &CSystemPage::UpdateFinished, this, [this] {
    SetUpdateRunning(false);
    if (m_closeAfterUpdate) {
      CloseInOrder(PlanOnClose::Finish);
    } else if (m_linkKeyAfterUpdate) {
      // The key pressed during the update does now what it said then: the link is free again.
      m_linkKeyAfterUpdate = false;
      ConnectNow([this] { m_session.Connect(); });
    }
  });
  CMixerSidePanel* side = m_host->SidePanel();
  connect(side, &CMixerSidePanel::ChoiceChanged, this, &CMainDlg::ShowOverview);
  connect(side, &CMixerSidePanel::ClearMuteClicked, this, &CMainDlg::ClearMute);
  connect(side, &CMixerSidePanel::ClearSoloClicked, this, &CMainDlg::ClearSolo);
}

// ShowPlanProgress runs after the header parts are placed so the progress bar is redrawn at its
// new position.
void CMainDlg::PlaceFixedControls() {
  m_headerKeys->Place(m_headerUnit);
  m_readout->Place(m_headerUnit);
  m_groupKeys->Place(m_headerUnit);
  ShowPlanProgress();
}

void CMainDlg::ShowView(int group, MainView view) {
  PlaceFixedControls();
  m_headerKeys->ShowPressed(view, group);
  m_host->Show(group, view);
}

// The overview choice and the selected bus are stored before any early return, so a channel view
// keeps them for later.
void CMainDlg::ShowOverview(const OverviewChoice& choice) {
  m_host->SetOverview(choice);
  m_nav.SelectBus(choice.bus);
  if (m_nav.ChannelViewKind() != ChannelView::None) return;  // a channel view keeps its place
  ScrollToStart();
  // PHANTOM draws the PHANTOM page; leaving it, or any other mode, comes back to the strips.
  if (choice.mode == OverviewMode::Phantom)
    m_nav.ShowPage(MainView::Phantom);
  else if (m_nav.View() == MainView::Phantom)
    m_nav.PressGroup(m_nav.Group());
  ShowCurrent();
}

// Clearing MUTE is sent as one plan; result starts as Applied and ApplyPlan overwrites it, and
// SayWhyNot reports only a busy or refused outcome.
void CMainDlg::ClearMute() {
  ChangeResult result = ChangeResult::Applied;
  m_session.Changes().ApplyPlan(ClearMutePlan(), &result);
  UpdateHistoryKeys();
  SayWhyNot(result);
}

// A single change with no result checked; the history keys still update because it enters the undo
// history.
void CMainDlg::ClearSolo() {
  m_session.Changes().Apply(ClearSoloChange());
  UpdateHistoryKeys();
}

void CMainDlg::PressGroup(int group) {
  ScrollToStart();
  // The scroll is reset even when the navigation refuses the group, for example while
  // SetUpdateRunning holds the group keys; then nothing is redrawn.
  if (!m_nav.PressGroup(group)) return;
  LeaveOverview();
  ShowCurrent();
}

void CMainDlg::PressView(ViewButton button) {
  ScrollToStart();
  m_nav.PressView(button);
  LeaveOverview();
  ShowCurrent();
}

void CMainDlg::ClickLamp() {
  // The navigation decides from the lamp's current lit state whether the click changes the view;
  // nothing is redrawn when it does not.
  if (!m_nav.ClickLamp(Lamp()->IsLit())) return;
  ScrollToStart();
  ShowCurrent();
}

void CMainDlg::Home() {
  ScrollToStart();
  m_nav.Home();
  LeaveOverview();  // HOME refreshes the side panel too
  ShowCurrent();
}

void CMainDlg::ShowPhantom() {
  ScrollToStart();
  m_nav.ShowPage(MainView::Phantom);
  ShowCurrent();
}

void CMainDlg::ShowInputChannelView(int record, int editorKind) {
  // Only redraws when the navigation accepted the channel view.
  if (m_nav.EnterInputChannelView(record, editorKind)) ShowCurrent();
}

void CMainDlg::ShowOutputChannelView(int record, int editorKind) {
  if (m_nav.EnterOutputChannelView(record, editorKind)) ShowCurrent();
}

// Checks run in this order: a question already open, a running firmware update, a plan still
// sending while online, unsent offline changes while fully offline; only then does the key act.
void CMainDlg::OnConnect() {
  if (OpenPageMessage(this)) return;  // a question about the link is already open
  if (SystemPage()->Update().Running()) {
    // The update holds the port: the key waits for its end, as closing the window does.
    if (m_linkKeyAfterUpdate || m_closeAfterUpdate) return;  // already decided
    const bool online = m_state.link.online;
    // While online the key means disconnect, otherwise connect, and the question and choice
    // wording follow that.
    AskAboutUpdate(online ? kDisconnectDuringUpdate : kConnectDuringUpdate,
                   online ? kFinishUpdateThenDisconnect : kFinishUpdateThenConnect,
                   [this] { m_linkKeyAfterUpdate = true; });
    return;
  }
  if (m_state.link.online && m_session.Changes().Busy()) {
    AskDisconnectDuringPlan();
    return;
  }
  // Asked only when fully offline; while an attempt is already connecting, the key acts at once.
  if (!m_state.link.online && !m_state.link.connecting && m_session.OfflineChanges()) {
    AskAboutOfflineChanges();
    return;
  }
  // Connect also serves to disconnect while online (see AskDisconnectDuringPlan), so it acts as
  // the link key in both directions.
  ConnectNow([this] { m_session.Connect(); });
}

void CMainDlg::AskDisconnectDuringPlan() {
  // Choice 0 waits for the plan and then disconnects; choice 1 cancels the plan and disconnects
  // now.
  AskAboutPlan(kDisconnectDuringPlan, {Tr(kFinishThenDisconnect), Tr(kStopAndDisconnect)}, [this](int choice) {
    // Marks the running push as disconnected, so endPush does not move the operator to group 1.
    m_pushDisconnected = true;
    if (choice == 0) {
      // The link stays what it is until the last frame has left; the header says it waits.
      m_disconnectAfterPlan = true;
      OnLinkUi();
      ShowPlanProgress();
      return;
    }
    // The link is checked again after cancelling, because it may have dropped on its own while the
    // question was open.
    m_session.Changes().CancelPlan();
    if (m_state.link.online) ConnectNow([this] { m_session.Connect(); });
  });
}

// The caption is kept by pointer (these captions are static constants) so ShowPlanProgress can
// rebuild the text; m_planQuestion is a QPointer, which becomes null once the box is destroyed.
void CMainDlg::AskAboutPlan(const Caption& question, const QStringList& choices, std::function<void(int)> onChoice) {
  m_planQuestionCaption = &question;
  m_planQuestion = AskChoice(this, PlanQuestionText(), choices, std::move(onChoice));
}

// Uses the live progress; for example, 12 frames sent of 40 fills "(12 of 40 frames)".
QString CMainDlg::PlanQuestionText() {
  const PlanProgress progress = m_session.Changes().RunningProgress();
  return Tr(*m_planQuestionCaption).arg(progress.sent).arg(progress.total);
}

// Choice 0 connects and sends the offline changes; 1 drops them and takes the processor's values;
// 2 saves a scene first and then does the same as 1.
void CMainDlg::AskAboutOfflineChanges() {
  AskChoice(this, Tr(kOfflineChangesQuestion).arg(QString::fromStdString(m_state.link.deviceIp)),
            {Tr(kSendMine), Tr(kTakeProcessors), Tr(kSaveMineFirst)}, [this](int choice) {
              if (choice == 0) {
                ConnectNow([this] { m_session.ConnectSendingOfflineChanges(); });
                return;
              }
              if (choice == 2 && !SystemPage()->SaveSceneNow()) return;  // the page said why
              m_session.ForgetOfflineChanges();
              ConnectNow([this] { m_session.Connect(); });
            });
}

// wasOnline is read before the press, so only a new attempt (offline before, connecting after)
// moves the window to its page view; a disconnect only refreshes the link display.
void CMainDlg::ConnectNow(const std::function<void()>& press) {
  const bool wasOnline = m_state.link.online;
  press();
  if (!wasOnline && m_state.link.connecting) {
    ScrollToStart();
    m_nav.EnterPageView();
    ShowCurrent();
  }
  OnLinkUi();
}

void CMainDlg::OnOffline() {
  CChangePath& changes = m_session.Changes();
  // DecideOffline chooses the case from the link state and whether the change path is busy.
  switch (DecideOffline(m_state.link, changes.Busy())) {
    case OfflinePress::ShowPages:
      m_nav.EnterPageView();
      ShowCurrent();
      return;
    case OfflinePress::WaitForPlan: {
      const PlanProgress progress = changes.RunningProgress();
      ShowNotice(this, Tr(captions::kOfflineDuringPlan).arg(progress.sent).arg(progress.total));
      return;
    }
    case OfflinePress::AskDisconnect:
      if (OpenPageMessage(this)) return;
      AskChoice(this, Tr(captions::kOfflineQuestion).arg(QString::fromStdString(m_state.link.deviceIp)),
                {Tr(captions::kOfflineDisconnect)}, [this](int) {
                  // The answer may come after the link changed on its own.
                  if (m_state.link.online && !m_session.Changes().Busy()) OnConnect();
                  // This runs after the OnConnect above as well, so if the link is offline by
                  // then, OnOffline runs again and DecideOffline sees the new state.
                  if (!m_state.link.online) OnOffline();
                });
      return;
  }
}

void CMainDlg::Relayout() {
  if (!m_initialised) return;
  const QSize client = size();
  // The header takes the full width and kStripTop height; the scroll area takes the rest, held at
  // 0 for a window shorter than the header.
  m_header->setGeometry(0, 0, client.width(), CMainLayout::kStripTop);
  m_scroll->setGeometry(0, CMainLayout::kStripTop, client.width(),
                        std::max(0, client.height() - CMainLayout::kStripTop));
  ScrollToStart();  // a resize resets both scroll ranges and positions
  m_headerUnit = CMainLayout::HeaderUnit(client.width());
  // The current view is rebuilt only when SetStripSize returns true for the new strip size.
  if (m_host->SetStripSize(CMainLayout::StripWidth(client.width()), CMainLayout::StripHeight(client.height())))
    ShowCurrent();
  m_host->FitBody();
  PlaceFixedControls();
  m_canvas->update();
}

void CMainDlg::resizeEvent(QResizeEvent*) { Relayout(); }

void CMainDlg::ApplyLanguage(Language language) {
  // The language is stored first, so Tr and every part redrawn below use the new one.
  m_state.language = language;
  SetPageMessageLanguage(language);
  m_host->ShowSoloClearable();
  m_headerKeys->ApplyLanguage(language);
  m_groupKeys->ApplyLanguage(language);
  m_host->ApplyLanguage(language);
  OnLinkUi();
  UpdateReadout();
}

void CMainDlg::ToggleLanguage() {
  // Only two languages exist, so the toggle swaps Chinese and English.
  const Language next = m_state.language == Language::Chinese ? Language::English : Language::Chinese;
  ApplyLanguage(next);
  // The choice is saved to the profile as "zh" or "en".
  m_profile.Write(kProfileSection, kProfileLanguage, next == Language::Chinese ? "zh" : "en");
  emit LanguageChanged(next);
}

void CMainDlg::OnTouched(const ParamAddr& addr) {
  // The touched control becomes the read-out's subject, and the history keys update because a
  // touch can carry an edit.
  m_readout->Touch(addr);
  UpdateHistoryKeys();
}

void CMainDlg::Undo() {
  // A refused undo shows its reason; the keys are refreshed either way.
  if (!m_session.Changes().Undo()) SayWhyRefused();
  UpdateHistoryKeys();
}

void CMainDlg::Redo() {
  if (!m_session.Changes().Redo()) SayWhyRefused();
  UpdateHistoryKeys();
}

void CMainDlg::SayWhyRefused() {
  // No notice when the change path gives no reason.
  if (const Caption* why = m_session.Changes().LastRefusal()) ShowNotice(this, CaptionText(*why, m_state.language));
}

void CMainDlg::UpdateHistoryKeys() {
  const CChangePath& changes = m_session.Changes();
  m_headerKeys->ShowHistory(changes.CanUndo(), changes.CanRedo());
}

void CMainDlg::PressMuteKey(int n) {
  // Keys are numbered 1 to 4 and groups from 0, so key 2 toggles group 1; the new value is the
  // opposite of what the state shows now.
  const bool on = !MuteGroupApplied(m_state, n - 1);
  ChangeResult result = ChangeResult::Applied;
  m_session.Changes().ApplyPlan(MuteGroupPlan(m_state, n - 1, on), &result);
  UpdateGroupKeys();  // a refused key goes back to what the state holds
  UpdateHistoryKeys();
  SayWhyNot(result);
}

void CMainDlg::SayWhyNot(ChangeResult result) {
  // Any other result stays silent.
  if (result == ChangeResult::Busy || result == ChangeResult::Refused) SayWhyRefused();
}

void CMainDlg::ShowPlanProgress() {
  const PlanProgress progress = m_session.Changes().RunningProgress();
  // A busy change path with a total of 0 counts as not running, so the bar stays hidden.
  const bool running = m_session.Changes().Busy() && progress.total > 0;
  if (!running) m_planTick.stop();
  if (m_planQuestion && running) m_planQuestion->setText(PlanQuestionText());
  // Called by m_planTick every kPlanTickMs, so a disconnect deferred by AskDisconnectDuringPlan
  // runs on the first call after the plan has ended, even though the timer was just stopped above.
  if (!m_session.Changes().Busy() && m_disconnectAfterPlan) {
    m_disconnectAfterPlan = false;
    // Disconnects only if the link is still up when the plan ends.
    if (m_state.link.online) ConnectNow([this] { m_session.Connect(); });
  }
  // A total of 0 tells the header to hide the bar.
  m_headerKeys->ShowPlanProgress(progress.sent, running ? progress.total : 0, m_state.language);
}

void CMainDlg::PressControlKey(int n) {
  // A single change, unlike the mute key's plan; its result is returned directly.
  const ChangeResult result = m_session.Changes().Apply(ControlGroupKeyChange(m_state, n - 1));
  UpdateGroupKeys();  // a refused key goes back to what the state holds
  UpdateHistoryKeys();
  SayWhyNot(result);
}

void CMainDlg::UpdateGroupKeys() { m_groupKeys->Refresh(); }

void CMainDlg::ReportsTaken() {
  // Lets timer 1 and the shared frame clock use this wake-up instead of waking the window again.
  m_tick.ThreadAwake();
  CFrameClock::Shared().WindowAwake();
}

void CMainDlg::UpdateMeters() { m_host->UpdateMeters(); }

void CMainDlg::OnLinkUi() {
  m_headerKeys->ShowLink(
      m_session.LampLit(),
      LinkStatusViewOf(m_session.Status(), DescribeLink(m_state.link, m_session.StatusOnline(),
                                                        CConnectionSupervisor::kAttempts, m_disconnectAfterPlan)),
      m_state.language);
  SystemPage()->Refresh();
}

void CMainDlg::OnRejoinQuestion() { m_compare->AskRejoin(m_state.language); }

void CMainDlg::OnSupervisionNeeded() {
  // Never restarted while closing; BeginClose stopped it on purpose.
  if (!m_closing && !m_tick.IsActive()) m_tick.Start();
}

void CMainDlg::OnChanged(const ChangeNotice& notice) {
  // Meters and gate lamps take the new values now; the meters paint them on their next frame.
  if (notice.Has(change::kMeters | change::kGates)) UpdateMeters();
  // Meter and gate bits are handled above; a notice with only those bits ends here and leaves the
  // strips, keys and read-out as they are.
  const std::uint32_t bits = notice.bits & ~(change::kMeters | change::kGates);
  if (bits == 0) return;
  // A full-state notice refreshes everything, whatever other bits it carries.
  RefreshVisible(notice.Has(change::kFullState) ? change::kAll : bits);
  m_host->ShowSoloClearable();
  UpdateGroupKeys();
  UpdateReadout();
  UpdateHistoryKeys();
}

void CMainDlg::OnMessage(const Caption& text, const Caption& title, const std::string& detail) {
  // An empty title takes the window's caption.
  ShowNotice(this, QString::fromStdString(TextWithDetail(Text(text, m_state.language), detail)), Tr(title));
}

int CMainDlg::ExecMenu(const QPoint& at) {
  // Two commands with a separator between them; the header documents 0 as the return value when
  // nothing is chosen.
  return CMenuEx::Exec(
      {CMenuEx::Item::Command(Tr(captions::kCompareWithProcessor), kCompareCommand), CMenuEx::Item::Separator(),
       CMenuEx::Item::Command(QString::fromLatin1(kAboutItem), kAboutCommand)},
      at, this);
}

void CMainDlg::RunMenuCommand(int command) {
  // A 0 from ExecMenu matches neither command, so nothing happens.
  if (command == kAboutCommand) ShowAbout();
  if (command == kCompareCommand) CompareWithProcessor();
}

void CMainDlg::ShowMenu() {
  PngButton* menu = MenuButton();
  // The menu button stays checked until Exec returns the choice, and the menu opens under the
  // button's bottom-left corner.
  menu->SetChecked(true);
  const int chosen = ExecMenu(menu->mapToGlobal(QPoint(0, menu->height())));
  menu->SetChecked(false);
  RunMenuCommand(chosen);
}

void CMainDlg::contextMenuEvent(QContextMenuEvent* event) { RunMenuCommand(ExecMenu(event->globalPos())); }

void CMainDlg::SetSceneStore(CSceneStore* store) { SystemPage()->SetSceneStore(store); }

void CMainDlg::CompareWithProcessor() { m_compare->Start(m_state.language); }

CAboutDlg* CMainDlg::CreateAboutDlg() { return new CAboutDlg(m_state.language, this); }

void CMainDlg::ShowAbout() {
  CAboutDlg* about = CreateAboutDlg();
  // The box runs modally and is deleted as soon as it returns.
  about->exec();
  delete about;
}

void CMainDlg::closeEvent(QCloseEvent* event) {
  // Only the close that OnCloseTick triggers gets here with m_closeDone set; every earlier close
  // event is ignored and goes through CloseInOrder.
  if (m_closeDone) {
    event->accept();
    return;
  }
  event->ignore();
  CloseInOrder(PlanOnClose::Ask);
}

void CMainDlg::CloseInOrder(PlanOnClose plan) {
  // Once BeginClose has run, further requests do nothing.
  if (m_closing) return;
  // Uses the navigation flag that SetUpdateRunning sets.
  if (m_nav.UpdateRunning()) {
    CloseAfterUpdate(plan);
    return;
  }
  CChangePath& changes = m_session.Changes();
  // With Finish, closing starts while the plan is still sending; OnCloseTick then waits for it.
  if (!changes.Busy() || plan == PlanOnClose::Finish) {
    BeginClose();
    return;
  }
  if (plan == PlanOnClose::Stop) {
    changes.CancelPlan();
    BeginClose();
    return;
  }
  if (OpenPageMessage(this)) return;  // the question is already open
  const Language language = m_state.language;
  // Re-enters CloseInOrder with the answer: choice 0 finishes the plan, choice 1 stops it.
  AskAboutPlan(kCloseDuringPlan, {CaptionText(kFinishThenClose, language), CaptionText(kStopAndClose, language)},
               [this](int choice) { CloseInOrder(choice == 0 ? PlanOnClose::Finish : PlanOnClose::Stop); });
}

void CMainDlg::CloseAfterUpdate(PlanOnClose plan) {
  // An image cut off half-way can leave the processor without firmware: the window closes only
  // once the update has ended (a termination signal stops it after the image on its way).
  CUpdateController& update = SystemPage()->Update();
  // Finish or Stop only marks the close; the UpdateFinished handler then calls
  // CloseInOrder(Finish). Stop also asks the update to end after the current image.
  if (plan != PlanOnClose::Ask) {
    m_closeAfterUpdate = true;
    if (plan == PlanOnClose::Stop) update.StopAfterImage();
    return;
  }
  if (m_closeAfterUpdate || OpenPageMessage(this)) return;  // already decided, or a box is open
  // Choosing to finish marks the close through CloseInOrder(Finish), which comes back here while
  // the update still runs.
  AskAboutUpdate(kCloseDuringUpdate, kFinishUpdateThenClose, [this] { CloseInOrder(PlanOnClose::Finish); });
}

void CMainDlg::AskAboutUpdate(const Caption& question, const Caption& finish, std::function<void()> onFinish) {
  const UpdateView view = SystemPage()->Update().View();
  const Language language = m_state.language;
  // Shows "preparing" until the update reports progress.
  const QString where = view.progress ? QString::fromStdString(UpdateProgressText(*view.progress, language))
                                      : CaptionText(kUpdatePreparing, language);
  AskChoice(this, CaptionText(question, language).arg(where), {CaptionText(finish, language)},
            [onFinish = std::move(onFinish)](int) { onFinish(); });
}

void CMainDlg::BeginClose() {
  // Set first, so OnSupervisionNeeded cannot restart timer 1 while the session shuts down.
  m_closing = true;
  m_tick.Stop();
  m_session.BeginClose();
  m_closeClock.start();
  m_closeTick.start(kCloseTickMs);
}

void CMainDlg::OnCloseTick() {
  // The window ends once the receive thread has gone (after the plan and the last "%Q" 00), but
  // never waits forever for it once nothing is left to send.
  if (m_session.Changes().Busy()) m_closeClock.restart();
  if (!m_session.CloseFinished() && m_closeClock.elapsed() < kCloseLimitMs) return;
  m_closeTick.stop();
  // Set before close() so closeEvent accepts this time instead of starting CloseInOrder again.
  m_closeDone = true;
  close();
}

}  // namespace orvx

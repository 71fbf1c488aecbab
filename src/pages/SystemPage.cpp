/*
 * Runs the device-setting page's tabs: CONNECT (address, search, connect, offline), SHOW (scene
 * keys), HELP (firmware update, recovery, versions) and DISPLAY (units and their slots). Each
 * tab's widgets are listed in m_content so ShowTabContent can show one set; widgets that depend on
 * a running job are shown separately. The page asks m_controller about tabs, search, units and
 * recovery, m_update about firmware updates and m_scenes about stored scenes. One timer, m_poll,
 * calls Poll to follow searches, recovery, scene recalls and updates until PollNeeded finds none
 * left. Signals tell the window when each job starts or ends.
 */
#include "pages/SystemPage.h"

#include <QCursor>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>

#include "core/DeviceState.h"
#include "core/NumberText.h"
#include "link/SocketErrorText.h"
#include "pages/CaptionText.h"
#include "pages/NameDlg.h"
#include "pages/PageMessages.h"
#include "pages/ShellButtons.h"
#include "pages/SceneDiffDlg.h"
#include "pages/ShellStyle.h"
#include "device/UpdateTexts.h"
#include "session/AppOptions.h"
#include "session/UpdateLabels.h"
#include "ui/MenuEx.h"
#include "ui/SkinComboBox.h"
#include "ui/SkinTheme.h"
#include "ui/UiFont.h"
#include "ui/ValueLabel.h"

namespace orvx {
namespace {
constexpr Caption kCalled{"PLK-700-%1 called.", "已呼叫 PLK-700-%1。"};
// The call confirmation is cleared this long after the latest call.
constexpr int kCallDoneMs = 4000;

constexpr Caption kOfflineButton{"OFFLINE", "离线"};
constexpr Caption kHeldByUpdate{"The firmware update holds the port until it has ended; this key asks first.",
                                "固件升级结束前占用端口；此键会先询问。"};
constexpr Caption kBadAddress{"Not an IPv4 address.", "不是有效的IPv4地址。"};
constexpr Caption kSlotCaption{"SLOT %1", "槽 %1"};
constexpr Caption kRecallTitle{"RECALL %1", "调用 %1"};
constexpr Caption kNameTitle{"NAME - scene %1", "名称 - 场景 %1"};
constexpr Caption kNowColumn{"NOW", "当前"};
constexpr Caption kSceneColumn{"SCENE %1", "场景 %1"};
constexpr Caption kCancel{"CANCEL", "取消"};

/// Colours of the five slot labels, so a slot is found again at a glance on the unit.
constexpr std::array<QRgb, kUnitSlotBytes> kSlotColours{0xd04040, 0xe0a020, 0x40a040, 0x3080d0, 0x9050c0};

// The tabs sit 8 px under the title, and the content starts 20 px under the tab row, kTitleHeight
// + 64 in all.
constexpr int kTabTop = CTitledPage::kTitleHeight + 8;
constexpr int kTabWidth = 130;
constexpr int kTabHeight = 36;
constexpr int kContentTop = kTabTop + kTabHeight + 20;

// QColor::name gives the #rrggbb form that a style sheet accepts.
QString ThemeColour(const char* key) { return SkinTheme::Current().Color(QLatin1String(key)).name(); }

}  // namespace

// m_scenes starts with no store, and the update's backup is unset until SetSceneStore.
// ApplyLanguage runs after Layout and ends in Refresh, so the first texts and states are drawn
// before CONNECT is selected.
CSystemPage::CSystemPage(IShellSession& session, IProfileStore& profile, QWidget* parent)
    : CTitledPage(captions::kDeviceSetting, parent),
      m_session(session),
      m_controller(session, profile),
      m_update(std::make_unique<CUpdateController>(session, UpdateSettings{})),
      m_scenes(session, nullptr) {
  for (int t = 0; t < kSystemTabs; ++t) {
    auto* tab = MakeShellButton({}, ButtonLook::View, this);
    tab->setObjectName(QStringLiteral("SystemTab%1").arg(t));
    m_tabs[t] = tab;
    // Each tab key passes its own index; SelectTab lets the controller refuse the switch.
    connect(tab, &QAbstractButton::clicked, this, [this, t] { SelectTab(static_cast<SystemTab>(t)); });
  }
  CreateConnectTab();
  CreateSceneTab();
  CreateHelpTab();
  CreateUnitTab();

  m_poll.setInterval(kPollMs);
  connect(&m_poll, &QTimer::timeout, this, &CSystemPage::Poll);
  // Placed once here; resizeEvent lays the page out again on each resize.
  Layout();
  ApplyLanguage(Language::English);
  SelectTab(SystemTab::Connect);
}

void CSystemPage::CreateConnectTab() {
  auto& c = m_content[static_cast<int>(SystemTab::Connect)];
  m_ipCaption = new CValueLabel(this);
  m_address = new QLineEdit(this);
  m_address->setObjectName(QStringLiteral("DeviceAddress"));
  m_address->setFont(UiFont(11));
  // Fifteen characters fit the longest dotted IPv4 address, 255.255.255.255.
  m_address->setMaxLength(15);
  ApplyEditStyle(m_address);
  m_ok = MakeShellButton({}, ButtonLook::Key, this);
  m_invalid = new CValueLabel(this);
  m_search = MakeShellButton({}, ButtonLook::Key, this);
  m_search->setObjectName(QStringLiteral("SearchButton"));
  m_connect = MakeShellButton({}, ButtonLook::Toggle, this);
  m_connect->setObjectName(QStringLiteral("ConnectButton"));
  m_offline = MakeShellButton({}, ButtonLook::Key, this);
  m_offline->setObjectName(QStringLiteral("OfflineButton"));

  // Two read-only columns, address and port, with one whole row chosen at a time; a click chooses
  // that device through OnDeviceListClick.
  m_devices = new QTableWidget(0, 2, this);
  m_devices->setObjectName(QStringLiteral("DeviceList"));
  m_devices->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_devices->setSelectionMode(QAbstractItemView::SingleSelection);
  m_devices->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_devices->setShowGrid(true);
  m_devices->verticalHeader()->hide();
  m_devices->setColumnWidth(0, 150);
  m_devices->setColumnWidth(1, 100);
  m_devices->horizontalHeader()->setStretchLastSection(true);
  m_devices->setFont(UiFont(10));
  m_devices->setStyleSheet(QStringLiteral("QTableWidget{background:%1;color:%2;gridline-color:%3;"
                                          "border:1px solid %3;}QHeaderView::section{background:%4;"
                                          "color:%2;border:1px solid %3;padding:3px;}"
                                          "QTableWidget::item:selected{background:%5;color:%6;}")
                               .arg(ThemeColour("list.bg"), ThemeColour("list.text"), ThemeColour("list.frame"),
                                    ThemeColour("panel.bg"), ThemeColour("list.selected.bg"),
                                    ThemeColour("list.selected.text")));
  m_searchProgress = MakeProgressBar(this);
  m_searchProgress->setObjectName(QStringLiteral("SearchProgress"));
  // 0..254 is the scale onto which ShowSearch maps the count of probed hosts.
  m_searchProgress->setRange(0, 254);

  m_explanation = new QLabel(this);
  m_explanation->setObjectName(QStringLiteral("SearchExplanation"));
  m_explanation->setWordWrap(true);
  m_explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_explanation->setFont(UiFont(10));
  m_explanation->setStyleSheet(QStringLiteral("QLabel{background:%1;color:%2;border:1px solid %3;padding:8px;}")
                                   .arg(ThemeColour("label.bg"), ThemeColour("label.text"), ThemeColour("list.frame")));
  // Shown only after a search misses or fails (see ShowSearch).
  m_explanation->hide();

  // The drag interval's controls exist but no tab shows them.
  m_spanCaption = new CValueLabel(this);
  m_spanEdit = new QLineEdit(this);
  m_spanEdit->setObjectName(QStringLiteral("SpanTime"));
  ApplyEditStyle(m_spanEdit);
  m_spanOk = MakeShellButton({}, ButtonLook::Key, this);
  for (QWidget* w : std::initializer_list<QWidget*>{m_spanCaption, m_spanEdit, m_spanOk}) w->hide();

  // m_invalid, the search bar and the explanation stay out of this list, because their visibility
  // follows the address check and the search phase, not the tab alone.
  c = {m_ipCaption, m_address, m_ok, m_search, m_connect, m_offline, m_devices};

  connect(m_ok, &QAbstractButton::clicked, this, &CSystemPage::ConfirmAddress);
  connect(m_address, &QLineEdit::returnPressed, this, &CSystemPage::ConfirmAddress);
  // The refusal is about what was typed: it goes as soon as the address is being corrected.
  connect(m_address, &QLineEdit::textEdited, m_invalid, &QWidget::hide);
  connect(m_search, &QAbstractButton::clicked, this, &CSystemPage::OnSearch);
  connect(m_connect, &QAbstractButton::clicked, this, &CSystemPage::PressConnect);
  connect(m_offline, &QAbstractButton::clicked, this, &CSystemPage::OfflineClicked);
  connect(m_devices, &QTableWidget::cellClicked, this, [this](int row, int) { OnDeviceListClick(row); });
  connect(m_spanOk, &QAbstractButton::clicked, this,
          [this] { m_controller.ConfirmSpanTime(m_spanEdit->text().toStdString()); });
}

void CSystemPage::CreateSceneTab() {
  auto& c = m_content[static_cast<int>(SystemTab::Show)];
  m_sceneSave = MakeShellButton({}, ButtonLook::Key, this);
  m_sceneSave->setObjectName(QStringLiteral("SceneSave"));
  // Disabled until SetSceneStore gives a store.
  m_sceneSave->setEnabled(false);
  c.push_back(m_sceneSave);
  connect(m_sceneSave, &QAbstractButton::clicked, this, &CSystemPage::OnSceneSave);
  // A key is made for every one of the kScenes places; RefillSceneKeys hides those with no scene.
  for (int i = 0; i < kScenes; ++i) {
    m_sceneSlots[i] = MakeShellButton({}, ButtonLook::Key, this);
    m_sceneSlots[i]->setObjectName(QStringLiteral("SceneKey%1").arg(i + 1));
    c.push_back(m_sceneSlots[i]);
    connect(m_sceneSlots[i], &QAbstractButton::clicked, this, [this, i] { OnSceneKey(i); });
  }
}

void CSystemPage::SetSceneStore(CSceneStore* store) {
  m_scenes.SetStore(store);
  // Before an update sends, the processor's settings are kept as a scene of the same store.
  m_update->SetBackup(store ? BackupInto(*store) : SaveBackupFn{});
  m_sceneSave->setEnabled(store != nullptr);
  RefillSceneKeys();
}

void CSystemPage::RefillSceneKeys() {
  m_scenes.Refresh();
  // A scene key is visible only on the SHOW tab, and only when its caption is not empty.
  const bool shown = m_controller.Tab() == SystemTab::Show;
  for (int k = 0; k < kScenes; ++k) {
    const QString caption = QString::fromStdString(m_scenes.KeyCaption(k));
    m_sceneSlots[k]->setText(caption);  // shown whole or elided in the middle by the key
    m_sceneSlots[k]->setToolTip(caption);
    m_sceneSlots[k]->setVisible(shown && !caption.isEmpty());
  }
}

void CSystemPage::SayIfRefused(const BilingualText& refusal) {
  // An empty refusal means success and shows nothing.
  if (!refusal.Empty()) ShowNotice(this, QString::fromStdString(refusal.In(m_language)));
}

void CSystemPage::OnSceneSave() { SaveSceneNow(); }

bool CSystemPage::SaveSceneNow() {
  const BilingualText refusal = m_scenes.Save();
  SayIfRefused(refusal);
  // The second notice comes only after a save that succeeded and left entries in SavedUnknown, and
  // it gives their count.
  if (refusal.Empty() && !m_scenes.SavedUnknown().empty())
    ShowNotice(this, QString::fromStdString(Numbered(Text(captions::kSceneSavedNotKnown, m_language),
                                                     static_cast<int>(m_scenes.SavedUnknown().size()))));
  RefillSceneKeys();
  // True when the store accepted the save.
  return refusal.Empty();
}

void CSystemPage::OnSceneKey(int key) {
  // A key with no scene (id 0) opens no menu.
  if (m_scenes.SceneOnKey(key) == 0) return;
  const int chosen = CMenuEx::Exec({CMenuEx::Item::Command(Tr(captions::kSceneNameItem), kSceneNameCommand),
                                    CMenuEx::Item::Command(Tr(captions::kSceneRecallItem), kSceneRecallCommand),
                                    CMenuEx::Item::Command(Tr(captions::kSceneDeleteItem), kSceneDeleteCommand)},
                                   QCursor::pos(), this);
  ChooseSceneCommand(key, chosen);
}

void CSystemPage::ChooseSceneCommand(int key, int command) {
  // The scene is looked up again, so a key whose scene has gone in the meantime does nothing.
  const std::int64_t id = m_scenes.SceneOnKey(key);
  if (id == 0) return;
  switch (command) {
    case kSceneNameCommand: RenameScene(key); break;
    case kSceneRecallCommand: RecallScene(key); break;
    case kSceneDeleteCommand:
      SayIfRefused(m_scenes.Delete(id));
      RefillSceneKeys();
      break;
    default: break;
  }
}

void CSystemPage::RenameScene(int key) {
  const std::int64_t id = m_scenes.SceneOnKey(key);
  const SceneRow& row = m_scenes.Scenes()[static_cast<std::size_t>(key)];
  CNameDlg dlg(QString::fromStdString(row.name), {ParamId::InName, 0, 0}, m_language, this);
  dlg.setWindowTitle(Tr(kNameTitle).arg(id));
  if (dlg.exec() != QDialog::Accepted) return;
  SayIfRefused(m_scenes.Rename(id, dlg.Name().toStdString()));
  RefillSceneKeys();
}

void CSystemPage::RecallScene(int key) {
  // One recall at a time: none while the dialog pointer is set or while a recall runs.
  if (m_recallDlg || m_recalling) return;
  auto prepared = m_scenes.PrepareRecall(m_scenes.SceneOnKey(key));
  if (const auto* refused = std::get_if<BilingualText>(&prepared)) {
    SayIfRefused(*refused);
    return;
  }
  // The preview waits in m_preview until StartRecall sends it.
  m_preview = std::get<RecallPreview>(std::move(prepared));
  const QString caption = QString::fromStdString(m_scenes.KeyCaption(key));
  auto* dlg =
      new CSceneDiffDlg(Tr(kRecallTitle).arg(caption), Tr(kNowColumn), Tr(kSceneColumn).arg(m_preview->scene.id),
                        {Tr(captions::kSceneRecallItem), Tr(kCancel)}, m_language, this);
  // The dialog deletes itself when it closes.
  dlg->setAttribute(Qt::WA_DeleteOnClose);
  dlg->SetRows(DiffRows(m_preview->changes, m_session.State(), m_language));
  const int outside = static_cast<int>(m_preview->loaded.outOfRange.size());
  // An out-of-range count takes precedence over a clamped count, so only one note is shown.
  if (outside > 0)
    dlg->SetNote(QString::fromStdString(Numbered(Text(captions::kSceneOutOfRange, m_language), outside)));
  else if (m_preview->loaded.clamped > 0)
    dlg->SetNote(
        QString::fromStdString(Numbered(Text(captions::kSceneValuesClamped, m_language), m_preview->loaded.clamped)));
  connect(dlg, &CSceneDiffDlg::ActionChosen, this, [this, dlg, outside](int action) {
    // Only action 0, the first key (RECALL), goes on.
    if (action != 0) return;
    dlg->accept();
    // A damaged or foreign scene reaches the processor only when the operator confirms it twice.
    if (outside > 0)
      AskOkCancel(this, Tr(captions::kSceneOutOfRangeQuestion), [this] { StartRecall(); });
    else
      StartRecall();
  });
  m_recallDlg = dlg;
  // open returns at once; the choice arrives later through ActionChosen.
  dlg->open();
}

void CSystemPage::StartRecall() {
  if (!m_preview) return;
  const BilingualText refused = m_scenes.Recall(*m_preview);
  // The preview is dropped before the result is checked, so each preview is sent at most once.
  m_preview.reset();
  if (!refused.Empty()) {
    SayIfRefused(refused);
    return;
  }
  m_recalling = true;
  emit SceneRecallStarted();
  m_poll.start();
  // Poll runs at once; it clears m_recalling and emits SceneRecallFinished once the store reports
  // no recall running.
  Poll();
}

void CSystemPage::CreateHelpTab() {
  auto& c = m_content[static_cast<int>(SystemTab::Help)];
  m_local = MakeShellButton({}, ButtonLook::Key, this);
  m_local->setObjectName(QStringLiteral("LocalUpdate"));
  // The remote update's key and its version label stand on the tab only when a version page is set.
  m_remote = MakeShellButton({}, ButtonLook::Key, this);
  m_remote->setObjectName(QStringLiteral("RemoteUpdate"));
  m_remote->hide();
  m_recovery = MakeShellButton({}, ButtonLook::Key, this);
  m_recovery->setObjectName(QStringLiteral("RecoveryButton"));
  m_updateProgress = MakeProgressBar(this);
  m_updateProgress->setObjectName(QStringLiteral("UpdateProgress"));
  m_updateStatus = new CValueLabel(this);
  m_updateStatus->setObjectName(QStringLiteral("UpdateStatus"));
  m_updateStatus->SetAlignment(0);
  m_updateStatus->SetFontSize(10);
  m_updateStatus->hide();
  m_backupNote = new CValueLabel(this);
  m_backupNote->setObjectName(QStringLiteral("BackupNote"));
  m_backupNote->SetAlignment(0);
  m_backupNote->SetFontSize(10);
  m_backupNote->hide();
  m_hardware = new CValueLabel(this);
  m_hardware->setObjectName(QStringLiteral("HardwareVersion"));
  m_basic = new CValueLabel(this);
  m_basic->setObjectName(QStringLiteral("BasicVersion"));
  m_offered = new CValueLabel(this);
  m_offered->setObjectName(QStringLiteral("OfferedVersion"));
  m_offered->hide();
  for (CValueLabel* label : {m_hardware, m_basic, m_offered}) {
    label->SetAlignment(0);  // left
    label->SetFontSize(11);
  }
  // The remote key, the offered version, the update bar, the status and the backup note stay out
  // of this list; ShowTabContent shows them from the update's state.
  c = {m_local, m_recovery, m_hardware, m_basic};
  connect(m_recovery, &QAbstractButton::clicked, this, &CSystemPage::OnRecovery);
  connect(m_local, &QAbstractButton::clicked, this, &CSystemPage::OnLocalUpdate);
  connect(m_remote, &QAbstractButton::clicked, this, &CSystemPage::OnRemoteUpdate);
}

void CSystemPage::CreateUnitTab() {
  auto& c = m_content[static_cast<int>(SystemTab::Display)];
  for (int i = 0; i < kUnitButtons; ++i) {
    auto* b = MakeShellButton(QString::fromStdString(UnitButtonCaption(i)), ButtonLook::Group, this);
    b->setObjectName(QStringLiteral("Unit%1").arg(i + 1));
    m_unitButtons[i] = b;
    connect(b, &QAbstractButton::clicked, this, [this, i] { SelectUnit(i); });
  }
  for (int s = 0; s < kUnitSlotBytes; ++s) {
    auto* label = new CValueLabel(this);
    label->SetOpaque(true);
    label->SetBackgroundColor(QColor(kSlotColours[s]));
    label->SetTextColor(Qt::white);
    label->SetAlignment(1);  // centred
    m_slotLabels[s] = label;
    auto* list = new CSkinComboBox(this);
    list->CreateDropList(s);
    list->setObjectName(QStringLiteral("Slot%1").arg(s + 1));
    // Every slot list holds the same entries.
    for (const std::string& entry : SlotEntryCaptions()) list->AddString(QString::fromStdString(entry));
    m_slotLists[s] = list;
    connect(list, &CSkinComboBox::DropdownSelected, this, [this, s](int, int row) { OnSlotChanged(s, row); });
    c.push_back(label);
    c.push_back(list);
  }
  m_call = MakeShellButton({}, ButtonLook::Key, this);
  m_call->setObjectName(QStringLiteral("CallButton"));
  m_resetUnits = MakeShellButton({}, ButtonLook::Key, this);
  m_resetUnits->setObjectName(QStringLiteral("ResetUnitsButton"));
  c.push_back(m_call);
  c.push_back(m_resetUnits);
  m_callDone = new CValueLabel(this);
  m_callDone->setObjectName(QStringLiteral("CallConfirmation"));
  m_callDone->SetAlignment(0);
  m_callDone->SetFontSize(9);
  c.push_back(m_callDone);
  m_callDoneClear.setSingleShot(true);
  // The single-shot empties the confirmation line when it fires.
  connect(&m_callDoneClear, &QTimer::timeout, this, [this] { m_callDone->SetText({}); });
  connect(m_call, &QAbstractButton::clicked, this, [this] {
    // A refused call shows no confirmation; the CALL key's tooltip carries the reason (see
    // ShowUnits).
    if (!m_controller.CallUnit()) return;
    // The unit answers by lighting up; the page says the call went.
    m_callDone->SetText(
        CaptionText(kCalled, m_language).arg(m_controller.Units().CurrentUnit() + 1, 2, 10, QLatin1Char('0')));
    // Restarting the single-shot keeps the line up for 4000 ms after the latest call.
    m_callDoneClear.start(kCallDoneMs);
  });
  connect(m_resetUnits, &QAbstractButton::clicked, this, &CSystemPage::OnResetAllUnits);
}

void CSystemPage::Layout() {
  int x = 24;
  for (int t = 0; t < kSystemTabs; ++t) {
    // Hidden tabs leave no gap, because x only advances past visible ones, 138 px per tab from x
    // 24.
    m_tabs[t]->setVisible(CSystemController::TabOffered(static_cast<SystemTab>(t)));
    if (!m_tabs[t]->isVisibleTo(this)) continue;
    m_tabs[t]->setGeometry(x, kTabTop, kTabWidth, kTabHeight);
    x += kTabWidth + 8;
  }
  const int top = kContentTop;
  // Pages 1000 px wide or more count as wide.
  const int wide = width() >= 1000;  // the explanation beside the list, or under it on a narrow page
  // CONNECT
  m_ipCaption->setGeometry(24, top, 90, 30);
  m_address->setGeometry(120, top, 180, 30);
  m_ok->setGeometry(310, top, 80, 30);
  m_invalid->setGeometry(400, top, 260, 30);
  m_search->setGeometry(24, top + 46, 120, 40);
  m_connect->setGeometry(160, top + 46, 160, 40);
  m_offline->setGeometry(336, top + 46, 160, 40);
  m_searchProgress->setGeometry(24, top + 100, 272, 20);
  const int listTop = top + 130;
  // Clamped to 120..300 px: 400 px of room gives 300, and 50 px gives 120.
  const int listHeight = std::max(120, std::min(300, height() - listTop - 20));
  m_devices->setGeometry(24, listTop, 272, listHeight);
  // For example, a 1200 px page gives min(620, 860) = 620, and a 900 px page takes the narrow
  // branch, max(300, 560) = 560.
  if (wide)
    m_explanation->setGeometry(316, top + 100, std::min(620, width() - 340), listHeight + 30);
  else
    m_explanation->setGeometry(316, top + 100, std::max(300, width() - 340), listHeight + 30);
  // The drag interval's controls are placed even though they stay hidden.
  m_spanCaption->setGeometry(520, top, 110, 30);
  m_spanEdit->setGeometry(630, top, 80, 30);
  m_spanOk->setGeometry(720, top, 60, 30);
  // SHOW
  m_sceneSave->setGeometry(24, top, 120, 36);
  // Between 4 and 8 columns, 130 px apart. An 800 px page gives 752/130 = 5, so scene key 7 sits
  // in column 2 of the second row, at x 284 and y top + 94.
  const int sceneCols = std::max(4, std::min(8, (width() - 48) / 130));
  for (int i = 0; i < kScenes; ++i)
    m_sceneSlots[i]->setGeometry(24 + (i % sceneCols) * 130, top + 52 + (i / sceneCols) * 42, 120, 34);
  // HELP
  m_local->setGeometry(24, top, 140, 40);
  m_recovery->setGeometry(180, top, 220, 40);
  m_remote->setGeometry(416, top, 140, 40);
  m_updateProgress->setGeometry(24, top + 56, 376, 20);
  m_updateStatus->setGeometry(24, top + 80, 532, 24);
  m_hardware->setGeometry(24, top + 112, 376, 28);
  m_basic->setGeometry(24, top + 144, 376, 28);
  m_offered->setGeometry(24, top + 176, 376, 28);
  m_backupNote->setGeometry(24, top + 208, 532, 28);
  // DISPLAY: 16 unit buttons in four rows of four, the slot lists to their right
  // Only the first row of unit buttons is ever shown (the model keeps four units).
  for (int i = 0; i < kUnitButtons; ++i) m_unitButtons[i]->setGeometry(24 + (i % 4) * 124, top + (i / 4) * 44, 116, 36);
  // 24 + 496 + 24 = 544 px, to the right of four 124 px columns of unit buttons.
  const int slotsX = 24 + 4 * 124 + 24;
  for (int s = 0; s < kUnitSlotBytes; ++s) {
    m_slotLabels[s]->setGeometry(slotsX, top + s * 40, 70, 28);
    m_slotLists[s]->setGeometry(slotsX + 80, top + s * 40, 110, 28);
  }
  m_call->setGeometry(slotsX, top + kUnitSlotBytes * 40 + 8, 190, 36);
  m_callDone->setGeometry(slotsX + 200, top + kUnitSlotBytes * 40 + 8, 220, 36);
  m_resetUnits->setGeometry(24, top + 60, 260, 36);
}

void CSystemPage::resizeEvent(QResizeEvent* event) {
  CTitledPage::resizeEvent(event);
  // The title is laid out by the base class first, then the page's own controls.
  Layout();
}

QString CSystemPage::Tr(const Caption& c) const { return CaptionText(c, m_language); }

void CSystemPage::ApplyLanguage(Language language) {
  m_language = language;
  CTitledPage::ApplyLanguage(language);
  // Tab captions come from the shared table, indexed like the tabs.
  for (int t = 0; t < kSystemTabs; ++t) m_tabs[t]->setText(Tr(captions::kSystemTabCaptions[t]));
  m_ipCaption->SetText(Tr(captions::kDeviceIp));
  m_ok->setText(Tr(captions::kOk));
  m_invalid->SetText(Tr(kBadAddress));
  m_search->setText(Tr(captions::kSearch));
  m_offline->setText(Tr(kOfflineButton));
  m_offline->setToolTip(Tr(captions::kOfflineHint));
  m_devices->setHorizontalHeaderLabels({Tr(captions::kDeviceIpColumn), Tr(captions::kPortColumn)});
  m_spanCaption->SetText(Tr(captions::kSpanTime));
  m_spanOk->setText(Tr(captions::kOk));
  m_sceneSave->setText(Tr(captions::kSceneSave));
  m_local->setText(Tr(captions::kLocalUpdate));
  m_remote->setText(Tr(captions::kRemoteUpdate));
  m_recovery->setText(Tr(captions::kRecovery));
  for (int s = 0; s < kUnitSlotBytes; ++s) m_slotLabels[s]->SetText(Tr(kSlotCaption).arg(s + 1));
  m_call->setText(Tr(captions::kUnitCall));
  m_resetUnits->setText(Tr(captions::kResetAllUnits));
  m_shownPhase = SearchPhase::Idle;  // the explanation is rewritten in the new language
  Refresh();
}

void CSystemPage::Refresh(std::uint32_t) {
  const CDeviceState& s = m_session.State();
  // The address and the drag interval are not overwritten while being edited.
  if (!m_address->hasFocus()) m_address->setText(QString::fromStdString(s.link.deviceIp));
  if (!m_spanEdit->hasFocus()) m_spanEdit->setText(QString::number(m_controller.SpanTime()));
  const bool online = s.link.online;
  m_connect->setText(Tr(online ? captions::kDisconnect : captions::kConnect));
  m_connect->SetChecked(online);
  ShowUpdateView();
  // The unit count or the link may have changed: the unit keys, slot lists and CALL follow.
  m_controller.RefreshUnits();
  ShowUnits();
  ShowSearch(m_controller.SearchView());
}

void CSystemPage::SelectTab(SystemTab tab) {
  // A refused switch changes nothing on screen.
  if (!m_controller.SelectTab(tab)) return;
  ShowTabContent();
  ShowUnits();        // the unit keys stand on the DISPLAY tab only
  RefillSceneKeys();  // the scene keys stand on the SHOW tab only, each for a stored scene
  // Repaints the page so the tab change shows.
  update();
}

void CSystemPage::ShowTabContent() {
  const int current = static_cast<int>(m_controller.Tab());
  for (int t = 0; t < kSystemTabs; ++t) {
    for (QWidget* w : m_content[t]) w->setVisible(t == current);
    m_tabs[t]->SetChecked(t == current);
  }
  // Any tab switch hides the address refusal.
  m_invalid->hide();
  const SearchStatus status = m_controller.SearchView();
  const bool connectTab = current == static_cast<int>(SystemTab::Connect);
  m_searchProgress->setVisible(connectTab && status.phase == SearchPhase::Probing);
  // The explanation stands on CONNECT only after a miss or a failure.
  m_explanation->setVisible(connectTab && (status.Missed() || status.phase == SearchPhase::Failed));
  const bool helpTab = current == static_cast<int>(SystemTab::Help);
  // The update bar also stands during a recovery, and after an update that stopped with progress
  // to show.
  m_updateProgress->setVisible(helpTab && (m_recovering || m_updating || m_updateStopped));
  m_updateStatus->setVisible(helpTab && (m_updating || m_updateStopped));
  m_backupNote->setVisible(helpTab && !m_backupNote->Text().isEmpty());
  // The remote key and its version label appear on HELP only when the update controller offers a
  // remote update.
  m_remote->setVisible(helpTab && m_update->RemoteOffered());
  m_offered->setVisible(helpTab && m_update->RemoteOffered());
}

void CSystemPage::OnShown() {
  Refresh();
  // Showing the page refreshes it and returns to CONNECT.
  SelectTab(SystemTab::Connect);
}

bool CSystemPage::PollNeeded(const SearchStatus& status) const {
  // A search, a whole-state push and an update finish without the page; late answers matter only while shown.
  return m_recovering || m_recalling || m_updating || status.phase == SearchPhase::FreeingPort ||
         status.phase == SearchPhase::Probing || (status.phase == SearchPhase::Listening && isVisible());
}

void CSystemPage::OnHidden() {
  // The timer stops only when no job still needs polling.
  if (!PollNeeded(m_controller.SearchView())) m_poll.stop();
}

void CSystemPage::ConfirmAddress() {
  // The trimmed text goes to the controller, and only an accepted address tells the window.
  const bool valid = m_controller.ConfirmAddress(m_address->text().trimmed().toStdString());
  m_invalid->setVisible(!valid);
  if (valid) emit AddressChanged();
}

void CSystemPage::PressConnect() {
  // A non-null caption is the reason the typed address cannot be used; the key is unchecked
  // because nothing connects.
  if (const Caption* refusal = m_controller.TakeTypedAddress(m_address->text().trimmed().toStdString())) {
    m_invalid->show();
    m_connect->SetChecked(false);
    ShowNotice(this, QString::fromStdString(
                         TextWithDetail(Text(captions::kCannotConnect, m_language), Text(*refusal, m_language))));
    return;
  }
  m_invalid->hide();
  emit AddressChanged();
  // AddressChanged is emitted before ConnectClicked, so a receiver of the connect signal has
  // already been told the address.
  emit ConnectClicked();
}

void CSystemPage::OnDeviceListClick(int row) {
  if (!m_controller.ChooseFound(row)) return;
  // The box shows the address the controller put into the state for the chosen row.
  m_address->setText(QString::fromStdString(m_session.State().link.deviceIp));
  m_invalid->hide();
  emit AddressChanged();
}

void CSystemPage::OnSearch() {
  // The table is emptied and m_shownPhase reset, so the new search's rows and outcome show even if
  // its phase matches the last search's.
  m_devices->setRowCount(0);
  m_explanation->hide();
  m_controller.Search();
  m_shownPhase = SearchPhase::Idle;
  // The first state shows at once, before the timer's first tick.
  Poll();
  m_poll.start();
  Refresh();
}

void CSystemPage::ShowSearch(const SearchStatus& status) {
  // Rows are added as answers arrive, each device once.
  if (m_devices->rowCount() > static_cast<int>(status.found.size())) m_devices->setRowCount(0);
  for (int row = m_devices->rowCount(); row < static_cast<int>(status.found.size()); ++row) {
    m_devices->insertRow(row);
    m_devices->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(status.found[row].ip)));
    m_devices->setItem(row, 1, new QTableWidgetItem(QString::number(status.found[row].port)));
  }
  const bool connectTab = m_controller.Tab() == SystemTab::Connect && isVisible();
  const bool probing = status.phase == SearchPhase::Probing || status.phase == SearchPhase::FreeingPort;
  m_searchProgress->setVisible(connectTab && probing);
  // Integer scale to 254: 127 of 254 hosts done gives 127, and with no host total the bar shows 0.
  m_searchProgress->setValue(
      status.progress.hostsTotal > 0 ? 254 * status.progress.hostsDone / std::max(1, status.progress.hostsTotal) : 0);
  // The notice and the explanation change only when the phase changes, so a failure is reported
  // once each time the search enters it.
  if (status.phase == m_shownPhase) return;
  m_shownPhase = status.phase;
  if (status.phase == SearchPhase::Failed) {
    // The system's own message, with why under it.
    const std::string reason = status.failure.In(m_language);
    ShowNotice(this, QString::fromStdString(TextWithDetail(Text(captions::kWinsockError, m_language), reason)),
               Tr(captions::kWinsockCaption), QMessageBox::Warning);
    // The explanation keeps the same reason as the notice, for as long as the failure stands.
    m_explanation->setText(QString::fromStdString(reason));
    m_explanation->setVisible(connectTab);
  } else if (status.Missed()) {
    // A miss is explained from the facts the search gathered, in the window's language.
    m_explanation->setText(QString::fromStdString(ExplainSearchMiss(status.facts, m_language)));
    m_explanation->setVisible(connectTab);
  } else {
    m_explanation->hide();
  }
}

void CSystemPage::Poll() {
  const SearchStatus status = m_controller.SearchView();
  ShowSearch(status);
  // During a recovery the update bar shows how many of the plan's steps were sent.
  if (m_recovering) {
    const PlanProgress p = m_controller.RecoveryProgress();
    // At least 1 keeps the range from being 0..0.
    m_updateProgress->setRange(0, std::max(1, p.total));
    m_updateProgress->setValue(p.sent);
    // The full bar stays a moment before the window returns to its first page.
    if (!m_controller.RecoveryRunning() && !m_finishing) {
      m_finishing = true;
      QTimer::singleShot(kShowFullBarMs, this, &CSystemPage::FinishRecovery);
    }
  }
  if (m_recalling && !m_scenes.RecallRunning()) {
    m_recalling = false;
    emit SceneRecallFinished();
  }
  if (m_updating) PollUpdate();
  // Each poll decides for itself whether the timer goes on.
  if (!PollNeeded(status)) m_poll.stop();
}

void CSystemPage::ShowUnits() {
  const int count = m_session.State().unitCount;
  const int current = m_controller.Units().CurrentUnit();
  const bool unitsTab = m_controller.Tab() == SystemTab::Display;
  for (int i = 0; i < kUnitButtons; ++i) {
    const UnitButtonView view = UnitButtonState(i, count);
    // Visibility needs the DISPLAY tab, while enabled state and check follow UnitButtonState and
    // the current unit on every tab.
    m_unitButtons[i]->setVisible(unitsTab && view.visible);
    m_unitButtons[i]->setEnabled(view.enabled);
    m_unitButtons[i]->SetChecked(i == current);
  }
  for (int s = 0; s < kUnitSlotBytes; ++s) {
    // With no current unit (kNoUnit), the slot lists and labels are disabled.
    m_slotLists[s]->setEnabled(current != kNoUnit);
    m_slotLabels[s]->setEnabled(current != kNoUnit);
    // Without a current unit the lists show NULL, disabled.
    const int index = m_controller.Units().SlotIndex(s);
    // An index outside 0..kSlotEntries-1 shows row 0.
    m_slotLists[s]->SetCurSel(index >= 0 && index < kSlotEntries ? index : 0);
  }
  // CALL stands ready only when it can go; otherwise it says why.
  const Caption* callRefusal = m_controller.CallRefusal();
  m_call->setEnabled(!callRefusal);
  m_call->setToolTip(callRefusal ? Tr(*callRefusal) : QString());
}

void CSystemPage::SelectUnit(int unit) {
  // The page redraws only when the unit model accepts the choice.
  if (m_controller.Units().SelectUnit(unit)) ShowUnits();
}

void CSystemPage::OnSlotChanged(int slot, int row) {
  if (const Caption* refusal = m_controller.ChangeSlot(slot, row)) {
    // The list shows what the slot really holds.
    m_slotLists[slot]->SetCurSel(m_controller.Units().SlotIndex(slot));
    ShowNotice(this, Tr(*refusal));
  }
}

void CSystemPage::OnResetAllUnits() {
  // The reset and the redraw happen only after the operator confirms.
  AskOkCancel(this, Tr(captions::kResetAllUnitsQuestion), [this] {
    m_controller.ResetAllUnits();
    ShowUnits();
  });
}

void CSystemPage::OnRecovery() {
  if (m_recovering) return;
  // An update counts as running when m_update runs one, or when the m_updateRunning callback is
  // set and says so.
  const bool updating = m_update->Running() || (m_updateRunning && m_updateRunning());
  if (const Caption* refusal = m_controller.RecoveryRefusal(updating)) {
    ShowNotice(this, Tr(*refusal));
    return;
  }
  AskOkCancel(this, Tr(captions::kRecoveryQuestion), [this] {
    if (!m_controller.Recover()) {
      ShowNotice(this, Tr(captions::kPlanRunning));  // a plan started while the question was open
      return;
    }
    m_recovering = true;
    m_recovery->setEnabled(false);
    emit RecoveryStarted();
    // The range is 0..1 at 0 until Poll sets the plan's total.
    m_updateProgress->setRange(0, 1);
    m_updateProgress->setValue(0);
    m_updateProgress->setVisible(m_controller.Tab() == SystemTab::Help);
    m_poll.start();
    Poll();
  });
}

// Called by the single-shot that Poll arms once the recovery plan has stopped running.
void CSystemPage::FinishRecovery() {
  m_recovering = false;
  m_finishing = false;
  // The recovery key is enabled again only here, after the full bar has been shown.
  m_recovery->setEnabled(true);
  m_updateProgress->hide();
  emit RecoveryFinished();
  ShowNotice(this, Tr(captions::kRecoveryDone));
}

void CSystemPage::SetUpdateSettings(UpdateSettings settings) {
  m_update->SetSettings(std::move(settings));
  // Redrawn so the remote key and the offered version follow the new settings.
  ShowTabContent();
}

void CSystemPage::OnLocalUpdate() {
  // The update controller decides whether an update may start, given a running recovery.
  if (const Caption* refusal = m_update->Refusal(m_recovering)) {
    ShowNotice(this, Tr(*refusal));
    return;
  }
  AskOkCancel(this, Tr(captions::kUpdateQuestion), [this] { StartUpdate(UpdateKind::Local); });
}

void CSystemPage::OnRemoteUpdate() {
  if (const Caption* refusal = m_update->Refusal(m_recovering)) {
    ShowNotice(this, Tr(*refusal));
    return;
  }
  // REMOTE starts without a question, unlike LOCAL.
  StartUpdate(UpdateKind::Remote);
}

void CSystemPage::StartUpdate(UpdateKind kind) {
  // A plan may have begun while LOCAL's question was open.
  if (const Caption* refusal = m_update->Refusal(m_recovering)) {
    ShowNotice(this, Tr(*refusal));
    return;
  }
  // A new attempt clears the stopped state of the last one.
  m_updateStopped = false;
  // The address as typed, confirmed or not, is where the update goes.
  if (!m_update->Start(kind, m_address->text().trimmed().toStdString())) {
    ShowNotice(this, Tr(captions::kUpdateRunning));  // one started while the question was open
    return;
  }
  m_updating = true;
  emit UpdateStarted();
  // The bar and the status start empty until ShowUpdateView has a progress value.
  m_updateProgress->setRange(0, 1);
  m_updateProgress->setValue(0);
  m_updateStatus->SetText({});
  ShowTabContent();
  m_poll.start();
  Poll();
}

bool CSystemPage::PollUpdate() {
  // Each poll lets the update take its next step before its events are read.
  m_update->Tick();
  bool finished = false;
  // Finished is only noted; every other event is queued to be shown one at a time.
  for (UpdateEvent& e : m_update->TakeEvents()) {
    if (e.kind == UpdateEvent::Kind::Finished) {
      finished = true;
    } else {
      m_updateMessages.push_back(std::move(e));
    }
  }
  ShowNextUpdateMessage();
  if (finished) {
    m_updating = false;
    // A failed update that reported progress counts as stopped, which keeps its bar and status on
    // the HELP tab.
    m_updateStopped = !m_update->LastOutcome().success && m_update->View().progress.has_value();
  }
  ShowUpdateView();
  if (finished) {
    ShowTabContent();
    emit UpdateFinished();
  }
  // Returns whether the update still runs.
  return m_updating;
}

void CSystemPage::ShowNextUpdateMessage() {
  // Waits while the queue is empty or another page message is open.
  if (m_updateMessages.empty() || OpenPageMessage(this)) return;
  const UpdateEvent e = std::move(m_updateMessages.front());
  m_updateMessages.pop_front();
  const QString text = QString::fromStdString(e.text.In(m_language));
  // A question's answer goes back to the update as true for OK and false for Cancel; other events
  // are plain notices with their own title.
  QMessageBox* box = e.kind == UpdateEvent::Kind::Question
                         ? AskOkCancel(
                               this, text, [this] { m_update->Answer(true); }, [this] { m_update->Answer(false); })
                         : ShowNotice(this, text, Tr(e.title));
  // The next one opens once this one is closed (the poll may have stopped by then).
  connect(box, &QMessageBox::finished, this,
          [this] { QTimer::singleShot(0, this, &CSystemPage::ShowNextUpdateMessage); });
}

void CSystemPage::ShowUpdateView() {
  const UpdateView view = m_update->View();
  // The version and backup texts are rebuilt from the update's view and the device state on every
  // call.
  const UpdateLabels labels = MakeUpdateLabels(view, m_session.State(), m_language);
  m_hardware->SetText(QString::fromStdString(labels.hardware));
  m_basic->SetText(QString::fromStdString(labels.basic));
  m_offered->SetText(QString::fromStdString(labels.offered));
  m_backupNote->SetText(QString::fromStdString(labels.backup));
  m_backupNote->setVisible(m_controller.Tab() == SystemTab::Help && !labels.backup.empty());
  // The bar and the status change only while an update runs or after one stopped, and only when
  // there is progress to show.
  if ((m_updating || m_updateStopped) && view.progress) {
    const ProgressBarValue bar = UpdateProgressBar(*view.progress);
    m_updateProgress->setRange(0, bar.maximum);
    m_updateProgress->setValue(bar.value);
    m_updateStatus->SetText(QString::fromStdString(UpdateProgressText(*view.progress, m_language, m_updateStopped)));
  }
  // The update holds the port: no search until it has ended; the link key asks (the window does).
  m_connect->setToolTip(m_updating ? Tr(kHeldByUpdate) : QString());
  m_search->setEnabled(!m_updating);
}

}  // namespace orvx

/*
 * The shared part of a channel strip: a vertical fader with its meter, a dB read-out, MUTE and a
 * name button, with the fader and MUTE bound to parameters of the strip's record. ShowForChannel
 * points every binding at a record and reloads. Refresh passes the change bits to the bindings,
 * redraws the name only for name or full-state changes, and repaints the meter only when its
 * display value moves. An input strip can turn its fader from the level to one send, which swaps
 * the fader's scale and labels the read-out. Renames go through the session's change path as GBK
 * bytes.
 */
#include "pages/ChannelStrip.h"

#include <QCursor>
#include <QPainter>

#include "core/TextCodec.h"
#include "link/ReportParser.h"
#include "pages/CaptionText.h"
#include "pages/NameDlg.h"
#include "pages/ShellButtons.h"
#include "ui/LevelGraph.h"
#include "ui/MenuEx.h"
#include "ui/SkinSlider.h"
#include "pages/ShellStyle.h"
#include "ui/ValueLabel.h"

namespace orvx {

namespace {
constexpr Caption kMute{"MUTE", "静音"};
constexpr Caption kNameItem{"NAME", "名称"};
constexpr int kNameCommand = 1;
constexpr int kFaderWidth = 44;
constexpr int kMeterWidth = 14;
constexpr int kButtonMargin = 12;
}  // namespace

CChannelStrip::CChannelStrip(IShellSession& session, const StripKind& kind, QWidget* parent)
    : QWidget(parent), m_session(session), m_kind(kind), m_slot{kind.output, 0} {
  m_fader = new CSkinSlider(this);
  m_fader->SetVertical(true);
  m_fader->SetRange(0, kLevelMax);
  m_fader->setObjectName(QStringLiteral("Fader"));
  m_fader->SetThumbBitmaps(QStringLiteral("fader_cap"), QStringLiteral("fader_cap_active"));
  m_fader->SetThumbMode(1);
  m_meter = new CLevelGraph(this);
  m_meter->SetColumnCount(1);
  m_meter->SetRange(0, 0.0, kLevelMax);
  // Zones on the 0..70 scale (60 = 0 dB): green below -18 dB, amber to 0 dB, red above.
  m_meter->SetThresholds(42.0 / 70.0, 60.0 / 70.0);
  m_meter->SetPlotMargins(0, 0);
  ShowScales(kind.level);
  m_level = new CValueLabel(this);
  m_level->SetAlignment(1);
  m_mute = MakeShellButton({}, ButtonLook::Mute, this);
  m_mute->setObjectName(QStringLiteral("MuteButton"));
  m_name = MakeShellButton({}, ButtonLook::Key, this);
  m_name->setObjectName(QStringLiteral("NameButton"));
  m_name->SetCaptionSize(11);

  // A raw pointer is kept before the set takes ownership, so ShowSend can later turn the fader to
  // another parameter.
  auto fader = BindFader(m_fader, session, Addr(kind.level), kFaderFromLevel);
  m_faderBinding = fader.get();
  AddBinding(std::move(fader));
  AddBinding(BindToggle(m_mute, session, Addr(kind.mute)));
  // The dB figure follows the fader while it moves, before the state's notice arrives.
  connect(m_fader, &CSkinSlider::SliderMoving, this, [this](int, int) { ShowLevel(); });
  connect(m_name, &QAbstractButton::clicked, this, &CChannelStrip::OnNameButton);
  ApplyLanguage(Language::English);
}

void CChannelStrip::AddBinding(std::unique_ptr<CParamBinding> binding) {
  // Every binding in the set reports an operator's touch as Touched with its address.
  m_bindings.Add(std::move(binding), [this](const ParamAddr& a) { emit Touched(a); });
}

// The record is set on the bindings before Refresh, so the reload reads the new record's values.
void CChannelStrip::ShowForChannel(int record) {
  m_slot.record = record;
  m_bindings.SetRecord(record);
  Refresh();
  show();
}

void CChannelStrip::Refresh(std::uint32_t bits) {
  m_bindings.Refresh(bits);
  if (bits == change::kAll || (bits & (change::kNames | change::kFullState))) m_name->setText(NameText());
  ShowLevel();
  // A full refresh forgets the shown value, so UpdateMeter repaints even when the state matches
  // what was drawn before.
  if (bits == change::kAll) m_shownMeter = -1;
  UpdateMeter();
}

// -1 returns the fader to the level, and the same index as now does nothing.
void CChannelStrip::ShowSend(int sendIndex) {
  // Outputs have no sends: their faders stay on the level.
  if (m_kind.output || sendIndex == m_send) return;
  m_send = sendIndex;
  if (sendIndex < 0)
    m_faderBinding->SetValueOf(m_kind.level, 0);
  else
    m_faderBinding->SetValueOf(ParamId::InSend, sendIndex);
  ShowScales(sendIndex < 0 ? m_kind.level : ParamId::InSend);
  ShowLevel();
}

void CChannelStrip::ShowScales(ParamId faderParam) {
  // The fader's marks where its binding puts their values; the meter reads on the level's scale.
  m_fader->SetScale(ScaleOf(faderParam, kFaderFromLevel));
  m_meter->SetScale(ScaleOf(m_kind.level));
}

void CChannelStrip::ShowLevel() {
  // The vertical fader's position counts down from the top, so it is subtracted from the top of
  // the range. On the 0..70 scale the meter's zones use (60 = 0 dB), position 10 gives level 60
  // and reads "0 dB".
  const int level = kLevelMax - m_fader->Pos();
  const QString db = QStringLiteral("%1 dB").arg(level - kLevelZeroDb);
  // In an AUX view the figure says whose level it is.
  m_level->SetText(m_send < 0 ? db : QStringLiteral("AUX%1 %2").arg(m_send).arg(db));
}

QString CChannelStrip::NameText() const {
  const ParamAddr name = Addr(m_kind.name);
  return QString::fromStdString(FormatParam(name, ReadParam(State(), name), State().language));
}

void CChannelStrip::UpdateMeter() {
  // The meter value is repainted only when its display value changes, which saves a repaint on
  // every unchanged report.
  const int meter = MeterForDisplay(m_kind.meter(State(), m_slot.record));
  if (meter == m_shownMeter) return;
  m_shownMeter = meter;
  m_meter->SetValue(0, meter);
}

void CChannelStrip::ApplyLanguage(Language language) { m_mute->setText(CaptionText(kMute, language)); }

void CChannelStrip::OnNameButton() {
  // NAME is always the first item, with the strip's own items after it.
  QList<CMenuEx::Item> items{CMenuEx::Item::Command(CaptionText(kNameItem, State().language), kNameCommand)};
  items += MoreMenuItems();
  const int chosen = CMenuEx::Exec(items, QCursor::pos(), this);
  // 0 is passed to no one, so strips number their own commands from 2 upward, clear of 0 and
  // kNameCommand.
  if (chosen != kNameCommand) {
    if (chosen != 0) OnMenuCommand(chosen);
    return;
  }
  CNameDlg dlg(NameText(), Addr(m_kind.name), State().language, this);
  if (dlg.exec() != QDialog::Accepted) return;
  RenameTo(dlg.Name());
}

void CChannelStrip::RenameTo(const QString& name) {
  const ParamAddr addr = Addr(m_kind.name);
  // The name is stored as GBK bytes converted from the dialog's UTF-8. A change that is not
  // Applied leaves the button on the old name and emits nothing.
  if (m_session.Changes().Set(addr, {0, Utf8ToGbk(name.toStdString())}) != ChangeResult::Applied) return;
  m_name->setText(NameText());
  emit Touched(addr);
}

void CChannelStrip::CentreWidget(QWidget* w, int width, int top, int height) {
  w->setGeometry((this->width() - width) / 2, top, width, height);
}

void CChannelStrip::resizeEvent(QResizeEvent*) {
  // The fitted places are kept, so FittedLayout reports what this resize used.
  m_fit = FitStripLayout(m_kind.layout, height());
  const StripLayout& at = m_fit;
  const int buttonWidth = width() - 2 * kButtonMargin;
  m_level->setGeometry(0, at.levelTop, width(), 20);
  // Fader and meter are centred as a pair, the meter 1 pixel right of the fader; the fader's scale
  // stands at its left and the meter's at its right, each inside its own control.
  const int faderWidth = kScaleWidth + kFaderWidth;
  const int meterWidth = kMeterWidth + kScaleWidth;
  // Fader and meter are centred as one block 1 pixel wider than the two. The meter starts 10
  // pixels lower and is 20 shorter, ending 10 above the fader's bottom.
  const int pairLeft = (width() - faderWidth - 1 - meterWidth) / 2;
  m_fader->setGeometry(pairLeft, at.faderTop, faderWidth, at.faderHeight);
  m_meter->setGeometry(pairLeft + faderWidth + 1, at.faderTop + 10, meterWidth, at.faderHeight - 20);
  CentreWidget(m_mute, buttonWidth, at.muteTop, at.muteHeight);
  CentreWidget(m_name, buttonWidth, at.nameTop, at.nameHeight);
}

void CChannelStrip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintPanel(p, rect());
}

}  // namespace orvx

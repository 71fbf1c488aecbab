/*
 * An input channel strip on top of CChannelStrip. It adds a source list, an EQ miniature, a preamp
 * list, COMP or EFFECT, PRIORITY, 48V and an active/waiting status field. Bindings tie the lists
 * and keys to the input's parameters, and CChannelStrip::Refresh drives them. Refresh shows the
 * mic-only widgets for records below kAutomixInputs and EFFECT in place of COMP from kDelayRecord
 * on. It also redraws the EQ curve on EQ changes. Clicks on COMP, EFFECT, the miniature and the
 * SENDS menu item ask for an editor for this record. A refused source choice is shown as a warning
 * notice.
 */
#include "pages/InputStrip.h"

#include "ui/SkinTheme.h"

#include "dsp/EqResponse.h"
#include "link/ReportParser.h"
#include "pages/CaptionText.h"
#include "pages/EqMiniature.h"
#include "pages/PageMessages.h"
#include "pages/ShellButtons.h"
#include "session/ParamCaptions.h"
#include "ui/SkinComboBox.h"
#include "ui/ValueLabel.h"

namespace orvx {

namespace {
constexpr Caption kSignal{"SIGNAL", "信号源"};
constexpr Caption kComp{"COMP", "压缩器"};
constexpr Caption kEffect{"EFFECT", "效果器"};
constexpr Caption kPriority{"PRIORITY", "优先"};
constexpr Caption kPhantom{"48V", "48V"};
constexpr Caption kSendsItem{"SENDS", "通道发送"};
constexpr Caption kPhantomItem{"PHANTOM", "幻象电源"};
constexpr int kSendsCommand = 2;
constexpr int kPhantomCommand = 3;
constexpr int kSourceListId = 1;
constexpr int kPreampListId = 2;
constexpr int kButtonHeight = 26;
constexpr int kSideMargin = 12;

/// The source list: a choice the change path refuses (a Dante source another input holds) puts
/// the stored entry back and tells the strip why.
class CSourceBinding final : public CParamBinding {
public:
  CSourceBinding(CSkinComboBox* list, IShellSession& session, const ParamAddr& addr,
                 std::function<void(const Caption&)> refused)
      : CParamBinding(session, addr, list), m_list(list), m_refused(std::move(refused)) {
    // A refused change calls the strip's callback with the refusal reason from the change path; if
    // the path gives no reason, nothing is shown.
    QObject::connect(list, &CSkinComboBox::DropdownSelected, this, [this](int, int row) {
      if (Change(row, ChangeOrigin::Control) != ChangeResult::Refused) return;
      if (const Caption* why = m_session.Changes().LastRefusal()) m_refused(*why);
    });
  }
  void Refresh() override {
    // Selects the stored raw value as the row, except while the drop list is open, so an open list
    // is not moved under the operator.
    if (!m_list->IsDropListShown()) m_list->SetCurSel(Raw());
  }

private:
  CSkinComboBox* m_list;
  std::function<void(const Caption&)> m_refused;
};

/// A button that only shows a value (COMP is lit while the compressor is on; a click opens the
/// editor instead of switching it).
class CLampBinding final : public CParamBinding {
public:
  CLampBinding(PngButton* button, IShellSession& session, const ParamAddr& addr)
      : CParamBinding(session, addr, button), m_button(button) {}
  // This binding wires no click. The constructor connects COMP's click to the editor request
  // instead.
  void Refresh() override { m_button->SetChecked(Raw() != 0); }

private:
  PngButton* m_button;
};

CSkinComboBox* MakeList(int id, QWidget* parent) {
  auto* list = new CSkinComboBox(parent);
  list->CreateDropList(id);
  return list;
}

}  // namespace

CInputStrip::CInputStrip(IShellSession& session, QWidget* parent) : CChannelStrip(session, kInputStripKind, parent) {
  m_sourceCaption = new CValueLabel(this);
  m_sourceCaption->SetAlignment(1);
  m_sourceCaption->SetFontSize(9);
  m_source = MakeList(kSourceListId, this);
  m_source->setObjectName(QStringLiteral("SourceList"));
  // Starts with the English captions; ApplyLanguage at the end of the constructor rewrites them.
  for (const Caption& c : lists::kSources) m_source->AddString(QString::fromUtf8(c.en));
  m_eq = new CEqMiniature(this);
  m_eq->setObjectName(QStringLiteral("EqMiniature"));
  m_preamp = MakeList(kPreampListId, this);
  m_preamp->setObjectName(QStringLiteral("PreampList"));
  m_comp = MakeShellButton({}, ButtonLook::Toggle, this);
  m_comp->setObjectName(QStringLiteral("CompButton"));
  m_effect = MakeShellButton({}, ButtonLook::Key, this);
  m_effect->setObjectName(QStringLiteral("EffectButton"));
  m_priority = MakeShellButton({}, ButtonLook::Toggle, this);
  m_priority->setObjectName(QStringLiteral("PriorityButton"));
  m_phantom = MakeShellButton({}, ButtonLook::Toggle, this);
  m_phantom->setObjectName(QStringLiteral("PhantomButton"));
  // A lit field, flat and framed like the read-outs, so nobody takes it for a key.
  m_status = new CValueLabel(this);
  m_status->setObjectName(QStringLiteral("StatusIndicator"));
  // The status field passes mouse events through to whatever lies beneath it.
  m_status->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_status->SetAlignment(1);
  m_status->SetFontSize(9);
  m_status->SetOpaque(true);

  // The preamp list holds this record's steps before its binding selects one.
  FillPreampList();
  AddBinding(std::make_unique<CSourceBinding>(m_source, session, ParamAddr{ParamId::InSource, 0, 0},
                                              [this](const Caption& why) { ShowRefusal(why); }));
  AddBinding(BindList(m_preamp, session, {ParamId::InPreamp, 0, 0}));
  AddBinding(BindToggle(m_priority, session, {ParamId::InPriority, 0, 0}));
  AddBinding(BindToggle(m_phantom, session, {ParamId::InPhantom, 0, 0}));
  AddBinding(std::make_unique<CLampBinding>(m_comp, session, ParamAddr{ParamId::InCompOn, 0, 0}));

  // Each request carries the strip's current record, read at click time, so it follows a strip
  // moved to another slot.
  connect(m_comp, &QAbstractButton::clicked, this, [this] { emit EditorRequested(Slot().record, kCompEditor); });
  connect(m_effect, &QAbstractButton::clicked, this, [this] { emit EditorRequested(Slot().record, kEffectEditor); });
  connect(m_eq, &CEqMiniature::Clicked, this, [this] { emit EditorRequested(Slot().record, kPeqEditor); });
  ApplyLanguage(Language::English);
}

void CInputStrip::FillPreampList() {
  // Returns early when the item count is unchanged, which keeps the rows and the current
  // selection. The list is rebuilt only when the record's step count differs, for example after
  // the strip moves to another record.
  const auto items = ItemsFor(Param(ParamId::InPreamp), Slot().record);
  if (static_cast<int>(items.size()) == m_preampRows) return;
  m_preampRows = static_cast<int>(items.size());
  m_preamp->ResetContent();
  for (const Caption& c : items) m_preamp->AddString(CaptionText(c, m_language));
}

void CInputStrip::Refresh(std::uint32_t bits) {
  const bool mic = Slot().record < kAutomixInputs;
  // PRIORITY, 48V and the status field exist only on records below kAutomixInputs.
  for (QWidget* w :
       {static_cast<QWidget*>(m_priority), static_cast<QWidget*>(m_phantom), static_cast<QWidget*>(m_status)})
    w->setVisible(mic);
  // The compressor reaches every input; the effect returns lead to the delay and reverb instead.
  const bool effect = Slot().record >= kDelayRecord;
  // COMP and EFFECT share one place in resizeEvent, so exactly one of them is visible.
  m_comp->setVisible(!effect);
  m_effect->setVisible(effect);
  if (bits == change::kAll) {
    // Resetting to -1 makes the next UpdateMeter redraw the status whatever it reads, because -1
    // matches neither 0 nor 1.
    m_shownActive = -1;
    FillPreampList();
  }
  CChannelStrip::Refresh(bits);
  // The miniature is recomputed only for EQ or full-state changes, or a full refresh.
  if (bits == change::kAll || (bits & (change::kEq | change::kFullState))) UpdateCurve();
}

void CInputStrip::UpdateCurve() {
  const int record = Slot().record;
  // The record's response is computed at eq::Grid's points, and both are copied into the
  // miniature. A bypassed PEQ dims it instead of hiding it.
  const eq::Response r = eq::ChannelResponse(State().in[record], record);
  const auto& grid = eq::Grid();
  m_eq->SetCurve(std::vector<double>(grid.begin(), grid.end()), std::vector<double>(r.begin(), r.end()));
  m_eq->SetDimmed(Session().PeqBypass().On(record));
}

void CInputStrip::UpdateMeter() {
  CChannelStrip::UpdateMeter();
  if (Slot().record >= kAutomixInputs) return;
  const bool active = IsChannelActive(State().in[Slot().record]);
  // The bool is compared as 0 or 1 against the shown value, so the label and colours are only
  // rewritten when the state flips.
  if (static_cast<int>(active) != m_shownActive) ShowStatus(active);
}

void CInputStrip::ApplyLanguage(Language language) {
  m_language = language;
  CChannelStrip::ApplyLanguage(language);
  // Skips the strip's own captions while `m_status` is still null, that is before the constructor
  // has created the strip's widgets.
  if (!m_status) return;
  m_sourceCaption->SetText(CaptionText(kSignal, language));
  // The list's rows in the new language; the choice stays where it was.
  const int chosen = m_source->GetCurSel();
  m_source->ResetContent();
  for (const Caption& c : lists::kSources) m_source->AddString(CaptionText(c, language));
  m_source->SetCurSel(chosen);
  m_comp->setText(CaptionText(kComp, language));
  m_effect->setText(CaptionText(kEffect, language));
  m_priority->setText(CaptionText(kPriority, language));
  m_phantom->setText(CaptionText(kPhantom, language));
  // A status that has not been drawn yet (-1) shows as waiting.
  ShowStatus(m_shownActive == 1);
}

void CInputStrip::ShowStatus(bool active) {
  m_shownActive = active ? 1 : 0;
  const SkinTheme& theme = SkinTheme::Current();
  m_status->SetText(CaptionText(active ? captions::kActive : captions::kWaiting, m_language));
  // Active is a fixed green with white text; waiting uses the theme's meter background with dim
  // text.
  m_status->SetBackgroundColor(active ? QColor(0x1f, 0x8a, 0x3a) : theme.Color("meter.bg"));
  m_status->SetTextColor(active ? Qt::white : theme.Color("text.dim"));
}

void CInputStrip::ShowRefusal(const Caption& text) {
  // The message exists in one language only and reads the same in both.
  const QString title = window()->windowTitle().isEmpty() ? QStringLiteral("ORVX-64Q") : window()->windowTitle();
  ShowNotice(this, CaptionText(text, m_language), title, QMessageBox::Warning);
}

QList<CMenuEx::Item> CInputStrip::MoreMenuItems() const {
  // The command numbers here must match the ones OnMenuCommand checks.
  return {CMenuEx::Item::Command(CaptionText(kSendsItem, m_language), kSendsCommand),
          CMenuEx::Item::Command(CaptionText(kPhantomItem, m_language), kPhantomCommand)};
}

void CInputStrip::OnMenuCommand(int command) {
  if (command == kSendsCommand) emit EditorRequested(Slot().record, kSendsEditor);
  // Any other command number is ignored.
  if (command == kPhantomCommand) emit PhantomRequested();
}

void CInputStrip::resizeEvent(QResizeEvent* event) {
  CChannelStrip::resizeEvent(event);
  const int inner = width() - 2 * kSideMargin;
  // A short strip draws the EQ miniature lower; the rows under it move up as much.
  const int up = FittedLayout().eqGiven;
  // Everything is centred across the strip minus the side margins; the EQ miniature and the status
  // field use their own widths.
  CentreWidget(m_sourceCaption, inner, kSourceCaptionTop, 18);
  CentreWidget(m_source, inner, kSourceTop, kListHeight);
  // `up` is taken off the miniature's height and off the top of every row below it. With eqGiven =
  // 20, the miniature is kEqHeight − 20 tall and the preamp list sits at kPreampTop − 20.
  CentreWidget(m_eq, width() - 8, kEqTop, kEqHeight - up);
  CentreWidget(m_preamp, inner, kPreampTop - up, kListHeight);
  CentreWidget(m_comp, inner, kCompTop - up, kButtonHeight);
  CentreWidget(m_effect, inner, kCompTop - up, kButtonHeight);
  CentreWidget(m_priority, inner, kPriorityTop - up, kButtonHeight);
  CentreWidget(m_phantom, inner, kPhantomTop - up, kButtonHeight);
  CentreWidget(m_status, width() - 24, kStatusTop - up, 30);
}

}  // namespace orvx

/*
 * Builds the GROUP page and keeps its buttons in step with the device state. The constructor lays
 * the widgets out top to bottom with a running `y`: control selectors, input, output and function
 * members, the name field, then mute selectors and mute members. Every press sends a change
 * through `m_session.Changes()` and then redraws with ShowControlGroup or ShowMuteGroup, so a
 * button always shows the state and not the click. Refresh, driven by change bits, redraws names
 * and both groups. `m_shownSet`, picked when a control group is selected, decides which function
 * buttons are visible.
 */
#include "pages/GroupPage.h"

#include <QToolTip>

#include <QPainter>

#include "pages/CaptionText.h"
#include "pages/PageMessages.h"
#include "pages/ShellButtons.h"
#include "pages/ShellStyle.h"
#include "session/TypedValue.h"
#include "ui/UiFont.h"
#include "ui/ValueLabel.h"

namespace orvx {

namespace {
constexpr Caption kTitle{"GROUPS", "分组"};
constexpr Caption kControlHeading{"CONTROL GROUPS", "控制分组"};
constexpr Caption kMuteHeading{"MUTE GROUPS", "静音分组"};
constexpr Caption kControlSelector{"CONTROL %1", "控制 %1"};
constexpr Caption kInputs{"INPUTS", "输入"};
constexpr Caption kOutputs{"OUTPUTS", "输出"};
constexpr Caption kFunctions{"FUNCTIONS", "功能"};
constexpr Caption kMembers{"MEMBERS: %1", "成员数: %1"};
constexpr Caption kName{"CONTROL GROUP NAME", "控制分组名称"};

// Pixel layout: the label column is kLabelWidth wide, so member buttons start at kLeft +
// kLabelWidth = 130 and step kCell = 96, which leaves a 6-pixel gap after each 90-pixel button.
constexpr int kLeft = 20;
constexpr int kLabelWidth = 110;
constexpr int kCell = 96;  ///< member and function buttons, step across
constexpr int kButtonW = 90;
constexpr int kButtonH = 30;
constexpr int kRow = 34;  ///< a member row: a 30-pixel key and a gap
constexpr int kTop = CTitledPage::kTitleHeight;

// Sets the point size, and when `bold` is set replaces the font with a bold UiFont of the same
// size.
CValueLabel* MakeLabel(QWidget* parent, const QRect& place, double points = 10, bool bold = false) {
  auto* l = new CValueLabel(parent);
  l->SetFontSize(points);
  if (bold) l->setFont(UiFont(points, true));
  l->setGeometry(place);
  return l;
}

// Member buttons are created without text; ShowNames or ApplyLanguage captions them later.
PngButton* MakeMember(QWidget* parent, int x, int y) {
  PngButton* b = MakeShellButton({}, ButtonLook::Toggle, parent);
  b->setGeometry(x, y, kButtonW, kButtonH);
  b->SetCaptionSize(9);
  return b;
}

}  // namespace

CGroupPage::CGroupPage(IShellSession& session, QWidget* parent) : CTitledPage(kTitle, parent), m_session(session) {
  const int x0 = kLeft + kLabelWidth;
  int y = kTop + 8;
  m_controlHeading = MakeLabel(this, {kLeft, y, 400, 28}, 11, true);
  m_controlHeading->SetAlignment(0);
  y += 30;
  // Selectors sit 130 pixels apart and are 120 wide; the lambda captures `g`, so each one reports
  // its own group index.
  for (int g = 0; g < kGroups; ++g) {
    PngButton* b = MakeShellButton({}, ButtonLook::Toggle, this);
    b->setObjectName(QStringLiteral("ControlGroup%1").arg(g + 1));
    b->setGeometry(kLeft + g * 130, y, 120, 34);
    connect(b, &QAbstractButton::clicked, this, [this, g] { PressControlGroup(g); });
    m_controlSelectors[g] = b;
  }
  // The member count sits right of the selector row, at x = 20 + 520 + 10 = 550.
  m_count = MakeLabel(this, {kLeft + 4 * 130 + 10, y, 200, 34});
  y += 42;
  m_controlInputsLabel = MakeLabel(this, {kLeft, y, kLabelWidth - 8, kButtonH});
  // Inputs wrap at nine per row: record 10 goes to column 1 of the second row, at x = 130 + 96 and
  // y + 34. Two rows are reserved below.
  for (int r = 0; r < kInputRecords; ++r) {
    PngButton* b = MakeMember(this, x0 + (r % 9) * kCell, y + (r / 9) * kRow);
    connect(b, &QAbstractButton::clicked, this, [this, r] { PressControlMember(false, r); });
    m_controlInputs[r] = b;
  }
  y += 2 * kRow;
  m_controlOutputsLabel = MakeLabel(this, {kLeft, y, kLabelWidth - 8, kButtonH});
  for (int r = 0; r < kOutputRecords; ++r) {
    PngButton* b = MakeMember(this, x0 + r * kCell, y);
    connect(b, &QAbstractButton::clicked, this, [this, r] { PressControlMember(true, r); });
    m_controlOutputs[r] = b;
  }
  y += kRow + 4;
  m_functionsLabel = MakeLabel(this, {kLeft, y, kLabelWidth - 8, kButtonH});
  // Function buttons also wrap at nine per row, with two rows reserved; there is one button per
  // kGroupSwitches entry.
  for (int i = 0; i < static_cast<int>(std::size(kGroupSwitches)); ++i) {
    PngButton* b = MakeMember(this, x0 + (i % 9) * kCell, y + (i / 9) * kRow);
    connect(b, &QAbstractButton::clicked, this, [this, i] { PressFunction(i); });
    m_functions.push_back(b);
  }
  y += 2 * kRow + 4;
  m_nameLabel = MakeLabel(this, {kLeft, y, 220, kButtonH});
  m_name = new QLineEdit(this);
  m_name->setObjectName(QStringLiteral("GroupName"));
  m_name->setGeometry(kLeft + 230, y, 220, kButtonH);
  m_name->setFont(UiFont(11));
  ApplyEditStyle(m_name);
  connect(m_name, &QLineEdit::editingFinished, this, &CGroupPage::StoreName);

  y += kRow + 4;
  m_muteHeading = MakeLabel(this, {kLeft, y, 400, 28}, 11, true);
  m_muteHeading->SetAlignment(0);
  y += 30;
  for (int g = 0; g < kGroups; ++g) {
    // Mute selectors get their caption here; ApplyLanguage does not change it.
    PngButton* b = MakeShellButton(QStringLiteral("MUTE %1").arg(g + 1), ButtonLook::Toggle, this);
    b->setObjectName(QStringLiteral("MuteGroup%1").arg(g + 1));
    b->setGeometry(kLeft + g * 130, y, 120, 34);
    connect(b, &QAbstractButton::clicked, this, [this, g] { PressMuteGroup(g); });
    m_muteSelectors[g] = b;
  }
  y += 42;
  m_muteInputsLabel = MakeLabel(this, {kLeft, y, kLabelWidth - 8, kButtonH});
  for (int r = 0; r < kMuteInputs; ++r) {
    PngButton* b = MakeMember(this, x0 + r * kCell, y);
    connect(b, &QAbstractButton::clicked, this, [this, r] { PressMuteMember(false, r); });
    m_muteInputs[r] = b;
  }
  y += kRow;
  m_muteOutputsLabel = MakeLabel(this, {kLeft, y, kLabelWidth - 8, kButtonH});
  for (int r = 0; r < kOutputRecords; ++r) {
    PngButton* b = MakeMember(this, x0 + r * kCell, y);
    connect(b, &QAbstractButton::clicked, this, [this, r] { PressMuteMember(true, r); });
    m_muteOutputs[r] = b;
  }
  // Records the rows only after every widget has its place. resizeEvent later passes the height to
  // m_spread.Apply.
  m_spread.Record(this, kTop);
  // Captions every widget, then calls Refresh, which fills the names and the group buttons from
  // the state.
  ApplyLanguage(Language::English);
}

void CGroupPage::resizeEvent(QResizeEvent* event) {
  CTitledPage::resizeEvent(event);
  m_spread.Apply(height());
}

void CGroupPage::ApplyLanguage(Language language) {
  CTitledPage::ApplyLanguage(language);
  m_controlHeading->SetText(CaptionText(kControlHeading, language));
  m_muteHeading->SetText(CaptionText(kMuteHeading, language));
  for (int g = 0; g < kGroups; ++g) m_controlSelectors[g]->setText(CaptionText(kControlSelector, language).arg(g + 1));
  for (CValueLabel* l : {m_controlInputsLabel, m_muteInputsLabel}) l->SetText(CaptionText(kInputs, language));
  for (CValueLabel* l : {m_controlOutputsLabel, m_muteOutputsLabel}) l->SetText(CaptionText(kOutputs, language));
  m_functionsLabel->SetText(CaptionText(kFunctions, language));
  m_nameLabel->SetText(CaptionText(kName, language));
  for (std::size_t i = 0; i < m_functions.size(); ++i)
    m_functions[i]->setText(CaptionText(kGroupSwitches[i].caption, language));
  Refresh();
}

// kAll or a full-state change redraws everything. Otherwise only names or only groups are redrawn,
// depending on the bits.
void CGroupPage::Refresh(std::uint32_t bits) {
  CTitledPage::Refresh(bits);
  if (bits == change::kAll || (bits & (change::kNames | change::kFullState))) ShowNames();
  if (bits == change::kAll || (bits & (change::kGroups | change::kFullState))) {
    ShowControlGroup();
    ShowMuteGroup();
  }
}

void CGroupPage::ShowNames() {
  const CDeviceState& s = m_session.State();
  // Formats record `r`'s name parameter in the state's language, the same way as elsewhere in the
  // shell.
  auto name = [&](ParamId id, int r) {
    const ParamAddr a{id, r, 0};
    return QString::fromStdString(FormatParam(a, ReadParam(s, a), s.language));
  };
  for (int r = 0; r < kInputRecords; ++r) m_controlInputs[r]->setText(name(ParamId::InName, r));
  // The mute rows show the names of the first kMuteInputs inputs.
  for (int r = 0; r < kMuteInputs; ++r) m_muteInputs[r]->setText(name(ParamId::InName, r));
  for (int r = 0; r < kOutputRecords; ++r) {
    m_controlOutputs[r]->setText(name(ParamId::OutName, r));
    m_muteOutputs[r]->setText(name(ParamId::OutName, r));
  }
}

// Pressing the selected group clears the selection, and any other press selects that group. With
// group 1 selected, pressing 1 gives -1 and pressing 2 gives 2. An index outside 0..kGroups-1 is
// ignored. The function set is recomputed from the state only here.
void CGroupPage::PressControlGroup(int group) {
  if (group < 0 || group >= kGroups) return;
  m_control = m_control == group ? -1 : group;
  m_shownSet = m_control < 0 ? GroupSide::None : ControlGroupSide(m_session.State(), m_control);
  ShowControlGroup();
}

void CGroupPage::PressMuteGroup(int group) {
  if (group < 0 || group >= kGroups) return;
  m_mute = m_mute == group ? -1 : group;
  ShowMuteGroup();
}

void CGroupPage::ShowControlGroup() {
  const CDeviceState& s = m_session.State();
  // With no group selected `g` is null, so every member and function button shows unchecked.
  const ControlGroup* g = m_control >= 0 ? &s.controlGroups[m_control] : nullptr;
  for (int n = 0; n < kGroups; ++n) m_controlSelectors[n]->SetChecked(n == m_control);
  for (int r = 0; r < kInputRecords; ++r) m_controlInputs[r]->SetChecked(g && g->inputs[r] != 0);
  for (int r = 0; r < kOutputRecords; ++r) m_controlOutputs[r]->SetChecked(g && g->outputs[r] != 0);
  for (std::size_t i = 0; i < m_functions.size(); ++i) {
    // Visibility follows `m_shownSet`, not the current membership, so the function set stays put
    // while members are toggled.
    m_functions[i]->setVisible(SwitchOffered(kGroupSwitches[i], m_shownSet));
    m_functions[i]->SetChecked(g && g->switches[kGroupSwitches[i].word] != 0);
  }
  m_count->SetText(g ? CaptionText(kMembers, s.language).arg(g->memberCount) : QString());
  // While the operator is typing, the field is left alone so a refresh does not overwrite the
  // text.
  if (!m_name->hasFocus())
    m_name->setText(
        g ? QString::fromStdString(FormatParam({ParamId::ControlGroupName, m_control, 0},
                                               ReadParam(s, {ParamId::ControlGroupName, m_control, 0}), s.language))
          : QString());
  m_name->setEnabled(g != nullptr);
}

void CGroupPage::ShowMuteGroup() {
  const CDeviceState& s = m_session.State();
  const MuteGroup* g = m_mute >= 0 ? &s.muteGroups[m_mute] : nullptr;
  for (int n = 0; n < kGroups; ++n) m_muteSelectors[n]->SetChecked(n == m_mute);
  for (int r = 0; r < kMuteInputs; ++r) m_muteInputs[r]->SetChecked(g && g->inputs[r] != 0);
  for (int r = 0; r < kOutputRecords; ++r) m_muteOutputs[r]->SetChecked(g && g->outputs[r] != 0);
}

// ControlMemberToggle may return no change, and then nothing is applied. An accepted change moves
// the function set to the side that was pressed. A refused one shows the change path's last
// reason, if there is one.
void CGroupPage::PressControlMember(bool output, int record) {
  if (m_control >= 0) {
    if (const auto change = ControlMemberToggle(m_session.State(), m_control, output, record)) {
      if (m_session.Changes().Apply(*change) != ChangeResult::Refused) {
        m_shownSet = output ? GroupSide::Outputs : GroupSide::Inputs;
      } else if (const Caption* why = m_session.Changes().LastRefusal()) {
        ShowNotice(this, CaptionText(*why, m_session.State().language), {}, QMessageBox::Warning);
      }
    }
  }
  // Redraws whatever the outcome, so a refused or empty press leaves the button as the state has
  // it.
  ShowControlGroup();  // a refused press leaves the button as the state has it
}

void CGroupPage::PressMuteMember(bool output, int record) {
  if (m_mute >= 0) {
    const ParamAddr a{output ? ParamId::MuteGroupOut : ParamId::MuteGroupIn, m_mute, record};
    // Flips the membership: a nonzero raw value becomes 0, and zero becomes 1.
    m_session.Changes().Set(a, {ReadParam(m_session.State(), a).raw != 0 ? 0 : 1, {}});
  }
  ShowMuteGroup();
}

void CGroupPage::PressFunction(int i) {
  if (m_control >= 0) {
    // The switch's `word` is the address's third part; each button toggles its word between 0 and
    // 1.
    const ParamAddr a{ParamId::ControlGroupSwitch, m_control, kGroupSwitches[i].word};
    m_session.Changes().Set(a, {ReadParam(m_session.State(), a).raw != 0 ? 0 : 1, {}});
  }
  ShowControlGroup();
}

// A name the parser refuses marks the field, puts the reason in its tooltip and pops it up just
// below the field. The name is not applied and the field keeps focus, so the operator can correct
// it.
void CGroupPage::StoreName() {
  if (m_control < 0) return;
  // A name that does not fit its field is refused with its limit, never cut without a word.
  const TypedResult typed = ParseTypedValue({ParamId::ControlGroupName, m_control, 0}, m_name->text().toStdString());
  if (const auto* refusal = std::get_if<TypedRefusal>(&typed)) {
    const QString why = QString::fromStdString(refusal->In(m_session.State().language));
    ApplyEditStyle(m_name, true);
    m_name->setToolTip(why);
    QToolTip::showText(m_name->mapToGlobal(QPoint(0, m_name->height())), why, m_name);
    return;
  }
  ApplyEditStyle(m_name);
  m_name->setToolTip({});
  // The edit's own text is applied, rather than the parsed value.
  m_session.Changes().Apply(ControlGroupNameChange(m_control, m_name->text().toStdString()));
  // Focus is dropped before the redraw, because ShowControlGroup skips the text while the field
  // has focus. The field then shows the name as the state stores it.
  m_name->clearFocus();
  ShowControlGroup();
}

}  // namespace orvx

/*
 * This is the base that DSP editors build on. Each Add* method creates a control, names it after
 * its parameter and binds it to the session through Bindings(). It also stores the control with
 * its Caption so that ApplyLanguage can re-text it later. Knob cells keep their address, which
 * lets OpenFor move them to another record and lets ShowValues format every value from the state.
 * Refresh runs in this order: the base bindings first, then the value labels, then the subclass's
 * OnRefresh hook. Controls start with English text. Run sends actions through the change path and
 * turns a Busy result into a warning.
 */
#include "pages/DspEditorPage.h"

#include <algorithm>

#include "pages/CaptionText.h"
#include "pages/PageMessages.h"
#include "pages/PresetDropDown.h"
#include "pages/ShellButtons.h"
#include "session/KeptOnlyNote.h"
#include "ui/SkinComboBox.h"
#include "ui/SkinKnob.h"
#include "ui/ValueLabel.h"

namespace orvx {

CDspEditorPage::CDspEditorPage(IShellSession& session, const Caption& title, QWidget* parent)
    : CTitledPage(title, parent), m_session(session) {}

// The defaults posMin 0 and posMax -1 (max below min) mean the parameter's raw range is used. The
// returned reference lives in m_knobs, so a later AddKnob may invalidate it when push_back
// reallocates.
CDspEditorPage::KnobCell& CDspEditorPage::AddKnob(ParamAddr addr, const Caption& caption, PositionMap map, int posMin,
                                                  int posMax) {
  KnobCell cell;
  cell.addr = addr;
  cell.title = caption;
  cell.caption = AddCaption(caption);
  // The knob's id is its position in m_knobs.
  cell.knob = new CSkinKnob(this, static_cast<int>(m_knobs.size()));
  // The object name is the parameter name plus "#" and the index. Index 2, for example, gives
  // "<name>#2".
  cell.knob->setObjectName(QString::fromLatin1(Param(addr.id).name) + QStringLiteral("#%1").arg(addr.index));
  const ParamDef& d = Param(addr.id);
  if (posMax < posMin) {
    posMin = d.rawMin;
    posMax = d.rawMax;
  }
  cell.knob->SetRange(posMin, posMax);
  // The small step is the wire step, at least 1. The large step is a twentieth of the range, at
  // least 1; a range of 0..1200, for example, gives 60.
  cell.knob->SetSteps(std::max<int>(1, WireStep(addr.id)), std::max(1, (posMax - posMin) / 20));
  cell.value = new CValueLabel(this);
  cell.value->SetAlignment(1);
  cell.value->SetFontSize(9);
  Bindings().Add(BindKnob(cell.knob, m_session, addr, map));
  // The cell is stored by copy. The binding added above already holds the knob with the address as
  // it was at this point.
  m_knobs.push_back(cell);
  return m_knobs.back();
}

PngButton* CDspEditorPage::AddToggle(ParamAddr addr, const Caption& caption) {
  PngButton* b = MakeShellButton(CaptionText(caption, Language::English), ButtonLook::Toggle, this);
  b->setObjectName(QString::fromLatin1(Param(addr.id).name));
  Bindings().Add(BindToggle(b, m_session, addr));
  m_keys.push_back({b, caption});
  return b;
}

PngButton* CDspEditorPage::AddKey(const Caption& caption, const QString& objectName, std::function<void()> onClick,
                                  bool lights) {
  PngButton* b =
      MakeShellButton(CaptionText(caption, Language::English), lights ? ButtonLook::Toggle : ButtonLook::Key, this);
  b->setObjectName(objectName);
  // The callback is moved into the lambda, so each key owns its own copy.
  connect(b, &QAbstractButton::clicked, this, [onClick = std::move(onClick)] { onClick(); });
  m_keys.push_back({b, caption});
  return b;
}

CSkinComboBox* CDspEditorPage::AddList(ParamAddr addr) {
  auto* list = new CSkinComboBox(this);
  list->CreateDropList(static_cast<int>(addr.id));
  list->setObjectName(QString::fromLatin1(Param(addr.id).name));
  for (const Caption& item : Param(addr.id).display.items) list->AddString(CaptionText(item, Language::English));
  Bindings().Add(BindList(list, m_session, addr));
  return list;
}

CPresetDropDown* CDspEditorPage::AddPresets(PresetKind kind) {
  auto* presets = new CPresetDropDown(m_session, kind, this);
  // The name is "Presets" followed by the preset kind's table name.
  presets->setObjectName(QStringLiteral("Presets%1").arg(QString::fromLatin1(TableOf(kind).table)));
  m_presets.push_back(presets);
  return presets;
}

CValueLabel* CDspEditorPage::AddCaption(const Caption& caption, int alignment) {
  auto* label = new CValueLabel(this);
  label->SetAlignment(alignment);
  label->SetFontSize(9);
  label->SetText(CaptionText(caption, Language::English));
  m_captions.push_back({label, caption});
  return label;
}

// The search compares only the parameter and the index, not the record, and returns the first
// match.
CSkinKnob* CDspEditorPage::KnobOf(ParamId id, int index) const {
  for (const KnobCell& c : m_knobs)
    if (c.addr.id == id && c.addr.index == index) return c.knob;
  return nullptr;
}

PngButton* CDspEditorPage::KeyNamed(const QString& objectName) const {
  for (const auto& [key, caption] : m_keys)
    if (key->objectName() == objectName) return key;
  return nullptr;
}

// The note is built from the address of every binding plus every knob cell. The cells carry the
// record that OpenFor set, and the note is written in the state's language.
void CDspEditorPage::ShowKeptOnlyNote() {
  std::vector<ParamAddr> addrs;
  for (std::size_t i = 0; i < Bindings().Size(); ++i) addrs.push_back(Bindings().At(i)->Addr());
  for (const KnobCell& c : m_knobs) addrs.push_back(c.addr);
  SetNote(QString::fromStdString(KeptOnlyNote(addrs).In(m_session.State().language)));
}

void CDspEditorPage::ApplyLanguage(Language language) {
  CTitledPage::ApplyLanguage(language);
  ShowKeptOnlyNote();
  // Labels and keys are re-texted from their stored Captions. The value labels are then
  // reformatted, because their text depends on the language.
  for (const auto& [label, caption] : m_captions) label->SetText(CaptionText(caption, language));
  for (const auto& [key, caption] : m_keys) key->setText(CaptionText(caption, language));
  for (CPresetDropDown* p : m_presets) p->ApplyLanguage();
  ShowValues();
}

// Without KeepRecords, knobs and preset lists move to the new record before the base class opens
// it. With KeepRecords, the record is ignored and the page only refreshes.
void CDspEditorPage::OpenFor(int record) {
  if (!m_keepRecords) {
    for (KnobCell& c : m_knobs) c.addr.record = record;
    for (CPresetDropDown* p : m_presets) p->SetRecord(record);
    CTitledPage::OpenFor(record);
    ShowKeptOnlyNote();
    return;
  }
  Refresh();
  ShowKeptOnlyNote();
}

void CDspEditorPage::OnShown() {
  for (CPresetDropDown* p : m_presets) p->Refill();
}

void CDspEditorPage::Refresh(std::uint32_t bits) {
  CTitledPage::Refresh(bits);
  ShowValues();
  OnRefresh(bits);
}

void CDspEditorPage::ShowValues() {
  const CDeviceState& s = m_session.State();
  // Each label shows the cell's current value, read from the session state and formatted in the
  // state's language.
  for (const KnobCell& c : m_knobs)
    c.value->SetText(QString::fromStdString(FormatParam(c.addr, ReadParam(s, c.addr), s.language)));
}

void CDspEditorPage::Run(const DspAction& action) { SayWhy(RunDspAction(m_session.Changes(), action)); }

// Only Busy is reported; every other result stays silent. With no recorded refusal, the notice
// falls back to the running-plan caption.
void CDspEditorPage::SayWhy(ChangeResult result) {
  if (result != ChangeResult::Busy) return;
  const Caption* why = m_session.Changes().LastRefusal();
  ShowNotice(this, CaptionText(why ? *why : captions::kPlanRunning, m_session.State().language), {},
             QMessageBox::Warning);
}

void CDspEditorPage::PlaceKnob(const KnobCell& cell, const QRect& area) {
  // Caption, knob and value as one block, centred in the area.
  constexpr int kLargestKnob = 84;
  // Worked example for a 120 x 150 area. The text height is clamp(150 / 6, 14, 20) = 20. The knob
  // side is min(112, 150 - 40 - 4) = 106, clamped to 84. The block is 84 + 44 = 128 tall, so it
  // starts (150 - 128) / 2 = 11 px down.
  const int text = std::clamp(area.height() / 6, 14, 20);
  const int side = std::clamp(std::min(area.width() - 8, area.height() - 2 * text - 4), 16, kLargestKnob);
  const int top = area.y() + std::max(0, (area.height() - (side + 2 * text + 4)) / 2);
  cell.caption->setGeometry(area.x(), top, area.width(), text);
  cell.knob->setGeometry(area.x() + (area.width() - side) / 2, top + text + 2, side, side);
  cell.value->setGeometry(area.x(), top + text + side + 4, area.width(), text);
}

}  // namespace orvx

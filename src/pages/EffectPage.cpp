/*
 * The EFFECT page builds two units, reverb then delay, from one local table. Each unit gets a
 * caption, a RESET key, a preset list and its knobs, plus input and output faders with mute keys
 * bound to that unit's record. KeepRecords fixes every address, so opening the page for a record
 * never moves these controls. resizeEvent splits the width in two, and PlaceUnit lays out each
 * unit and stores its frame. paintEvent then outlines those frames. Fader(i) and Mute(i) in the
 * header reach the controls as unit i / 2, column i % 2.
 */
#include "pages/EffectPage.h"

#include <QPainter>

#include "pages/PresetDropDown.h"
#include "session/ControlScales.h"
#include "ui/LevelGraph.h"
#include "ui/PngButton.h"
#include "ui/SkinSlider.h"
#include "ui/SkinTheme.h"
#include "ui/ValueLabel.h"

namespace orvx {
namespace {

constexpr Caption kTitle{"DELAY / REVERB", "延时 / 混响"};
constexpr Caption kReverb{"Reverberation", "混响"};
constexpr Caption kDelay{"Delay", "延时"};
constexpr Caption kReset{"RESET", "复位"};
constexpr Caption kInput{"INPUT", "输入"};
constexpr Caption kOutput{"OUTPUT", "输出"};
constexpr Caption kMute{"MUTE", "静音"};
// One map serves both the fader binding and the fader's scale, so the position shown and the value
// written agree.
constexpr PositionMap kEffectFader{.toPosition = EffectFaderPosition, .toRaw = EffectLevelOfPosition};

struct KnobSpec {
  ParamId id;
  Caption caption;
};
// Table order is knob order. PlaceUnit puts three per row, so the six reverb knobs fill two rows
// and the four delay knobs take 3 + 1.
constexpr KnobSpec kReverbKnobs[] = {
    {ParamId::ReverbP1, {"Delay1", "延时1"}},        {ParamId::ReverbP2, {"Delay2", "延时2"}},
    {ParamId::ReverbP3, {"Delay3", "延时3"}},        {ParamId::ReverbP4, {"Delay4", "延时4"}},
    {ParamId::ReverbTime, {"Rev time", "混响时间"}}, {ParamId::ReverbLpf, {"LPF", "低通"}}};
constexpr KnobSpec kDelayKnobs[] = {{ParamId::DelayTime1, {"Pre delay1", "预延时1"}},
                                    {ParamId::DelayTime2, {"Pre delay2", "预延时2"}},
                                    {ParamId::DelayFeedback, {"Feedback", "反馈"}},
                                    {ParamId::DelayLpf, {"LPF", "低通"}}};

}  // namespace

CEffectPage::CEffectPage(IShellSession& session, QWidget* parent) : CDspEditorPage(session, kTitle, parent) {
  // This must come before any knob is added: knobs are addressed with record 0 below, and OpenFor
  // then leaves that record as it is.
  KeepRecords();
  const struct {
    Caption caption;
    std::span<const KnobSpec> knobs;
    PresetKind presets;
    DspAction (*reset)();
    int record;
  } units[2] = {{kReverb, kReverbKnobs, PresetKind::Reverb, ReverbReset, kReverbRecord},
                {kDelay, kDelayKnobs, PresetKind::Delay, DelayReset, kDelayRecord}};
  for (std::size_t u = 0; u < 2; ++u) {
    Unit& unit = m_units[u];
    unit.caption = AddCaption(units[u].caption, 0);
    // The function pointer is copied into the lambda, because the local table ends with the
    // constructor.
    auto reset = units[u].reset;
    unit.reset = AddKey(kReset, u == 0 ? QStringLiteral("ReverbReset") : QStringLiteral("DelayReset"),
                        [this, reset] { Run(reset()); });
    unit.presets = AddPresets(units[u].presets);
    // These give PlaceUnit the range of Knobs() that belongs to this unit.
    unit.firstKnob = Knobs().size();
    unit.knobs = units[u].knobs.size();
    for (const KnobSpec& k : units[u].knobs) AddKnob({k.id, 0, 0}, k.caption);
    AddLevels(unit, units[u].record);
  }
  // This sets the captions and the kept-only note once, now that every control exists.
  ApplyLanguage(Language::English);
}

void CEffectPage::AddLevels(Unit& unit, int record) {
  // Index 0 is the input and index 1 the output. Both units use the same parameters and differ
  // only by record.
  const ParamId levels[2] = {ParamId::InLevel, ParamId::InLevel2};
  const ParamId mutes[2] = {ParamId::InMute, ParamId::InMute2};
  for (std::size_t i = 0; i < 2; ++i) {
    unit.levelCaptions[i] = AddCaption(i == 0 ? kInput : kOutput);
    auto* fader = new CSkinSlider(this, static_cast<int>(i));
    fader->setObjectName(QString::fromLatin1(Param(levels[i]).name) + QString::number(record));
    fader->SetVertical(true);
    fader->SetRange(0, EffectFaderMax());
    Bindings().Add(BindFader(fader, m_session, {levels[i], record, 0}, kEffectFader));
    fader->SetScale(ScaleOf(levels[i], kEffectFader));
    unit.faders[i] = fader;
    PngButton* mute = AddToggle({mutes[i], record, 0}, kMute);
    // The mute is renamed with the record number because AddToggle named it after the parameter
    // alone. Otherwise the reverb and delay mutes would share one object name.
    mute->setObjectName(QString::fromLatin1(Param(mutes[i]).name) + QString::number(record));
    unit.mutes[i] = mute;
  }
  // No report carries the effect units' meters: they rest.
  unit.meters = new CLevelGraph(this);
  unit.meters->SetColumnCount(2);
  // The meters get a range but no value is ever set here, so they stay at rest.
  for (int c = 0; c < 2; ++c) unit.meters->SetRange(c, 0.0, kLevelMax);
}

void CEffectPage::PlaceUnit(Unit& unit, const QRect& area) {
  unit.frame = area;
  const QRect a = area.adjusted(8, 8, -8, -8);
  const int keyH = 30;
  unit.caption->setGeometry(a.x(), a.y(), a.width() / 3, keyH);
  unit.reset->setGeometry(a.x() + a.width() / 3, a.y(), a.width() / 4, keyH);
  unit.presets->setGeometry(a.right() - a.width() / 3, a.y(), a.width() / 3, keyH);
  // Knobs in two rows on the left, the level faders on the right.
  const int levelsW = std::clamp(a.width() * 2 / 5, 150, 260);
  const int knobsW = a.width() - levelsW - 8;
  const int perRow = 3;
  // The row count is rounded up: 6 knobs give 2 rows, and 4 knobs also give 2.
  const int rows = static_cast<int>((unit.knobs + perRow - 1) / perRow);
  const int top = a.y() + keyH + 10;
  // Row height is the remaining height shared among the rows, capped at 150. The max with 1 keeps
  // the division valid when a unit has no knobs.
  const int cellH = std::min(150, (a.bottom() - top) / std::max(rows, 1));
  for (std::size_t k = 0; k < unit.knobs; ++k) {
    const int col = static_cast<int>(k) % perRow, row = static_cast<int>(k) / perRow;
    PlaceKnob(Cell(unit.firstKnob + k),
              {a.x() + col * knobsW / perRow, top + row * cellH, knobsW / perRow - 6, cellH - 6});
  }
  const int lx = a.right() - levelsW;
  // Two fader columns share the width, with 24 px between them.
  const int colW = (levelsW - 24) / 2;
  for (std::size_t i = 0; i < 2; ++i) {
    const int x = lx + static_cast<int>(i) * (colW + 24);
    unit.levelCaptions[i]->setGeometry(x, top, colW, 20);
    // The fader's scale stands left of its track, inside the control.
    unit.faders[i]->setGeometry(x + colW / 2 - 24 - kScaleWidth, top + 24, 40 + kScaleWidth, a.bottom() - top - 70);
    unit.mutes[i]->setGeometry(x, a.bottom() - 36, colW, 30);
  }
  // The meter sits in the gap between the input and output columns.
  unit.meters->setGeometry(lx + colW + 2, top + 24, 20, a.bottom() - top - 70);
}

void CEffectPage::resizeEvent(QResizeEvent* event) {
  CDspEditorPage::resizeEvent(event);
  const int top = kTitleHeight + 10;
  // 24 px of margins (8 left, 8 between, 8 right) are shared out. A 1000 px page gives halves of
  // 488, with the second starting at 504.
  const int half = (width() - 24) / 2;
  PlaceUnit(m_units[0], {8, top, half, height() - top - 8});
  PlaceUnit(m_units[1], {16 + half, top, half, height() - top - 8});
}

void CEffectPage::paintEvent(QPaintEvent* event) {
  CDspEditorPage::paintEvent(event);
  QPainter p(this);
  p.setPen(QPen(SkinTheme::Current().Color("panel.edge"), 1));
  // Frames come from PlaceUnit, so they are empty until the first resize.
  for (const Unit& u : m_units) p.drawRect(u.frame);
}

}  // namespace orvx

/*
 * Edits the parametric EQ of one input record. A response graph sits above seven columns of
 * controls: five bands with gain, frequency and Q, then the high-pass and low-pass filters with an
 * on key, a frequency knob and a slope list. Presets, bypass, reset and polarity sit at the side.
 * Curve-point drags become parameter writes under one gesture, and the shelf and bypass keys write
 * through the session and then call OnRefresh. Layout in resizeEvent depends on the order in which
 * the constructor adds knobs: cells 0 to 14 belong to the bands, 15 and 16 to the filters.
 */
#include "pages/PeqPage.h"

#include <QResizeEvent>

#include "dsp/EqResponse.h"
#include "pages/CaptionText.h"
#include "pages/GraphView.h"
#include "pages/PresetDropDown.h"
#include "session/ControlScales.h"
#include "session/EqCurveEdit.h"
#include "ui/PngButton.h"
#include "ui/SkinComboBox.h"
#include "ui/SkinKnob.h"
#include "ui/ValueLabel.h"

namespace orvx {
namespace {

constexpr Caption kTitle{"PARAMETRIC EQ", "参量均衡"};
constexpr Caption kBands[5] = {
    {"BAND 1", "频段 1"}, {"BAND 2", "频段 2"}, {"BAND 3", "频段 3"}, {"BAND 4", "频段 4"}, {"BAND 5", "频段 5"}};
constexpr Caption kHpf{"HPF", "高通"};
constexpr Caption kLpf{"LPF", "低通"};
constexpr Caption kGain{"GAIN", "增益"};
constexpr Caption kFrequency{"FREQUENCY", "频率"};
constexpr Caption kQ{"Q", "Q"};
constexpr Caption kOn{"ON", "开"};
constexpr Caption kLowShelf{"LOW SHELF", "低架"};
constexpr Caption kHighShelf{"HIGH SHELF", "高架"};
constexpr Caption kBypass{"BYPASS", "旁通"};
constexpr Caption kReset{"RESET", "复位"};
constexpr Caption kPolar{"POLAR", "极性"};
// Type codes written by the shelf keys: the first entry serves the first band (index 0) and the
// second the fourth band (index 3). A type of 0 means no shelf.
constexpr int kShelfType[2] = {1, 2};  ///< band 1 low shelf, band 4 high shelf
// Frequency knobs convert both ways through their own scale rather than the raw value.
constexpr PositionMap kFrequencyKnob{.toPosition = KnobOfFrequency, .toRaw = FrequencyOfKnob};

}  // namespace

CPeqPage::CPeqPage(IShellSession& session, QWidget* parent) : CDspEditorPage(session, kTitle, parent) {
  m_curve = new CGraphView(this);
  m_curve->setObjectName(QStringLiteral("EqCurve"));
  const auto& grid = eq::Grid();
  m_curve->SetAxes({grid.front(), grid.back(), true}, {-15, 15, false});
  std::vector<CGraphView::Label> yLabels;
  // Labels every 3 dB from -15 to 15, eleven in all.
  for (int db = -15; db <= 15; db += 3) yLabels.push_back({double(db), QStringLiteral("%1dB").arg(db)});
  m_curve->SetYLabels(std::move(yLabels));
  m_curve->SetXLabels({{20, QStringLiteral("20")},
                       {100, QStringLiteral("100")},
                       {1000, QStringLiteral("1K")},
                       {10000, QStringLiteral("10K")},
                       {20000, QStringLiteral("20K")}});
  // A hand that went straight up or down leaves the frequency where it is.
  const auto freqOf = [](double f, bool moved) { return moved ? std::optional<double>(f) : std::nullopt; };
  // Drag and release share DragPoint; only the release passes final, which closes the gesture.
  connect(m_curve, &CGraphView::PointDragged, this,
          [this, freqOf](int i, double f, double g, bool moved) { DragPoint(i, freqOf(f, moved), g, false); });
  connect(m_curve, &CGraphView::PointReleased, this,
          [this, freqOf](int i, double f, double g, bool moved) { DragPoint(i, freqOf(f, moved), g, true); });

  // The order of these calls sets the cell indices: band b's gain, frequency and Q become cells
  // 3b, 3b+1 and 3b+2, which resizeEvent relies on.
  for (int b = 0; b < kPeqBands; ++b) {
    m_columnCaptions[static_cast<std::size_t>(b)] = AddCaption(kBands[b]);
    AddKnob({ParamId::InPeqGain, 0, b}, kGain);
    AddKnob({ParamId::InPeqFreq, 0, b}, kFrequency, kFrequencyKnob, kFreqKnobMin, kFreqKnobMax);
    AddKnob({ParamId::InPeqQ, 0, b}, kQ);
  }
  for (int k = 0; k < 2; ++k) {
    // k 0 is the low shelf on band index 0, and k 1 is the high shelf on band index 3.
    const int band = k == 0 ? 0 : 3;
    m_shelf[static_cast<std::size_t>(k)] = AddKey(
        k == 0 ? kLowShelf : kHighShelf, QStringLiteral("Shelf%1").arg(band + 1), [this, band] { ToggleShelf(band); },
        true);
  }
  const struct {
    Caption caption;
    ParamId on, freq, slope;
  } filters[2] = {{kHpf, ParamId::InHpfOn, ParamId::InHpfFreq, ParamId::InHpfSlope},
                  {kLpf, ParamId::InLpfOn, ParamId::InLpfFreq, ParamId::InLpfSlope}};
  // Filter knobs follow the fifteen band knobs, so they take cells 15 and 16, and their captions
  // take columns 5 and 6.
  for (std::size_t k = 0; k < 2; ++k) {
    m_columnCaptions[5 + k] = AddCaption(filters[k].caption);
    m_filterOn[k] = AddToggle({filters[k].on, 0, 0}, kOn);
    AddKnob({filters[k].freq, 0, 0}, kFrequency, kFrequencyKnob, kFreqKnobMin, kFreqKnobMax);
    m_slopes[k] = AddList({filters[k].slope, 0, 0});
  }
  m_presetList = AddPresets(PresetKind::Peq);
  m_bypassKey = AddKey(
      kBypass, QStringLiteral("Bypass"), [this] { SwitchBypass(); }, true);
  m_resetKey = AddKey(kReset, QStringLiteral("Reset"), [this] { Run(PeqReset(Record())); });
  m_bypassNote = new CValueLabel(this);
  m_bypassNote->setObjectName(QStringLiteral("BypassNote"));
  m_bypassNote->SetAlignment(0);
  m_bypassNote->SetFontSize(9);
  m_polar = AddToggle({ParamId::InPolarity, 0, 0}, kPolar);
  // The page starts with English captions.
  ApplyLanguage(Language::English);
}

void CPeqPage::DragPoint(int point, std::optional<double> freq, double gainDb, bool final) {
  const std::vector<ParamWrite> writes = CurvePointWrites(Record(), point, freq, gainDb);
  // A point that yields no writes opens no gesture.
  if (writes.empty()) return;
  // The first drag step opens the gesture and release clears it. A release with no drag before it
  // gets a fresh gesture that is used once.
  if (m_gesture == 0) m_gesture = m_session.Changes().NewGesture();
  const std::uint64_t gesture = m_gesture;
  if (final) m_gesture = 0;
  m_session.Changes().Apply({writes, final ? ChangeOrigin::Control : ChangeOrigin::Drag, gesture});
  // Only the last write's address goes to the read-out.
  emit Touched(writes.back().addr);
}

void CPeqPage::ToggleShelf(int band) {
  const ParamAddr type{ParamId::InPeqType, Record(), band};
  const std::int32_t shelf = kShelfType[band == 0 ? 0 : 1];
  // Type 0 becomes the shelf code and any other type becomes 0, so a peaking band and a shelf swap
  // on each press.
  m_session.Changes().Set(type, {ReadParam(m_session.State(), type).raw == 0 ? shelf : 0, {}});
  emit Touched(type);
  // Refreshing with kEq at once redraws the curve and updates the shelf keys.
  OnRefresh(change::kEq);
}

void CPeqPage::SwitchBypass() {
  // Any running plan holds BYPASS back, whichever values it owns: the key says why, as others do.
  const ChangeResult result =
      m_session.Changes().Busy() ? ChangeResult::Busy : m_session.PeqBypass().Press(m_session.State(), Record());
  SayWhy(result);
  OnRefresh(change::kEq);
}

void CPeqPage::OnRefresh(std::uint32_t bits) {
  const CPeqBypass& bypass = m_session.PeqBypass();
  m_bypassKey->SetChecked(bypass.On(Record()));
  const QString note =
      bypass.EndedByEdit(Record()) ? CaptionText(captions::kBypassEndedByEdit, m_session.State().language) : QString();
  // The note is set only when its text changes.
  if (note != m_bypassNote->Text()) m_bypassNote->SetText(note);
  // The bypass state above refreshes on every call; the curve below is rebuilt only for EQ,
  // full-state or kAll changes.
  if (bits != change::kAll && !(bits & (change::kEq | change::kFullState))) return;
  const int record = Record();
  const InputChannel& c = m_session.State().in[record];
  const eq::Response summed = eq::ChannelResponse(c, record);
  const auto& grid = eq::Grid();
  std::vector<QPointF> curve;
  curve.reserve(grid.size());
  // One curve point per grid frequency, paired with the summed response at the same index.
  for (std::size_t i = 0; i < grid.size(); ++i) curve.emplace_back(grid[i], summed[i]);
  m_curve->SetCurve(std::move(curve));
  const auto points = CurvePoints(c, record, summed);
  std::vector<CGraphView::Point> shown;
  for (int i = 0; i < kCurvePoints; ++i) {
    const CurvePoint& p = points[static_cast<std::size_t>(i)];
    const int band = BandOfPoint(i);
    // Band points are labelled 1 to 5; of the rest, the high-pass point gets H and any other gets
    // L.
    shown.push_back({p.freq, p.gainDb, p.shown, true, band >= 0,
                     band >= 0 ? QString::number(band + 1) : QString(i == kHighPassPoint ? 'H' : 'L')});
  }
  m_curve->SetPoints(std::move(shown));
  // The shelf keys follow the stored types of bands 1 and 4, whatever wrote them.
  m_shelf[0]->SetChecked(c.peq[0].type != 0);
  m_shelf[1]->SetChecked(c.peq[3].type != 0);
}

void CPeqPage::resizeEvent(QResizeEvent* event) {
  CDspEditorPage::resizeEvent(event);
  const int w = width(), h = height();
  const int top = kTitleHeight + 8;
  // The curve takes a third of the page, the knobs below the rest: a short page keeps knobs a hand can turn.
  const int curveH = std::max(120, (h - top) * 36 / 100);
  // A width of 900 gives 150, and widths under 660 give 110.
  const int sideW = std::clamp(w / 6, 110, 200);
  m_curve->setGeometry(8, top, w - sideW - 24, curveH);
  const int sx = w - sideW - 8;
  // A curveH of 180 gives keys 30 high.
  const int keyH = std::clamp(curveH / 6, 26, 36);
  m_presetList->setGeometry(sx, top, sideW, keyH);
  int y = top + keyH + 12;
  for (PngButton* key : {m_bypassKey, m_resetKey, m_polar}) {
    key->setGeometry(sx, y, sideW, keyH);
    y += keyH + 8;
  }
  m_bypassNote->setGeometry(sx, y, sideW, keyH);

  // Seven columns: bands 1..5, the high-pass and the low-pass.
  const int bodyTop = top + curveH + 10;
  // A width of 916 gives columns 128 wide.
  const int colW = (w - 16) / 7;
  const int captionH = 22, keyRow = 26;
  // Three knob rows share the height left below the caption and key row, each at least 50 high.
  const int knobH = std::max(50, (h - bodyTop - captionH - keyRow - 16) / 3);
  for (int col = 0; col < 7; ++col) {
    const int x = 8 + col * colW;
    m_columnCaptions[static_cast<std::size_t>(col)]->setGeometry(x, bodyTop, colW - 6, captionH);
    const int knobTop = bodyTop + captionH + keyRow + 6;
    if (col < kPeqBands) {
      // Only band columns 1 and 4 have a shelf key above their knobs.
      if (col == 0 || col == 3)
        m_shelf[col == 0 ? 0 : 1]->setGeometry(x + 8, bodyTop + captionH + 2, colW - 22, keyRow - 2);
      for (int k = 0; k < 3; ++k)
        PlaceKnob(Cell(static_cast<std::size_t>(col * 3 + k)), {x, knobTop + k * knobH, colW - 6, knobH - 4});
    } else {
      const std::size_t f = static_cast<std::size_t>(col - kPeqBands);
      m_filterOn[f]->setGeometry(x + 8, bodyTop + captionH + 2, colW - 22, keyRow - 2);
      // Filter column f uses knob cell 15 + f, and its slope list sits below the knob.
      PlaceKnob(Cell(static_cast<std::size_t>(kPeqBands * 3) + f), {x, knobTop, colW - 6, knobH - 4});
      m_slopes[f]->setGeometry(x + 4, knobTop + knobH + 4, colW - 14, 26);
    }
  }
}

}  // namespace orvx

// The DSP editors reached as the operator reaches them (a group key, then a strip's EQ curve or
// key) in the main window against a simulator on loopback: BYPASS, undo and redo, a click that
// does not move, RESET at the defaults, linked channels. The processor's values are the judge.
#include <gtest/gtest.h>

#include <QMouseEvent>

#include "ClickRoutes.h"
#include "EditorAgainstSim.h"
#include "pages/DynamicsPage.h"
#include "pages/EffectPage.h"
#include "pages/EqMiniature.h"
#include "pages/GeqPage.h"
#include "pages/GraphView.h"
#include "pages/InputStrip.h"
#include "pages/LimiterPage.h"
#include "pages/OutputStrip.h"
#include "pages/PeqPage.h"
#include "session/ControlGroups.h"
#include "session/EqCurveEdit.h"
#include "ui/PngButton.h"
#include "ui/SkinSlider.h"
#include "ui/ValueLabel.h"

namespace orvx {
namespace {

using test::Click;
using test::WaitFor;

constexpr int kWaitMs = 10000;

class DspRoutesAgainstSimTest : public test::EditorAgainstSim {
protected:
  DspRoutesAgainstSimTest() : EditorAgainstSim({.simIp = "127.0.0.236", .editorIp = "127.0.0.237"}) {}

  template <class T>
  T* Visible(const QString& name = {}) const {
    return test::VisibleChild<T>(dlg.get(), name);
  }
  /// A header key by its name.
  void Press(const QString& key) {
    PngButton* b = Visible<PngButton>(key);
    ASSERT_NE(b, nullptr) << key.toStdString();
    Click(b);
  }
  /// Group key, then the EQ curve of the strip: the editor of that channel, as it opens.
  template <class Page>
  Page* OpenFromStrip(int group, const QString& strip) {
    Press(QStringLiteral("GroupButton%1").arg(group));
    auto* s = Visible<QWidget>(strip);
    if (s == nullptr) return nullptr;
    auto* curve = s->findChild<CEqMiniature*>();
    if (curve == nullptr || !curve->isVisible()) return nullptr;
    Click(curve);
    return Visible<Page>();
  }
  CPeqPage* OpenEq(int record) {
    return OpenFromStrip<CPeqPage>(record < 8 ? 1 : 2, QStringLiteral("InputStrip%1").arg(record));
  }
  /// Waits until the processor holds `want` for what `read` reads from its state.
  bool SimHolds(const std::function<std::int32_t(const CDeviceState&)>& read, std::int32_t want) {
    return WaitFor([&] { return read(sim->StateSnapshot()) == want; }, kWaitMs);
  }
  bool Settled() { return session->Queue().WaitIdle(kWaitMs); }
  /// The key shows `lit` once the window has taken the change's notice.
  static bool Lit(PngButton* key, bool lit) {
    return WaitFor([&] { return key->IsChecked() == lit; }, 2000);
  }
  /// Control group `g` of these inputs with one switch, then its C GROUPS key pressed to link them.
  void LinkInputs(int g, std::initializer_list<int> inputs, int word) {
    ControlGroup& group = session->State().controlGroups[g];
    for (int r : inputs) group.inputs[r] = 1;
    group.memberCount = static_cast<int>(inputs.size());
    group.switches[word] = 1;
    Press(QStringLiteral("ControlGroupKey%1").arg(g + 1));
    ASSERT_EQ(session->State().controlGroupOn[g], 1);
  }
  static void Mouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton, buttons, {});
    QApplication::sendEvent(w, &e);
  }
};

TEST_F(DspRoutesAgainstSimTest, ABypassedEqComesBackAfterAnotherChannelWasOpenedAndUndoBringsTheKeyBack) {
  CChangePath& changes = session->Changes();
  ASSERT_EQ(changes.Set({ParamId::InPeqGain, 0, 1}, {230, {}}), ChangeResult::Applied);
  ASSERT_EQ(changes.Set({ParamId::InPeqGain, 0, 4}, {270, {}}), ChangeResult::Applied);  // band 5: +12 dB
  ASSERT_TRUE(SimHolds([](const CDeviceState& s) { return s.in[0].peq[4].gain; }, 270));

  CPeqPage* eq = OpenEq(0);
  ASSERT_NE(eq, nullptr) << "the strip's EQ curve opens the editor";
  PngButton* bypass = eq->KeyNamed(QStringLiteral("Bypass"));
  Click(bypass);
  EXPECT_TRUE(bypass->IsChecked());
  EXPECT_TRUE(SimHolds([](const CDeviceState& s) { return s.in[0].peq[4].gain; }, 150))
      << "a bypassed EQ boosts nothing, band 5 included";

  ASSERT_NE(OpenEq(1), nullptr);  // another channel's editor, a fresh page for it
  ASSERT_EQ(OpenEq(0), eq);
  EXPECT_TRUE(bypass->IsChecked()) << "opening an editor is no reload";
  ASSERT_TRUE(Settled());
  Click(bypass);
  EXPECT_FALSE(bypass->IsChecked());
  EXPECT_EQ(session->State().in[0].peq[1].gain, 230) << "the EQ came back";
  EXPECT_TRUE(SimHolds([](const CDeviceState& s) { return s.in[0].peq[1].gain; }, 230));
  EXPECT_TRUE(SimHolds([](const CDeviceState& s) { return s.in[0].peq[4].gain; }, 270));

  ASSERT_TRUE(Settled());
  Press(QStringLiteral("UndoButton"));
  EXPECT_TRUE(Lit(bypass, true)) << "undoing BYPASS off lights the key again";
  EXPECT_TRUE(SimHolds([](const CDeviceState& s) { return s.in[0].peq[1].gain; }, 150));
  ASSERT_TRUE(Settled());
  Press(QStringLiteral("UndoButton"));
  EXPECT_TRUE(Lit(bypass, false)) << "undoing BYPASS on puts it out";
  EXPECT_TRUE(SimHolds([](const CDeviceState& s) { return s.in[0].peq[1].gain; }, 230));
  ASSERT_TRUE(Settled());
  Press(QStringLiteral("RedoButton"));
  EXPECT_TRUE(Lit(bypass, true));
  EXPECT_TRUE(SimHolds([](const CDeviceState& s) { return s.in[0].peq[4].gain; }, 150));

  // An edit while bypassed ends the bypass, and the editor says so.
  ASSERT_TRUE(Settled());
  ASSERT_EQ(changes.Set({ParamId::InPeqFreq, 0, 2}, {1500, {}}), ChangeResult::Applied);
  EXPECT_TRUE(Lit(bypass, false));
  EXPECT_FALSE(eq->BypassNote()->Text().isEmpty());
  Click(bypass);
  ASSERT_TRUE(Settled());
  Click(bypass);
  EXPECT_EQ(session->State().in[0].peq[2].freq, 1500) << "the edit stands";
}

TEST_F(DspRoutesAgainstSimTest, AClickOnACurvePointWithoutMovingChangesAndSendsNothing) {
  CPeqPage* eq = OpenEq(2);
  ASSERT_NE(eq, nullptr);
  ASSERT_TRUE(Settled());
  const std::size_t frames = sim->ReceivedFrames().size();
  const std::size_t steps = session->Changes().History().UndoDepth();
  const InputChannel before = session->State().in[2];
  CGraphView* curve = eq->Curve();
  for (int point : {0, 2, kBandFivePoint}) {  // 200 Hz drawn at 198, 1250 Hz drawn at 1260, band 5
    const auto& p = curve->Points()[static_cast<std::size_t>(point)];
    const QPointF at = curve->ToPixel(p.x, p.y);
    Mouse(curve, QEvent::MouseButtonPress, at, Qt::LeftButton);
    Mouse(curve, QEvent::MouseMove, at, Qt::LeftButton);
    Mouse(curve, QEvent::MouseButtonRelease, at, Qt::NoButton);
  }
  ASSERT_TRUE(Settled());
  for (int b = 0; b < kPeqBands; ++b) EXPECT_EQ(session->State().in[2].peq[b].freq, before.peq[b].freq) << b + 1;
  EXPECT_EQ(session->Changes().History().UndoDepth(), steps) << "no undo step";
  EXPECT_EQ(sim->ReceivedFrames().size(), frames) << "no frame";

  // The graphic EQ of an output, reached from its strip: a plain click resends nothing either.
  CGeqPage* geq = OpenFromStrip<CGeqPage>(4, QStringLiteral("OutputStrip1"));
  ASSERT_NE(geq, nullptr) << "the output strip's curve opens the graphic EQ";
  ASSERT_TRUE(Settled());
  const std::size_t geqFrames = sim->ReceivedFrames().size();
  const auto& band = geq->Graph()->Points()[10];
  const QPointF at = geq->Graph()->ToPixel(band.x, band.y);
  Mouse(geq->Graph(), QEvent::MouseButtonPress, at, Qt::LeftButton);
  Mouse(geq->Graph(), QEvent::MouseButtonRelease, at, Qt::NoButton);
  ASSERT_TRUE(Settled());
  EXPECT_EQ(sim->ReceivedFrames().size(), geqFrames);
}

TEST_F(DspRoutesAgainstSimTest, ResetAtTheDefaultsStillResetsAProcessorChangedFromElsewhere) {
  // The processor's graphic EQ boosted while the editor holds it flat (another program changed it).
  ASSERT_EQ(session->Changes().Set({ParamId::OutGeqGain, 1, 12}, {240, {}}), ChangeResult::Applied);
  ASSERT_TRUE(SimHolds([](const CDeviceState& s) { return s.out[1].geq[12].gain; }, 240));
  WriteParam(session->State(), {ParamId::OutGeqGain, 1, 12}, {150, {}});

  CGeqPage* geq = OpenFromStrip<CGeqPage>(4, QStringLiteral("OutputStrip1"));
  ASSERT_NE(geq, nullptr);
  Click(geq->KeyNamed(QStringLiteral("Reset")));
  EXPECT_TRUE(SimHolds([](const CDeviceState& s) { return s.out[1].geq[12].gain; }, 150)) << "RESET sent its \"%H\"";
}

TEST_F(DspRoutesAgainstSimTest, ALinkedEqCopiesTheWholeBandToItsMembers) {
  CChangePath& changes = session->Changes();
  // Input 3's band 2 differs from input 1's in every field before the link is switched on.
  ASSERT_EQ(changes.Apply({{{{ParamId::InPeqQ, 0, 1}, {60, {}}},
                            {{ParamId::InPeqFreq, 0, 1}, {640, {}}},
                            {{ParamId::InPeqQ, 2, 1}, {15, {}}},
                            {{ParamId::InPeqFreq, 2, 1}, {3000, {}}}}}),
            ChangeResult::Applied);
  LinkInputs(0, {0, 2}, kSwitchEq);

  CPeqPage* eq = OpenEq(0);
  ASSERT_NE(eq, nullptr);
  CGraphView* curve = eq->Curve();
  const auto& p = curve->Points()[1];
  const QPointF from = curve->ToPixel(p.x, p.y);
  const QPointF to = curve->ToPixel(p.x, 6.0);  // straight up: only the gain moves under the hand
  Mouse(curve, QEvent::MouseButtonPress, from, Qt::LeftButton);
  for (int i = 1; i <= 4; ++i) Mouse(curve, QEvent::MouseMove, from + (to - from) * i / 4, Qt::LeftButton);
  Mouse(curve, QEvent::MouseButtonRelease, to, Qt::NoButton);
  const PeqBand moved = session->State().in[0].peq[1];
  ASSERT_NE(moved.gain, 150);
  EXPECT_TRUE(WaitFor(
      [&] {
        const PeqBand held = sim->StateSnapshot().in[2].peq[1];
        return held.gain == moved.gain && held.freq == moved.freq && held.q == moved.q && held.type == moved.type;
      },
      kWaitMs))
      << "input 3 holds input 1's whole band";
}

TEST_F(DspRoutesAgainstSimTest, VolumeOffsetsOutliveTheEndOfTheFaders) {
  CChangePath& changes = session->Changes();
  ASSERT_EQ(changes.Apply({{{{ParamId::InLevel, 0, 0}, {50, {}}}, {{ParamId::InLevel, 1, 0}, {62, {}}}}}),
            ChangeResult::Applied);
  LinkInputs(1, {0, 1}, kSwitchVol);
  Press(QStringLiteral("GroupButton1"));
  CChannelStrip* strip = dlg->VisibleStrips()[0];
  CSkinSlider* fader = strip->Fader();
  const int id = fader->Id();
  // Input 1 goes up by 16 in one drag (input 2 meets the top 8 early), then back in another.
  auto drag = [&](int from, int to) {
    for (int pos = from; pos != to; pos += to > from ? 1 : -1) {
      emit fader->SliderMoving(id, pos);
      QApplication::processEvents();
    }
    emit fader->SliderReleased(id, to);
  };
  const int at = kLevelMax - 50;  // the fader's position counts down from the top
  drag(at, at - 16);
  ASSERT_EQ(session->State().in[0].level, 66);
  EXPECT_EQ(session->State().in[1].level, kLevelMax);
  ASSERT_TRUE(SimHolds([](const CDeviceState& s) { return s.in[1].level; }, kLevelMax));
  drag(at - 16, at);
  EXPECT_EQ(session->State().in[0].level, 50);
  EXPECT_EQ(session->State().in[1].level, 62) << "the spread came back";
  EXPECT_TRUE(SimHolds([](const CDeviceState& s) { return s.in[1].level; }, 62));
}

TEST_F(DspRoutesAgainstSimTest, EveryEditorTheGuideNamesOpensFromItsStripByClicks) {
  struct Route {
    const char* editor;
    int group;
    QString strip;
    QString key;  ///< empty: the strip's EQ curve
    std::function<bool(QWidget*)> is;
  };
  const Route routes[] = {
      {"parametric EQ", 1, QStringLiteral("InputStrip0"), {}, [](QWidget* w) { return qobject_cast<CPeqPage*>(w); }},
      {"parametric EQ of input 10",
       2,
       QStringLiteral("InputStrip9"),
       {},
       [](QWidget* w) { return qobject_cast<CPeqPage*>(w); }},
      {"compressor and gate", 1, QStringLiteral("InputStrip1"), QStringLiteral("CompButton"),
       [](QWidget* w) { return qobject_cast<CDynamicsPage*>(w); }},
      {"delay and reverb, from the returns beside inputs 9-12", 2, QStringLiteral("InputStrip%1").arg(kDelayRecord),
       QStringLiteral("EffectButton"), [](QWidget* w) { return qobject_cast<CEffectPage*>(w); }},
      {"graphic EQ", 4, QStringLiteral("OutputStrip0"), {}, [](QWidget* w) { return qobject_cast<CGeqPage*>(w); }},
      {"limiter", 4, QStringLiteral("OutputStrip4"), QStringLiteral("LimiterButton"),
       [](QWidget* w) { return qobject_cast<CLimiterPage*>(w); }},
  };
  for (const Route& r : routes) {
    SCOPED_TRACE(r.editor);
    Press(QStringLiteral("GroupButton%1").arg(r.group));
    QWidget* strip = Visible<QWidget>(r.strip);
    ASSERT_NE(strip, nullptr) << "the strip stands behind its group key";
    QWidget* target = r.key.isEmpty() ? static_cast<QWidget*>(strip->findChild<CEqMiniature*>())
                                      : static_cast<QWidget*>(strip->findChild<PngButton*>(r.key));
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target->isVisible());
    Click(target);
    QWidget* page = nullptr;
    for (auto* p : dlg->findChildren<CTitledPage*>())
      if (p->isVisible()) page = p;
    ASSERT_NE(page, nullptr) << "a click opens an editor";
    EXPECT_TRUE(r.is(page));
  }
}

}  // namespace
}  // namespace orvx

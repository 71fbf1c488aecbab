// The DSP editors as the operator uses them: their keys, graphs, faders and preset lists, checked
// on the state and on the frames the change path sends.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QMouseEvent>
#include <QTemporaryDir>

#include "FakeShellSession.h"
#include "GuiTestUtil.h"
#include "link/Commands.h"
#include "pages/DynamicsPage.h"
#include "pages/EffectPage.h"
#include "pages/GeqPage.h"
#include "pages/GraphView.h"
#include "pages/PeqPage.h"
#include "pages/PageMessages.h"
#include "pages/PresetDropDown.h"
#include "session/ControlScales.h"
#include "session/PresetList.h"
#include "ui/PngButton.h"
#include "ui/SkinComboBox.h"
#include "ui/SkinKnob.h"
#include "ui/SkinSlider.h"
#include "ui/ValueLabel.h"

namespace orvx {
namespace {

using test::App;
using test::Click;
using test::PressKey;

// Sends one synthetic mouse event straight to the widget. The acting button is always the left
// one, and `buttons` says what is held down during the event.
void Mouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
  QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton, buttons, {});
  QApplication::sendEvent(w, &e);
}

/// Drags a graph's point to the pixel `to` in `steps` moves, then lets go.
void DragPoint(CGraphView* graph, int point, QPointF to, int steps) {
  // Starts from the point's drawn pixel, so the press lands on the point.
  const auto& p = graph->Points()[static_cast<std::size_t>(point)];
  const QPointF from = graph->ToPixel(p.x, p.y);
  Mouse(graph, QEvent::MouseButtonPress, from, Qt::LeftButton);
  // The moves are evenly spaced; the last one already reaches `to`, where the release happens too.
  for (int i = 1; i <= steps; ++i) Mouse(graph, QEvent::MouseMove, from + (to - from) * i / steps, Qt::LeftButton);
  Mouse(graph, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

class DspEditorsTest : public ::testing::Test {
protected:
  // App ensures a QApplication exists, and going online lets changes produce frames in
  // session.Sent().
  void SetUp() override {
    App();
    session.GoOnline();
  }
  template <class Page>
  std::unique_ptr<Page> Open(int record) {
    auto page = std::make_unique<Page>(session);
    page->resize(1200, 560);
    page->OpenFor(record);
    page->show();
    return page;
  }
  // Frames sent since the last call. m_seen counts the frames already handed out, so each step of
  // a test sees only its own frames.
  std::vector<std::string> Take() {
    auto sent = session.Sent();
    std::vector<std::string> fresh(sent.begin() + static_cast<long>(m_seen), sent.end());
    m_seen = sent.size();
    return fresh;
  }

  test::FakeShellSession session;
  std::size_t m_seen = 0;
};

TEST_F(DspEditorsTest, PeqKeysResetBypassAndShelveWithTheirFrames) {
  auto page = Open<CPeqPage>(2);
  InputChannel& c = session.state.in[2];
  c.peq[1].gain = 220;
  c.hpfOn = 1;
  // Reset puts every band back to gain 150 and its default frequency, and switches the high-pass
  // off.
  Click(page->KeyNamed(QStringLiteral("Reset")));
  EXPECT_EQ(c.peq[1].gain, 150);
  EXPECT_EQ(c.peq[3].freq, 5000);
  EXPECT_EQ(c.hpfOn, 0);
  // Channel numbers are the record plus one: five band frames, then FrameE and FrameF for channel
  // 3.
  EXPECT_EQ(Take(), (std::vector<std::string>{FrameG(session.state, 3, 1), FrameG(session.state, 3, 2),
                                              FrameG(session.state, 3, 3), FrameG(session.state, 3, 4),
                                              FrameG(session.state, 3, 5), FrameE(session.state, 3),
                                              FrameF(session.state, 3)}));

  // Band 4's key makes it a high shelf and back; only its own band goes.
  Click(page->ShelfKey(3));
  EXPECT_EQ(c.peq[3].type, 2);
  EXPECT_TRUE(page->ShelfKey(3)->IsChecked());
  // Only band 4's frame goes.
  EXPECT_EQ(Take(), (std::vector<std::string>{FrameG(session.state, 3, 4)}));
  Click(page->ShelfKey(3));
  EXPECT_EQ(c.peq[3].type, 0);
  Take();

  c.peq[0].gain = 90;
  // Bypass sets every band to 150 and sends the same seven frames as Reset; the second press
  // restores the values it kept.
  Click(page->KeyNamed(QStringLiteral("Bypass")));
  EXPECT_TRUE(page->Bypassed());
  EXPECT_EQ(c.peq[0].gain, 150);
  EXPECT_EQ(Take().size(), 7u);
  Click(page->KeyNamed(QStringLiteral("Bypass")));
  EXPECT_FALSE(page->Bypassed());
  EXPECT_EQ(c.peq[0].gain, 90) << "the channel's own values come back";
}

TEST_F(DspEditorsTest, BypassPressedWhileAPlanRunsSaysWhyAndChangesNothing) {
  auto page = Open<CPeqPage>(1);
  // The 50 ms pause keeps the plan running while the key is pressed.
  PlanRequest plan;  // another channel's values, still on their way
  plan.change.writes.push_back({{ParamId::InPeqGain, 6, 0}, {200, {}}});
  plan.pauseMs = 50;
  // A nonzero result means the plan was accepted.
  ASSERT_NE(session.Changes().ApplyPlan(plan), 0u);
  session.state.in[1].peq[2].gain = 240;
  Click(page->KeyNamed(QStringLiteral("Bypass")));
  QMessageBox* box = OpenPageMessage(page.get());
  ASSERT_NE(box, nullptr) << "the key says why it did nothing";
  EXPECT_EQ(box->text().toStdString(), captions::kPlanRunning.en);
  delete box;
  // Neither the bypass nor the channel's band changed.
  EXPECT_FALSE(page->Bypassed());
  EXPECT_EQ(session.state.in[1].peq[2].gain, 240);
}

TEST_F(DspEditorsTest, AnEditWhileBypassedPutsTheKeyOutAndSaysSo) {
  auto page = Open<CPeqPage>(3);
  PngButton* bypass = page->KeyNamed(QStringLiteral("Bypass"));
  Click(bypass);
  session.Sent();  // the bypass's frames have gone
  ASSERT_TRUE(bypass->IsChecked());
  EXPECT_TRUE(page->BypassNote()->Text().isEmpty());
  CSkinKnob* q = page->KnobOf(ParamId::InPeqQ, 1);
  ASSERT_NE(q, nullptr);
  PressKey(q, Qt::Key_Up);     // the operator turns band 2's Q
  page->Refresh(change::kEq);  // as the window does on the change's notice
  session.Sent();
  // A manual edit drops the bypass, and the note says why.
  EXPECT_FALSE(bypass->IsChecked());
  EXPECT_EQ(page->BypassNote()->Text().toStdString(), captions::kBypassEndedByEdit.en);
  // Undoing the Q edit brings the bypassed values back, so the key lights again and the note
  // clears.
  ASSERT_TRUE(session.Changes().Undo());
  page->Refresh(change::kEq);
  EXPECT_TRUE(bypass->IsChecked()) << "undoing the edit brings the bypass back";
  EXPECT_TRUE(page->BypassNote()->Text().isEmpty());
}

TEST_F(DspEditorsTest, DraggingACurvePointMovesItsBandAsOneUndoStepAndItsLastValueGoes) {
  auto page = Open<CPeqPage>(0);
  InputChannel& c = session.state.in[0];
  const PeqBand before = c.peq[1];
  CGraphView* curve = page->Curve();
  // 6 dB above 150 on the 0.1 dB scale is gain 210, which the next checks expect.
  const QPointF target = curve->ToPixel(2000, 6.0);
  DragPoint(curve, 1, target, 12);
  EXPECT_NEAR(c.peq[1].freq, 2000, 40);
  EXPECT_NEAR(c.peq[1].gain, 210, 4);
  EXPECT_EQ(c.peq[1].gain % 2, 0) << "on the step the wire carries";
  const auto sent = Take();
  ASSERT_FALSE(sent.empty());
  // Twelve moves give fewer than twelve frames, yet the final position is still sent.
  EXPECT_LT(sent.size(), 12u) << "a drag is paced";
  EXPECT_EQ(sent.back(), FrameG(session.state, 1, 2)) << "the last value always goes";

  // One Undo restores both frequency and gain, so the whole drag counted as a single step.
  ASSERT_TRUE(session.Changes().Undo());
  EXPECT_EQ(c.peq[1].freq, before.freq);
  EXPECT_EQ(c.peq[1].gain, before.gain);
}

// Straight up, with the small sideways wobble of a hand: the band keeps its own frequency (one
// between two grid points, where the point is not drawn) and only its gain travels.
TEST_F(DspEditorsTest, AStraightUpDragOfACurvePointKeepsTheBandsFrequency) {
  InputChannel& c = session.state.in[0];
  c.peq[1].freq = 1010;  // drawn at the 1000 Hz grid point
  auto page = Open<CPeqPage>(0);
  CGraphView* curve = page->Curve();
  const auto& p = curve->Points()[1];
  const QPointF from = curve->ToPixel(p.x, p.y);
  // One pixel inside the hold zone, so this sideways wobble must not move the frequency.
  const QPointF wobble(CGraphView::kXHoldPixels - 1, 0);
  Take();
  // Ninety pixels up raises the gain.
  DragPoint(curve, 1, from + wobble + QPointF(0, -90), 12);
  EXPECT_EQ(c.peq[1].freq, 1010) << "the frequency stays the band's own";
  EXPECT_GT(c.peq[1].gain, 150) << "the gain went up";
  const auto sent = Take();
  ASSERT_FALSE(sent.empty());
  // Every frame is a band frame (%G,), so nothing else was sent during the drag.
  for (const std::string& frame : sent) EXPECT_EQ(frame.rfind("%G,", 0), 0u) << frame;
  EXPECT_EQ(sent.back(), FrameG(session.state, 1, 2)) << "band 2's gain with its own frequency";
}

TEST_F(DspEditorsTest, GraphicEqBandsDragToTheirEndsAndResetSendsOneFrame) {
  auto page = Open<CGeqPage>(3);
  CGraphView* graph = page->Graph();
  DragPoint(graph, 4, graph->ToPixel(4, 20.0), 5);  // past the top: +15 dB
  // 300 is the top of the graphic EQ's range and 0 its bottom.
  EXPECT_EQ(session.state.out[3].geq[4].gain, 300);
  // FrameH takes the output number, record 3 plus one.
  EXPECT_EQ(Take().back(), FrameH(session.state, 4));
  page->Refresh();
  DragPoint(graph, 30, graph->ToPixel(30, -20.0), 5);
  EXPECT_EQ(session.state.out[3].geq[30].gain, 0);
  Take();
  Click(page->KeyNamed(QStringLiteral("Reset")));
  EXPECT_EQ(session.state.out[3].geq[4].gain, 150);
  // Resetting all 31 bands still sends a single FrameH.
  EXPECT_EQ(Take(), (std::vector<std::string>{FrameH(session.state, 4)}));
}

TEST_F(DspEditorsTest, DynamicsResetsTheGateInTheStateAndTheCompressorOnTheWire) {
  auto page = Open<CDynamicsPage>(9);  // input 10: its compressor reaches the processor too
  session.state.in[9].dyn2[1] = 33;
  session.state.in[9].comp[1] = 12;
  Click(page->KeyNamed(QStringLiteral("GateReset")));
  EXPECT_EQ(session.state.in[9].dyn2[1], 0);
  EXPECT_TRUE(Take().empty()) << "no command carries the gate";
  Click(page->KeyNamed(QStringLiteral("CompReset")));
  // The compressor reset puts the threshold back to 30 and sends one FrameC for input 10.
  EXPECT_EQ(ReadParam(session.state, {ParamId::InCompThreshold, 9, 0}).raw, 30);
  EXPECT_EQ(Take(), (std::vector<std::string>{FrameC(session.state, 10)}));
}

TEST_F(DspEditorsTest, EffectFadersAndMutesTravelAsTheReturnsLevels) {
  auto page = Open<CEffectPage>(kDelayRecord);
  // The reverb's input fader: a level set on its scale is stored as that level.
  emit page->Fader(0)->SliderReleased(0, EffectFaderPosition(35));
  EXPECT_EQ(session.state.in[kReverbRecord].level, 35);
  // The level travels in one FrameA, numbered 29 here and 28 for the delay's mute below.
  EXPECT_EQ(Take(), (std::vector<std::string>{FrameA(session.state, 29)}));
  Click(page->Mute(3));  // the delay's output mute
  EXPECT_EQ(ReadParam(session.state, {ParamId::InMute2, kDelayRecord, 0}).raw, 1);
  EXPECT_EQ(Take(), (std::vector<std::string>{FrameA(session.state, 28)}));
}

TEST_F(DspEditorsTest, APresetSavedAndRecalledOnTheEqPageBringsTheBandsBackWithoutPauses) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A fresh library in a temporary directory, so no other test's rows show up.
  ASSERT_EQ(session.presets.Open(dir.path().toStdString()), "");
  auto page = Open<CPeqPage>(4);
  CPresetDropDown* presets = page->PresetLists().front();
  presets->Refill();
  InputChannel& c = session.state.in[4];
  c.peq[2] = {3150, 240, 14, {0, 0}, 0};
  presets->List()->ChooseRow(0);  // SAVE PRESET asks first
  QMessageBox* question = OpenPageMessage(presets);
  ASSERT_NE(question, nullptr);
  question->button(QMessageBox::Ok)->click();
  // Row 0 is SAVE PRESET, so one stored preset makes two rows.
  ASSERT_EQ(presets->List()->GetCount(), 2) << "stored after OK";
  c.peq[2].gain = 150;
  Click(page->KeyNamed(QStringLiteral("Bypass")));  // a backup from before the recall
  Take();
  const std::int64_t before = session.clock.NowMs();
  // Row 1 is the preset just stored.
  presets->RecallRow(1);
  EXPECT_EQ(c.peq[2].freq, 3150);
  EXPECT_EQ(c.peq[2].gain, 240);
  // Six frames, matching a block of four bands and two pass filters; band 5 is not among them.
  EXPECT_EQ(Take().size(), 6u);
  EXPECT_EQ(session.clock.NowMs(), before) << "a recall goes without pauses";
  EXPECT_FALSE(page->Bypassed()) << "the recall replaced what the bypass kept";
}

// SAVE PRESET asks before it stores, in the window's language; Cancel stores nothing.
TEST_F(DspEditorsTest, SavePresetAsksFirstInTheWindowsLanguage) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_EQ(session.presets.Open(dir.path().toStdString()), "");
  struct Case {
    Language language;
    const char* row;
    const char* question;
    const char* ok;
    const char* cancel;
  } cases[] = {{Language::English, "SAVE PRESET", "Save the present values", "OK", "Cancel"},
               {Language::Chinese, "保存预设", "将本编辑器的当前数值", "确定", "取消"}};
  for (const Case& c : cases) {
    // Both the state's language and the page messages' language are set before the page opens.
    session.state.language = c.language;
    SetPageMessageLanguage(c.language);
    auto page = Open<CPeqPage>(4);
    page->ApplyLanguage(c.language);
    CPresetDropDown* presets = page->PresetLists().front();
    presets->Refill();
    const int before = presets->List()->GetCount();
    // Row 0 is the save row, in the chosen language.
    EXPECT_EQ(presets->List()->GetText(0), QString::fromUtf8(c.row));
    presets->List()->ChooseRow(0);
    QMessageBox* question = OpenPageMessage(presets);
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->text().startsWith(QString::fromUtf8(c.question))) << question->text().toStdString();
    EXPECT_EQ(question->button(QMessageBox::Ok)->text(), QString::fromUtf8(c.ok));
    EXPECT_EQ(question->button(QMessageBox::Cancel)->text(), QString::fromUtf8(c.cancel));
    question->button(QMessageBox::Cancel)->click();
    EXPECT_EQ(presets->List()->GetCount(), before) << "Cancel stores nothing";
    // A second choice of row 0, answered with OK this time, must add exactly one row.
    presets->List()->ChooseRow(0);
    OpenPageMessage(presets)->button(QMessageBox::Ok)->click();
    EXPECT_EQ(presets->List()->GetCount(), before + 1) << "OK stores one preset";
  }
  // Restores English so later tests see the default captions.
  SetPageMessageLanguage(Language::English);
  session.state.language = Language::English;
}

}  // namespace
}  // namespace orvx

/*
 * Tests for the matrix page, the output strip and the main window's side panel, all driven through
 * a FakeShellSession that is put online at a local address. Each test changes session.state
 * directly, works the widgets with Click or by emitting their signals, then checks the stored
 * state and the frames returned by session.Sent(). Sent() returns every frame sent so far. Tests
 * call it between actions so that a queued frame goes out before a later frame of the same kind
 * could replace it in the queue. The derived fixtures build on OutputPagesTest's online session:
 * one adds a single output strip, the other a shown CMainDlg.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>

#include "FakeShellSession.h"
#include "dsp/GeqResponse.h"
#include "GuiTestUtil.h"
#include "link/FrameChecksum.h"
#include "pages/EqMiniature.h"
#include "pages/InputStrip.h"
#include "pages/MainDlg.h"
#include "pages/MatrixPage.h"
#include "pages/MixerDetailPanel.h"
#include "pages/MixerSidePanel.h"

#include <QLabel>
#include "pages/OutputStrip.h"
#include "session/ClearActions.h"
#include "session/MainLayout.h"
#include "session/ProfileStore.h"
#include "ui/PngButton.h"
#include "ui/SkinComboBox.h"
#include "ui/SkinSlider.h"
#include "ui/ValueLabel.h"

namespace orvx {
namespace {

using test::App;
using test::Click;

// Wraps a frame body in CompleteFrame so each expectation compares whole frames as sent, not bare
// bodies.
std::string Frame(const char* text) { return CompleteFrame(text); }

class OutputPagesTest : public ::testing::Test {
protected:
  // App() is called before any widget is built, and the device address is set before GoOnline so
  // the session has a target.
  void SetUp() override {
    App();
    session.state.link.deviceIp = "127.0.0.111";
    session.GoOnline();
  }
  test::FakeShellSession session;
};

// Crosspoint(row, column) is 1-based with outputs as rows: (3, 5) is state.in[4].route[2]. The %B
// frame carries input 05 and that input's eight route flags, so clearing output 3 gives 11011111.
TEST_F(OutputPagesTest, CrosspointSendsTheWholeRoutingOfItsInputAndTwiceRestores) {
  for (auto& in : session.state.in)
    for (auto& flag : in.route) flag = 1;
  CMatrixPage page(session);
  page.resize(1400, 600);
  page.Refresh();
  ASSERT_TRUE(page.Crosspoint(3, 5)->IsChecked()) << "every input feeds every output at start";

  Click(page.Crosspoint(3, 5));
  EXPECT_EQ(session.state.in[4].route[2], 0);
  EXPECT_FALSE(page.Crosspoint(3, 5)->IsChecked());
  session.Sent();  // the queue's thread sends it before the second click
  Click(page.Crosspoint(3, 5));
  EXPECT_EQ(session.state.in[4].route[2], 1);
  EXPECT_EQ(session.Sent(), (std::vector<std::string>{Frame("%B,01,05,11011111,"), Frame("%B,01,05,11111111,")}));

  // Input 12 is 0x0C and output 8 is the last flag, so the frame ends 11111110.
  Click(page.Crosspoint(8, 12));
  EXPECT_EQ(session.Sent().back(), Frame("%B,01,0C,11111110,"));
}

// Captions are 1-based as well: row 3 reads out[2] and column 12 reads in[11], refreshed only for
// change::kNames.
TEST_F(OutputPagesTest, MatrixCaptionsFollowTheLabelTexts) {
  CMatrixPage page(session);
  SetNameBytes(session.state.out[2].shortName, "SPK L");
  SetNameBytes(session.state.in[11].shortName, "PODIUM");
  page.Refresh(change::kNames);
  EXPECT_EQ(page.RowCaption(3)->Text(), QStringLiteral("SPK L"));
  EXPECT_EQ(page.ColumnCaption(12)->Text(), QStringLiteral("PODIUM"));
  // An untouched row keeps showing the name bytes already stored for its output.
  EXPECT_EQ(page.RowCaption(1)->Text(), QString::fromStdString(NameBytes(session.state.out[0].shortName)));
}

class OutputStripTest : public OutputPagesTest {
protected:
  void SetUp() override {
    OutputPagesTest::SetUp();
    // Each strip test starts on output 1 (channel 0) at a fixed 150x700 size, which the layout
    // test measures.
    strip = std::make_unique<COutputStrip>(session);
    strip->resize(150, 700);
    strip->ShowForChannel(0);
  }
  std::unique_ptr<COutputStrip> strip;
};

TEST_F(OutputStripTest, EveryControlSendsItsOwnFrameForItsOutput) {
  session.state.out[0].lineLevel = 0;
  strip->Refresh();
  // Position 0 is the top and stores level 70, sent as 0x46. Output 1 is addressed as 0x0D in %A
  // frames, which have a mute field of 00 here and 01 after MUTE.
  emit strip->Fader()->SliderReleased(strip->Fader()->Id(), 0);  // the top
  session.Sent();  // gone before the next "%A" could replace it in the queue
  // Delay row 200 is stored as outSettingJ 200 and sent as C8.
  emit strip->DelayList()->DropdownSelected(strip->DelayList()->Id(), 200);
  Click(strip->LineButton());
  Click(strip->FbkButton());
  Click(strip->MuteButton());
  EXPECT_EQ(session.state.out[0].level, 70);
  EXPECT_EQ(session.state.out[0].outSettingJ, 200);
  EXPECT_EQ(session.Sent(),
            (std::vector<std::string>{Frame("%A,01,0D,00,46,"), Frame("%J,01,01,01,C8,"), Frame("%I,01,01,01,"),
                                      Frame("%K,01,01,01,"), Frame("%A,01,0D,01,46,")}));

  // The spare strip of the channel view, given output 8, addresses output 8.
  strip->ShowForChannel(7);
  Click(strip->FbkButton());
  EXPECT_EQ(session.Sent().back(), Frame("%K,01,08,01,"));
}

TEST_F(OutputStripTest, TheMiniatureShowsTheGraphicEqResponseAndDimsWhenItIsBypassed) {
  OutputChannel& out = session.state.out[0];
  std::array<double, kGeqBandCount> gains{};
  // A raw gain of 150 is flat and 270 is +12 dB, so the expected gains are 0 dB everywhere except
  // band 17.
  for (auto& band : out.geq) band.gain = 150;
  out.geq[17].gain = 270;  // +12 dB at 1 kHz
  gains[17] = 12.0;
  out.geqOn = 1;
  strip->Refresh(change::kEq);
  const auto& curve = strip->EqMiniature()->Curve();
  ASSERT_GE(curve.size(), 2u);
  // The expected curve is computed with the same point count the miniature used, so the two are
  // compared point for point.
  EXPECT_EQ(curve, GeqCurve(gains, static_cast<int>(curve.size())));
  EXPECT_GT(*std::max_element(curve.begin(), curve.end()), 10.0);
  EXPECT_FALSE(strip->EqMiniature()->Dimmed());

  // Bypass only dims the miniature; the curve is not recomputed away.
  out.geqOn = 0;
  strip->Refresh(change::kEq);
  EXPECT_TRUE(strip->EqMiniature()->Dimmed());
  EXPECT_EQ(strip->EqMiniature()->Curve(), GeqCurve(gains, static_cast<int>(curve.size()))) << "the curve stays";
}

// Row i is i × 0.5 ms, so 201 rows run from 0.0 to 100.0 ms, and the text is the same in each
// language.
TEST_F(OutputStripTest, DelayListHoldsHalfMillisecondStepsInBothLanguages) {
  for (Language language : {Language::English, Language::Chinese}) {
    strip->ApplyLanguage(language);
    ASSERT_EQ(strip->DelayList()->GetCount(), 201);
    EXPECT_EQ(strip->DelayList()->GetText(0), QStringLiteral("0.0 ms"));
    EXPECT_EQ(strip->DelayList()->GetText(1), QStringLiteral("0.5 ms"));
    EXPECT_EQ(strip->DelayList()->GetText(200), QStringLiteral("100.0 ms"));
  }
  // A rebuilt list shows the stored delay, not its first row.
  session.state.out[0].outSettingJ = 37;
  strip->ApplyLanguage(Language::English);
  EXPECT_EQ(strip->DelayList()->GetCurSel(), 37);
}

TEST_F(OutputStripTest, LineMicCaptionFollowsTheFlagInEitherLanguage) {
  // The LINE and MIC captions are not translated; each click flips lineLevel and the caption
  // together.
  for (Language language : {Language::English, Language::Chinese}) {
    SCOPED_TRACE(static_cast<int>(language));
    session.state.language = language;
    strip->ApplyLanguage(language);
    session.state.out[0].lineLevel = 0;
    strip->Refresh(change::kLineLevels);
    EXPECT_EQ(strip->LineButton()->text(), QStringLiteral("MIC"));
    Click(strip->LineButton());
    EXPECT_EQ(session.state.out[0].lineLevel, 1);
    EXPECT_EQ(strip->LineButton()->text(), QStringLiteral("LINE"));
    Click(strip->LineButton());
    EXPECT_EQ(strip->LineButton()->text(), QStringLiteral("MIC"));
  }
  // The loop ends in Chinese, so the limiter caption is the translated one.
  EXPECT_EQ(strip->LimiterButton()->text(), QStringLiteral("限幅器"));
}

// With online cleared, every control still stores its value but no frame reaches Sent().
TEST_F(OutputStripTest, OfflineTheStripStoresAndSendsNothing) {
  session.state.link.online = false;
  emit strip->DelayList()->DropdownSelected(strip->DelayList()->Id(), 12);
  Click(strip->FbkButton());
  Click(strip->MuteButton());
  EXPECT_EQ(session.state.out[0].outSettingJ, 12);
  EXPECT_EQ(session.state.out[0].outSettingK, 1);
  EXPECT_EQ(session.state.out[0].mute, 1);
  EXPECT_TRUE(session.Sent().empty());
}

TEST_F(OutputStripTest, SharedWidgetsSitWhereTheOutputLayoutPutsThem) {
  // The output layout puts the fader at 230, and MUTE sits 30 px below the fader's bottom edge to
  // leave room for the dB figure.
  EXPECT_EQ(strip->Fader()->y(), 230) << "not the input strip's 290";
  EXPECT_EQ(strip->MuteButton()->y(), strip->Fader()->geometry().bottom() + 1 + 30) << "under the dB figure";
  EXPECT_LT(strip->MuteButton()->geometry().bottom(), strip->FbkButton()->y()) << "MUTE ends above FBK";
  EXPECT_LT(strip->FbkButton()->geometry().bottom(), strip->NameButton()->y()) << "FBK ends above the name";
  // The name button's bottom plus the margin reaches the strip's height, so the fader absorbs
  // whatever height is left.
  EXPECT_EQ(strip->NameButton()->geometry().bottom() + 1 + kStripBottomMargin, strip->height())
      << "the fader took the strip's height";
  // An input strip of the same size keeps the shared kFaderTop.
  CInputStrip input(session);
  input.resize(150, 700);
  input.ShowForChannel(0);
  EXPECT_EQ(input.Fader()->y(), CChannelStrip::kFaderTop);
}

class SidePanelWindowTest : public OutputPagesTest {
protected:
  void SetUp() override {
    OutputPagesTest::SetUp();
    dlg = std::make_unique<CMainDlg>(session, profile);
    // The window is shown and events are processed so geometry and visibility are settled before
    // StripWidth is read.
    dlg->resize(1366, 768);
    dlg->show();
    QApplication::processEvents();
    w = dlg->StripWidth();
  }
  CMixerSidePanel* Panel() const { return dlg->SidePanel(); }
  // Returns the 0-based records of visible strips of one kind, in the order VisibleStrips lists
  // them.
  std::vector<int> ShownRecords(bool output) const {
    std::vector<int> records;
    for (CChannelStrip* s : dlg->VisibleStrips())
      if (s->Slot().output == output) records.push_back(s->Slot().record);
    return records;
  }
  CMemoryProfile profile;
  std::unique_ptr<CMainDlg> dlg;
  int w = 0;
};

TEST_F(SidePanelWindowTest, ModesDrawMembersTheBusStripAndTheDetailPanel) {
  ASSERT_TRUE(Panel()->isVisible());
  EXPECT_LE(Panel()->geometry().right(), dlg->width()) << "the panel is inside the window at 1366x768";
  EXPECT_LE(Panel()->geometry().bottom(), dlg->height());

  Click(Panel()->KeyButton(CMixerSidePanel::Key::Aux));
  Click(Panel()->BusKey(3));  // AUX3 = bus 5 = output 5
  Click(Panel()->KeyButton(CMixerSidePanel::Key::AuxReturn));
  Click(Panel()->KeyButton(CMixerSidePanel::Key::System));
  // Pressing AuxReturn and System after the bus key keeps AUX3 selected: the eight input strips
  // plus output record 4.
  EXPECT_EQ(ShownRecords(false), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(ShownRecords(true), (std::vector<int>{4}));
  // At 1366 wide the ten columns are narrower than W, so the bus's strip and the detail panel end
  // left of the side panel.
  const int ow = dlg->InputStrip(0)->width();
  EXPECT_LT(ow, w);
  // Each column is ow plus a 2 px gap: the bus strip is the ninth column at 8 × (ow + 2), and the
  // detail panel is the tenth at 9 × (ow + 2).
  EXPECT_EQ(dlg->OutputStrip(4)->x(), 8 * ow + 16);
  EXPECT_TRUE(dlg->DetailPanel()->isVisible());
  EXPECT_EQ(dlg->DetailPanel()->x(), 9 * ow + 18);
  EXPECT_LT(dlg->DetailPanel()->mapTo(dlg.get(), QPoint(dlg->DetailPanel()->width(), 0)).x(),
            Panel()->mapTo(dlg.get(), QPoint()).x());
  EXPECT_EQ(dlg->Navigation().SelectedBus(), 5);

  // Control group 1 gets inputs 3 and 11 (records 2 and 10), which the block key shows as the
  // first two columns.
  session.state.controlGroups[1].inputs[10] = 1;
  session.state.controlGroups[1].inputs[2] = 1;
  Click(Panel()->KeyButton(CMixerSidePanel::Key::Group));
  EXPECT_EQ(ShownRecords(false), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7})) << "no group picked: the CH1-8 strips";
  Click(Panel()->BlockKey(1, 2));
  EXPECT_EQ(ShownRecords(false), (std::vector<int>{2, 10}));
  EXPECT_EQ(dlg->InputStrip(10)->x(), ow + 2);

  Click(Panel()->BlockKey(1, 2));  // the lit key: no group, back to the strips
  EXPECT_FALSE(dlg->DetailPanel()->isVisible());
  EXPECT_EQ(ShownRecords(false).size(), 8u);
  EXPECT_TRUE(ShownRecords(true).empty());

  // PHANTOM draws the PHANTOM page; a navigation key leaves the overview and resets the panel.
  Click(Panel()->KeyButton(CMixerSidePanel::Key::GroupReturn));
  Click(Panel()->KeyButton(CMixerSidePanel::Key::Phantom));
  EXPECT_EQ(dlg->Navigation().View(), MainView::Phantom);
  Click(Panel()->KeyButton(CMixerSidePanel::Key::System));
  EXPECT_EQ(dlg->Navigation().View(), MainView::Channel);
  // PressGroup(4) resets the overview mode and shows the eight output strips.
  dlg->PressGroup(4);
  EXPECT_EQ(Panel()->Model().Mode(), OverviewMode::None);
  EXPECT_EQ(ShownRecords(true).size(), 8u);
  dlg->PressView(ViewButton::Matrix);
  EXPECT_FALSE(Panel()->isVisible()) << "pages have no side panel";
}

// In an AUX view the inputs' faders show and move their send to that AUX, not the level the
// processor plays; the read-out names the AUX and the panel says sends stay with the editor.
TEST_F(SidePanelWindowTest, InAnAuxViewTheFadersMoveTheSendsToThatAux) {
  // Sends are set while online, so the test also shows that a send change sends nothing even with
  // a live link.
  session.GoOnline();
  session.state.in[1].sends[3] = 40;
  Click(Panel()->KeyButton(CMixerSidePanel::Key::Aux));
  Click(Panel()->BusKey(3));  // AUX3
  EXPECT_TRUE(Panel()->findChild<QLabel*>(QStringLiteral("SendsKept"))->isVisible());
  CChannelStrip* strip = dlg->InputStrip(1);
  ASSERT_TRUE(strip->isVisible());
  // BusKey(3) maps to send index 3; the fader shows kLevelMax − 40, so release at 20 stores 50 −
  // 20 less than full, kLevelMax − 20.
  EXPECT_EQ(strip->ShownSend(), 3);
  EXPECT_EQ(strip->Fader()->Pos(), kLevelMax - 40) << "the fader shows the send";
  const int level = session.state.in[1].level;
  const std::size_t sent = session.Sent().size();
  emit strip->Fader()->SliderReleased(strip->Fader()->Id(), 20);
  EXPECT_EQ(session.state.in[1].sends[3], kLevelMax - 20);
  EXPECT_EQ(session.state.in[1].level, level) << "the level the processor plays stays";
  EXPECT_EQ(session.Sent().size(), sent) << "no command carries a send";
  EXPECT_EQ(dlg->KindLabel()->Text(), QStringLiteral("AUX3"));

  Click(Panel()->BusKey(0));  // LR: the faders are the levels again
  // The LR key clears the shown send to −1, and the fader shows the level again.
  EXPECT_EQ(strip->ShownSend(), -1);
  EXPECT_EQ(strip->Fader()->Pos(), kLevelMax - level);
}

TEST_F(SidePanelWindowTest, ClearMuteIsOnePlanOfTheStripsFramesAndClearSoloSendsNothing) {
  session.state.in[0].mute = 1;
  session.state.in[16].mute = 1;
  session.state.out[7].mute = 1;
  // ClearSolo stays disabled until a solo is reported through change::kSolo, but it keeps a
  // tooltip while disabled.
  EXPECT_FALSE(Panel()->KeyButton(CMixerSidePanel::Key::ClearSolo)->isEnabled()) << "nothing soloed";
  EXPECT_FALSE(Panel()->KeyButton(CMixerSidePanel::Key::ClearSolo)->toolTip().isEmpty());
  session.state.in[5].solo = 1;
  session.Report(change::kSolo);
  ASSERT_TRUE(Panel()->KeyButton(CMixerSidePanel::Key::ClearSolo)->isEnabled());
  Click(Panel()->KeyButton(CMixerSidePanel::Key::ClearSolo));
  EXPECT_EQ(session.state.in[5].solo, 0);
  // Clearing solo only changes state; no frame is queued.
  EXPECT_TRUE(session.Sent().empty());

  Click(Panel()->KeyButton(CMixerSidePanel::Key::ClearMute));
  EXPECT_EQ(session.state.in[0].mute, 0);
  EXPECT_EQ(session.state.in[16].mute, 0);
  EXPECT_EQ(session.state.out[7].mute, 0);
  EXPECT_FALSE(dlg->InputStrip(0)->MuteButton()->IsChecked()) << "the strips repaint";
  std::vector<std::string> sent;
  // Inputs 1..12, the effect returns (27, 29) and outputs 13..20.
  for (int i = 0; i < 50 && sent.size() < 22; ++i) sent = session.Sent();
  ASSERT_EQ(sent.size(), 22u);
  char body[32];
  // %% gives a literal %; input 1 goes out as 01 with mute 00 and its stored level.
  std::snprintf(body, sizeof body, "%%A,01,01,00,%02X,", session.state.in[0].level);
  EXPECT_EQ(sent.front(), Frame(body));
  // Output 8 is 8 + 12 = 20, written 0x14, and comes last.
  std::snprintf(body, sizeof body, "%%A,01,14,00,%02X,", session.state.out[7].level);
  EXPECT_EQ(sent.back(), Frame(body));
}

TEST_F(SidePanelWindowTest, StripKeysOpenTheOutputChannelView) {
  // PressGroup(4) brings up the output strips whose keys are clicked.
  dlg->PressGroup(4);
  // Output index 2's miniature opens the output channel view on channel 2 with the GEQ editor, and
  // that view hides the side panel.
  Click(dlg->OutputStrip(2)->EqMiniature());
  EXPECT_EQ(dlg->Navigation().ChannelViewKind(), ChannelView::Output);
  EXPECT_EQ(dlg->Navigation().ChannelViewChannel(), 2);
  EXPECT_EQ(dlg->Navigation().ChannelViewEditor(), COutputStrip::kGeqEditor);
  EXPECT_FALSE(Panel()->isVisible());
  // The output strips are shown again before the limiter key of output index 6 is clicked.
  dlg->PressGroup(4);
  Click(dlg->OutputStrip(6)->LimiterButton());
  EXPECT_EQ(dlg->Navigation().ChannelViewChannel(), 6);
  EXPECT_EQ(dlg->Navigation().ChannelViewEditor(), COutputStrip::kLimiterEditor);
}

}  // namespace
}  // namespace orvx

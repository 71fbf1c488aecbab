/*
 * Drives the input strip, the phantom page and the channel sends page over a fake session, and
 * checks for each operator action both the stored state and the exact frames the session records
 * as sent. Every test starts from the fixture's preset: inputs on source 0 with phantom and preamp
 * at zero, and the link online. Frames are compared as whole strings, so any change to a frame's
 * text fails here. The last test goes through the main window and checks that a strip's editor
 * requests open the matching page beside a single spare strip.
 */
#include <gtest/gtest.h>

#include <QMessageBox>

#include "FakeShellSession.h"
#include "GuiTestUtil.h"
#include "pages/ChannelSendsPage.h"
#include "link/Commands.h"
#include "pages/EqMiniature.h"
#include "pages/InputStrip.h"
#include "pages/MainDlg.h"
#include "pages/PageMessages.h"
#include "pages/PhantomPage.h"
#include "session/ProfileStore.h"
#include "ui/PngButton.h"
#include "ui/SkinComboBox.h"
#include "ui/SkinSlider.h"
#include "ui/ValueLabel.h"

namespace orvx {
namespace {

using test::App;
using test::Click;

/// Inputs on ANALOG, phantom off everywhere, preamps at their first step; the link online.
class InputPagesTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Qt needs its application object before the first widget is built, so this comes before
    // anything else in every test.
    App();
    // Resets every input so each test starts from the same values; GoOnline after it is what makes
    // controls send rather than only store, as the offline test shows by undoing it.
    for (auto& in : session.state.in) {
      in.source = 0;
      in.phantom = 0;
      in.preampGain = 0;
    }
    session.GoOnline();
  }
  // The strip is built over the fixture's session and sized like one column, but it is never
  // shown, so the tests judge visibility with isVisibleTo rather than isVisible.
  std::unique_ptr<CInputStrip> StripFor(int record) {
    auto strip = std::make_unique<CInputStrip>(session);
    strip->resize(150, 700);
    strip->ShowForChannel(record);
    return strip;
  }

  test::FakeShellSession session;
};

TEST_F(InputPagesTest, ATakenDanteSourceIsRefusedWithTheBoxTheListRestoredAndNothingSent) {
  // Record 2 already holds source 2, so record 6 choosing row 2 must run into that clash and be
  // refused.
  session.state.in[2].source = 2;  // channel 3 on D2
  auto strip = StripFor(6);
  strip->SourceList()->ChooseRow(2);  // channel 7 chooses D2

  EXPECT_EQ(strip->SourceList()->GetCurSel(), 0) << "the stored ANALOG is selected again";
  EXPECT_EQ(session.state.in[6].source, 0);
  EXPECT_TRUE(session.Sent().empty());
  // The refusal is looked up as a page message box on the strip; after it is closed, a later
  // lookup returning null shows that the next, accepted choice opens no box.
  QMessageBox* box = OpenPageMessage(strip.get());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), QString::fromUtf8("已经设了Dante输入源"));
  EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
  box->close();

  // A free source goes through: it is stored on record 6 and sent as exactly one frame.
  strip->SourceList()->ChooseRow(3);  // D3 is free
  EXPECT_EQ(session.state.in[6].source, 3);
  EXPECT_EQ(session.Sent(), (std::vector<std::string>{"%O,01,07,03,00,00,45DA#"}));
  EXPECT_EQ(OpenPageMessage(strip.get()), nullptr);
}

TEST_F(InputPagesTest, PreampStepsAndTheMicrophoneButtonsFollowTheChannel) {
  struct Case {
    int record;
    QStringList preamp;
    bool micButtons;
  };
  // Records 0 and 7 sit at both ends of the microphone inputs; records 8, 9 and 17 must get the
  // two line steps and hide the priority, phantom and status widgets.
  const QStringList mic{"15 dB", "25 dB", "35 dB", "45 dB"};
  const QStringList line{"0 dB", "10 dB"};
  const Case cases[] = {{0, mic, true}, {7, mic, true}, {8, line, false}, {9, line, false}, {17, line, false}};
  // One strip is reused for every case, so ShowForChannel must rebuild the preamp rows and the
  // button visibility, not add to them.
  auto strip = StripFor(0);
  for (const Case& c : cases) {
    strip->ShowForChannel(c.record);
    QStringList rows;
    for (int r = 0; r < strip->PreampList()->GetCount(); ++r) rows << strip->PreampList()->GetText(r);
    EXPECT_EQ(rows, c.preamp) << c.record;
    for (QWidget* w : {static_cast<QWidget*>(strip->PriorityButton()), static_cast<QWidget*>(strip->PhantomButton()),
                       static_cast<QWidget*>(strip->StatusIndicator())})
      EXPECT_EQ(w->isVisibleTo(strip.get()), c.micButtons) << c.record << " " << w->objectName().toStdString();
    // Every input leads to its compressor; the effect returns to the delay and reverb instead.
    const bool effect = c.record >= kDelayRecord;
    EXPECT_EQ(strip->CompButton()->isVisibleTo(strip.get()), !effect) << c.record;
    EXPECT_EQ(strip->EffectButton()->isVisibleTo(strip.get()), effect) << c.record;
  }
  // Channel 10 takes "10 dB": its own "%O" with the preamp step 1.
  strip->ShowForChannel(9);
  // Row 1 of the line list is step 1, stored as preampGain 1 on record 9; the earlier
  // ShowForChannel calls sent nothing, so this is the only frame.
  strip->PreampList()->ChooseRow(1);
  EXPECT_EQ(session.state.in[9].preampGain, 1);
  EXPECT_EQ(session.Sent(), (std::vector<std::string>{"%O,01,0A,00,00,01,892F#"}));
}

TEST_F(InputPagesTest, PhantomMaskCarriesChannels1To8OnlyAndTheHigherSwitchesSayWhy) {
  auto strip = StripFor(0);
  // The page and the strip share one session: the strip presses channel 1 and the page presses
  // channel 8, and the strip's own button must still be checked after the page's clicks.
  CPhantomPage page(session);
  page.resize(1400, 700);
  page.show();
  Click(strip->PhantomButton());  // channel 1 on the strip
  Click(page.Switch(7));          // channel 8 on the page
  // Inputs 9 and up have no phantom power: their switches say so and cannot be pressed.
  for (int i = 8; i < 16; ++i) {
    EXPECT_FALSE(page.Switch(i)->isEnabled()) << i;
    EXPECT_NE(page.Switch(i)->toolTip().indexOf(QStringLiteral("1-8")), -1) << i;
  }
  EXPECT_TRUE(page.Switch(7)->isEnabled());
  // A click on a disabled switch changes nothing: record 11 keeps phantom 0 and adds no frame, so
  // the list holds just the two enabled presses, in click order.
  Click(page.Switch(11));
  EXPECT_EQ(session.state.in[11].phantom, 0);
  EXPECT_EQ(session.Sent(), (std::vector<std::string>{"%O,01,01,00,01,00,18B9#", "%O,01,08,00,81,00,CC96#"}));
  EXPECT_TRUE(strip->PhantomButton()->IsChecked());
  // The title's x is a third of the 1400-pixel width, 1400 / 3 = 466, and switch 9 sits at a fixed
  // spot; any change to the layout shows up here.
  EXPECT_EQ(page.TitleLabel()->geometry(), QRect(1400 / 3, 30, 300, 50));
  EXPECT_EQ(page.Switch(9)->geometry(), QRect(200, 200, 80, 24));
}

TEST_F(InputPagesTest, OfflineTheStateChangesAndNothingIsSent) {
  // Clearing online directly in the state is enough for every strip control to keep its change
  // local.
  session.state.link.online = false;
  auto strip = StripFor(1);
  Click(strip->PhantomButton());
  Click(strip->PriorityButton());
  strip->SourceList()->ChooseRow(4);
  strip->PreampList()->ChooseRow(3);
  const InputChannel& ch = session.state.in[1];
  // Offline, all four controls still write the state: phantom and priority go from 0 to 1, and
  // source row 4 and preamp row 3 are stored as 4 and 3.
  EXPECT_EQ(std::vector<int>({ch.phantom, ch.priority, ch.source, ch.preampGain}), std::vector<int>({1, 1, 4, 3}));
  EXPECT_TRUE(session.Sent().empty());
}

TEST_F(InputPagesTest, CompAndTheEqMiniatureAskForTheirEditorsAndTheCurveFollowsTheState) {
  auto strip = StripFor(3);
  std::vector<std::pair<int, int>> asked;
  // Each editor request is recorded as (record, kind), so the click order can be checked: COMP
  // asks for kind 1 and the EQ miniature for kind 2.
  QObject::connect(strip.get(), &CInputStrip::EditorRequested,
                   [&](int record, int kind) { asked.emplace_back(record, kind); });
  session.state.in[3].comp[0] = 1;
  session.state.in[3].peq[1] = {1000, 300, 20, {}, 0};  // band 2: +15 dB at 1 kHz
  // The state is changed first, then reported and refreshed with the dynamics and EQ bits; the
  // miniature's curve peak must then equal the band's 15 dB within 0.01.
  session.Report(change::kDynamics | change::kEq);
  strip->Refresh(change::kDynamics | change::kEq);
  EXPECT_TRUE(strip->CompButton()->IsChecked()) << "lit from compressor-on";
  const auto& curve = strip->EqMiniature()->Curve();
  ASSERT_FALSE(curve.empty());
  EXPECT_NEAR(*std::max_element(curve.begin(), curve.end()), 15.0, 0.01);

  Click(strip->CompButton());
  Click(strip->EqMiniature());
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{3, 1}, {3, 2}}));
  EXPECT_EQ(session.state.in[3].comp[0], 1) << "COMP opens the editor, it does not switch";
  EXPECT_TRUE(session.Sent().empty());
}

// One value, one picture: every row shows what is stored. The main row is the channel's level and
// MUTE (sent like the strip's); a muted send stands at the bottom and unmuting brings its level back.
TEST_F(InputPagesTest, SendsRowsShowWhatIsStoredAndTheMainRowIsTheChannelsLevel) {
  // The page is opened before the Touched listener is connected, so anything OpenFor emits is not
  // counted in the check below.
  session.state.in[2].sends[3] = 10;
  session.state.in[2].level = 35;  // -25 dB
  CChannelSendsPage page(session);
  page.resize(1000, 700);
  page.OpenFor(2);
  std::vector<ParamAddr> touched;
  QObject::connect(&page, &CChannelSendsPage::Touched, [&](const ParamAddr& a) { touched.push_back(a); });

  EXPECT_EQ(page.Fader(0)->Pos(), 35) << "the main row is the channel's fader";
  EXPECT_FALSE(page.MuteButton(0)->IsChecked());
  // SliderReleased is emitted directly with row 3 and level 45, as the end of a drag would emit
  // it; the send is stored, but the final check shows that no frame goes out.
  emit page.Fader(3)->SliderReleased(3, 45);
  EXPECT_EQ(session.state.in[2].sends[3], 45);
  Click(page.MuteButton(3));
  EXPECT_EQ(session.state.in[2].sends[3], 0);
  EXPECT_TRUE(page.MuteButton(3)->IsChecked());
  EXPECT_EQ(page.Fader(3)->Pos(), 0) << "a muted send stands at the bottom, as stored";
  Click(page.MuteButton(3));
  EXPECT_EQ(session.state.in[2].sends[3], 45) << "unmuting brings the level back";
  EXPECT_EQ(page.Fader(3)->Pos(), 45);
  // Three Touched signals, all for record 2 and send 3: the release and the two MUTE clicks.
  EXPECT_EQ(touched, std::vector<ParamAddr>(3, ParamAddr{ParamId::InSend, 2, 3}));
  EXPECT_TRUE(session.Sent().empty()) << "no command carries a send level";

  // The level a MUTE keeps is in the state, not in the page: a page made afresh (after a restart
  // that read it back from the processor's record) brings it back too.
  Click(page.MuteButton(3));
  CChannelSendsPage again(session);
  again.resize(1000, 700);
  again.OpenFor(2);
  Click(again.MuteButton(3));
  EXPECT_EQ(session.state.in[2].sends[3], 45);
  // The first page is opened again so that it re-reads the level restored through the second page.
  page.OpenFor(2);

  // Row 0 is the channel's own MUTE: it writes in[2].mute and sends the frame FrameA builds from
  // the state after that change.
  Click(page.MuteButton(0));
  EXPECT_EQ(session.state.in[2].mute, 1);
  EXPECT_EQ(session.Sent(), (std::vector<std::string>{FrameA(session.state, 3)})) << "the main row is sent";

  // After the switch to English, the label named SendsKept must mention that send levels are not
  // sent.
  page.ApplyLanguage(Language::English);
  EXPECT_EQ(page.findChild<CValueLabel*>(QStringLiteral("SendsKept"))->Text().indexOf(QStringLiteral("not sent")) >= 0,
            true);
  page.OpenFor(16);  // the delay return: no delay or reverb send
  // The page has kRows faders, and for this record only rows 0 to 6 are visible.
  for (int row = 0; row < CChannelSendsPage::kRows; ++row)
    EXPECT_EQ(page.Fader(row)->isVisibleTo(&page), row < 7) << row;
}

}  // namespace
}  // namespace orvx

namespace orvx {
namespace {

// At 1920x1080, clicking strip 3's EQ miniature must swap the group of strips for one spare strip
// for record 3, shown beside the EQ page.
TEST_F(InputPagesTest, TheMainWindowOpensEachEditorAStripAsksForBesideTheSpareStrip) {
  CMemoryProfile profile;
  CMainDlg dlg(session, profile);
  dlg.resize(1920, 1080);
  dlg.show();
  CInputStrip* strip = dlg.InputStrip(3);
  Click(strip->EqMiniature());
  ASSERT_NE(dlg.VisiblePage(), nullptr);
  EXPECT_EQ(dlg.VisiblePage()->Title(), "PARAMETRIC EQ");
  const auto shown = dlg.VisibleStrips();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->Slot().record, 3);
  // The COMP button on the spare strip switches the editor, so the page title changes to the
  // compressor's.
  Click(static_cast<CInputStrip*>(shown[0])->CompButton());
  EXPECT_EQ(dlg.VisiblePage()->Title(), "COMPRESSOR / NOISE GATE");

  // Opens the sends editor for record 16 directly: row 7 is hidden and row 6 shown, as in the
  // sends page test.
  dlg.ShowInputChannelView(16, CInputStrip::kSendsEditor);
  auto* sends = dynamic_cast<CChannelSendsPage*>(dlg.VisiblePage());
  ASSERT_NE(sends, nullptr);
  EXPECT_EQ(sends->Record(), 16);
  EXPECT_FALSE(sends->Fader(7)->isVisible());
  EXPECT_TRUE(sends->Fader(6)->isVisible());
  dlg.ShowPhantom();
  EXPECT_NE(dynamic_cast<CPhantomPage*>(dlg.VisiblePage()), nullptr);
}

}  // namespace
}  // namespace orvx

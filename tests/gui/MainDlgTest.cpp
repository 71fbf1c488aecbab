/*
 * Tests the main window as a whole: its layout at several window sizes, which page or strips each
 * navigation key shows, how strip controls and the typed value box write the session state and
 * send frames, and the status lamp, language, device address, supervision timer, meters, closing
 * and the naming dialog. The fixture builds one window per test over a fake session and an
 * in-memory profile and shows it at 1260x900. Resize processes events so that layouts settle
 * before any geometry is read. The session starts offline, so tests that expect frames call
 * GoOnline first. Layout checks map each visible child into window coordinates, using two free
 * helpers that collect the controls and the part of each one that is shown.
 */
#include <gtest/gtest.h>

#include <QFocusEvent>

#include <map>

#include "link/Commands.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include "FakeShellSession.h"
#include "GuiTestUtil.h"
#include "pages/ChannelStrip.h"
#include "pages/InputStrip.h"
#include "pages/MainDlg.h"
#include "pages/MixerSidePanel.h"
#include "pages/NameDlg.h"

#include <QLabel>
#include "pages/StatusLamp.h"
#include "pages/SystemPage.h"
#include "pages/TitledPage.h"
#include "session/ProfileRules.h"
#include "session/ProfileStore.h"
#include "ui/FrameClock.h"
#include "ui/LevelGraph.h"
#include "ui/PngButton.h"
#include "ui/SkinComboBox.h"
#include "ui/SkinKnob.h"
#include "ui/SkinSlider.h"
#include "session/SystemController.h"
#include "ui/ValueLabel.h"

namespace orvx {
namespace {

using test::App;
using test::Click;
using test::PressKey;
using test::WaitFor;

class MainDlgTest : public ::testing::Test {
protected:
  void SetUp() override {
    App();
    dlg = std::make_unique<CMainDlg>(session, profile);
    Resize(1260, 900);
    dlg->show();
  }
  // processEvents after resize lets the pending resize and layout events run, so geometry read
  // straight afterwards reflects the new size.
  void Resize(int w, int h) {
    dlg->resize(w, h);
    QApplication::processEvents();
  }
  // Returns an empty string when no page is shown (a strip view), so a comparison fails with a
  // readable value instead of dereferencing null.
  QString PageTitle() const {
    CTitledPage* p = dlg->VisiblePage();
    return p ? p->Title() : QString();
  }

  test::FakeShellSession session;
  CMemoryProfile profile;
  // Declared last, the window is destroyed first, before the session and profile it was built
  // over.
  std::unique_ptr<CMainDlg> dlg;
};

// A laptop screen: the header stays put, the strips fit the height under it, and every key of a
// strip (the name key too, the only way to NAME and SENDS) is inside the window without scrolling.
TEST_F(MainDlgTest, OnALaptopScreenEveryStripKeyIsInsideAndTheHeaderNeverScrolls) {
  // Three screen sizes; for each, the groups pressed are 1, 2, 4 and 4 again (3 is replaced by 4),
  // so that both input and output strips are walked.
  for (const QSize size : {QSize(1366, 768), QSize(1260, 900), QSize(1920, 1080)}) {
    Resize(size.width(), size.height());
    for (int group = 1; group <= 4; ++group) {
      dlg->PressGroup(group == 3 ? 4 : group);
      for (CChannelStrip* strip : dlg->VisibleStrips()) {
        for (QWidget* key : strip->findChildren<QWidget*>()) {
          // Hidden children are skipped, wherever they sit; only keys the operator can see must
          // lie inside the window.
          if (!key->isVisibleTo(strip)) continue;
          const QRect inWindow(key->mapTo(dlg.get(), QPoint(0, 0)), key->size());
          EXPECT_TRUE(dlg->rect().contains(inWindow))
              << size.width() << "x" << size.height() << " strip " << strip->Slot().record << " "
              << key->objectName().toStdString() << " at " << inWindow.y() << ".." << inWindow.bottom();
        }
      }
    }
    // A vertical maximum of 0 means the strips fit the height under the header.
    EXPECT_EQ(dlg->ScrollArea()->verticalScrollBar()->maximum(), 0) << size.height() << ": nothing to scroll";
    // Scrolling the body (a narrower window, a page wider than it) never moves the header.
    const QPoint undoAt = dlg->UndoButton()->mapTo(dlg.get(), QPoint(0, 0));
    dlg->ScrollArea()->horizontalScrollBar()->setValue(dlg->ScrollArea()->horizontalScrollBar()->maximum());
    EXPECT_EQ(dlg->UndoButton()->mapTo(dlg.get(), QPoint(0, 0)), undoAt);
  }
  // These values come from the last size, 1920x1080: 1080 minus 220 gives 860.
  EXPECT_EQ(dlg->StripWidth(), 182);
  EXPECT_EQ(dlg->StripHeight(), 860) << "1080 - 220, as before";
}

/// Every control of the view now shown that the operator can press, turn or type into.
std::vector<QWidget*> VisibleControls(QWidget* window) {
  // Collects buttons, skin combo boxes, sliders, knobs and line edits; the window() test leaves
  // out children of other top-level windows, such as a dialog parented to this one.
  std::vector<QWidget*> controls;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<CSkinComboBox*>(w) ||
                         qobject_cast<CSkinSlider*>(w) || qobject_cast<CSkinKnob*>(w) || qobject_cast<QLineEdit*>(w);
    if (control && w->isVisibleTo(window) && w->window() == window) controls.push_back(w);
  }
  return controls;
}

/// The part of `w` the window shows: its rectangle cut by every parent's (a scrolled body too).
QRect ShownPart(QWidget* w, QWidget* window) {
  // Walks up from w, moving its rectangle into each parent's coordinates and clipping it to that
  // parent, so a control scrolled partly out of view comes back smaller than its size. w must be a
  // descendant of window, or the walk reaches a null parent.
  QRect r = w->rect();
  for (QWidget* at = w; at != window; at = at->parentWidget()) {
    r = r.translated(at->pos()).intersected(at->parentWidget()->rect());
  }
  return r;
}

// A maximised window on a 1366x768 laptop with a panel has a client of about 1366x700: every
// control of every view is there whole, without scrolling.
TEST_F(MainDlgTest, AtA1366x700ClientEveryControlOfEveryViewIsWhollyShown) {
  // The assert makes sure the window really is 1366x700, so that no minimum size grew it and hid a
  // control that does not fit.
  Resize(1366, 700);
  ASSERT_EQ(dlg->size(), QSize(1366, 700));
  // Each entry pairs a view's name with a lambda that brings the view up; the name starts every
  // failure message.
  const std::pair<const char*, std::function<void()>> views[] = {
      {"inputs 1-8", [&] { dlg->PressGroup(1); }},
      {"inputs 9-12", [&] { dlg->PressGroup(2); }},
      {"outputs", [&] { dlg->PressGroup(4); }},
      {"matrix", [&] { dlg->PressView(ViewButton::Matrix); }},
      {"mode", [&] { dlg->PressView(ViewButton::Mode); }},
      {"groups", [&] { dlg->PressView(ViewButton::Groups); }},
      {"phantom", [&] { dlg->ShowPhantom(); }},
      {"system connect",
       [&] {
         dlg->PressView(ViewButton::System);
         dlg->SystemPage()->SelectTab(SystemTab::Connect);
       }},
      {"system show",
       [&] {
         dlg->PressView(ViewButton::System);
         dlg->SystemPage()->SelectTab(SystemTab::Show);
       }},
      {"system help",
       [&] {
         dlg->PressView(ViewButton::System);
         dlg->SystemPage()->SelectTab(SystemTab::Help);
       }},
      {"system units",
       [&] {
         dlg->PressView(ViewButton::System);
         dlg->SystemPage()->SelectTab(SystemTab::Display);
       }},
      {"compressor", [&] { dlg->ShowInputChannelView(1, 1); }},
      {"parametric EQ", [&] { dlg->ShowInputChannelView(0, 2); }},
      {"delay / reverb", [&] { dlg->ShowInputChannelView(kDelayRecord, 3); }},
      {"channel sends", [&] { dlg->ShowInputChannelView(2, 4); }},
      {"limiter", [&] { dlg->ShowOutputChannelView(4, 1); }},
      {"overview, bus 5",
       [&] {
         // The overview is reached through the side panel's keys, pressed in this order; the panel
         // stays in the state of the last key.
         dlg->PressGroup(1);
         dlg->SidePanel()->KeyButton(CMixerSidePanel::Key::Aux)->click();
         dlg->SidePanel()->BusKey(3)->click();
         dlg->SidePanel()->KeyButton(CMixerSidePanel::Key::AuxReturn)->click();
         dlg->SidePanel()->KeyButton(CMixerSidePanel::Key::System)->click();
       }},
      {"graphic EQ", [&] { dlg->ShowOutputChannelView(0, 2); }},
  };
  for (const auto& [name, show] : views) {
    show();
    QApplication::processEvents();
    const std::vector<QWidget*> controls = VisibleControls(dlg.get());
    // More than ten controls guards against a view that failed to appear and would otherwise pass
    // every check below with nothing to check.
    EXPECT_GT(controls.size(), 10u) << name;
    // The side panel stands over the body's right edge: nothing of the body may lie under it.
    QWidget* side = dlg->SidePanel();
    // The rectangle is empty when the panel is hidden, so the overlap check below never fires
    // then.
    const QRect sideArea = side->isVisible() ? QRect(side->mapTo(dlg.get(), QPoint()), side->size()) : QRect();
    for (QWidget* c : controls) {
      const QRect shown = ShownPart(c, dlg.get());
      EXPECT_EQ(shown.size(), c->size()) << name << ": " << c->metaObject()->className() << " "
                                         << c->objectName().toStdString() << " shows " << shown.height() << " of "
                                         << c->height() << " px at y " << c->mapTo(dlg.get(), QPoint()).y();
      // The panel's own controls are skipped, since they lie inside its area by definition.
      if (!side->isAncestorOf(c)) {
        EXPECT_FALSE(sideArea.intersects(QRect(c->mapTo(dlg.get(), QPoint()), c->size())))
            << name << ": " << c->objectName().toStdString() << " lies under the side panel";
      }
    }
    EXPECT_EQ(dlg->ScrollArea()->verticalScrollBar()->maximum(), 0) << name << ": nothing to scroll";
  }
}

// A full-HD window gives its height to the faders: each strip kind's fader travels further than
// on a 1366x768 laptop. Each fader's dB scale stands where its thumb does for that level.
TEST_F(MainDlgTest, AtFullHdTheFadersAreTallerAndTheirScalesSitWhereTheThumbDoes) {
  // Returns, for each strip kind (false for input, true for output), the thumb travel of the last
  // strip of that kind seen; groups 1 and 4 cover both kinds.
  const auto travels = [&](const QSize& size) {
    Resize(size.width(), size.height());
    std::map<bool, int> travel;  // input / output strip: the thumb centre's travel in pixels
    for (int group : {1, 4}) {
      dlg->PressGroup(group);
      for (CChannelStrip* strip : dlg->VisibleStrips())
        travel[strip->Slot().output] = strip->Fader()->Geometry().Travel();
    }
    return travel;
  };
  const std::map<bool, int> laptop = travels({1366, 768});
  const std::map<bool, int> fullHd = travels({1920, 1080});
  for (bool output : {false, true}) {
    // The 1080-pixel window must give each kind more than 150 extra pixels of travel;
    // RecordProperty writes both travels into the gtest report.
    EXPECT_GT(fullHd.at(output), laptop.at(output) + 150) << (output ? "output" : "input") << " fader";
    RecordProperty(output ? "outputTravel768" : "inputTravel768", laptop.at(output));
    RecordProperty(output ? "outputTravel1080" : "inputTravel1080", fullHd.at(output));
  }

  // The first strip of group 1 is an input strip, laid out at the last size, 1920x1080.
  dlg->PressGroup(1);
  CChannelStrip* strip = dlg->VisibleStrips().front();
  CSkinSlider* fader = strip->Fader();
  ASSERT_FALSE(fader->Scale().empty());
  std::vector<std::string> labels;
  for (const ScaleMark& mark : fader->Scale()) {
    labels.push_back(mark.label.toStdString());
    // The operator puts the fader on the mark's level with the keys: the thumb centres on the tick.
    PressKey(fader, Qt::Key_Home);
    for (int i = 0; i < mark.value; ++i) PressKey(fader, Qt::Key_Down);
    EXPECT_EQ(fader->ThumbRect().y() + fader->ThumbRect().height() / 2, fader->ScaleY(mark.value))
        << mark.label.toStdString();
    EXPECT_EQ(strip->Meter()->Scale().front().label, QStringLiteral("0")) << "the meter's scale leads with 0 dB too";
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"0", "-60", "+10", "-40", "-20", "-50", "-30", "-10"}))
      << "0 dB, the ends, every 20 dB, every 10 dB: the order a short fader drops labels in";
  EXPECT_EQ(session.state.in[strip->Slot().record].level, 50) << "-10 dB: the last mark the keys reached";
}

// Down to 1024x600 nothing of the header is cut off; the strips scroll under it.
TEST_F(MainDlgTest, TheHeaderIsWholeDownTo1024x600) {
  // At 1024x600 and 1280x720, the four header items must each lie wholly inside the window.
  for (const QSize size : {QSize(1024, 600), QSize(1280, 720)}) {
    Resize(size.width(), size.height());
    for (QWidget* key : {static_cast<QWidget*>(dlg->UndoButton()), static_cast<QWidget*>(dlg->MenuButton()),
                         static_cast<QWidget*>(dlg->LanguageButton()), static_cast<QWidget*>(dlg->Lamp())}) {
      const QRect inWindow(key->mapTo(dlg.get(), QPoint(0, 0)), key->size());
      EXPECT_TRUE(dlg->rect().contains(inWindow)) << size.width() << " " << key->objectName().toStdString();
    }
  }
}

TEST_F(MainDlgTest, ViewButtonsShowTheirPagesAndGroupButtonsTheirStrips) {
  // Each view key must show its titled page, hide every strip, stay checked itself and leave
  // CHANNEL unchecked.
  const std::pair<ViewButton, const char*> cases[] = {{ViewButton::Matrix, "MATRIX"},
                                                      {ViewButton::Mode, "AUTOMATIC MIXER"},
                                                      {ViewButton::System, "DEVICE SETTING"},
                                                      {ViewButton::Groups, "GROUPS"}};
  for (auto [button, title] : cases) {
    Click(dlg->ViewButtonAt(button));
    EXPECT_EQ(PageTitle(), title);
    EXPECT_TRUE(dlg->VisibleStrips().empty());
    EXPECT_TRUE(dlg->ViewButtonAt(button)->IsChecked());
    EXPECT_FALSE(dlg->ViewButtonAt(ViewButton::Channel)->IsChecked());
  }
  // Group 2 is inputs 9-12 followed by the two effect returns: six strips, records 8 to 11, then
  // kDelayRecord and kReverbRecord.
  Click(dlg->GroupButton(2));
  EXPECT_EQ(dlg->VisiblePage(), nullptr);
  auto strips = dlg->VisibleStrips();
  ASSERT_EQ(strips.size(), 6u) << "inputs 9-12, then the effect returns";
  EXPECT_EQ(strips[0]->Slot().record, 8);
  EXPECT_EQ(strips[4]->Slot().record, kDelayRecord);
  EXPECT_EQ(strips[5]->Slot().record, kReverbRecord);
  EXPECT_TRUE(dlg->GroupButton(2)->IsChecked());
  EXPECT_FALSE(dlg->GroupButton(1)->IsChecked());

  Click(dlg->GroupButton(4));
  strips = dlg->VisibleStrips();
  ASSERT_EQ(strips.size(), 8u);
  EXPECT_TRUE(strips[0]->Slot().output);

  // From the phantom page, CHANNEL goes back to the last group pressed, group 4 with its eight
  // strips.
  dlg->ShowPhantom();
  EXPECT_EQ(PageTitle(), "PHANTOM");
  Click(dlg->ViewButtonAt(ViewButton::Channel));
  EXPECT_EQ(dlg->VisibleStrips().size(), 8u) << "CHANNEL returns to the current group";
}

// In the body's coordinates: its first row sits right under the fixed header.
// An editor whose values partly reach no command says which, in its title bar; one whose values
// all travel says nothing; the effect returns' EQ says none of it does.
TEST_F(MainDlgTest, EditorsSayWhatIsNotSentToTheProcessor) {
  struct Case {
    int record;
    int editor;
    const char* note;  ///< the start of the line, or "" for none
  };
  // Record 1's compressor names two unsent parameters, record 0's EQ names one, and the delay
  // return's EQ says nothing is sent; only the start of each note is compared.
  const Case cases[] = {{1, 1, "Not sent to the processor (kept here and in scenes): NOISE GATE, GATE THRESHOLD"},
                        {0, 2, "Not sent to the processor (kept here and in scenes): POLAR"},
                        {kDelayRecord, 2, "Nothing on this page is sent to the processor"}};
  for (const Case& c : cases) {
    dlg->ShowInputChannelView(c.record, c.editor);
    ASSERT_NE(dlg->VisiblePage(), nullptr);
    EXPECT_TRUE(dlg->VisiblePage()->Note().startsWith(QString::fromUtf8(c.note)))
        << c.record << ": " << dlg->VisiblePage()->Note().toStdString();
  }
  dlg->ShowOutputChannelView(0, 2);
  EXPECT_TRUE(dlg->VisiblePage()->Note().isEmpty()) << "the graphic EQ goes whole";
  // After the switch to Chinese, the same EQ note must come out in Chinese; only its start is
  // checked.
  dlg->ApplyLanguage(Language::Chinese);
  dlg->ShowInputChannelView(0, 2);
  EXPECT_TRUE(dlg->VisiblePage()->Note().startsWith(QString::fromUtf8("不发送到处理器"))) << "one language";
}

TEST_F(MainDlgTest, ChannelViewsPlaceSpareStripAndEditor) {
  // Input channel view: the spare strip sits at x 0 and is 150 wide, and the 1050-wide editor
  // starts at x 152; both are 680 high, which is 900 - 220 at the fixture's size.
  dlg->ShowInputChannelView(3, 2);
  auto strips = dlg->VisibleStrips();
  ASSERT_EQ(strips.size(), 1u);
  EXPECT_EQ(strips[0]->geometry(), QRect(0, 0, 150, 680));
  EXPECT_EQ(strips[0]->Slot().record, 3);
  ASSERT_NE(dlg->VisiblePage(), nullptr);
  EXPECT_EQ(dlg->VisiblePage()->Title(), "PARAMETRIC EQ");
  EXPECT_EQ(dlg->VisiblePage()->geometry(), QRect(152, 0, 1050, 680));

  // The output channel view is the mirror image: the 1200-wide editor starts at x 0, the strip
  // sits at x 1216, and the navigation reports view mode 3.
  dlg->ShowOutputChannelView(6, 2);
  strips = dlg->VisibleStrips();
  ASSERT_EQ(strips.size(), 1u);
  EXPECT_EQ(strips[0]->geometry(), QRect(1216, 0, 150, 680));
  EXPECT_EQ(dlg->VisiblePage()->geometry(), QRect(0, 0, 1200, 680));
  EXPECT_EQ(dlg->Navigation().ViewMode(), 3);

  // Any group click leaves the channel view and brings back that group's eight strips.
  Click(dlg->GroupButton(1));
  EXPECT_EQ(dlg->VisibleStrips().size(), 8u) << "navigation leaves the channel view";
}

TEST_F(MainDlgTest, GroupButtonIgnoredDuringFirmwareUpdate) {
  // While an update runs, a group click is ignored (the group stays 1 and the first strip stays an
  // input); once the update has ended, the same click works.
  dlg->SetUpdateRunning(true);
  Click(dlg->GroupButton(4));
  EXPECT_EQ(dlg->Navigation().Group(), 1);
  EXPECT_FALSE(dlg->VisibleStrips()[0]->Slot().output);
  dlg->SetUpdateRunning(false);
  Click(dlg->GroupButton(4));
  EXPECT_TRUE(dlg->VisibleStrips()[0]->Slot().output);
}

TEST_F(MainDlgTest, LampClickOpensSystemOnlyWhenDark) {
  // A click on the lit lamp leaves the strip view as it is; after GoSilent darkens the lamp, a
  // click opens the page titled DEVICE SETTING.
  session.GoOnline();
  EXPECT_TRUE(dlg->Lamp()->IsLit());
  EXPECT_EQ(dlg->StatusText()->Text(), "ONLINE");
  Click(dlg->Lamp());
  EXPECT_EQ(dlg->VisiblePage(), nullptr) << "lit lamp does nothing";

  session.GoSilent();
  EXPECT_FALSE(dlg->Lamp()->IsLit());
  EXPECT_EQ(dlg->StatusText()->Text(), "OFFLINE");
  Click(dlg->Lamp());
  EXPECT_EQ(PageTitle(), "DEVICE SETTING");
}

TEST_F(MainDlgTest, StripControlsWriteStateReadoutAndSendOnlyOnline) {
  CChannelStrip* strip = dlg->VisibleStrips()[0];
  // Offline, a MUTE click writes the state, lights the button and fills the header readout, but
  // sends nothing.
  Click(strip->MuteButton());
  EXPECT_EQ(session.state.in[0].mute, 1);
  EXPECT_TRUE(strip->MuteButton()->IsChecked());
  EXPECT_EQ(dlg->KindLabel()->Text(), "MUTE");
  EXPECT_EQ(dlg->ValueBox()->text(), "OPEN");
  EXPECT_TRUE(session.Sent().empty()) << "offline: nothing sent";

  session.GoOnline();
  // A move to 20 and then a release at 0 leave level 70, shown as 10dB (dB = level - 60); the last
  // frame sent must match the state after the release.
  emit strip->Fader()->SliderMoving(strip->Fader()->Id(), 20);
  emit strip->Fader()->SliderReleased(strip->Fader()->Id(), 0);
  EXPECT_EQ(session.state.in[0].level, 70);
  EXPECT_EQ(dlg->ValueBox()->text(), "10dB");
  const auto sent = session.Sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), FrameA(session.state, 1)) << "the release sends the final value";

  // The drag is one step of the history: the visible key undoes it and sends the old level.
  EXPECT_TRUE(dlg->UndoButton()->isEnabled());
  Click(dlg->UndoButton());
  EXPECT_EQ(session.state.in[0].level, 70 - 0) << "level before the drag (default 70)";
  Click(dlg->UndoButton());  // the mute
  EXPECT_EQ(session.state.in[0].mute, 0);
  EXPECT_FALSE(strip->MuteButton()->IsChecked());
  EXPECT_FALSE(dlg->UndoButton()->isEnabled());
  EXPECT_EQ(session.Sent().back(), FrameA(session.state, 1));
  Click(dlg->RedoButton());
  EXPECT_EQ(session.state.in[0].mute, 1);
}

TEST_F(MainDlgTest, TypedValueIsCheckedStoredMovesTheFaderAndSends) {
  session.GoOnline();
  // The third strip (record 2) is first set to position 10, which is level 60 or 0 dB, so the
  // typed values below start from a known level and a known count of sent frames.
  CChannelStrip* strip = dlg->VisibleStrips()[2];
  emit strip->Fader()->SliderMoving(strip->Fader()->Id(), 10);
  emit strip->Fader()->SliderReleased(strip->Fader()->Id(), 10);
  const std::size_t before = session.Sent().size();

  // Outside the range: refused, and the reason names the range.
  dlg->ValueBox()->setFocus();
  dlg->ValueBox()->setText("-70");
  PressKey(dlg->ValueBox(), Qt::Key_Return);
  EXPECT_EQ(session.state.in[2].level, 60);
  EXPECT_NE(dlg->ValueBox()->toolTip().indexOf(QStringLiteral("-60dB .. 10dB")), -1)
      << dlg->ValueBox()->toolTip().toStdString();
  EXPECT_EQ(session.Sent().size(), before);
  // Escape gives the refused text up: the box shows the stored value again, without the reason.
  PressKey(dlg->ValueBox(), Qt::Key_Escape);
  EXPECT_EQ(dlg->ValueBox()->text(), "0dB");
  EXPECT_TRUE(dlg->ValueBox()->toolTip().isEmpty());
  EXPECT_EQ(session.state.in[2].level, 60);

  // -60 is the bottom of the range and is stored as level 0.
  dlg->ValueBox()->setText("-60");
  PressKey(dlg->ValueBox(), Qt::Key_Return);
  EXPECT_EQ(session.state.in[2].level, 0);
  EXPECT_TRUE(dlg->ValueBox()->toolTip().isEmpty());
  // A value between two steps is stored at the nearest step, and the box shows what was stored.
  dlg->ValueBox()->setText("-12.4");
  PressKey(dlg->ValueBox(), Qt::Key_Return);
  // -12.4 goes to the nearest step, -12 dB, which is level 48.
  EXPECT_EQ(session.state.in[2].level, 48);
  EXPECT_EQ(dlg->ValueBox()->text(), "-12dB");
  dlg->ValueBox()->setText("-12.3");  // the same step again: nothing changes, the box still shows it
  PressKey(dlg->ValueBox(), Qt::Key_Return);
  EXPECT_EQ(dlg->ValueBox()->text(), "-12dB");
  dlg->ValueBox()->setText("-60");
  PressKey(dlg->ValueBox(), Qt::Key_Return);
  EXPECT_EQ(strip->Fader()->Pos(), 70);
  EXPECT_EQ(dlg->ValueBox()->text(), "-60dB");
  ASSERT_EQ(session.Sent().size(), before + 1);
  EXPECT_EQ(session.Sent().back(), FrameA(session.state, 3));

  // A report arriving while the operator types leaves the typed text alone.
  dlg->ValueBox()->setFocus();
  dlg->ValueBox()->setText("-1");
  // setModified(true) marks the text as typed, so a kLevels report arriving now must leave the
  // text alone instead of showing the stored value.
  dlg->ValueBox()->setModified(true);
  session.Report(change::kLevels);
  EXPECT_EQ(dlg->ValueBox()->text(), "-1");

  // Text after the number is refused with a visible cue and stays for correcting...
  dlg->ValueBox()->setText("-5 dBx");
  // CommitTypedValue is called directly rather than through Return, so that the refusal of text
  // after the number is checked on its own.
  dlg->CommitTypedValue(dlg->ValueBox()->text());
  EXPECT_EQ(session.state.in[2].level, 0);
  EXPECT_EQ(dlg->ValueBox()->text(), "-5 dBx");
  EXPECT_TRUE(dlg->ValueBox()->styleSheet().contains("#e04848"));
  // ...and reverts when the field loses focus without a commit.
  dlg->ValueBox()->clearFocus();
  // A FocusOut event is also sent directly, so the revert runs whether or not clearFocus delivered
  // one.
  QFocusEvent focusOut(QEvent::FocusOut);
  QCoreApplication::sendEvent(dlg->ValueBox(), &focusOut);
  EXPECT_EQ(dlg->ValueBox()->text(), "-60dB");
  EXPECT_FALSE(dlg->ValueBox()->styleSheet().contains("#e04848"));
}

TEST_F(MainDlgTest, TimerOneStopsWhileTheSessionHasNothingForItAndStartsWhenAsked) {
  // The supervision timer runs from the start; with supervisionIdle set it must stop within 5 s,
  // and OnSupervisionNeeded must restart it at once and lead to a new tick.
  EXPECT_TRUE(dlg->SupervisionRunning());
  session.supervisionIdle = true;
  ASSERT_TRUE(WaitFor([&] { return !dlg->SupervisionRunning(); }, 5000)) << "stops after its next tick";
  const int ticks = session.ticks;
  session.supervisionIdle = false;
  session.observer->OnSupervisionNeeded();  // as CONNECT or a search does
  EXPECT_TRUE(dlg->SupervisionRunning());
  EXPECT_TRUE(WaitFor([&] { return session.ticks > ticks; }, 5000));
}

TEST_F(MainDlgTest, MetersAndActiveLampsFollowTheReportsAndRestWhenTheyStop) {
  // The shared frame clock drives the meter animation; the test ticks it by hand, 100 ms a frame,
  // for at most 200 frames or until it stops running.
  CFrameClock& clock = CFrameClock::Shared();
  session.GoOnline();
  CInputStrip* strip = dlg->InputStrip(0);
  CLevelGraph* meter = strip->Meter();
  session.state.in[0].meter = 60;
  session.state.in[0].gateOpen = 1;
  session.Report(change::kMeters | change::kGates);
  // The meter takes the reported value at once; input 1, which had nothing reported, stays at 0.
  EXPECT_DOUBLE_EQ(meter->Value(0), 60.0) << "taken with the report, no timer of its own";
  EXPECT_EQ(strip->StatusIndicator()->Text(), "ACTIVE");
  EXPECT_TRUE(clock.IsRunning()) << "a frame is due to show it";
  EXPECT_DOUBLE_EQ(dlg->InputStrip(1)->Meter()->Value(0), 0.0);

  // GoSilent and RestMeters drop the meter to 0 and the status to WAITING, while the peak still
  // needs frames to fall.
  session.GoSilent();
  session.RestMeters();
  EXPECT_DOUBLE_EQ(meter->Value(0), 0.0);
  EXPECT_EQ(strip->StatusIndicator()->Text(), "WAITING");
  // The peak holds, falls, and then nothing ticks (bounded: a frame of 100 ms at a time).
  for (int frames = 0; frames < 200 && clock.IsRunning(); ++frames) clock.Tick(100);
  EXPECT_DOUBLE_EQ(meter->Peak(0), 0.0);
  EXPECT_FALSE(clock.IsRunning());
}

TEST_F(MainDlgTest, LanguageToggleSwitchesEveryCaptionAndIsRemembered) {
  // One click sets Chinese in the state, relabels the header, status, channel name and strip
  // captions, and writes zh to the profile; a second click brings back English and en.
  Click(dlg->LanguageButton());
  EXPECT_EQ(session.state.language, Language::Chinese);
  EXPECT_EQ(dlg->ViewButtonAt(ViewButton::Channel)->text(), "通道");
  EXPECT_EQ(dlg->StatusText()->Text(), "离线");
  EXPECT_EQ(dlg->ChannelNameLabel()->Text(), "通道1");
  EXPECT_EQ(dlg->InputStrip(0)->StatusIndicator()->Text(), "通道关闭");
  EXPECT_EQ(dlg->InputStrip(0)->MuteButton()->text(), "静音");
  EXPECT_EQ(profile.Read(kProfileSection, kProfileLanguage), "zh");
  Click(dlg->LanguageButton());
  EXPECT_EQ(dlg->ViewButtonAt(ViewButton::Channel)->text(), "CHANNEL");
  EXPECT_EQ(profile.Read(kProfileSection, kProfileLanguage), "en");
}

TEST_F(MainDlgTest, ConnectGoesToChannelViewAndAddressIsStored) {
  Click(dlg->ViewButtonAt(ViewButton::System));
  CSystemPage* system = dlg->SystemPage();
  // The field starts with the default address; Return stores a valid address in the link state and
  // in the profile, and refuses text that is not an address.
  EXPECT_EQ(system->AddressEdit()->text(), "192.168.1.106");
  system->AddressEdit()->setText("127.0.0.9");
  PressKey(system->AddressEdit(), Qt::Key_Return);
  EXPECT_EQ(session.state.link.deviceIp, "127.0.0.9");
  EXPECT_EQ(profile.Read(kProfileSection, kProfileHostIp), "127.0.0.9");
  system->AddressEdit()->setText("not.an.ip");
  PressKey(system->AddressEdit(), Qt::Key_Return);
  EXPECT_EQ(session.state.link.deviceIp, "127.0.0.9") << "a bad address is refused";
  EXPECT_EQ(dlg->StatusLine()->Text(), "127.0.0.9") << "the header names the address confirmed";

  // CONNECT goes to the address the field shows: the operator puts a real one back first.
  system->AddressEdit()->setText("127.0.0.9");
  // CONNECT counts one connect, leaves any page for the strip view (mode 1), and once online the
  // button reads DISCONNECT.
  Click(system->ConnectButton());
  EXPECT_EQ(session.connects, 1);
  EXPECT_EQ(dlg->VisiblePage(), nullptr) << "CONNECT brings the window to its page view";
  EXPECT_EQ(dlg->Navigation().ViewMode(), 1);
  session.GoOnline();
  EXPECT_EQ(system->ConnectButton()->text(), "DISCONNECT");
}

TEST_F(MainDlgTest, CloseWaitsForTheReceiveThreadButIsBounded) {
  // close() asks the session to close once and keeps the window shown until closeFinished is set;
  // WaitFor then runs the event loop for up to 2 s until the window hides.
  dlg->close();
  EXPECT_EQ(session.closes, 1);
  EXPECT_TRUE(dlg->isVisible()) << "waits for the receive thread";
  session.closeFinished = true;
  EXPECT_TRUE(WaitFor([&] { return !dlg->isVisible(); }, 2000));
  EXPECT_TRUE(dlg->CloseFinished());
}

TEST_F(MainDlgTest, CloseEndsEvenWhenTheReceiveThreadHangs) {
  // closeFinished is never set here, so the window must close on its own after kCloseLimitMs,
  // allowing 2 s of slack.
  dlg->close();
  EXPECT_TRUE(WaitFor([&] { return !dlg->isVisible(); }, CMainDlg::kCloseLimitMs + 2000));
  EXPECT_EQ(session.closes, 1);
}

TEST(MainDlgProfileTest, HostIpFromProfile) {
  App();
  struct Case {
    std::optional<std::string> stored;
    const char* expected;
  };
  // No stored address and an empty stored one both fall back to the default, and a stored address
  // is used as it is; each case gets a fresh session and profile, so no write carries over into
  // the next case.
  const Case cases[] = {{std::nullopt, "192.168.1.106"}, {std::string(), "192.168.1.106"}, {"127.0.0.4", "127.0.0.4"}};
  for (const auto& c : cases) {
    test::FakeShellSession session;
    CMemoryProfile profile;
    if (c.stored) profile.Write(kProfileSection, kProfileHostIp, *c.stored);
    CMainDlg dlg(session, profile);
    EXPECT_EQ(session.state.link.deviceIp, c.expected);
  }
}

}  // namespace
}  // namespace orvx

namespace orvx {
namespace {

TEST_F(MainDlgTest, RenameStoresSendsOnlineAndShowsTheName) {
  session.GoOnline();
  CChannelStrip* strip = dlg->VisibleStrips()[1];
  // RenameTo sets the button text and stores the name as GBK bytes; online, the name goes out as
  // three frames, the first starting with the expected %V header.
  strip->RenameTo(QStringLiteral("讲台"));
  EXPECT_EQ(strip->NameButton()->text(), "讲台");
  EXPECT_EQ(NameBytes(session.state.in[1].shortName), "\xBD\xB2\xCC\xA8");  // GBK
  const auto sent = session.Sent();
  ASSERT_EQ(sent.size(), 3u) << "a name frame travels in three datagrams";
  EXPECT_EQ(sent[0].rfind("%V,01,02,", 0), 0u);
}

TEST(NameDlgTest, RefusesWhatTheProcessorCannotTakeSaysWhyAndStaysOpen) {
  test::App();
  struct Case {
    const char* text;
    bool accepted;
    const char* why;
  };
  // The limit is 8 bytes, not 8 characters: eight ASCII letters pass and nine fail, four Chinese
  // characters pass and five fail (two bytes each, as in the GBK name above), and an empty name is
  // refused.
  const Case cases[] = {{"ABCDEFGH", true, ""},
                        {"ABCDEFGHI", false, "Channel name is too long. At most 8 bytes"},
                        {"四个汉字", true, ""},
                        {"五个汉字啊", false, "Channel name is too long. At most 8 bytes"},
                        {"", false, "A name cannot be empty"}};
  for (const Case& c : cases) {
    // InName record 2 must be titled input 3; accept() runs the checks, and a refusal leaves the
    // result not Accepted, the text unchanged and the reason shown under the field.
    CNameDlg dlg(QString::fromUtf8(c.text), {ParamId::InName, 2, 0}, Language::English);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("NAME - input 3")) << "the title says which channel";
    dlg.accept();
    EXPECT_EQ(dlg.result() == QDialog::Accepted, c.accepted) << c.text;
    EXPECT_TRUE(c.accepted ? dlg.LastRefusal().isEmpty() : dlg.LastRefusal().startsWith(QString::fromUtf8(c.why)))
        << c.text << ": " << dlg.LastRefusal().toStdString();
    if (!c.accepted) {
      EXPECT_EQ(dlg.Name(), QString::fromUtf8(c.text)) << "text unchanged";
      EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("NameMessage"))->text(), dlg.LastRefusal())
          << "said under the field";
    }
  }
  // OutName record 1, with the dialog in Chinese, must be titled as output 2.
  CNameDlg output(QStringLiteral("M 2"), {ParamId::OutName, 1, 0}, Language::Chinese);
  EXPECT_EQ(output.windowTitle(), QStringLiteral("名称 - 输出 2"));
}

}  // namespace
}  // namespace orvx

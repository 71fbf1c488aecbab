// The SYSTEM page as the operator uses it: its tabs, the conference units, a search of two
// simulators on loopback, and a factory recovery whose push never stalls the window.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <filesystem>
#include <fstream>

#include "EditorAgainstSim.h"
#include "FakeShellSession.h"
#include "GuiTestUtil.h"
#include "SimServer.h"
#include "core/Clock.h"
#include "device/SceneRecall.h"
#include "device/SceneStore.h"
#include "dsp/PresetDatabase.h"
#include "pages/StatusLamp.h"
#include "device/SearchSubnet.h"
#include "device/UpdateTexts.h"
#include "link/FrameChecksum.h"
#include "ui/ValueLabel.h"
#include "pages/MainDlg.h"
#include "pages/PageMessages.h"
#include "pages/SystemPage.h"
#include "session/EditorSession.h"
#include "session/ProfileRules.h"
#include "session/ProfileStore.h"
#include "ui/PngButton.h"
#include "ui/SkinComboBox.h"

namespace orvx {
namespace {

using test::App;
using test::Click;
using test::PressKey;

// Upper bound in milliseconds for each wait below on the simulator or the session: going online,
// search answers, a level reaching the processor.
constexpr int kWaitMs = 15000;

/// Closes the page's open message box with `button`; false when none is open.
bool Answer(CSystemPage* page, QMessageBox::StandardButton button) {
  // OpenPageMessage hands back the message box open over the page, or null when none is, which is
  // how Answer reports false without clicking anything.
  QMessageBox* box = OpenPageMessage(page);
  if (!box) return false;
  box->button(button)->click();
  // The answer's handler runs through the event loop, so processing events here lets the caller
  // check the page's state right after Answer returns.
  QApplication::processEvents();
  return true;
}

// Drives the page through a FakeShellSession with no network; the window is built at 1366x768,
// shown, and brought to SYSTEM by clicking its view key, as an operator would.
class SystemPageTest : public ::testing::Test {
protected:
  void SetUp() override {
    App();
    // Set before the window is built so the DISPLAY tab first sees two units; the first test
    // expects exactly unit keys 0 and 1 enabled.
    session.state.unitCount = 2;
    dlg = std::make_unique<CMainDlg>(session, profile);
    dlg->resize(1366, 768);
    // Shown because the tests check isVisible, which stays false for every widget of a hidden
    // window.
    dlg->show();
    Click(dlg->ViewButtonAt(ViewButton::System));
    page = dlg->SystemPage();
  }
  // Declared before dlg, so by C++ member order the window is destroyed before the session and
  // profile it was built on.
  test::FakeShellSession session;
  CMemoryProfile profile;
  std::unique_ptr<CMainDlg> dlg;
  // Owned by the window; valid only while dlg lives.
  CSystemPage* page = nullptr;
};

TEST_F(SystemPageTest, TabsShowTheirOwnControlsAndTheSetTabIsNeverOffered) {
  // The first tab shown is CONNECT: its address field is visible, the Set tab's key is not, and
  // the drag interval field shows on no tab.
  EXPECT_FALSE(page->TabButton(SystemTab::Set)->isVisible());
  EXPECT_TRUE(page->AddressEdit()->isVisible());
  EXPECT_FALSE(page->SpanTimeEdit()->isVisible()) << "the drag interval has no tab";
  Click(page->TabButton(SystemTab::Help));
  EXPECT_FALSE(page->AddressEdit()->isVisible());
  EXPECT_TRUE(page->RecoveryButton()->isVisible());
  EXPECT_TRUE(page->TabButton(SystemTab::Help)->IsChecked());
  EXPECT_FALSE(page->TabButton(SystemTab::Connect)->IsChecked());
  Click(page->TabButton(SystemTab::Display));
  EXPECT_FALSE(page->RecoveryButton()->isVisible());
  // Each of the kUnitButtons keys is visible up to kUnits, but only those below the reported count
  // of 2 are enabled.
  for (int i = 0; i < kUnitButtons; ++i) {
    EXPECT_EQ(page->UnitButton(i)->isVisible(), i < kUnits) << i;
    EXPECT_EQ(page->UnitButton(i)->isEnabled(), i < 2) << i;
  }
  EXPECT_TRUE(page->UnitButton(0)->IsChecked()) << "unit 1 becomes current";
  // Unit 1's slot list holds kSlotEntries rows.
  EXPECT_EQ(page->SlotList(0)->GetCount(), kSlotEntries);
  Click(page->TabButton(SystemTab::Show));
  for (int i = 0; i < kUnitButtons; ++i)
    EXPECT_FALSE(page->UnitButton(i)->isVisible()) << "the unit keys leave with their tab";
  // Showing the page again starts on the CONNECT tab.
  Click(dlg->ViewButtonAt(ViewButton::Matrix));
  // Leaving for MATRIX and coming back lands on CONNECT again, although SHOW was the last tab
  // picked.
  Click(dlg->ViewButtonAt(ViewButton::System));
  EXPECT_TRUE(page->AddressEdit()->isVisible());
}

TEST_F(SystemPageTest, TheHelpTabOffersLocalAndTheRemoteKeyOnlyWithAVersionPage) {
  Click(page->TabButton(SystemTab::Help));
  EXPECT_TRUE(page->LocalButton()->isVisible());
  EXPECT_TRUE(page->LocalButton()->isEnabled());
  EXPECT_FALSE(page->RemoteButton()->isVisible());
  // With no update settings given yet, the hardware version reads 0.0 and REMOTE stays hidden.
  EXPECT_EQ(page->HardwareVersionLabel()->Text(), QString::fromUtf8("Hardware version：0.0"));
  // The first entry is a local folder that does not exist; giving a version page in the second
  // entry is what makes REMOTE appear.
  page->SetUpdateSettings({"/nonexistent", "http://127.0.0.1:9/version"});
  EXPECT_TRUE(page->RemoteButton()->isVisible());
  EXPECT_EQ(page->OfferedVersionLabel()->Text(), QString::fromUtf8("Local version：3.0"));
  // The language changes on the spot: the checks that follow compare against the translated
  // captions, and the basic version shows a dash because nothing has been read from a processor.
  dlg->ApplyLanguage(Language::Chinese);
  EXPECT_EQ(page->RemoteButton()->text(), QString::fromUtf8("远程升级"));
  EXPECT_EQ(page->BasicVersionLabel()->Text(), QString::fromUtf8("基带版本：-")) << "not read yet";
  Click(page->TabButton(SystemTab::Connect));
  EXPECT_FALSE(page->RemoteButton()->isVisible()) << "it leaves with its tab";

  // LOCAL asks first; Cancel starts nothing.
  Click(page->TabButton(SystemTab::Help));
  Click(page->LocalButton());
  // The question LOCAL raises is in the language chosen above.
  QMessageBox* question = OpenPageMessage(page);
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->text(), QString::fromUtf8("是否要升级？"));
  // Cancel leaves both the updater and the navigation's update hold untouched.
  Answer(page, QMessageBox::Cancel);
  EXPECT_FALSE(page->Update().Running());
  EXPECT_FALSE(dlg->Navigation().UpdateRunning());
}

// The DISPLAY tab follows the reported unit count, and CALL stands ready only while it can go.
TEST_F(SystemPageTest, TheUnitsTabFollowsTheUnitCountAndCallNeedsTheLink) {
  session.state.unitCount = 0;
  // Report tells the window the unit count changed; with a count of 0 the slot list is disabled.
  session.Report(change::kUnits);
  page->SelectTab(SystemTab::Display);
  EXPECT_FALSE(page->SlotList(0)->isEnabled()) << "no units";
  // A count of 4 makes unit 1 current again, which enables its slot list.
  session.state.unitCount = 4;
  session.Report(change::kUnits);
  EXPECT_TRUE(page->SlotList(0)->isEnabled()) << "a count of 4 arrived: unit 1 is current";
  // Until the session is online CALL is disabled and carries a tooltip saying why; GoOnline
  // enables it.
  EXPECT_FALSE(page->CallButton()->isEnabled()) << "before CONNECT a call would go nowhere";
  EXPECT_FALSE(page->CallButton()->toolTip().isEmpty());
  session.GoOnline();
  EXPECT_TRUE(page->CallButton()->isEnabled());
  Click(page->CallButton());
  // Sent lists the frames in the order they left; a single CALL produces exactly one, and the page
  // confirms it in its own label.
  EXPECT_EQ(session.Sent(), std::vector<std::string>{CompleteFrame("%W,01,01,")});
  EXPECT_EQ(page->CallConfirmation()->Text(), QStringLiteral("PLK-700-01 called.")) << "the page says it went";
}

TEST_F(SystemPageTest, ASlotAlreadyFeedingAnotherUnitIsRefusedAndTheListShowsWhatTheSlotHolds) {
  session.GoOnline();
  session.state.unitSlots[1][2] = 5;  // unit 2 feeds CH05
  // Unit 1's first slot holds 3, which its list shows as the current row.
  session.state.unitSlots[0][0] = 3;
  Click(page->TabButton(SystemTab::Display));
  CSkinComboBox* slot = page->SlotList(0);
  EXPECT_EQ(slot->GetCurSel(), 3);
  // Emits the list's pick of row 5, the channel unit 2 already feeds: the page refuses with a box,
  // the list goes back to row 3, the state keeps 3 and no frame is sent.
  emit slot->DropdownSelected(slot->Id(), 5);
  QMessageBox* box = OpenPageMessage(page);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), "Already select.");
  EXPECT_EQ(slot->GetCurSel(), 3);
  EXPECT_EQ(session.state.unitSlots[0][0], 3);
  EXPECT_TRUE(session.Sent().empty());
  Answer(page, QMessageBox::Ok);

  // Row 0 is accepted and sends the slot frame for unit 1, first slot.
  emit slot->DropdownSelected(slot->Id(), 0);
  EXPECT_EQ(session.Sent().back(), CompleteFrame("%X,01,01,FFFFFFFFFF,"));

  // Reset all asks first; Cancel changes nothing.
  Click(page->ResetUnitsButton());
  // Reset all asks before acting: after Cancel, unit 2's slot still holds 5; after OK it holds 0.
  ASSERT_TRUE(Answer(page, QMessageBox::Cancel));
  EXPECT_EQ(session.state.unitSlots[1][2], 5);
  Click(page->ResetUnitsButton());
  ASSERT_TRUE(Answer(page, QMessageBox::Ok));
  EXPECT_EQ(session.state.unitSlots[1][2], 0);
}

// A refused address says so until the operator corrects it, not after.
TEST_F(SystemPageTest, TheAddressRefusalGoesWhenTheAddressIsBeingCorrected) {
  // Looked up by its object name, as the operator's field.
  auto* address = page->findChild<QLineEdit*>(QStringLiteral("DeviceAddress"));
  ASSERT_NE(address, nullptr);
  // 300 is past 255, so Return shows the refusal; a single Backspace, an edit under way, hides it.
  address->setText(QStringLiteral("127.0.0.300"));
  PressKey(address, Qt::Key_Return);
  EXPECT_TRUE(page->AddressRefusal()->isVisible());
  PressKey(address, Qt::Key_Backspace);
  EXPECT_FALSE(page->AddressRefusal()->isVisible());
}

// While a plan runs, a unit slot's choice goes back and says why, and RECOVERY says why it waits.
TEST_F(SystemPageTest, BusyRefusalsPutTheSlotBackAndSayWhy) {
  session.GoOnline();
  session.state.unitSlots[0][0] = 3;
  Click(page->TabButton(SystemTab::Display));
  // A plan of one write, input 1 level 20, with a 20 ms pause and gateAll; a non-zero return means
  // the session accepted it, and the checks below run while it is still going.
  PlanRequest recall;
  recall.change.writes.push_back({{ParamId::InLevel, 0, 0}, {20, {}}});
  recall.pauseMs = 20;
  recall.gateAll = true;
  ASSERT_NE(session.Changes().ApplyPlan(recall), 0u);
  CSkinComboBox* slot = page->SlotList(0);
  // A slot pick while the plan runs is put back: the list shows 3 again, the state keeps 3, and
  // the box carries kPlanRunning's English caption.
  emit slot->DropdownSelected(slot->Id(), 7);
  EXPECT_EQ(slot->GetCurSel(), 3) << "the list shows what the slot holds";
  EXPECT_EQ(session.state.unitSlots[0][0], 3);
  QMessageBox* box = OpenPageMessage(page);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text().toStdString(), captions::kPlanRunning.en);
  Answer(page, QMessageBox::Ok);

  Click(page->TabButton(SystemTab::Help));
  // RECOVERY during the plan shows the same refusal instead of its confirmation question.
  Click(page->RecoveryButton());
  box = OpenPageMessage(page);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text().toStdString(), captions::kPlanRunning.en) << "no question while a plan runs";
  Answer(page, QMessageBox::Ok);
}

/// The page against simulators on loopback through the real session; each test connects itself.
class SystemPageAgainstSimTest : public test::EditorAgainstSim {
protected:
  // Also the search's local address and the fixed subnet's own address in the search test.
  static constexpr const char* kEditorIp = "127.0.0.156";

  SystemPageAgainstSimTest()
      : EditorAgainstSim({.simIp = "127.0.0.157", .editorIp = kEditorIp, .connectAtStart = false}) {}
  void SetUp() override {
    EditorAgainstSim::SetUp();
    // dlg is checked before use: when the base SetUp leaves no window, page stays null.
    if (dlg) page = dlg->SystemPage();
  }
  void TearDown() override {
    EditorAgainstSim::TearDown();
    // The second simulator exists only in the search test; it is stopped after the base fixture's
    // teardown.
    if (second) second->Stop();
  }

  std::filesystem::path StartLocalUpdate(std::size_t bytes);

  std::unique_ptr<CSimServer> second;
  CSystemPage* page = nullptr;
};

// Declared here and defined below the tests; StartLocalUpdate builds on it.
std::filesystem::path WriteLocalImages(std::size_t bytes);

// CONNECT goes to the address IP: shows, OK pressed or not, and the header names it while it
// tries and once it is connected.
TEST_F(SystemPageAgainstSimTest, TheTypedAddressIsTheOneConnectedAndShown) {
  dlg->PressView(ViewButton::System);
  page->AddressEdit()->setText(QStringLiteral("127.0.0.159"));  // nobody answers there
  // Return alone, with no CONNECT, already puts the typed address in the header; nothing answers
  // at 127.0.0.159.
  PressKey(page->AddressEdit(), Qt::Key_Return);
  EXPECT_EQ(dlg->StatusLine()->Text(), "127.0.0.159") << "the header names the processor before CONNECT";
  page->AddressEdit()->setText(QStringLiteral("127.0.0.157"));
  // CONNECT takes the field's address as the device address, and right after the click the header
  // counts the first of three attempts.
  Click(page->ConnectButton());
  EXPECT_EQ(session->State().link.deviceIp, "127.0.0.157");
  EXPECT_EQ(dlg->StatusLine()->Text(), "CONNECTING 127.0.0.157 (attempt 1 of 3)");
  ASSERT_TRUE(test::WaitFor([&] { return session->State().link.online; }, kWaitMs)) << "never online";
  EXPECT_EQ(dlg->StatusText()->Text(), "ONLINE");
  EXPECT_EQ(dlg->StatusLine()->Text(), "127.0.0.157");
  // Once online, the address is stored in the profile under the host key.
  EXPECT_EQ(profile.Read(kProfileSection, kProfileHostIp), "127.0.0.157");
}

// A field without an address refuses CONNECT and says why; nothing starts.
TEST_F(SystemPageAgainstSimTest, CONNECTWithoutAnAddressIsRefusedWithTheReason) {
  dlg->PressView(ViewButton::System);
  // Three parts only, not a full address: CONNECT refuses with a box that starts "CANNOT CONNECT."
  // and includes kConnectNeedsAddress.
  page->AddressEdit()->setText(QStringLiteral("127.0.0"));
  Click(page->ConnectButton());
  QMessageBox* box = OpenPageMessage(page);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->text().startsWith(QStringLiteral("CANNOT CONNECT.")));
  EXPECT_TRUE(box->text().contains(QString::fromUtf8(captions::kConnectNeedsAddress.en)));
  Answer(page, QMessageBox::Ok);
  EXPECT_FALSE(session->State().link.connecting);
  // The device address stays the simulator's, the one the fixture was set up with, since the
  // refused text replaces nothing.
  EXPECT_EQ(session->State().link.deviceIp, "127.0.0.157");
  EXPECT_FALSE(page->ConnectButton()->IsChecked());
}

// OFFLINE while connected asks; its answer disconnects, and the pages say so.
TEST_F(SystemPageAgainstSimTest, OFFLINEWhileConnectedAsksThenDisconnects) {
  Connect();
  dlg->PressView(ViewButton::System);
  Click(page->OfflineButton());
  // The OFFLINE question opens over the main window rather than the page, so the box is looked for
  // on dlg.
  QMessageBox* box = OpenPageMessage(dlg.get());
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->text().contains(QStringLiteral("127.0.0.157")));
  box->button(QMessageBox::Cancel)->click();
  // A predicate that never holds just runs the event loop for 50 ms, so Cancel's queued effects
  // have landed before the checks.
  test::WaitFor([] { return false; }, 50);
  EXPECT_TRUE(session->State().link.online) << "Cancel keeps the connection";
  EXPECT_EQ(dlg->Navigation().View(), MainView::System) << "and the page";

  Click(page->OfflineButton());
  box = OpenPageMessage(dlg.get());
  ASSERT_NE(box, nullptr);
  // The default button is the disconnect answer: the link drops within 2 s and the view moves to
  // the CHANNEL strips.
  box->defaultButton()->click();
  ASSERT_TRUE(test::WaitFor([&] { return !session->State().link.online; }, 2000));
  EXPECT_EQ(dlg->StatusText()->Text(), "OFFLINE");
  EXPECT_EQ(dlg->Navigation().View(), MainView::Channel) << "the mixer pages, offline";
}

TEST_F(SystemPageAgainstSimTest, SearchListsBothProcessorsAndAClickedRowBecomesTheDeviceAddress) {
  SimServerSettings s;
  s.ip = "127.0.0.158";
  // The second simulator shares the first one's port and reply port, so one search on those ports
  // can hear both.
  s.port = sim->BoundPort();
  s.replyPort = sim->ReplyPort();
  second = std::make_unique<CSimServer>(s, clock);
  ASSERT_TRUE(second->Start());
  SearchSettings settings;
  settings.localIp = kEditorIp;
  settings.localPort = sim->ReplyPort();
  settings.remotePort = sim->BoundPort();
  // Host numbers bounding the probe; the simulators at 157 and 158 lie between them.
  settings.hosts = {155, 159};
  // One fixed interface on loopback with the editor's address, the 127.0.0 prefix and host number
  // 156.
  session->SetSearchSubnets(std::make_unique<CFixedSubnetProvider>(SearchSubnet{"lo", kEditorIp, "127.0.0", 156}),
                            settings);
  Connect();
  dlg->PressView(ViewButton::System);

  Click(page->SearchButton());
  EXPECT_FALSE(session->State().link.online) << "the link let go first";
  QTableWidget* list = page->DeviceList();
  // Waiting for at least 4 answers with only two rows means answers came twice; the further 100 ms
  // below gives a repeat time to add a row, and the count must still be 2.
  ASSERT_TRUE(test::WaitFor([&] { return list->rowCount() == 2 && session->Search().answers >= 4; }, kWaitMs));
  test::WaitFor([] { return false; }, 100);  // a repeated answer has had its chance to add a row
  ASSERT_EQ(list->rowCount(), 2);
  EXPECT_EQ(list->item(0, 0)->text(), "127.0.0.157");
  EXPECT_EQ(list->item(1, 0)->text(), "127.0.0.158");
  // Column 1 shows each processor's port, the first simulator's bound port.
  EXPECT_EQ(list->item(1, 1)->text(), QString::number(sim->BoundPort()));
  EXPECT_FALSE(page->SearchExplanation()->isVisible());

  emit list->cellClicked(1, 0);
  EXPECT_EQ(session->State().link.deviceIp, "127.0.0.158");
  EXPECT_EQ(page->AddressEdit()->text(), "127.0.0.158");
  EXPECT_EQ(profile.Read(kProfileSection, kProfileHostIp), "127.0.0.158");
}

TEST_F(SystemPageAgainstSimTest, RecoveryPushShowsProgressAndNeverStallsTheWindow) {
  Connect();
  // Level 10 reaches the processor first, so the later 60 can only come from the recovery's
  // factory values.
  session->Changes().Set({ParamId::InLevel, 0, 0}, {10, {}});
  ASSERT_TRUE(test::WaitFor([&] { return sim->StateSnapshot().in[0].level == 10; }, kWaitMs));
  dlg->PressView(ViewButton::System);
  Click(page->TabButton(SystemTab::Help));
  Click(page->RecoveryButton());
  QMessageBox* question = OpenPageMessage(page);
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->text(), "If do you recovery the device? ");

  // The OK handler alone: the factory values written, the views told, the push queued.
  QElapsedTimer call;
  // Only the OK handler is timed: it must return within 20 ms (checked below), while the push runs
  // on afterwards.
  call.start();
  question->button(QMessageBox::Ok)->click();
  const qint64 click = call.elapsed();
  EXPECT_TRUE(dlg->Navigation().UpdateRunning()) << "the group keys are held while it runs";
  QProgressBar* bar = page->UpdateProgress();
  EXPECT_TRUE(bar->isVisible());
  EXPECT_FALSE(page->RecoveryButton()->isEnabled()) << "not twice at once";

  int progressSeen = 0;
  int lastValue = -1;
  // Runs the event loop until recovery ends or 30 s pass, counting each change of the bar's value
  // per tick, and returns the longest gap between ticks in ms.
  const qint64 worst = test::WorstLoopGap([&] { return !page->Controller().RecoveryRunning(); }, 30000,
                                          [&] {
                                            if (bar->isVisible() && bar->value() != lastValue) {
                                              lastValue = bar->value();
                                              ++progressSeen;
                                            }
                                          });
  ASSERT_FALSE(page->Controller().RecoveryRunning()) << "the push never finished";
  EXPECT_LE(click, 20) << "the click took " << click << " ms";
  // Measured from the OK click, so at least 5 s means the push took its pauses rather than sending
  // everything at once.
  EXPECT_GE(call.elapsed(), 5000) << "the push kept its pauses";
  EXPECT_LE(worst, 20) << "the window stalled for " << worst << " ms";
  EXPECT_GT(progressSeen, 20) << "the progress bar moved along";
  ASSERT_TRUE(test::WaitFor([&] { return OpenPageMessage(page) != nullptr; }, 2000));
  RecordProperty("worstGapMs", static_cast<int>(worst));
  RecordProperty("clickMs", static_cast<int>(click));
  EXPECT_EQ(OpenPageMessage(page)->text(), "Reset successfully.");
  EXPECT_FALSE(dlg->Navigation().UpdateRunning());
  EXPECT_TRUE(page->RecoveryButton()->isEnabled());
  // After recovery the window is back on the strips with group 1, and the processor's input 1
  // level becomes 60.
  EXPECT_EQ(dlg->VisiblePage(), nullptr) << "back on the first page";
  EXPECT_EQ(dlg->Navigation().Group(), 1);
  EXPECT_TRUE(test::WaitFor([&] { return sim->StateSnapshot().in[0].level == 60; }, kWaitMs));
  // Closes the "Reset successfully." box.
  Answer(page, QMessageBox::Ok);
}

TEST_F(SystemPageAgainstSimTest, LocalUpdateNeverStallsTheWindowShowsProgressAndEndsOffline) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "orvx-gui-update";
  std::filesystem::create_directories(dir);
  // Two images of 2500 bytes each, under the names the updater looks for in the folder.
  for (const char* name : {"Digital-ORVX64Q-3.bin", "DSP-ORVX64Q-3.bin"})
    std::ofstream(dir / name, std::ios::binary) << std::string(2500, 'x');
  page->SetUpdateSettings({dir.string(), {}});
  Connect();
  dlg->PressView(ViewButton::System);
  Click(page->TabButton(SystemTab::Help));
  Click(page->LocalButton());
  // Answer is false when no box is open, so this checks that LOCAL asked before starting.
  ASSERT_TRUE(Answer(page, QMessageBox::Ok)) << "LOCAL asks first";
  EXPECT_TRUE(dlg->Navigation().UpdateRunning()) << "the group keys are held while it runs";
  // The update holds the port, so SEARCH is disabled; the link key stays enabled because it asks
  // instead, as a test further down shows.
  EXPECT_FALSE(page->SearchButton()->isEnabled()) << "the update holds the port";
  EXPECT_TRUE(page->ConnectButton()->isEnabled()) << "the link key asks instead (see below)";

  // A second LOCAL while it runs is refused with the system's words.
  Click(page->LocalButton());
  QMessageBox* refusal = OpenPageMessage(page);
  ASSERT_NE(refusal, nullptr);
  // A second LOCAL during the update is refused with this exact text.
  EXPECT_EQ(refusal->text(), "Updateing.......");
  Answer(page, QMessageBox::Ok);

  int barMoves = 0;
  int last = -1;
  QString status;
  const qint64 worst =
      test::WorstLoopGap([&] { return !page->Update().Running(); }, 60000,
                         [&] {
                           if (page->UpdateProgress()->isVisible() && page->UpdateProgress()->value() != last) {
                             last = page->UpdateProgress()->value();
                             ++barMoves;
                           }
                           // Keeps the last non-empty status line, since the label may be cleared
                           // when the update ends.
                           if (!page->UpdateStatus()->Text().isEmpty()) status = page->UpdateStatus()->Text();
                         });
  ASSERT_FALSE(page->Update().Running()) << "the update never ended";
  EXPECT_LE(worst, 30) << "the window stalled for " << worst << " ms";
  EXPECT_GE(barMoves, 2);
  // The last status seen is the second image's final block.
  EXPECT_EQ(status, "DSP-ORVX64Q-3.bin (DSP): block 3 of 3");
  ASSERT_TRUE(test::WaitFor([&] { return OpenPageMessage(page) != nullptr; }, 2000));
  EXPECT_EQ(OpenPageMessage(page)->text(), "Update successfully");
  Answer(page, QMessageBox::Ok);
  // Both images reached the simulator, the update hold is gone and the link stays closed.
  EXPECT_EQ(sim->ReceivedImages().size(), 2u);
  EXPECT_FALSE(dlg->Navigation().UpdateRunning());
  EXPECT_FALSE(session->State().link.online) << "the link stays closed";
  EXPECT_TRUE(page->ConnectButton()->isEnabled());
  // The version labels show what the processor reports after the update.
  EXPECT_EQ(page->HardwareVersionLabel()->Text(), QString::fromUtf8("Hardware version：3.2"));
  EXPECT_EQ(page->BasicVersionLabel()->Text(), QString::fromUtf8("Basic version：3.0"));
  std::filesystem::remove_all(dir);
}

/// The button of the open box whose text is `text` (nullptr: none).
QAbstractButton* ButtonOf(QMessageBox* box, const char* text) {
  // Matches the caption exactly; null when no button carries it.
  for (QAbstractButton* b : box->buttons()) {
    if (b->text() == QString::fromUtf8(text)) return b;
  }
  return nullptr;
}

// DISCONNECT during a push asks as closing does. "Finish" keeps the link (and says so) until the
// last frame has left; "Stop now" disconnects at once; neither moves the page.
TEST_F(SystemPageAgainstSimTest, DisconnectDuringAPushAsksAndTheHeaderTellsTheTruth) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  dlg->PressView(ViewButton::System);
  // A full scene recall built from the current state, accepted when the returned value is
  // non-zero; it keeps the link busy long enough for the DISCONNECT question.
  ASSERT_NE(session->Changes().SubmitPlan(SceneRecallPlan(session->State(), session->Renderer()), true), 0u);
  // While online the connect key acts as DISCONNECT; during the push it asks first.
  Click(page->ConnectButton());
  QMessageBox* box = OpenPageMessage(dlg.get());
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->text().startsWith(QStringLiteral("The editor is still sending to the processor")));
  box->button(QMessageBox::Cancel)->click();
  test::WaitFor([] { return false; }, 50);
  EXPECT_TRUE(session->State().link.online) << "Cancel keeps the link";

  Click(page->ConnectButton());
  box = OpenPageMessage(dlg.get());
  ASSERT_NE(box, nullptr);
  // Finish: frames keep leaving, the lamp stays lit and the header appends "DISCONNECT after the
  // push"; the link drops only once the session is no longer busy, and the view stays on SYSTEM.
  ButtonOf(box, "Finish, then disconnect")->click();
  test::WaitFor([] { return false; }, 50);
  EXPECT_TRUE(session->Changes().Busy());
  EXPECT_TRUE(session->State().link.online) << "frames still leave: the link is still open";
  EXPECT_TRUE(dlg->Lamp()->IsLit());
  EXPECT_EQ(dlg->StatusLine()->Text(), "127.0.0.157, DISCONNECT after the push");
  ASSERT_TRUE(test::WaitFor([&] { return !session->State().link.online; }, 30000)) << "never disconnected";
  EXPECT_FALSE(session->Changes().Busy()) << "only after the push had gone";
  EXPECT_EQ(dlg->StatusText()->Text(), "OFFLINE");
  EXPECT_EQ(dlg->Navigation().View(), MainView::System) << "no page change nobody asked for";

  // Stop now: the rest is dropped and the link closes at once.
  ASSERT_TRUE(test::WaitFor([&] { return !session->BoundPort(); }, 5000));
  ASSERT_NO_FATAL_FAILURE(Connect());
  dlg->PressView(ViewButton::System);  // CONNECT itself shows the strips
  ASSERT_NE(session->Changes().SubmitPlan(SceneRecallPlan(session->State(), session->Renderer()), true), 0u);
  Click(page->ConnectButton());
  box = OpenPageMessage(dlg.get());
  ASSERT_NE(box, nullptr);
  // Stop now: right after the click the link is offline, the session no longer busy, and the view
  // unchanged.
  ButtonOf(box, "Stop now and disconnect")->click();
  test::WaitFor([] { return false; }, 50);
  EXPECT_FALSE(session->State().link.online);
  EXPECT_FALSE(session->Changes().Busy());
  EXPECT_EQ(dlg->Navigation().View(), MainView::System);
}

// Values changed offline are never replaced without a word: CONNECT asks, and each answer does
// what it says.
TEST_F(SystemPageAgainstSimTest, OfflineChangesAtConnectAskAndEachAnswerDoesWhatItSays) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "orvx-offline-changes";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  CPresetDatabase library;
  ASSERT_EQ(library.Open(dir.string()), "");
  CSceneStore store(library, dir);
  dlg->SetSceneStore(&store);
  dlg->PressView(ViewButton::System);
  // One answer to the offline-changes question: the value set while offline, the level both sides
  // end on, and the number of scenes in the store afterwards.
  struct Case {
    const char* answer;
    int mine;
    int expected;  ///< the editor's value, and the processor's, once online
    std::size_t scenes;
  };
  // The store persists across cases: the first sends 11; the second drops 12 for the processor's
  // 11; the third saves 13 as the only scene, then both sides stay on 11.
  const Case cases[] = {{"Send my changes to the processor", 11, 11, 0},
                        {"Take the processor's values", 12, 11, 0},
                        {"Save my changes as a scene first", 13, 11, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // From the second case on, the previous case left the link online: the key disconnects, then
    // the port must be freed before the next connect.
    if (session->State().link.online) {
      Click(page->ConnectButton());  // DISCONNECT
      ASSERT_TRUE(test::WaitFor([&] { return !session->BoundPort(); }, 5000));
    }
    // A change while offline sets OfflineChanges, which is what makes CONNECT ask.
    ASSERT_EQ(session->Changes().Set({ParamId::InLevel, 0, 0}, {c.mine, {}}), ChangeResult::Applied);
    EXPECT_TRUE(session->OfflineChanges());
    Click(page->ConnectButton());
    QMessageBox* box = OpenPageMessage(dlg.get());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().contains(QStringLiteral("127.0.0.157")));
    ButtonOf(box, c.answer)->click();
    // Online and no longer busy means the answer's push, if any, has finished before the levels
    // are compared.
    ASSERT_TRUE(test::WaitFor([&] { return session->State().link.online && !session->Changes().Busy(); }, kWaitMs));
    ASSERT_TRUE(test::WaitFor([&] { return sim->StateSnapshot().in[0].level == c.expected; }, 5000));
    EXPECT_EQ(session->State().in[0].level, c.expected);
    EXPECT_FALSE(session->OfflineChanges());
    const auto scenes = store.List();
    ASSERT_TRUE(scenes.Ok());
    EXPECT_EQ(scenes.value.size(), c.scenes);
  }
  // Detached before the local store and library go out of scope.
  dlg->SetSceneStore(nullptr);
  std::filesystem::remove_all(dir);
}

/// Two images for a local update in a folder of the test's own.
std::filesystem::path WriteLocalImages(std::size_t bytes) {
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) /
      ("orvx-images-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  std::filesystem::create_directories(dir);
  for (const char* name : {"Digital-ORVX64Q-3.bin", "DSP-ORVX64Q-3.bin"})
    std::ofstream(dir / name, std::ios::binary) << std::string(bytes, 'x');
  return dir;
}

// LOCAL while a scene recall is still on its way would take the port from under it: refused, saying why.
TEST_F(SystemPageAgainstSimTest, LocalIsRefusedWhileARecallIsOnItsWay) {
  const std::filesystem::path dir = WriteLocalImages(2500);
  page->SetUpdateSettings({dir.string(), {}});
  Connect();
  dlg->PressView(ViewButton::System);
  Click(page->TabButton(SystemTab::Help));
  // A scene recall is on its way when LOCAL is pressed: the refusal carries kUpdateWaitsForPlan,
  // no update starts and the link stays up.
  ASSERT_NE(session->Changes().SubmitPlan(SceneRecallPlan(session->State(), session->Renderer()), true), 0u);
  Click(page->LocalButton());
  QMessageBox* box = OpenPageMessage(page);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text().toStdString(), captions::kUpdateWaitsForPlan.en);
  Answer(page, QMessageBox::Ok);
  EXPECT_FALSE(page->Update().Running());
  EXPECT_TRUE(session->State().link.online) << "the link is left alone";
  // The recall must finish before the images' folder is removed.
  ASSERT_TRUE(test::WaitFor([&] { return !session->Changes().Busy(); }, 30000));
  std::filesystem::remove_all(dir);
}

/// Connected, LOCAL pressed and confirmed: an update of two images of `bytes` each is on its way.
std::filesystem::path SystemPageAgainstSimTest::StartLocalUpdate(std::size_t bytes) {
  const std::filesystem::path dir = WriteLocalImages(bytes);
  page->SetUpdateSettings({dir.string(), {}});
  Connect();
  dlg->PressView(ViewButton::System);
  Click(page->TabButton(SystemTab::Help));
  Click(page->LocalButton());
  // EXPECT rather than ASSERT: gtest's fatal assertions cannot be used in a function that returns
  // a value.
  EXPECT_TRUE(Answer(page, QMessageBox::Ok)) << "LOCAL asks first";
  return dir;
}

// Closing the window during an update asks; "finish, then close" closes once both images have gone.
TEST_F(SystemPageAgainstSimTest, CloseDuringAnUpdateAsksThenWaitsForIt) {
  // 6000-byte images keep the update running long enough for the close question to appear.
  const std::filesystem::path dir = StartLocalUpdate(6000);
  ASSERT_TRUE(page->Update().Running());

  // close during an update asks over the main window instead of closing; Cancel keeps the window
  // open.
  dlg->close();
  QMessageBox* box = OpenPageMessage(dlg.get());
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->text().startsWith(QStringLiteral("A firmware update is running"))) << box->text().toStdString();
  box->button(QMessageBox::Cancel)->click();
  test::WaitFor([] { return false; }, 50);
  EXPECT_TRUE(dlg->isVisible()) << "Cancel keeps the window";

  dlg->close();
  box = OpenPageMessage(dlg.get());
  ASSERT_NE(box, nullptr);
  // The default answer waits: the window stays visible, and CloseFinished becomes true only after
  // both images have gone whole.
  box->defaultButton()->click();
  EXPECT_TRUE(dlg->isVisible()) << "not while the update runs";
  ASSERT_TRUE(test::WaitFor([&] { return dlg->CloseFinished(); }, 60000)) << "never closed";
  EXPECT_FALSE(page->Update().Running());
  EXPECT_EQ(sim->ReceivedImages().size(), 2u) << "both images whole";
  std::filesystem::remove_all(dir);
}

// The link key during an update asks as closing does; Cancel leaves the update alone, the other
// answer lets both images go whole and then does what the key said (the update left it offline:
// it connects).
TEST_F(SystemPageAgainstSimTest, TheLinkKeyDuringAnUpdateAsksThenWaitsForIt) {
  const std::filesystem::path dir = StartLocalUpdate(6000);
  ASSERT_TRUE(page->Update().Running());
  // Starting the update takes the link down, so the key's later answer leads to a connect.
  ASSERT_FALSE(session->State().link.online) << "the update took the link";

  Click(page->ConnectButton());
  QMessageBox* box = OpenPageMessage(dlg.get());
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->text().startsWith(QStringLiteral("A firmware update is running"))) << box->text().toStdString();
  box->button(QMessageBox::Cancel)->click();
  test::WaitFor([] { return false; }, 50);
  EXPECT_TRUE(page->Update().Running()) << "Cancel leaves the update alone";
  EXPECT_FALSE(session->State().link.connecting);

  Click(page->ConnectButton());
  box = OpenPageMessage(dlg.get());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->defaultButton()->text(), "Finish the update, then connect");
  box->defaultButton()->click();
  // The connect waits for the update to end, then the link comes online within 20 s.
  EXPECT_FALSE(session->State().link.connecting) << "not while the update runs";
  ASSERT_TRUE(test::WaitFor([&] { return !page->Update().Running(); }, 60000)) << "the update never ended";
  EXPECT_EQ(sim->ReceivedImages().size(), 2u) << "both images whole";
  ASSERT_TRUE(test::WaitFor([&] { return session->State().link.online; }, 20000)) << "never connected afterwards";
  std::filesystem::remove_all(dir);
}

// A termination signal during an update waits for the image on its way, then the window closes.
TEST_F(SystemPageAgainstSimTest, ATerminationSignalStopsTheUpdateAfterTheImageOnItsWay) {
  const std::filesystem::path dir = StartLocalUpdate(6000);
  ASSERT_TRUE(page->Update().Running());
  // A progress value in the update's view means the first image has started.
  ASSERT_TRUE(test::WaitFor([&] { return page->Update().View().progress.has_value(); }, 30000))
      << "the first image never started";
  // CloseInOrder with Stop lets the image on its way finish, sends no second image, then closes;
  // the outcome's message is kUpdateStoppedAtEnd.
  dlg->CloseInOrder(CMainDlg::PlanOnClose::Stop);
  EXPECT_TRUE(dlg->isVisible()) << "not mid-image";
  ASSERT_TRUE(test::WaitFor([&] { return dlg->CloseFinished(); }, 60000)) << "never closed";
  const std::vector<ReceivedImage> images = sim->ReceivedImages();
  ASSERT_EQ(images.size(), 1u) << "the image on its way went whole, the second never began";
  EXPECT_EQ(images[0].bytes.size(), 6000u);
  EXPECT_EQ(page->Update().LastOutcome().message.en, captions::kUpdateStoppedAtEnd.en);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace orvx

// The window while the processor restarts (a power cut in the room): the header says the editor
// asks again, the link comes back without a click, and a processor that lost the editor's values
// asks the operator before anything is sent.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>

#include "EditorAgainstSim.h"
#include "common/SettingFrames.h"
#include "pages/CompareView.h"
#include "pages/SceneDiffDlg.h"
#include "pages/StatusLamp.h"
#include "ui/ValueLabel.h"

namespace orvx {
namespace {

constexpr const char* kSimIp = "127.0.0.192";
constexpr const char* kEditorIp = "127.0.0.193";
/// 10 s of silence before the editor asks, 5 s at most until its next ask, and a margin.
constexpr int kSilenceNoticedMs = 14000;
constexpr int kReturnToAnswerMs = 6000;
constexpr ParamAddr kInput3Level{ParamId::InLevel, 2, 0};

class RejoinAgainstSimTest : public test::EditorAgainstSim {
protected:
  RejoinAgainstSimTest() : EditorAgainstSim({.simIp = kSimIp, .editorIp = kEditorIp}) {}
};

TEST_F(RejoinAgainstSimTest, AProcessorThatLostValuesIsTakenUpAgainAndAsksBeforeAnythingIsSent) {
  ASSERT_EQ(session->Changes().Set(kInput3Level, {20, {}}), ChangeResult::Applied);
  ASSERT_TRUE(sim->WaitFor([&] { return sim->StateSnapshot().in[2].level == 20; }, 5000));
  const std::size_t mark = sim->ReceivedFrames().size();
  // Down for 11 s: longer than the editor's patience, so it is already asking when it returns.
  sim->Console("restart 11 lost");

  ASSERT_TRUE(test::WaitFor([&] { return session->Supervisor().Asking(); }, kSilenceNoticedMs));
  EXPECT_FALSE(dlg->Lamp()->IsLit());
  EXPECT_EQ(dlg->StatusText()->Text(), "OFFLINE");
  EXPECT_TRUE(dlg->StatusLine()->Text().startsWith("asking 127.0.0.192 again (no report for "))
      << dlg->StatusLine()->Text().toStdString();

  ASSERT_TRUE(test::WaitFor([&] { return !sim->Silent(); }, kSilenceNoticedMs));
  QElapsedTimer sinceReturn;
  sinceReturn.start();
  ASSERT_TRUE(test::WaitFor([&] { return dlg->Compare()->Dialog() && dlg->Compare()->Dialog()->isVisible(); },
                            kReturnToAnswerMs + 1000));
  const qint64 took = sinceReturn.elapsed();
  std::printf("rejoin (window): the question %lld ms after the processor's return\n", static_cast<long long>(took));
  EXPECT_LE(took, kReturnToAnswerMs);
  EXPECT_TRUE(dlg->Lamp()->IsLit());
  EXPECT_EQ(dlg->StatusText()->Text(), "ONLINE");

  CSceneDiffDlg* question = dlg->Compare()->Dialog();
  EXPECT_EQ(question->windowTitle(), "The processor is back");
  EXPECT_EQ(question->ActionButton(0)->text(), "Send mine");
  EXPECT_EQ(question->ActionButton(1)->text(), "Keep the processor's values");
  // Closing it without an answer does not answer it: it asks again.
  question->reject();
  ASSERT_TRUE(test::WaitFor(
      [&] {
        return dlg->Compare()->Dialog() && dlg->Compare()->Dialog() != question &&
               dlg->Compare()->Dialog()->isVisible();
      },
      2000));
  question = dlg->Compare()->Dialog();
  test::WaitFor([] { return false; }, 300);
  EXPECT_EQ(test::SettingFramesSince(*sim, mark), std::vector<std::string>{}) << "nothing before the answer";
  EXPECT_EQ(session->State().in[2].level, 20);

  test::Click(question->ActionButton(0));
  EXPECT_TRUE(sim->WaitFor([&] { return sim->StateSnapshot().in[2].level == 20; }, 5000)) << "mine went";
  EXPECT_FALSE(session->RejoinHeld());
}

}  // namespace
}  // namespace orvx

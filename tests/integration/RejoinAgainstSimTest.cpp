// A processor that restarts while the editor's link is open (a power cut in the room): the session
// takes it up again by itself, and what the processor lost is put to the operator before anything
// of the editor's reaches it.

#include <cstdio>
#include <string>
#include <vector>

#include "SimSessionFixture.h"
#include "common/SettingFrames.h"
#include "link/Commands.h"
#include "session/ProcessorSync.h"

namespace orvx {
namespace {

constexpr ParamAddr kInput3Level{ParamId::InLevel, 2, 0};
constexpr ParamAddr kOutput2Mute{ParamId::OutMute, 1, 0};

class RejoinAgainstSim : public SimSessionFixture {
protected:
  /// Online, with two values changed from the editor that the processor took (never saved).
  void ConnectAndChangeTwoValues() {
    simIp = "127.0.0.190";
    editorIp = "127.0.0.191";
    SimServerSettings s;
    s.rate = 50;
    ASSERT_NO_FATAL_FAILURE(StartSim(s));
    StartSession();
    ASSERT_TRUE(ConnectAfterQueries(1));
    ASSERT_EQ(m_session->Changes().Set(kInput3Level, {20, {}}), ChangeResult::Applied);
    ASSERT_EQ(m_session->Changes().Set(kOutput2Mute, {1, {}}), ChangeResult::Applied);
    ASSERT_TRUE(sim->WaitFor(
        [&] {
          const CDeviceState p = sim->StateSnapshot();
          return p.in[2].level == 20 && p.out[1].mute == 1;
        },
        kRealDeadlineMs));
  }

  /// The processor restarts (`line`, down for a few real seconds); the fake clock runs until the
  /// supervision asks again, then stands still until the processor is back. Returns the fake time
  /// of its return; `sentBefore` is how many frames it had received when it went down.
  std::int64_t RestartAndWaitForItsReturn(const char* line, std::size_t& sentBefore) {
    sentBefore = sim->ReceivedFrames().size();
    sim->Console(line);
    EXPECT_TRUE(sim->WaitFor([&] { return sim->Silent(); }, kRealDeadlineMs));
    EXPECT_TRUE(Drive([&] { return m_session->Supervisor().Asking(); }, 500)) << "the silence is noticed";
    EXPECT_TRUE(sim->WaitFor([&] { return !sim->Silent(); }, kRealDeadlineMs));
    return clock.NowMs();
  }
};

TEST_F(RejoinAgainstSim, ARestartedProcessorIsTakenUpAgainWithinSixSecondsWithoutAClick) {
  ASSERT_NO_FATAL_FAILURE(ConnectAndChangeTwoValues());
  std::size_t mark = 0;
  const std::int64_t returned = RestartAndWaitForItsReturn("restart 2", mark);
  EXPECT_FALSE(m_session->LampLit());
  EXPECT_EQ(LinkStatusText(m_session->Status(), Language::English),
            "OFFLINE, asking 127.0.0.190 again (no report for 10 s)");
  EXPECT_TRUE(Editor().link.online) << "the link stays open while it asks";

  // Back, but it reports nothing until asked: the supervision asks, the handshake runs as after
  // CONNECT, and the reports start again.
  ASSERT_TRUE(Drive([&] { return m_session->LampLit() && m_session->StatusOnline(); }, CConnectionSupervisor::kTickMs));
  const std::int64_t took = clock.NowMs() - returned;
  std::printf("rejoin: online %lld ms after the processor's return\n", static_cast<long long>(took));
  RecordProperty("return_to_online_ms", static_cast<int>(took));
  EXPECT_LE(took, 6000);
  EXPECT_FALSE(m_session->RejoinHeld()) << "it kept every value: nothing to ask";
  EXPECT_TRUE(messages.empty());
  const std::uint64_t reports = sim->ReportsSent();
  ASSERT_TRUE(sim->WaitFor([&] { return sim->ReportsSent() > reports + 5; }, kRealDeadlineMs)) << "reports again";
  EXPECT_EQ(test::SettingFramesSince(*sim, mark), std::vector<std::string>{}) << "nothing pushed";
  EXPECT_EQ(Editor().in[2].level, 20);
  EXPECT_EQ(m_session->Changes().Set(kInput3Level, {25, {}}), ChangeResult::Applied);
  EXPECT_TRUE(sim->WaitFor([&] { return sim->StateSnapshot().in[2].level == 25; }, kRealDeadlineMs));
}

/// The operator's two answers to a processor that came back without the editor's last values.
struct Answer {
  const char* name;
  bool sendMine;
};

class RejoinAfterLostValues : public RejoinAgainstSim, public ::testing::WithParamInterface<Answer> {};

TEST_P(RejoinAfterLostValues, NothingIsSentUntilTheOperatorChoosesWhoseValuesStay) {
  ASSERT_NO_FATAL_FAILURE(ConnectAndChangeTwoValues());
  const CDeviceState before = sim->StateSnapshot();
  std::size_t mark = 0;
  RestartAndWaitForItsReturn("restart 1 lost", mark);
  const CDeviceState lost = sim->StateSnapshot();
  ASSERT_NE(lost.in[2].level, 20);
  ASSERT_NE(lost.out[1].mute, 1);

  ASSERT_TRUE(Drive([&] { return m_session->RejoinHeld(); }, CConnectionSupervisor::kTickMs));
  EXPECT_TRUE(m_session->LampLit()) << "the handshake itself is done";
  EXPECT_EQ(Editor().in[2].level, 20) << "the processor's answer is not taken over the editor's";
  CProcessorSync sync(*m_session);
  ASSERT_TRUE(sync.CompareRejoin());
  std::vector<ParamAddr> differing;
  for (const ValueDifference& d : sync.Differences()) differing.push_back(d.addr);
  EXPECT_EQ(differing, (std::vector<ParamAddr>{kInput3Level, kOutput2Mute}));

  // Until the answer, the operator's changes wait and say why.
  EXPECT_EQ(m_session->Changes().Set({ParamId::InLevel, 5, 0}, {11, {}}), ChangeResult::Busy);
  EXPECT_EQ(m_session->Changes().LastRefusal(), &captions::kRejoinHeld);
  ASSERT_TRUE(Drive([&] { return clock.NowMs() > 0 && SimFrames("%Q,01,01") >= 2; }, CConnectionSupervisor::kTickMs))
      << "reports asked for again";
  // A late or repeated answer (a doubled frame, another program's query) changes nothing either.
  const int queries = SimFrames("%Z,");
  const std::uint64_t reports = sim->ReportsSent();
  m_session->QueueFrame(FrameZ());
  ASSERT_TRUE(Drive([&] { return SimFrames("%Z,") > queries && sim->ReportsSent() > reports + 5; }, 0));
  EXPECT_TRUE(m_session->RejoinHeld());
  EXPECT_EQ(Editor().in[2].level, 20);
  ASSERT_TRUE(m_session->Queue().WaitIdle(kRealDeadlineMs));
  EXPECT_EQ(test::SettingFramesSince(*sim, mark), std::vector<std::string>{}) << "only the handshake before the answer";

  if (GetParam().sendMine) {
    ASSERT_NE(sync.SendEditorValues(), 0u);
    ASSERT_TRUE(Drive([&] { return sync.SendProgress().Done(); }, 0, 20));
    EXPECT_TRUE(sim->WaitFor(
        [&] {
          const CDeviceState p = sim->StateSnapshot();
          return p.in[2].level == 20 && p.out[1].mute == 1;
        },
        kRealDeadlineMs))
        << "the editor's values are back in the processor";
  } else {
    sync.TakeProcessorValues();
    EXPECT_EQ(Editor().in[2].level, lost.in[2].level);
    EXPECT_EQ(Editor().out[1].mute, lost.out[1].mute);
    ASSERT_TRUE(m_session->Queue().WaitIdle(kRealDeadlineMs));
    EXPECT_EQ(test::SettingFramesSince(*sim, mark), std::vector<std::string>{}) << "keeping sends nothing";
  }
  EXPECT_FALSE(m_session->RejoinHeld());
  EXPECT_NE(before.in[2].level, lost.in[2].level);
  EXPECT_EQ(m_session->Changes().Set({ParamId::InLevel, 5, 0}, {11, {}}), ChangeResult::Applied) << "answered";
}

INSTANTIATE_TEST_SUITE_P(, RejoinAfterLostValues,
                         ::testing::Values(Answer{"SendMine", true}, Answer{"KeepTheProcessors", false}),
                         [](const ::testing::TestParamInfo<Answer>& info) { return std::string(info.param.name); });

TEST_F(RejoinAgainstSim, APlanCutBySilenceEndsAsFailedSayingWhatWasSentAndIsNotResumed) {
  ASSERT_NO_FATAL_FAILURE(ConnectAndChangeTwoValues());
  // Forty frames 100 ms apart: still on its way when the silence is noticed on the fake clock.
  FramePlan plan;
  for (int i = 0; i < 40; ++i) AppendFrame(plan, FrameA(Editor(), 1 + i % kWireInputs), 100);
  const std::uint32_t id = m_session->Changes().SubmitPlan(plan, true);
  ASSERT_NE(id, 0u);
  sim->Console("silence 30");
  ASSERT_TRUE(sim->WaitFor([&] { return sim->Silent(); }, kRealDeadlineMs));
  ASSERT_TRUE(Drive([&] { return m_session->Supervisor().Asking(); }, 500));

  const PlanProgress progress = m_session->Changes().ProgressOf(id);
  EXPECT_TRUE(progress.cancelled);
  EXPECT_LT(progress.sent, progress.total);
  EXPECT_FALSE(m_session->Changes().Busy());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], &captions::kPlanStoppedBySilence);
  EXPECT_EQ(details[0], "Sent: " + std::to_string(progress.sent) + " of 40 frames.");

  // What was left never goes, not even once the processor answers again.
  sim->Console("silence 1");
  ASSERT_TRUE(sim->WaitFor([&] { return !sim->Silent(); }, kRealDeadlineMs));
  ASSERT_TRUE(Drive([&] { return m_session->StatusOnline(); }, CConnectionSupervisor::kTickMs));
  ASSERT_TRUE(m_session->Queue().WaitIdle(kRealDeadlineMs));
  // The two changes, then the plan's frames that left (one may have been in its pause, uncounted).
  const int arrived = SimFrames("%A,") - 2;
  EXPECT_GE(arrived, progress.sent);
  EXPECT_LE(arrived, progress.sent + 1);
}

}  // namespace
}  // namespace orvx

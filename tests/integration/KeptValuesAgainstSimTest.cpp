// Values no report carries, on the real session against the simulator: every one of them is kept
// in the processor's record, survives a restart of the editor and the full reload a connection
// brings, and is known as set from this PC.
#include "SimSessionFixture.h"
#include "common/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dsp/PresetDatabase.h"
#include "session/ChannelSends.h"
#include "dsp/ProcessorRecordTable.h"
#include "session/KeptValues.h"
#include "session/ParamReport.h"
#include "session/ReceivedValues.h"
#include "session/ValueRules.h"

namespace orvx {
namespace {

using KeptValuesAgainstSim = SimSessionFixture;

/// A value other than the start-up one, within the range, differing from record to record (so no
/// two sources clash and a value landing on another record shows).
ParamValue Another(const ParamAddr& a, ParamValue v) {
  const ParamDef& d = Param(a.id);
  if (d.display.kind == DisplayKind::Text) {
    v.text = "KEPT" + std::to_string(a.record);
    return v;
  }
  const std::int32_t span = d.rawMax - d.rawMin + 1;
  std::int32_t raw = d.rawMin + (a.record + a.index + 1) % span;
  if (raw == v.raw) raw = d.rawMin + (raw - d.rawMin + 1) % span;
  v.raw = raw;
  return v;
}

/// The value a full reload gives `a` whatever it was, if it gives one.
std::optional<std::int32_t> SetByFullReload(const ParamAddr& a) {
  if (a.id == ParamId::InPeqOn && a.record < kWireInputs) return 1;
  if ((a.id == ParamId::InHpfKind || a.id == ParamId::InLpfKind) && a.record < kFilterInputs) return 2;
  return std::nullopt;
}

TEST_F(KeptValuesAgainstSim, EveryKeptValueSurvivesARestartAndAFullReload) {
  const test::CTempDir scratch;
  const std::filesystem::path& dir = scratch.Path();
  std::string key;
  auto recordRows = [&] {
    CPresetDatabase library;
    EXPECT_EQ(library.Open(dir.string()), "");
    return CProcessorRecordTable::Load(library.Connection(), key).value;
  };
  StartSim({});
  StartSession();
  key = m_session->RecordKeyNow();
  EXPECT_EQ(m_session->UseRecordIn(dir.string()), "");
  EXPECT_TRUE(recordRows().empty()) << "no record yet";
  ASSERT_TRUE(ConnectAfterQueries(1));
  std::vector<ParamValue> before;  // in the order of the addresses, as `kept` below
  for (const ParamAddr& a : CKeptValues::Addresses()) before.push_back(ReadParam(Editor(), a));
  // Other values for all of them, as far as the value rules let them be held together (48V past
  // input 8 stays off, a control group keeps one kind of member).
  CDeviceState others = Editor();
  for (const ParamAddr& a : CKeptValues::Addresses())
    WriteParam(others, a, ClampParam(a, Another(a, ReadParam(Editor(), a))));
  FitToRules(others);
  ChangeRequest change;
  for (const ParamAddr& a : CKeptValues::Addresses()) change.writes.push_back({a, ReadParam(others, a)});
  ASSERT_EQ(m_session->Changes().Apply(change), ChangeResult::Applied);
  std::vector<std::pair<ParamAddr, ParamValue>> kept;
  for (const ParamAddr& a : CKeptValues::Addresses()) kept.emplace_back(a, ReadParam(Editor(), a));
  // The record holds what changed (a value a rule holds may not have).
  std::size_t changed = 0;
  for (std::size_t i = 0; i < kept.size(); ++i) changed += before[i] != kept[i].second ? 1 : 0;
  m_session.reset();  // the editor closes before any tick wrote the record

  StartSession();
  EXPECT_EQ(m_session->UseRecordIn(dir.string()), "");
  const auto written = recordRows();
  EXPECT_EQ(written.size(), changed + 1) << "every changed value and the send interval";
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const auto& [a, v] = kept[i];
    EXPECT_EQ(ReadParam(Editor(), a), v) << Param(a.id).name;
    if (before[i] != v && !FixedByFullReport(a)) {
      EXPECT_EQ(m_session->OriginOf(a).provenance, Provenance::SetFromThisPc) << Param(a.id).name;
    }
  }
  ASSERT_TRUE(ConnectAfterQueries(SimFrames("%Z,") + 1));
  // The names and the reports after the full state arrive too, and the ticks that would write.
  ASSERT_TRUE(Drive([&] { return sim->ReportsSent() >= 3; }, 0));
  int ticks = 0;
  Drive([&] { return ++ticks > 10; }, CConnectionSupervisor::kTickMs);
  for (const auto& [a, v] : kept) {
    SCOPED_TRACE(std::string(Param(a.id).name) + " " + std::to_string(a.record) + " " + std::to_string(a.index));
    // Every full reload sets the EQ flag of inputs 1-12 and the filter kinds of inputs 1-16 by rule
    // (the processor's full state fixes them); every other kept value stays as the editor had it.
    if (const auto forced = SetByFullReload(a))
      EXPECT_EQ(ReadParam(Editor(), a).raw, *forced);
    else
      EXPECT_EQ(ReadParam(Editor(), a), v);
  }
  // A reload and a refresh are no change of the operator's: the record stands as it was.
  m_session.reset();
  EXPECT_EQ(recordRows(), written);
}

// A send's MUTE keeps the level it had in the processor's record: the editor started again (a
// second session on the same database) unmutes it to that level, not to 0 dB.
TEST_F(KeptValuesAgainstSim, AMutedSendsLevelOutlivesARestart) {
  const test::CTempDir scratch;
  constexpr int kInput = 4, kRow = 3, kLevel = 44;
  StartSim({});
  StartSession();
  EXPECT_EQ(m_session->UseRecordIn(scratch.Path().string()), "");
  ASSERT_TRUE(ConnectAfterQueries(1));
  CChannelSends rows;
  rows.Open(kInput);
  auto apply = [&](const std::vector<ParamWrite>& writes) {
    ChangeRequest change;
    change.writes = writes;
    return m_session->Changes().Apply(change);
  };
  ASSERT_EQ(apply(rows.Move(kRow, kLevel)), ChangeResult::Applied);
  ASSERT_EQ(apply(rows.ToggleMute(Editor(), kRow)), ChangeResult::Applied);
  ASSERT_EQ(Editor().in[kInput].sends[kRow], 0);
  const ParamAddr kept = CChannelSends::UnmuteOf(kInput, kRow);
  m_session.reset();

  StartSession();
  EXPECT_EQ(m_session->UseRecordIn(scratch.Path().string()), "");
  ASSERT_TRUE(ConnectAfterQueries(SimFrames("%Z,") + 1));
  EXPECT_EQ(m_session->OriginOf(kept).provenance, Provenance::SetFromThisPc);
  EXPECT_TRUE(CChannelSends::Muted(Editor(), kInput, kRow));
  CChannelSends again;
  again.Open(kInput);
  ASSERT_EQ(apply(again.ToggleMute(Editor(), kRow)), ChangeResult::Applied);
  EXPECT_EQ(Editor().in[kInput].sends[kRow], kLevel);
}

}  // namespace
}  // namespace orvx

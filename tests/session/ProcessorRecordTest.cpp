#include "session/ProcessorRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "common/TempDir.h"
#include "dsp/PresetDatabase.h"
#include "session/KeptValues.h"
#include "session/ParamReport.h"
#include "session/ReceivedValues.h"
#include "session/RecordWriter.h"

namespace orvx {
namespace {

CDeviceState StartUp() {
  CDeviceState s;
  s.ResetToDefaults();
  ClampToTable(s);
  return s;
}

constexpr ParamAddr kSend{ParamId::InSend, 3, 2};
constexpr ParamAddr kGroupMember{ParamId::MuteGroupOut, 2, 5};
constexpr ParamAddr kLevel{ParamId::InLevel, 0, 0};

// The provenance of every kind of value: reported once a full report came, set from this PC once a
// change made online was taken, unknown otherwise (an offline edit is the editor's, not the
// processor's); taking the changes again gives nothing new, and a load starts from the start-up values.
TEST(ProcessorRecord, EveryValueKnowsWhereItComesFrom) {
  ASSERT_EQ(ReportOf(kSend), ReportedBy::None);
  ASSERT_NE(ReportOf(kLevel), ReportedBy::None);
  CDeviceState state = StartUp();
  CProcessorRecord record;
  record.Load("127.0.0.2:39030", {}, state);
  EXPECT_EQ(record.OriginOf(kLevel, false).provenance, Provenance::Unknown);
  EXPECT_EQ(record.OriginOf(kLevel, true).provenance, Provenance::Reported);
  EXPECT_EQ(record.OriginOf(kSend, true).provenance, Provenance::Unknown);

  state.in[3].sends[2] = 40;
  const std::vector<RecordRow> online = record.TakeChanges(state, 100, 1000, true);
  ASSERT_EQ(online.size(), 2u) << "the send and the interval";
  EXPECT_EQ(online[0], (RecordRow{"in.send", 3, 2, "40", 1000, true}));
  EXPECT_EQ(record.OriginOf(kSend, true), (ValueOrigin{Provenance::SetFromThisPc, 1000}));
  EXPECT_TRUE(record.TakeChanges(state, 100, 2000, true).empty());

  state.muteGroups[2].outputs[5] = 1;
  EXPECT_EQ(record.TakeChanges(state, 100, 3000, false).size(), 1u);
  EXPECT_EQ(record.OriginOf(kGroupMember, true).provenance, Provenance::Unknown) << "edited offline";

  const ProvenanceCounts counts = record.Count(true);
  EXPECT_EQ(counts.setFromThisPc, 1);
  // Every kept value but the one set and those a full report fixes by rule.
  const auto& kept = CKeptValues::Addresses();
  const auto fixed = std::count_if(kept.begin(), kept.end(), [](const ParamAddr& a) { return FixedByFullReport(a); });
  EXPECT_GT(fixed, 0);
  EXPECT_EQ(counts.unknown, static_cast<int>(kept.size() - 1 - static_cast<std::size_t>(fixed)));
  EXPECT_EQ(record.Unknown(true).size(), static_cast<std::size_t>(counts.unknown));

  // Another processor's record: what this one was told does not follow.
  CProcessorRecord other;
  const auto loaded =
      other.Load("127.0.0.3:39030", {{"in.send", 1, 0, "12", 500, true}, {"nonsense", 0, 0, "1", 1, true}}, state);
  EXPECT_EQ(loaded.applied, 1);
  EXPECT_EQ(loaded.skipped, 1);
  EXPECT_EQ(state.in[3].sends[2], StartUp().in[3].sends[2]);
  EXPECT_EQ(state.in[1].sends[0], 12);
  EXPECT_EQ(other.OriginOf({ParamId::InSend, 1, 0}, false), (ValueOrigin{Provenance::SetFromThisPc, 500}));
}

class RecordWriterTest : public ::testing::Test {
protected:
  std::vector<RecordRow> Stored(const std::string& key) {
    CPresetDatabase library;
    EXPECT_EQ(library.Open(m_dir.Path().string()), "");
    return CProcessorRecordTable::Load(library.Connection(), key).value;
  }
  std::string Database() const { return (m_dir.Path() / CPresetDatabase::kFileName).string(); }
  test::CTempDir m_dir;
};

// Rows of one value handed over many times end as the newest; each processor keeps its own rows;
// what waits when the writer ends is still written.
TEST_F(RecordWriterTest, TheNewestRowOfEachValueIsWrittenPerProcessor) {
  auto writer = std::make_unique<CRecordWriter>(Database());
  for (int level = 1; level <= 40; ++level)
    writer->Write("a:1", {{"in.send", 3, 2, std::to_string(level), level, true}});
  EXPECT_TRUE(writer->Flush());
  writer->Write("b:2", {{"in.send", 3, 2, "7", 99, false}});
  writer.reset();
  EXPECT_EQ(Stored("a:1"), (std::vector<RecordRow>{{"in.send", 3, 2, "40", 40, true}}));
  EXPECT_EQ(Stored("b:2"), (std::vector<RecordRow>{{"in.send", 3, 2, "7", 99, false}}));
}

// A write that failed (the directory is gone) keeps its rows and is tried again.
TEST_F(RecordWriterTest, AFailedWriteKeepsItsRowsForTheNextTry) {
  const std::filesystem::path gone = m_dir.Path() / "gone";
  CRecordWriter writer((gone / CPresetDatabase::kFileName).string());
  writer.Write("a:1", {{"in.solo", 0, 0, "1", 5, true}});
  EXPECT_FALSE(writer.Flush());
  EXPECT_FALSE(writer.LastError().empty());
  EXPECT_FALSE(writer.Settled());
  std::filesystem::create_directories(gone);
  EXPECT_TRUE(writer.Flush());
  EXPECT_TRUE(writer.Settled());
  CPresetDatabase library;
  ASSERT_EQ(library.Open(gone.string()), "");
  EXPECT_EQ(CProcessorRecordTable::Load(library.Connection(), "a:1").value.size(), 1u);
}

}  // namespace
}  // namespace orvx

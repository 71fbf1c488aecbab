// Preset names in one library written by the editor and by orvxctl (the built program): each reads
// the other's Chinese names as they were typed, and a name of four Chinese characters (8 bytes in
// the processor's code page) is taken by both.

#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TempDir.h"
#include "core/DeviceState.h"
#include "dsp/PresetDatabase.h"
#include "session/PresetList.h"

namespace orvx {
namespace {

class PresetNamesAcrossPrograms : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(m_db.Open(m_dir.Dir()), "");
    m_state.ResetToDefaults();
  }

  /// orvxctl on the library alone: no processor is named, nothing is sent.
  CommandResult Library(std::vector<std::string> words) {
    words.insert(words.end(), {"--data-dir", m_dir.Dir()});
    return RunProgram("orvxctl", words);
  }

  test::CTempDir m_dir;
  CPresetDatabase m_db;
  CDeviceState m_state;
};

TEST_F(PresetNamesAcrossPrograms, ChineseNamesSavedByEitherProgramReadBackEqualInTheOther) {
  // The editor: SAVE, then NAME as the drop-down passes the dialog's text.
  CPresetList editor(m_db, PresetKind::Peq);
  ASSERT_FALSE(editor.Save(m_state, 0).has_value());
  const std::string fourChinese = "会议讲台";
  const PresetMessage refused = editor.Rename(1, fourChinese);
  EXPECT_FALSE(refused.has_value()) << (refused ? refused->en : "");
  EXPECT_EQ(editor.Rows().at(1), "1:会议讲台");

  const CommandResult listed = Library({"preset", "list", "peq"});
  ASSERT_EQ(listed.exitCode, 0) << listed.err;
  EXPECT_EQ(listed.out, "1:会议讲台\n");

  // orvxctl names it again; the editor's list shows the same text.
  const CommandResult renamed = Library({"preset", "rename", "peq", "1", "主席发言"});
  ASSERT_EQ(renamed.exitCode, 0) << renamed.err;
  ASSERT_FALSE(editor.Refill().has_value());
  EXPECT_EQ(editor.Rows().at(1), "1:主席发言");
  EXPECT_EQ(editor.NameOf(1), "主席发言");

  // Both refuse a fifth character (10 bytes) in the same words.
  const PresetMessage tooLong = editor.Rename(1, "主席发言人");
  ASSERT_TRUE(tooLong.has_value());
  const CommandResult ctlTooLong = Library({"preset", "rename", "peq", "1", "主席发言人"});
  EXPECT_NE(ctlTooLong.exitCode, 0);
  EXPECT_NE(ctlTooLong.err.find(tooLong->en), std::string::npos) << ctlTooLong.err;
  EXPECT_EQ(Library({"preset", "list", "peq"}).out, "1:主席发言\n");
}

}  // namespace
}  // namespace orvx

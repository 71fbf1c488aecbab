/*
 * Checks the text the update page shows. MakeUpdateLabels turns an UpdateView and the device state
 * into the hardware, basic, offered and backup lines in English or Chinese. UpdateProgressText and
 * UpdateProgressBar turn one UpdateProgress into a block counter and a bar. Before any versions
 * are asked, the hardware line comes from the state's reported firmware version and the basic line
 * is a dash. Once view.versions is set, its fields replace them.
 */
#include <gtest/gtest.h>

#include "session/UpdateLabels.h"

namespace orvx {
namespace {

TEST(UpdateLabels, ShowTheReportedVersionUntilAnUpdateAskedThenWhatItLearnt) {
  CDeviceState state;
  state.ResetToDefaults();
  // A version is shown with a dot after its first digit. "32" becomes "3.2"; further down, "31"
  // becomes "3.1", "300" becomes "3.0" and "33" becomes "3.3".
  SetNameBytes(state.firmwareVersion, "32");
  UpdateView view;
  UpdateLabels l = MakeUpdateLabels(view, state, Language::English);
  EXPECT_EQ(l.hardware, "Hardware version：3.2");
  EXPECT_EQ(l.basic, "Basic version：-") << "not read yet";
  EXPECT_EQ(l.offered, "Local version：3.0");

  // The expectations below show which field feeds which line: "31" gives the hardware line and
  // "300" gives the basic line.
  view.versions = UpdateVersions{UpdateKind::Local, "31", "300", "30"};
  l = MakeUpdateLabels(view, state, Language::Chinese);
  EXPECT_EQ(l.hardware, "固件版本：3.1");
  EXPECT_EQ(l.basic, "基带版本：3.0");
  // A basic version of "000" is shown as a dash, the same as one never read.
  view.versions->basic = "000";  // the processor never answered "%r"
  EXPECT_EQ(MakeUpdateLabels(view, state, Language::Chinese).basic, "基带版本：-");

  // With a Remote kind, the hardware caption becomes "Current version" and the offered line
  // becomes "Remote version".
  view.versions = UpdateVersions{UpdateKind::Remote, "31", "", "33"};
  l = MakeUpdateLabels(view, state, Language::English);
  EXPECT_EQ(l.hardware, "Current version：3.1");
  EXPECT_EQ(l.offered, "Remote version：3.3");
  EXPECT_EQ(MakeUpdateLabels(view, state, Language::Chinese).offered, "最新升级版本：3.3");
}

TEST(UpdateLabels, TheBackupLineNamesTheKeptSceneOrSaysNoneWasKept) {
  CDeviceState state;
  state.ResetToDefaults();
  UpdateView view;
  // With no BackupResult in the view, the backup line is empty.
  EXPECT_EQ(MakeUpdateLabels(view, state, Language::English).backup, "") << "before any update";
  view.backup = BackupResult{BackupStatus::Saved, 5, "BACKUP 2026-12-11 06:30", {}};
  EXPECT_EQ(MakeUpdateLabels(view, state, Language::English).backup,
            "Settings kept as scene 5: BACKUP 2026-12-11 06:30");
  EXPECT_EQ(MakeUpdateLabels(view, state, Language::Chinese).backup, "当前设置已保存为场景 5：BACKUP 2026-12-11 06:30");
  view.backup = BackupResult{BackupStatus::NoFreeId, 0, {}, {}};
  EXPECT_EQ(MakeUpdateLabels(view, state, Language::English).backup, "No backup scene was kept");
  // NotRead is reported as no backup, and the reason is appended.
  view.backup = BackupResult{BackupStatus::NotRead, 0, {}, {}};
  EXPECT_EQ(MakeUpdateLabels(view, state, Language::English).backup,
            "No backup scene was kept (not connected: no settings were read)");
}

TEST(UpdateLabels, ProgressNamesTheImageAndTheBarCountsTheSameBlocksAsTheText) {
  UpdateProgress p;
  p.imageName = "DSP-ORVX64Q-3.bin";
  p.target = UpdateTarget::Dsp;
  // The announced count is 2 but the text and bar both count against blocksSent (3). This keeps
  // the two from disagreeing.
  p.blocksDone = 3;
  p.blocksAnnounced = 2;  // 2,048 bytes: the checksum takes a third block
  p.blocksSent = 3;
  EXPECT_EQ(UpdateProgressText(p, Language::English), "DSP-ORVX64Q-3.bin (DSP): block 3 of 3");
  EXPECT_EQ(UpdateProgressText(p, Language::Chinese), "DSP-ORVX64Q-3.bin（DSP）：第 3 块，共 3 块");
  EXPECT_EQ(UpdateProgressText(p, Language::English, true),
            "DSP-ORVX64Q-3.bin (DSP): block 3 of 3, the update stopped here")
      << "after a failure the page keeps where it stopped";
  EXPECT_EQ(UpdateProgressBar(p).maximum, 3) << "of 3, as the text says";
  EXPECT_EQ(UpdateProgressBar(p).value, 3);
  // The bar's value follows blocksDone, so 1 of 3 and 2 of 3 show a partial bar.
  p.blocksDone = 1;
  EXPECT_EQ(UpdateProgressBar(p).value, 1);
  p.blocksDone = 2;
  EXPECT_EQ(UpdateProgressBar(p).value, 2) << "not full before the last block";
}

}  // namespace
}  // namespace orvx

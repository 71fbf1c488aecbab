/*
 * Turns an UpdateView and the device state into the update tab's texts in English or Chinese: the
 * three version labels, the backup line, the progress text and the progress bar's range.
 */
#include "session/UpdateLabels.h"

#include <algorithm>

#include "device/UpdateTexts.h"

namespace orvx {
namespace {

constexpr Caption kDigital{"Digital", "数字"};
constexpr Caption kDsp{"DSP", "DSP"};

std::string BackupLabel(const std::optional<BackupResult>& backup, Language language) {
  if (!backup) return {};
  // NotRead and the other failures get different lines, and only a Saved result names the scene's
  // id and name.
  if (backup->status == BackupStatus::NotRead)
    return language == Language::Chinese ? "未保存备份场景（未连接，未读取处理器的设置）"
                                         : "No backup scene was kept (not connected: no settings were read)";
  if (backup->status != BackupStatus::Saved)
    return language == Language::Chinese ? "未保存备份场景" : "No backup scene was kept";
  const std::string id = std::to_string(backup->id);
  if (language == Language::Chinese) return "当前设置已保存为场景 " + id + "：" + backup->name;
  return "Settings kept as scene " + id + ": " + backup->name;
}

/// The base version is known only once the processor answered "%r": "-" until then.
std::string BasicLabel(const std::string& basic, Language language) {
  // An empty version and the unknown marker both print as a dash.
  if (basic.empty() || basic == kUnknownBasicVersion) return std::string(Text(captions::kBasicVersion, language)) + "-";
  return VersionLabel(captions::kBasicVersion, basic, kHundredths, language);
}

}  // namespace

UpdateLabels MakeUpdateLabels(const UpdateView& view, const CDeviceState& state, Language language) {
  // Before any update has asked, the firmware version the connection reported stands in.
  UpdateVersions v;
  v.hardware = NameBytes(state.firmwareVersion);
  v.basic = kUnknownBasicVersion;
  v.offered = kShippedVersion;
  // Reported versions replace the defaults whole, kind included, so the labels switch to Current
  // and Remote only during a remote update.
  if (view.versions) v = *view.versions;
  const bool remote = v.kind == UpdateKind::Remote;
  return {VersionLabel(remote ? captions::kCurrentVersion : captions::kHardwareVersion, v.hardware, kTenths, language),
          BasicLabel(v.basic, language),
          VersionLabel(remote ? captions::kRemoteVersion : captions::kLocalVersion, v.offered, kTenths, language),
          BackupLabel(view.backup, language)};
}

std::string UpdateProgressText(const UpdateProgress& p, Language language, bool stopped) {
  const std::string target = Text(p.target == UpdateTarget::Digital ? kDigital : kDsp, language);
  const std::string done = std::to_string(p.blocksDone);
  // The text counts done against blocksSent, which the bar also takes as its maximum when it
  // exceeds the announced count.
  const std::string all = std::to_string(p.blocksSent);
  if (language == Language::Chinese)
    return p.imageName + "（" + target + "）：第 " + done + " 块，共 " + all + " 块" +
           (stopped ? "，升级在此停止" : "");
  return p.imageName + " (" + target + "): block " + done + " of " + all + (stopped ? ", the update stopped here" : "");
}

ProgressBarValue UpdateProgressBar(const UpdateProgress& p) {
  // The bar counts what the text counts: every block sent, the checksum's own block included.
  const int maximum = std::max({1, p.blocksAnnounced, p.blocksSent});
  return {maximum, std::clamp(p.blocksDone, 0, maximum)};
}

}  // namespace orvx

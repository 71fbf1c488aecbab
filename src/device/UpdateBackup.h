#pragma once
/// Before a firmware update sends its first block, the processor's settings (read afresh while
/// the link was still up) are kept as a scene named with the date and time. The scene store
/// provides the call; the update only needs to know how it went.

#include <ctime>
#include <functional>
#include <string>

#include "core/DeviceState.h"

namespace orvx {

enum class BackupStatus {
  Saved,     ///< the scene was written
  NoFreeId,  ///< every scene ID is taken
  Failed,    ///< it could not be written, or the processor's settings could not be read
  NotRead,   ///< the editor was not connected: there were no settings of the processor to keep
};

struct BackupResult {
  BackupStatus status = BackupStatus::Failed;
  int id = 0;          ///< the scene ID used, when saved
  std::string name;    ///< the scene's name, when saved
  std::string detail;  ///< why not, for the operator
};

/// Saves `settings` (the processor's, as just read) as a scene called `name`.
using SaveBackupFn = std::function<BackupResult(const std::string& name, const CDeviceState& settings)>;

/// "BACKUP 2024-06-12 14:30:05": the backup scene's name from the local time.
std::string BackupSceneName(const std::tm& localTime);

}  // namespace orvx

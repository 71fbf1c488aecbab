#pragma once
/// orvxctl's scene commands on the editor's own scene store, its rules and its diff: list, save,
/// recall (the whole push or only the changes), rename, delete, export and import as JSON, and the
/// differences between any two of the processor, a stored scene, a scene file and a JSON document.

#include "CtlClient.h"
#include "CtlOptions.h"
#include "CtlParamCommands.h"

#include <optional>

namespace orvx {

/// Runs a scene command. `client` is connected when SceneNeedsDevice(o), null otherwise.
CtlReply RunScene(const CtlOptions& o, CCtlClient* client);

/// A recall of a stored scene whose values lie outside their ranges (a damaged or foreign file) is
/// refused before connecting, unless forced (kExitOutOfRange).
std::optional<CtlReply> RefuseSceneBeforeConnect(const CtlOptions& o);

}  // namespace orvx

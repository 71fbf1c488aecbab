#pragma once
/// The values a saved scene holds without anyone knowing them on the processor (no report carries
/// them, this PC never set them): listed by name for --json, counted in a note for people. A scene
/// saved by hand and the backup before a firmware update say it the same way.

#include <string>
#include <vector>

#include "session/ParamTable.h"

namespace orvx {

/// "in.peq.gain 3 2", ...: the names, in the order given.
std::vector<std::string> UnknownNames(const std::vector<ParamAddr>& unknown);

/// "3 values are not known on the processor (...): the scene holds their start-up values (...)".
std::string NotKnownNote(const std::vector<std::string>& unknown);

}  // namespace orvx

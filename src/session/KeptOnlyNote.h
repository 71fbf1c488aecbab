#pragma once
/// The line a page shows when some of its values reach no processor command (the editor keeps
/// them, and scenes carry them, but the processor never hears of them), so a control that moves
/// and lights does not pass for one that changes the sound.

#include <vector>

#include "core/Captions.h"
#include "session/ParamTable.h"

namespace orvx {

/// Names the values among `addrs` that no command carries, each kind once, in order; says so
/// for the whole page when none is carried. Empty when every value is carried.
BilingualText KeptOnlyNote(const std::vector<ParamAddr>& addrs);

}  // namespace orvx

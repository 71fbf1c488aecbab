#pragma once
/// The labelled ticks of a fader's or meter's scale, in raw values of a parameter. The shown value of
/// each comes from the parameter table's own display rule, so a scale never holds a second copy of
/// the law (level 60 = 0 dB); the control places each raw value with its own value-to-pixel mapping.

#include <cstdint>
#include <string>
#include <vector>

#include "session/ParamTable.h"

namespace orvx {

struct RawScaleMark {
  std::int32_t raw = 0;
  std::string label;  ///< the shown value without its unit, signed: "+10", "0", "-20"
  bool operator==(const RawScaleMark&) const = default;
};

/// The marks of a dB parameter (a level, a send) in the order they matter: 0 dB, the two ends of
/// the range, every 20 dB, then every 10 dB in between. Only whole raw values inside the range
/// whose shown value is a whole number; empty for a parameter that is not a plain number.
std::vector<RawScaleMark> DbScaleMarks(ParamId id);

}  // namespace orvx

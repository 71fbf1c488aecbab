#pragma once
/// The facts a parameter's row names besides its range and display: where a scene diff lists it,
/// which processing block it belongs to and which control-group switch links it.

#include <cstdint>

namespace orvx {

/// The pages a difference is listed under, in the order they are listed.
enum class DiffPage : int { Channel, Input, Eq, Dynamics, Matrix, Sends, Outputs, Automix, Effects, Groups, Units };

/// The processing block a parameter belongs to, where pages and control-group links treat a block
/// as one: the equalizers (parametric bands, pass filters, graphic EQ), the compressor, the gate and
/// the limiter. Every other parameter is None.
enum class DspBlock : std::uint8_t { None, Equalizer, Compressor, Gate, Limiter };

/// The words of a control group's function switch block, each switching one item's link on.
enum GroupSwitchWord : int {
  kNotLinked = -1,  ///< no switch links the parameter
  kSwitchVol = 0,
  kSwitchEq = 3,
  kSwitchComp = 4,
  kSwitchLimit = 5,
  kSwitchGain = 7,
  kSwitchPriority = 8,
  kSwitchPhantom = 9,
  kSwitchSource = 10,
  kSwitchLine = 11,
  kSwitchFbk = 12,
  kSwitchDelay = 13,
};

}  // namespace orvx

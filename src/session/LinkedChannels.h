#pragma once
/// Linked channels: the members of a control group that is switched on move together. A change to
/// an item the group's function switches link (VOL, EQ, COMP, LIMIT, GAIN, PRIORITY, 48V, LINE,
/// FBK, Delay), made on one member, is made on every other member in the same change and so in the
/// same undo step: VOL moves each member by the same amount, every other item copies the whole of
/// what moved: an EQ band its type, frequency, gain and Q, a pass filter its block, a compressor,
/// gate or limiter every value of its block. A member's level is clamped to its fader only where
/// it is stored and sent: how far it would stand beyond the end is kept (see LinkSpread), so
/// pulling back brings the spread between the members back, as a console's VCA does.
///
/// The members' frames follow the changed member's own, member after member: one frame is followed
/// by 10 ms, so the processor is not flooded; a member taking several frames at once (a whole
/// equaliser: a recall, RESET, BYPASS) has 50 ms after each. The change path applies this rule to
/// every change of the operator, whatever its source, so a control, a typed entry, a script and a
/// plan move the members alike and their undo brings them all back.

#include <utility>
#include <vector>

#include "core/DeviceState.h"
#include "session/ChangePath.h"

namespace orvx {

inline constexpr int kLinkedChannelPauseMs = 10;
inline constexpr int kLinkedBlockPauseMs = 50;

/// The control-group switch word that links a parameter (see GroupSwitchWord); -1 when none does.
int LinkSwitchOf(ParamId id);

/// The other records linked with `addr`'s record for its parameter: the members of every control
/// group that is on, holds that record and has the parameter's switch set. Ascending, without the
/// record itself; empty when nothing links it.
std::vector<int> LinkedRecords(const CDeviceState& s, const ParamAddr& addr);

/// How far past the end of its fader each linked member's level would stand (positive above the
/// top, negative below the bottom), by its level's address.
using LinkSpread = std::vector<std::pair<ParamAddr, std::int32_t>>;

/// The member's distance past its end in `spread` (0 when none is kept).
std::int32_t BeyondOf(const LinkSpread& spread, const ParamAddr& level);
/// Keeps `changes` in `spread` (a later entry of an address replaces an earlier one; 0 removes it).
void KeepSpread(LinkSpread& spread, const LinkSpread& changes);

/// What a change makes on the linked members.
struct LinkedChange {
  std::vector<ParamWrite> writes;  ///< the members' values, clamped to their ranges
  std::vector<PlanStep> steps;     ///< the members' frames in order, each with its pause
  LinkSpread beyond;               ///< the moved members' levels past their ends (0: within)
};

/// The fields that move with `addr` on a linked member: its EQ band, its pass filter block, its
/// dynamics block, or the value alone.
std::vector<ParamAddr> LinkedItem(const ParamAddr& addr);

/// The members' side of `writes` (values as asked, before clamping). VOL moves each member from
/// where it would stand (its level plus what `spread` keeps beyond its end) by the amount the
/// changed level moves. A value the request writes itself is left to the request. With `order` (a
/// plan's own frames), each member's frames go in the order the plan sends its own.
LinkedChange LinkedWrites(const CDeviceState& s, const std::vector<ParamWrite>& writes, const LinkSpread& spread,
                          const std::vector<PlanStep>& order = {});

}  // namespace orvx

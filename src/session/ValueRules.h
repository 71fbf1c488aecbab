#pragma once
/// Rules a value must pass beyond its range: a value valid on its own may still clash with what
/// another record holds, or name something the processor does not have. The change path consults
/// them for every origin (a control, typed entry, undo, a script), so no caller can store a clash,
/// and `orvxctl` is refused in the same words as the editor; scene loads and kept values are made
/// to pass them before they are used.

#include <vector>

#include "core/Captions.h"
#include "core/DeviceState.h"
#include "session/ParamTable.h"
#include "session/PhantomRules.h"

namespace orvx {

struct ParamWrite;

namespace captions {
/// A Dante channel feeds one input only (the processor's own text, in one language).
inline constexpr Caption kDanteSourceTaken{"已经设了Dante输入源", "已经设了Dante输入源"};
/// A control group links inputs or outputs.
inline constexpr Caption kControlGroupOneSide{
    "A control group holds inputs or outputs, never both: clear the other members first.",
    "控制分组只能包含输入或输出，不能同时包含两者：请先清除另一类成员。"};
}  // namespace captions

/// The refusal message when `writes`, applied together to `state`, would break a rule; nullptr
/// when they may go. `writes` hold values already clamped to their range (the rule judges what
/// would be stored). Rules: no two records with a source list (the inputs, the delay and reverb
/// returns) take the same Dante source (1..4); a non-zero unit slot entry is held by one slot of
/// one unit only ("Already select."); phantom power is switched on for inputs 1-8 only (the
/// processor's mask carries no other); a control group takes no member of the other kind while it
/// holds inputs (or outputs).
const Caption* RuleConflict(const CDeviceState& state, const std::vector<ParamWrite>& writes);

/// Makes a whole state pass the rules, as a damaged or foreign scene file or kept values need:
/// every value the rules refuse, in table order, becomes its empty value (ANALOG, NULL, off, not a
/// member; a control group's member count follows). Returns how many values moved.
int FitToRules(CDeviceState& state);

}  // namespace orvx

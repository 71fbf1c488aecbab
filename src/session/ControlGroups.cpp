/*
 * Works out what the GROUP page's controls ask for, reading the device state and never writing it.
 * ControlGroupSide tells which kind of member a group holds, and SwitchOffered uses that side to
 * decide which function switches show. The member toggle, the link key and the name edit each
 * return a ChangeRequest of parameter writes that the caller hands to the change path.
 */
#include "session/ControlGroups.h"

#include "core/TextCodec.h"

namespace orvx {

namespace {
// Any non-zero entry counts as set, not only 1.
bool AnySet(const std::int32_t* flags, int count) {
  for (int i = 0; i < count; ++i)
    if (flags[i] != 0) return true;
  return false;
}
}  // namespace

GroupSide ControlGroupSide(const CDeviceState& s, int group) {
  if (group < 0 || group >= kGroups) return GroupSide::None;
  const ControlGroup& g = s.controlGroups[group];
  // Inputs are checked first, so a group whose input and output flags are both set still reports
  // Inputs.
  if (AnySet(g.inputs, kInputRecords)) return GroupSide::Inputs;
  if (AnySet(g.outputs, kOutputRecords)) return GroupSide::Outputs;
  return GroupSide::None;
}

std::optional<ChangeRequest> ControlMemberToggle(const CDeviceState& s, int group, bool output, int record) {
  if (group < 0 || group >= kGroups) return std::nullopt;
  if (record < 0 || record >= (output ? kOutputRecords : kInputRecords)) return std::nullopt;
  const ControlGroup& g = s.controlGroups[group];
  const std::int32_t flag = output ? g.outputs[record] : g.inputs[record];
  // The flag is inverted: any non-zero value becomes 0, and 0 becomes 1.
  const std::int32_t set = flag != 0 ? 0 : 1;
  ChangeRequest request;
  request.writes.push_back({{output ? ParamId::ControlGroupOut : ParamId::ControlGroupIn, group, record}, {set, {}}});
  // The count moves from the stored memberCount and is not recounted from the flags. For example,
  // memberCount 3 and a clear flag give flag 1 and count 4, while a set flag gives flag 0 and
  // count 2.
  request.writes.push_back({{ParamId::ControlGroupCount, group, 0}, {g.memberCount + (set ? 1 : -1), {}}});
  return request;
}

bool SwitchOffered(const GroupSwitch& s, GroupSide side) {
  switch (side) {
    case GroupSide::None: return true;
    case GroupSide::Inputs: return s.forInputs;
    case GroupSide::Outputs: return s.forOutputs;
  }
  // Reached only for a side value outside the three enumerators.
  return false;
}

ChangeRequest ControlGroupKeyChange(const CDeviceState& s, int group) {
  const ParamAddr on{ParamId::ControlGroupOn, group, 0};
  ChangeRequest request;
  // Unlike the toggle, this checks no group range and passes `group` straight into the address.
  request.writes.push_back({on, {ReadParam(s, on).raw != 0 ? 0 : 1, {}}});
  return request;
}

ChangeRequest ControlGroupNameChange(int group, std::string_view utf8) {
  ChangeRequest request;
  // The raw value is 0 and the name travels as the GBK text of the UTF-8 input.
  request.writes.push_back({{ParamId::ControlGroupName, group, 0}, {0, Utf8ToGbk(utf8)}});
  return request;
}

}  // namespace orvx

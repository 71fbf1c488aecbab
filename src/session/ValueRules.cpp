#include "session/ValueRules.h"

#include <algorithm>

#include "device/ConferenceUnits.h"
#include "session/ChangePath.h"

namespace orvx {
namespace {

/// The value `addr` will hold once `writes` are applied.
std::int32_t ValueAfter(const CDeviceState& state, const std::vector<ParamWrite>& writes, const ParamAddr& addr) {
  for (auto it = writes.rbegin(); it != writes.rend(); ++it) {
    if (it->addr == addr) return it->value.raw;
  }
  return ReadParam(state, addr).raw;
}

/// True when another address of `others` holds `value` after the writes.
bool HeldElsewhere(const CDeviceState& state, const std::vector<ParamWrite>& writes, const ParamAddr& self,
                   const std::vector<ParamAddr>& others, std::int32_t value) {
  return std::any_of(others.begin(), others.end(),
                     [&](const ParamAddr& a) { return !(a == self) && ValueAfter(state, writes, a) == value; });
}

/// True when control group `group` holds any member of the other kind than `id` after the writes.
bool OtherSideHeld(const CDeviceState& state, const std::vector<ParamWrite>& writes, ParamId id, int group) {
  const ParamDef& other = Param(id == ParamId::ControlGroupIn ? ParamId::ControlGroupOut : ParamId::ControlGroupIn);
  for (int i = 0; i < other.indices; ++i) {
    if (ValueAfter(state, writes, {other.id, group, i}) != 0) return true;
  }
  return false;
}

/// Every record with a source list: the inputs and the delay and reverb returns.
std::vector<ParamAddr> SourceLists() { return AddressesOf(Param(ParamId::InSource)); }

std::vector<ParamAddr> UnitSlots() { return AddressesOf(Param(ParamId::UnitSlot)); }

/// The values a rule governs, in table order.
std::vector<ParamAddr> RuledAddresses() {
  std::vector<ParamAddr> out;
  for (ParamId id :
       {ParamId::InPhantom, ParamId::InSource, ParamId::ControlGroupIn, ParamId::ControlGroupOut, ParamId::UnitSlot}) {
    const std::vector<ParamAddr> each = AddressesOf(Param(id));
    out.insert(out.end(), each.begin(), each.end());
  }
  return out;
}

}  // namespace

const Caption* RuleConflict(const CDeviceState& state, const std::vector<ParamWrite>& writes) {
  static const std::vector<ParamAddr> kSourceLists = SourceLists();
  static const std::vector<ParamAddr> kUnitSlots = UnitSlots();
  for (const ParamWrite& w : writes) {
    const std::int32_t v = w.value.raw;
    if (v == 0) continue;  // the empty value of every rule below: always allowed
    switch (w.addr.id) {
      case ParamId::InSource:
        if (v >= 1 && v <= 4 && HeldElsewhere(state, writes, w.addr, kSourceLists, v))
          return &captions::kDanteSourceTaken;
        break;
      case ParamId::UnitSlot:
        if (HeldElsewhere(state, writes, w.addr, kUnitSlots, v)) return &captions::kAlreadySelect;
        break;
      case ParamId::InPhantom:
        if (!PhantomSwitchable(w.addr.record)) return &captions::kPhantomNotCarried;
        break;
      case ParamId::ControlGroupIn:
      case ParamId::ControlGroupOut:
        if (OtherSideHeld(state, writes, w.addr.id, w.addr.record)) return &captions::kControlGroupOneSide;
        break;
      default: break;
    }
  }
  return nullptr;
}

int FitToRules(CDeviceState& state) {
  static const std::vector<ParamAddr> kRuled = RuledAddresses();
  int moved = 0;
  for (const ParamAddr& a : kRuled) {
    const ParamValue held = ReadParam(state, a);
    if (held.raw == 0 || RuleConflict(state, {{a, held}}) == nullptr) continue;
    WriteParam(state, a, {});
    ++moved;
    if (a.id == ParamId::ControlGroupIn || a.id == ParamId::ControlGroupOut) {
      std::int32_t& count = state.controlGroups[a.record].memberCount;
      count = std::max(0, count - 1);
    }
  }
  return moved;
}

}  // namespace orvx

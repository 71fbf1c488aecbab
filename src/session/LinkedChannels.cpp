/*
 * Works out what a change on one channel makes on the channels linked to it. Link membership comes
 * from the control groups in the device state. VOL moves each member by the changed level's
 * amount, carrying a kept spread past the fader's end. Any other linked item copies its whole
 * block. The member writes then become frames, ordered member by member and by the plan's own
 * frame order, each with its pause.
 */
#include "session/LinkedChannels.h"

#include <algorithm>
#include <array>
#include <span>

#include "session/ControlGroups.h"
#include "session/ValueRules.h"

namespace orvx {
namespace {

/// The fields that make one item, in the order a copy writes them.
constexpr ParamId kPeqBandItem[] = {ParamId::InPeqType, ParamId::InPeqFreq, ParamId::InPeqGain, ParamId::InPeqQ};
// LinkedItem searches these blocks in this order, so a parameter belongs to the first block that
// lists it.
constexpr ParamId kHighPassItem[] = {ParamId::InHpfOn, ParamId::InHpfFreq, ParamId::InHpfKind, ParamId::InHpfSlope};
constexpr ParamId kLowPassItem[] = {ParamId::InLpfOn, ParamId::InLpfFreq, ParamId::InLpfKind, ParamId::InLpfSlope};
constexpr ParamId kCompItem[] = {ParamId::InCompOn,     ParamId::InCompThreshold, ParamId::InCompRatio,
                                 ParamId::InCompAttack, ParamId::InCompRelease,   ParamId::InCompGain};
constexpr ParamId kGateItem[] = {ParamId::InGateOn, ParamId::InGateThreshold, ParamId::InGateAttack,
                                 ParamId::InGateRelease};
constexpr ParamId kLimiterItem[] = {ParamId::OutLimOn,     ParamId::OutLimThreshold, ParamId::OutLimRatio,
                                    ParamId::OutLimAttack, ParamId::OutLimRelease,   ParamId::OutLimGain};

/// What a member holds after the change: the request's value where it writes one, the state's otherwise.
ParamValue Changed(const CDeviceState& s, const std::vector<ParamWrite>& writes, const ParamAddr& a) {
  // When the request writes the same address twice, the first write wins.
  for (const ParamWrite& w : writes)
    if (w.addr == a) return ClampParam(a, w.value);
  // Otherwise the member copies what the state already holds for that field.
  return ReadParam(s, a);
}

/// Where a frame of a member stands in the plan's own frames: its letter and band (the plan
/// addresses another channel); unknown ones after the rest.
std::size_t RankIn(const std::vector<PlanStep>& order, const CommandKey& key) {
  // Returns the index of the first plan step with the same letter and sub. An unmatched key gets
  // order.size(), after every matched one. With an empty order every key ranks 0, so the stable
  // sort keeps the keys' first-seen order.
  const auto at = std::find_if(order.begin(), order.end(),
                               [&](const PlanStep& p) { return p.key.letter == key.letter && p.key.sub == key.sub; });
  return static_cast<std::size_t>(at - order.begin());
}

/// The members' frames, member after member (inputs, then outputs, by record), each member's in
/// the order of `order`, then in the order of its values.
std::vector<PlanStep> MemberSteps(const std::vector<ParamWrite>& writes, const std::vector<PlanStep>& order) {
  // Pairs sort with false before true, so inputs come before outputs, each by ascending record;
  // unique then drops repeated members.
  std::vector<std::pair<bool, int>> members;  // (output, record)
  for (const ParamWrite& w : writes) members.emplace_back(Param(w.addr.id).scope == ParamScope::Output, w.addr.record);
  std::sort(members.begin(), members.end());
  members.erase(std::unique(members.begin(), members.end()), members.end());
  std::vector<PlanStep> steps;
  for (const auto& [output, record] : members) {
    std::vector<CommandKey> keys;
    for (const ParamWrite& w : writes) {
      if ((Param(w.addr.id).scope == ParamScope::Output) != output || w.addr.record != record) continue;
      // Several fields can map to the same command key; each key is kept once, at its first
      // appearance.
      for (const CommandKey& key : CommandsFor(w.addr))
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [&](const CommandKey& a, const CommandKey& b) { return RankIn(order, a) < RankIn(order, b); });
    // Example: a member whose block needs 4 frames waits 50 ms after each; a member with one frame
    // waits 10 ms.
    const int pause = keys.size() > 1 ? kLinkedBlockPauseMs : kLinkedChannelPauseMs;
    for (const CommandKey& key : keys) steps.push_back({key, pause});
  }
  return steps;
}

}  // namespace

// Linear search by the level's address; an address with no kept entry stands within its range.
std::int32_t BeyondOf(const LinkSpread& spread, const ParamAddr& level) {
  const auto at = std::find_if(spread.begin(), spread.end(), [&](const auto& e) { return e.first == level; });
  return at == spread.end() ? 0 : at->second;
}

// Each change first removes every entry for its address, so an address holds one entry at most. A
// 0 change leaves it removed.
void KeepSpread(LinkSpread& spread, const LinkSpread& changes) {
  for (const auto& change : changes) {
    const ParamAddr& addr = change.first;  // a structured binding cannot be captured with clang 14
    std::erase_if(spread, [&](const auto& e) { return e.first == addr; });
    if (change.second != 0) spread.emplace_back(addr, change.second);
  }
}

// The member's fields share addr's record and index. Example: the gain of EQ band 3 yields type,
// frequency, gain and Q of band 3.
std::vector<ParamAddr> LinkedItem(const ParamAddr& addr) {
  for (const std::span<const ParamId> item :
       {std::span<const ParamId>(kPeqBandItem), std::span<const ParamId>(kHighPassItem),
        std::span<const ParamId>(kLowPassItem), std::span<const ParamId>(kCompItem),
        std::span<const ParamId>(kGateItem), std::span<const ParamId>(kLimiterItem)}) {
    if (std::find(item.begin(), item.end(), addr.id) == item.end()) continue;
    std::vector<ParamAddr> fields;
    for (ParamId id : item) fields.push_back({id, addr.record, addr.index});
    return fields;
  }
  // A parameter in no block moves alone.
  return {addr};
}

int LinkSwitchOf(ParamId id) { return Param(id).linkSwitch; }

std::vector<int> LinkedRecords(const CDeviceState& s, const ParamAddr& addr) {
  std::vector<int> linked;
  // A parameter with no switch word, or an invalid address, links nothing.
  const int word = LinkSwitchOf(addr.id);
  if (word == kNotLinked || !IsValidAddr(addr)) return linked;
  const bool output = Param(addr.id).scope == ParamScope::Output;
  const int records = output ? kOutputRecords : kInputRecords;
  // A record held by several qualifying groups is marked once, so it appears once in the result.
  std::array<bool, kInputRecords> member{};
  for (int g = 0; g < kGroups; ++g) {
    const ControlGroup& group = s.controlGroups[g];
    const std::int32_t* flags = output ? group.outputs : group.inputs;
    // A group counts only when it is on, has this parameter's switch set and holds the changed
    // record itself.
    if (s.controlGroupOn[g] == 0 || group.switches[word] == 0 || flags[addr.record] == 0) continue;
    for (int r = 0; r < records; ++r) member[static_cast<std::size_t>(r)] |= flags[r] != 0 && r != addr.record;
  }
  // Scanning records upward gives the ascending order without a sort.
  for (int r = 0; r < records; ++r)
    if (member[static_cast<std::size_t>(r)]) linked.push_back(r);
  return linked;
}

LinkedChange LinkedWrites(const CDeviceState& s, const std::vector<ParamWrite>& writes, const LinkSpread& spread,
                          const std::vector<PlanStep>& order) {
  LinkedChange out;
  // An address the request writes itself, or an earlier member write already set, is skipped. The
  // request keeps its own value, and two source writes linking the same member do not write it
  // twice.
  auto taken = [&](const ParamAddr& a) {
    auto same = [&a](const ParamWrite& w) { return w.addr == a; };
    return std::any_of(writes.begin(), writes.end(), same) || std::any_of(out.writes.begin(), out.writes.end(), same);
  };
  for (const ParamWrite& w : writes) {
    const bool volume = LinkSwitchOf(w.addr.id) == kSwitchVol;
    for (int record : LinkedRecords(s, w.addr)) {
      if (volume) {
        const ParamAddr to{w.addr.id, record, w.addr.index};
        if (!IsValidAddr(to) || taken(to)) continue;
        // Example, for a member whose level tops out at 100: stored at 100 with 3 kept beyond and
        // a move of +5 gives wanted 108, stored 100, beyond 8. A later move of -10 gives wanted
        // 98, stored 98, beyond 0, and the spread comes back.
        const std::int32_t moved = ClampParam(w.addr, w.value).raw - ReadParam(s, w.addr).raw;
        const std::int32_t wanted = ReadParam(s, to).raw + BeyondOf(spread, to) + moved;
        const ParamValue stored = ClampParam(to, {wanted, {}});
        out.writes.push_back({to, stored});
        // Zero distances are recorded too, so KeepSpread drops a member's old entry once it is
        // back in range.
        out.beyond.emplace_back(to, wanted - stored.raw);
        continue;
      }
      // Copy path: each field of the block takes the value the source field holds after this
      // change, clamped to the member's own range.
      for (const ParamAddr& field : LinkedItem(w.addr)) {
        const ParamAddr to{field.id, record, field.index};
        if (!IsValidAddr(to) || taken(to)) continue;  // PRIORITY: inputs 1..8 only
        ParamWrite linked{to, ClampParam(to, Changed(s, writes, field))};
        // A member that may not hold the value (48V on an input without phantom power) keeps its own.
        if (RuleConflict(s, {linked}) != nullptr) continue;
        out.writes.push_back(std::move(linked));
      }
    }
  }
  // Frames are built once, from every member write of the whole change.
  out.steps = MemberSteps(out.writes, order);
  return out;
}

}  // namespace orvx

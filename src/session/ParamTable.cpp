/*
 * Turns table entries into operations on one addressed value. It covers checking an address,
 * reading and writing it in the device state, and fitting a raw value to what the address can
 * hold. It also formats a value for the read-out, parses typed text back, captions it, and names
 * the commands that carry a change to the processor. Reading, writing, clamping, formatting,
 * parsing, captioning and command lookup first check the address with IsValidAddr, then fetch the
 * ParamDef by id. Names travel as GBK bytes through their field, other values through the entry's
 * get/set. ParseParam ends in ClampParam, so its result is ready for WriteParam.
 */
#include "session/ParamTable.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/NumberText.h"
#include "core/TextCodec.h"
#include "link/ReportEffects.h"
#include "device/ConferenceUnits.h"
#include "session/ParamCaptions.h"

namespace orvx {
namespace {

namespace L = lists;

bool IsText(const ParamDef& d) { return d.display.kind == DisplayKind::Text; }

// Uppercases and drops every space, so typed text and captions compare without regard to case or
// spacing: "main vol" and "MAIN VOL" both become "MAINVOL".
std::string Upper(std::string_view text) {
  std::string t;
  for (char c : text) {
    // The cast through unsigned char is needed because std::toupper on a negative char, such as a
    // GBK or UTF-8 byte, is undefined.
    if (c != ' ') t.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
  return t;
}

// Splices the number in place of the first "%d" only, with no printf parsing: "BAND%d GAIN" with 2
// gives "BAND2 GAIN". A format without "%d" comes back unchanged.
std::string WithIndex(const char* format, int number) {
  const std::string f(format);
  const auto at = f.find("%d");
  if (at == std::string::npos) return f;
  return f.substr(0, at) + std::to_string(number) + f.substr(at + 2);
}

/// Wire channel of an input record in level/mute/name commands (0 when it has none).
int LevelChannelOfInput(int record, bool second) {
  // Wire inputs use channels 1..kWireInputs for their first level and have no second level, so a
  // request for the second gets 0.
  if (record >= 0 && record < kWireInputs) return second ? 0 : record + 1;
  // The delay return carries its first level on 27 and its second on 28; the reverb return below
  // uses 29 and 30.
  if (record == kDelayRecord) return second ? 28 : 27;
  if (record == kReverbRecord) return second ? 30 : 29;
  // CommandsFor reads 0 as "no command" and sends nothing.
  return 0;
}

}  // namespace

// Any id other than ControlGroupName and InName is taken as OutName, and the record indexes the
// arrays unchecked. The caller must pass a valid address of one of the three name parameters.
Name* NameFieldOf(CDeviceState& s, const ParamAddr& a) {
  if (a.id == ParamId::ControlGroupName) return &s.controlGroups[a.record].name;
  return a.id == ParamId::InName ? &s.in[a.record].shortName : &s.out[a.record].shortName;
}
const Name* NameFieldOf(const CDeviceState& s, const ParamAddr& a) {
  // Reuses the mutable overload; the result goes back only as const.
  return NameFieldOf(const_cast<CDeviceState&>(s), a);
}

bool IsValidAddr(const ParamAddr& a) {
  // Ids at or past Count have no table entry, so this check must come before Param.
  if (a.id >= ParamId::Count) return false;
  const ParamDef& d = Param(a.id);
  if (a.record < 0 || a.record >= d.records) return false;
  // An unindexed parameter takes only index 0, giving one address per record. With indices 5, only
  // 0..4 are valid.
  return d.indices == 0 ? a.index == 0 : (a.index >= 0 && a.index < d.indices);
}

// For crosspoints and group members the index counts a channel. The answer is that channel's name
// address, with the index used as the record.
std::optional<ParamAddr> ChannelOfIndex(const ParamAddr& a) {
  switch (a.id) {
    case ParamId::InRoute:
    case ParamId::MuteGroupOut:
    case ParamId::ControlGroupOut: return ParamAddr{ParamId::OutName, a.index, 0};
    case ParamId::MuteGroupIn:
    case ParamId::ControlGroupIn: return ParamAddr{ParamId::InName, a.index, 0};
    default: return std::nullopt;
  }
}

std::vector<ParamAddr> AddressesOf(const ParamDef& def) {
  std::vector<ParamAddr> out;
  // std::max(1, indices) gives an unindexed parameter exactly one address per record, at index 0,
  // matching IsValidAddr. Eight records with indices 0 give eight addresses.
  out.reserve(static_cast<std::size_t>(def.records * std::max(1, def.indices)));
  for (int r = 0; r < def.records; ++r) {
    for (int i = 0; i < std::max(1, def.indices); ++i) out.push_back({def.id, r, i});
  }
  return out;
}

std::int32_t RawMaxFor(const ParamDef& def, int record) {
  // From kAutomixInputs up, the preamp range ends at 1 whatever the table says, matching the
  // shorter kPreampHigh list that ItemsFor gives those records.
  if (def.id == ParamId::InPreamp && record >= kAutomixInputs) return 1;
  return def.rawMax;
}

bool IsAllowedRaw(const ParamAddr& a, std::int32_t raw) {
  if (a.id != ParamId::InPeqType) return true;
  // Band 1 (index 0) allows 0 or 1, band 4 (index 3) allows 0 or 2, and every other band allows
  // only 0.
  if (a.index == 0) return raw == 0 || raw == 1;
  if (a.index == 3) return raw == 0 || raw == 2;
  return raw == 0;
}

std::int32_t FitRaw(const ParamAddr& a, std::int32_t raw) {
  const ParamDef& d = Param(a.id);
  const std::int32_t max = RawMaxFor(d, a.record);
  // An out-of-range unit slot becomes kNullSlot instead of clamping, so a bad entry never lands on
  // the nearest real slot.
  if (a.id == ParamId::UnitSlot && (raw < d.rawMin || raw > max)) return kNullSlot;
  raw = std::clamp(raw, d.rawMin, max);
  // A shape that is inside the range but not offered on this band falls back to rawMin. For
  // example, raw 2 on band 1 passes the clamp, then becomes rawMin.
  return IsAllowedRaw(a, raw) ? raw : d.rawMin;
}

std::span<const Caption> ItemsFor(const ParamDef& def, int record) {
  if (def.id == ParamId::InPreamp && record >= kAutomixInputs) return lists::kPreampHigh;
  return def.display.items;
}

ParamValue ReadParam(const CDeviceState& s, const ParamAddr& a) {
  if (!IsValidAddr(a)) return {};
  const ParamDef& d = Param(a.id);
  // A name reads as raw 0 plus the field's bytes, and a number as the getter's value with empty
  // text. Equality on ParamValue therefore compares only the part in use, and an invalid address
  // yields the default {0, ""}.
  if (IsText(d)) return {0, NameBytes(*NameFieldOf(s, a))};
  return {d.get(s, a.record, a.index), {}};
}

ParamValue ClampParam(const ParamAddr& a, ParamValue v) {
  if (!IsValidAddr(a)) return v;
  const ParamDef& d = Param(a.id);
  if (IsText(d)) {
    Name field{};
    SetNameBytes(field, v.text);  // cuts at the field, never mid-character
    return {0, NameBytes(field)};
  }
  // Fitted first, then stepped down, so the result never drops below rawMin. With rawMin -10 and
  // wireStep 2, raw 5 becomes 5 - (15 % 2) = 4.
  v.raw = FitRaw(a, v.raw);
  v.raw -= (v.raw - d.rawMin) % d.wireStep;  // what can travel: down to the step below
  v.text.clear();
  return v;
}

void WriteParam(CDeviceState& s, const ParamAddr& a, const ParamValue& v) {
  if (!IsValidAddr(a)) return;
  const ParamDef& d = Param(a.id);
  if (IsText(d)) {
    SetNameBytes(*NameFieldOf(s, a), v.text);
    return;
  }
  // No clamping happens here; callers pass ClampParam's output.
  d.set(s, a.record, a.index, v.raw);
}

std::string FormatParam(const ParamAddr& a, const ParamValue& v, Language language) {
  if (!IsValidAddr(a)) return {};
  const ParamDef& d = Param(a.id);
  const DisplayRule& r = d.display;
  switch (r.kind) {
    case DisplayKind::Text: return GbkToUtf8(v.text);
    // Any nonzero raw shows the set caption, so a toggle never indexes past its two items.
    case DisplayKind::Toggle: return Text(r.items[v.raw != 0 ? 1 : 0], language);
    case DisplayKind::List: {
      const auto items = ItemsFor(d, a.record);
      // A raw value read from a damaged file may be anywhere in its type.
      const std::int64_t row = std::int64_t{v.raw} - r.rawOfFirst;
      // The row is computed in 64 bits, so a raw near the int32 limits cannot overflow. With
      // rawOfFirst 1, raw 3 shows row 2; a row outside the list shows the bare raw number.
      if (row >= 0 && row < static_cast<std::int64_t>(items.size()))
        return Text(items[static_cast<std::size_t>(row)], language);
      return std::to_string(v.raw);
    }
    case DisplayKind::Number: break;
  }
  // Only Number reaches here, so ShownNumber's result is always present. With offset 10 and scale
  // 0.5, raw 50 shows (50 + 10) x 0.5 = 30.
  return std::string(r.prefix) + FormatFixed(*ShownNumber(a.id, v.raw), r.decimals) + r.unit;
}

std::optional<double> ShownNumber(ParamId id, std::int32_t raw) {
  const DisplayRule& r = Param(id).display;
  if (r.kind != DisplayKind::Number) return std::nullopt;
  return (static_cast<double>(raw) + r.offset) * r.scale;
}

std::optional<ParamValue> ParseParam(const ParamAddr& a, std::string_view text) {
  if (!IsValidAddr(a)) return std::nullopt;
  const ParamDef& d = Param(a.id);
  const DisplayRule& r = d.display;
  if (r.kind == DisplayKind::Text) {
    // An empty name is refused rather than clearing the field. Other text is converted to GBK and
    // cut to the field by ClampParam.
    if (text.empty()) return std::nullopt;
    return ClampParam(a, {0, Utf8ToGbk(text)});
  }
  if (r.kind != DisplayKind::Number) {
    // A caption of either language, or the row number as the raw value.
    const std::string typed = Upper(text);
    const auto items = r.kind == DisplayKind::List ? ItemsFor(d, a.record) : r.items;
    for (std::size_t row = 0; row < items.size(); ++row) {
      for (Language l : {Language::English, Language::Chinese}) {
        // Captions match in both languages whatever the current one is. An empty entry never
        // matches, even against an empty caption.
        if (!typed.empty() && typed == Upper(Text(items[row], l))) {
          // A toggle's raw is its row (0 or 1); a list's raw is its row offset by rawOfFirst.
          const std::int32_t raw = r.kind == DisplayKind::Toggle ? static_cast<std::int32_t>(row)
                                                                 : r.rawOfFirst + static_cast<std::int32_t>(row);
          // A caption naming a shape this band does not offer is refused, not quietly turned into
          // rawMin as ClampParam would.
          if (!IsAllowedRaw(a, raw)) return std::nullopt;
          return ClampParam(a, {raw, {}});
        }
      }
    }
    // A switch also takes the words of any switch: ON/OFF in either language, true/false and
    // yes/no (and 1/0 below), so a script or a typed entry need not know its captions.
    if (r.kind == DisplayKind::Toggle) {
      for (std::int32_t raw : {0, 1}) {
        for (Language l : {Language::English, Language::Chinese}) {
          if (typed == Upper(Text(L::kOffOn[static_cast<std::size_t>(raw)], l))) return ClampParam(a, {raw, {}});
        }
      }
      for (const auto& [word, raw] : {std::pair{"TRUE", 1}, {"YES", 1}, {"FALSE", 0}, {"NO", 0}})
        if (typed == word) return ClampParam(a, {raw, {}});
    }
    // Anything left must be a whole number: 0 or 1 for a toggle, or a raw value taken as is (not a
    // row) for a list. "2.5" is refused.
    const auto n = ParseTypedNumber(text);
    if (!n || *n != std::floor(*n)) return std::nullopt;
    if (r.kind == DisplayKind::Toggle) {
      if (*n != 0 && *n != 1) return std::nullopt;
      return ClampParam(a, {*n != 0 ? 1 : 0, {}});
    }
    // Compared while still a double: a row number of twenty digits is refused, not converted.
    if (*n < d.rawMin || *n > RawMaxFor(d, a.record)) return std::nullopt;
    const auto raw = static_cast<std::int32_t>(*n);
    if (!IsAllowedRaw(a, raw)) return std::nullopt;
    return ClampParam(a, {raw, {}});
  }
  // Number entries may carry the display prefix and unit around the number.
  const auto shown = ParseTypedNumber(text, r.unit, r.prefix);
  if (!shown) return std::nullopt;
  // This inverts ShownNumber: with scale 0.5 and offset 10, typed 30 gives round(60) - 10 = 50.
  // Out-of-range numbers are clamped, not refused. Clamping in double before the cast keeps huge
  // typed values from overflowing int32.
  const double raw = std::round(*shown / r.scale) - r.offset;
  const double lo = d.rawMin, hi = RawMaxFor(d, a.record);
  return ClampParam(a, {static_cast<std::int32_t>(std::clamp(raw, lo, hi)), {}});
}

std::string ParamCaption(const ParamAddr& a, Language language) {
  if (!IsValidAddr(a)) return {};
  const ParamDef& d = Param(a.id);
  const char* text = Text(d.caption, language);
  if (a.id == ParamId::InSend) {
    // Send levels read as the mix they feed: the main mix, AUX 1..6, the delay and the reverb.
    static constexpr Caption kSends[kSendLevels] = {
        {"MAIN VOL", "主音量"}, {"AUX1", "辅助1"}, {"AUX2", "辅助2"}, {"AUX3", "辅助3"},        {"AUX4", "辅助4"},
        {"AUX5", "辅助5"},      {"AUX6", "辅助6"}, {"Delay", "延时"}, {"Reverberation", "混响"}};
    // The send's own caption replaces the table caption for InSend.
    return Text(kSends[a.index], language);
  }
  if (a.id == ParamId::InSendUnmute) {
    // Index i of InSendUnmute names send i + 1, so its first entry skips MAIN VOL: index 0 reads
    // "AUX1 before MUTE".
    const std::string send = ParamCaption({ParamId::InSend, a.record, a.index + 1}, language);
    return language == Language::Chinese ? send + "静音前" : send + " before MUTE";
  }
  // Indexed captions show index + 1: index 1 of "BAND%d GAIN" reads "BAND2 GAIN".
  return d.indices > 0 ? WithIndex(text, a.index + 1) : std::string(text);
}

std::vector<CommandKey> CommandsFor(const ParamAddr& a) {
  if (!IsValidAddr(a)) return {};
  const ParamDef& d = Param(a.id);
  const int r = a.record;
  const bool input = d.scope == ParamScope::Input;
  auto inputUpTo = [&](int last, char letter, int sub = 0) -> std::vector<CommandKey> {
    // One key addressed to the 1-based r + 1, only while that is within last. Record 12 with last
    // 12 gives nothing, since 13 > 12.
    if (r + 1 > last) return {};
    return {{letter, r + 1, sub}};
  };
  switch (d.carrier) {
    case Carrier::None: return {};
    case Carrier::LevelMute:
    case Carrier::Level2: {
      // Outputs count from kFirstOutputChannel. Inputs map through LevelChannelOfInput, and Level2
      // picks their second level.
      const int ch = input ? LevelChannelOfInput(r, d.carrier == Carrier::Level2) : kFirstOutputChannel + r;
      // An effect return's mutes travel as its levels do (the valueless "%A" of 27..30).
      if (ch == 0) return {};
      return {{'A', ch, 0}};
    }
    case Carrier::Route: return inputUpTo(kWireInputs, 'B');
    case Carrier::Comp: return inputUpTo(kFilterInputs, 'C');
    case Carrier::Limiter: return {{'D', r + 1, 0}};
    case Carrier::LowPass: return inputUpTo(kFilterInputs, 'E');
    case Carrier::HighPass: return inputUpTo(kFilterInputs, 'F');
    case Carrier::PeqBand: return inputUpTo(kFilterInputs, 'G', a.index + 1);
    case Carrier::PeqAllBands: {
      std::vector<CommandKey> keys;
      if (r + 1 > kFilterInputs) return keys;
      // One "G" key per band of this input, none past kFilterInputs.
      for (int band = 1; band <= kPeqBands; ++band) keys.push_back({'G', r + 1, band});
      return keys;
    }
    case Carrier::Geq: return {{'H', r + 1, 0}};
    case Carrier::LineLevel: return {{'I', r + 1, 0}};
    case Carrier::OutDelay: return {{'J', r + 1, 0}};
    case Carrier::OutFbk: return {{'K', r + 1, 0}};
    case Carrier::Automix: return inputUpTo(kAutomixInputs, 'L');
    // Device-wide commands address target 0.
    case Carrier::AutomixAll: return {{'M', 0, 0}};
    case Carrier::Detector: return {{'N', 0, 0}};
    case Carrier::Source: return inputUpTo(kInputRecords, 'O');
    case Carrier::Name:
      if (input) return inputUpTo(kWireInputs, 'V');
      // Output names use the same channel numbering as output levels, from kFirstOutputChannel.
      return {{'V', kFirstOutputChannel + r, 0}};
    case Carrier::UnitSlots: return {{'X', r + 1, 0}};
  }
  // Reached only by a carrier value outside the enum.
  return {};
}

std::string UnitText(const ParamDef& def) {
  if (def.display.kind != DisplayKind::Number) return {};
  std::string unit = def.display.unit;
  while (!unit.empty() && unit.front() == ' ') unit.erase(unit.begin());
  while (!unit.empty() && unit.back() == ' ') unit.pop_back();
  // A number with a prefix but no unit is reported as "ratio".
  if (unit.empty() && def.display.prefix[0] != '\0') return "ratio";
  return unit;
}

}  // namespace orvx

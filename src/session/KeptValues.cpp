/*
 * Keeps and restores the values no report carries, by their parameter-table names. Addresses
 * builds, once, the list of every address whose ReportOf is None, and ChangeBits ORs together
 * their change bits. Serialize writes the header, the send-interval line and one line per kept
 * address. Apply parses that text line by line through ApplyRow, the same routine used for record
 * rows, and then runs FitToRules on the state.
 */
#include "session/KeptValues.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <sstream>

#include "core/TextParse.h"
#include "session/ParamReport.h"
#include "session/ValueRules.h"

namespace orvx {
namespace {

constexpr std::string_view kHeader = "orvx-kept 1";

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    // Each byte becomes two uppercase hex digits, high nibble first, so the byte 0x4A is written
    // as "4A".
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

std::optional<std::string> Unhex(std::string_view text) {
  // An odd length cannot hold whole bytes.
  if (text.size() % 2 != 0) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    unsigned byte = 0;
    const char* first = text.data() + i;
    const auto [end, ec] = std::from_chars(first, first + 2, byte, 16);
    // Each pair must parse completely. In "4G", from_chars stops after the "4", so the pair is
    // rejected.
    if (ec != std::errc() || end != first + 2) return std::nullopt;
    out += static_cast<char>(byte);
  }
  return out;
}

std::string EncodedValue(const ParamDef& d, const ParamValue& v) {
  // Text values get an "x" prefix, which ApplyRow checks for; numbers are written as decimal raw
  // values.
  return d.display.kind == DisplayKind::Text ? "x" + Hex(v.text) : std::to_string(v.raw);
}

bool IsKept(const ParamAddr& a) {
  const auto& all = CKeptValues::Addresses();
  return std::find(all.begin(), all.end(), a) != all.end();
}

}  // namespace

const std::vector<ParamAddr>& CKeptValues::Addresses() {
  // A function-local static is computed on first use, and C++ makes that initialization
  // thread-safe.
  static const std::vector<ParamAddr> kKept = [] {
    std::vector<ParamAddr> out;
    for (const ParamDef& d : AllParams()) {
      for (const ParamAddr& a : AddressesOf(d))
        if (ReportOf(a) == ReportedBy::None) out.push_back(a);
    }
    return out;
  }();
  return kKept;
}

std::uint32_t CKeptValues::ChangeBits() {
  static const std::uint32_t kBits = [] {
    std::uint32_t bits = 0;
    for (const ParamAddr& a : Addresses()) bits |= Param(a.id).changeBits;
    return bits;
  }();
  return kBits;
}

std::string CKeptValues::Serialize(const CDeviceState& state, int sendInterval) {
  std::ostringstream out;
  out << kHeader << "\n" << kSendIntervalName << " " << sendInterval << "\n";
  for (const ParamAddr& a : Addresses()) {
    const RecordRow row = RowOf(state, a);
    out << row.name << " " << row.record << " " << row.index << " " << row.value << "\n";
  }
  return out.str();
}

RecordRow CKeptValues::RowOf(const CDeviceState& state, const ParamAddr& a) {
  const ParamDef& d = Param(a.id);
  return RecordRow{d.name, a.record, a.index, EncodedValue(d, ReadParam(state, a)), 0, false};
}

std::optional<ParamAddr> CKeptValues::ApplyRow(const RecordRow& row, CDeviceState& state) {
  const ParamDef* def = FindParam(row.name);
  // Rejecting an empty value here keeps row.value.front() below from reading an empty string.
  if (!def || row.value.empty()) return std::nullopt;
  const ParamAddr a{def->id, row.record, row.index};
  // Only what no report carries: a stale record never overrides what the processor reports.
  if (!IsKept(a)) return std::nullopt;
  ParamValue v;
  if (def->display.kind == DisplayKind::Text) {
    const auto bytes = row.value.front() == 'x' ? Unhex(std::string_view(row.value).substr(1)) : std::nullopt;
    if (!bytes) return std::nullopt;
    v.text = *bytes;
  } else {
    // Any int32 is accepted here; ClampParam then brings it into the parameter's range.
    const auto raw = ParseNumber<std::int32_t>(row.value, INT32_MIN, INT32_MAX);
    if (!raw) return std::nullopt;
    v.raw = *raw;
  }
  WriteParam(state, a, ClampParam(a, v));
  return a;
}

std::optional<int> CKeptValues::SendIntervalOf(const RecordRow& row) {
  if (row.name != kSendIntervalName) return std::nullopt;
  // Values outside 0..10000 ms are treated as damaged.
  return ParseNumber<int>(row.value, 0, 10000);
}

CKeptValues::Loaded CKeptValues::Apply(std::string_view text, CDeviceState& state) {
  Loaded loaded;
  std::istringstream in{std::string(text)};
  std::string line;
  // With a missing or different header, the function returns before FitToRules, so the state is
  // left exactly as it was.
  if (!std::getline(in, line) || line != kHeader) return loaded;
  while (std::getline(in, line)) {
    // getline sets eof only when the last line had no line end.
    if (in.eof()) {  // no line end: cut short, its value may have lost digits
      ++loaded.skipped;
      break;
    }
    std::istringstream words(line);
    RecordRow row;
    std::string record, index;
    words >> row.name;
    // The send-interval line carries only a value, with no record or index.
    if (row.name == kSendIntervalName) {
      words >> row.value;
      if (const auto ms = SendIntervalOf(row)) loaded.sendInterval = *ms;
      continue;
    }
    words >> record >> index >> row.value;
    // Record and index must each lie in 0..1000. A line that fails this is counted as skipped, and
    // ApplyRow is never called for it.
    const auto r = ParseNumber<int>(record, 0, 1000);
    const auto i = ParseNumber<int>(index, 0, 1000);
    if (r && i) {
      row.record = *r;
      row.index = *i;
    }
    if (r && i && ApplyRow(row, state))
      ++loaded.applied;
    else
      ++loaded.skipped;
  }
  // Kept values pass the rules as a change would (48V of inputs 9 and up, one kind of member in a
  // control group, one effect return per Dante source).
  FitToRules(state);
  return loaded;
}

}  // namespace orvx

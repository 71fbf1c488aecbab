/*
 * Keeps, for each kept address, the value last loaded or taken, when it was set from this PC and
 * whether the link was online then, so the stored record can be reloaded, turned into new rows and
 * merged with rows another program wrote. Load resets the kept values to clamped defaults and lays
 * the stored rows over them; TakeChanges and HasChanges compare the state with each entry's
 * `last`; Merge applies only rows newer than an entry's setAt; Absorb refreshes `last` alone.
 * OriginOf combines report coverage with an entry's setAt and sent flag, and Count and Unknown
 * walk the whole parameter table through it. m_entries is indexed by position in
 * CKeptValues::Addresses(), which KeptIndex finds.
 */
#include "session/ProcessorRecord.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "core/NumberText.h"
#include "session/KeptValues.h"
#include "session/ParamReport.h"
#include "session/ReceivedValues.h"
#include "session/ValueRules.h"

namespace orvx {
namespace {

// Linear search; an address that is not kept yields the list's size, one past the last entry, so
// callers that may pass other addresses test the result against m_entries.size().
std::size_t KeptIndex(const ParamAddr& a) {
  const auto& all = CKeptValues::Addresses();
  return static_cast<std::size_t>(std::find(all.begin(), all.end(), a) - all.begin());
}

}  // namespace

const char* ProvenanceWord(Provenance p) {
  switch (p) {
    case Provenance::Reported: return "reported";
    case Provenance::SetFromThisPc: return "set from this PC";
    case Provenance::Unknown: return "unknown";
  }
  // Reached only for a value outside the three enumerators.
  return "unknown";
}

std::string LocalTimeText(std::int64_t msSince1970) {
  // Integer division truncates, so 1500 ms becomes second 1 and the milliseconds are dropped;
  // localtime_r applies the machine's time zone.
  const std::time_t t = static_cast<std::time_t>(msSince1970 / 1000);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return std::string(text, n);
}

std::int64_t WallClockMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string RecordKey(const std::string& deviceIp, std::uint16_t port) { return deviceIp + ":" + std::to_string(port); }

// One entry per kept address, in Addresses() order, holding the clamped default with setAt 0, so
// every index is valid before any Load.
CProcessorRecord::CProcessorRecord() {
  CDeviceState defaults;
  defaults.ResetToDefaults();
  ClampToTable(defaults);
  for (const ParamAddr& a : CKeptValues::Addresses()) m_entries.push_back({ReadParam(defaults, a), 0, false});
}

CProcessorRecord::Loaded CProcessorRecord::Load(std::string key, const std::vector<RecordRow>& rows,
                                                CDeviceState& state) {
  m_key = std::move(key);
  CDeviceState defaults;
  defaults.ResetToDefaults();
  ClampToTable(defaults);
  const auto& addresses = CKeptValues::Addresses();
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    // Every kept value is reset first, so a value the new record has no row for does not keep what
    // an earlier record put there.
    WriteParam(state, addresses[i], ReadParam(defaults, addresses[i]));
    m_entries[i].setAt = 0;
    m_entries[i].sent = false;
  }
  // -1 stands for "no interval kept" until a row carrying the send interval is met.
  m_sendInterval = -1;
  m_sendIntervalSetAt = 0;
  Loaded loaded;
  for (const RecordRow& row : rows) {
    if (const auto ms = CKeptValues::SendIntervalOf(row)) {
      loaded.sendInterval = m_sendInterval = *ms;
      m_sendIntervalSetAt = row.setAt;
      continue;
    }
    const auto a = CKeptValues::ApplyRow(row, state);
    if (!a) {
      ++loaded.skipped;
      continue;
    }
    Entry& e = m_entries[KeptIndex(*a)];
    // A stored setAt of 0 or less becomes 1, because 0 means never set from this PC and would hide
    // the row from OriginOf.
    e.setAt = row.setAt > 0 ? row.setAt : 1;
    e.sent = row.sent;
    ++loaded.applied;
  }
  // What the record holds passes the value rules, as a scene does.
  FitToRules(state);
  // `last` is read after FitToRules, so values the rules moved are not reported by the next
  // HasChanges or TakeChanges.
  for (std::size_t i = 0; i < addresses.size(); ++i) m_entries[i].last = ReadParam(state, addresses[i]);
  return loaded;
}

int CProcessorRecord::Merge(const std::vector<RecordRow>& rows, CDeviceState& state) {
  int changed = 0;
  for (const RecordRow& row : rows) {
    const ParamDef* def = FindParam(row.name);
    if (!def) continue;
    const std::size_t i = KeptIndex({def->id, row.record, row.index});
    // Only strictly newer rows count: a row this object took and then read back carries the same
    // setAt and is skipped.
    if (i >= m_entries.size() || row.setAt <= m_entries[i].setAt) continue;
    const auto a = CKeptValues::ApplyRow(row, state);
    if (!a) continue;
    Entry& e = m_entries[i];
    e.setAt = row.setAt;
    e.sent = row.sent;
    const ParamValue now = ReadParam(state, *a);
    // A newer row holding the value already known updates setAt and sent but does not count as a
    // change.
    if (now != e.last) ++changed;
    e.last = now;
  }
  FitToRules(state);
  return changed;
}

// setAt and sent stay as they were, so these values keep their provenance and drop out of
// TakeChanges.
void CProcessorRecord::Absorb(const CDeviceState& state) {
  const auto& addresses = CKeptValues::Addresses();
  for (std::size_t i = 0; i < addresses.size(); ++i) m_entries[i].last = ReadParam(state, addresses[i]);
}

bool CProcessorRecord::HasChanges(const CDeviceState& state, int sendInterval) const {
  // Same comparisons as TakeChanges, without updating anything.
  if (sendInterval != m_sendInterval) return true;
  const auto& addresses = CKeptValues::Addresses();
  for (std::size_t i = 0; i < addresses.size(); ++i)
    if (ReadParam(state, addresses[i]) != m_entries[i].last) return true;
  return false;
}

std::vector<RecordRow> CProcessorRecord::TakeChanges(const CDeviceState& state, int sendInterval, std::int64_t nowMs,
                                                     bool sent) {
  std::vector<RecordRow> rows;
  const auto& addresses = CKeptValues::Addresses();
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    Entry& e = m_entries[i];
    const ParamValue now = ReadParam(state, addresses[i]);
    if (now == e.last) continue;
    // Updating the entry here means a second call with the same state returns no rows for it.
    e.last = now;
    e.setAt = nowMs;
    e.sent = sent;
    RecordRow row = CKeptValues::RowOf(state, addresses[i]);
    row.setAt = nowMs;
    row.sent = sent;
    rows.push_back(std::move(row));
  }
  if (sendInterval != m_sendInterval) {
    m_sendInterval = sendInterval;
    m_sendIntervalSetAt = nowMs;
    // The send interval travels as a row of its own: its reserved name, record 0, index 0, the
    // value as decimal text.
    rows.push_back({std::string(CKeptValues::kSendIntervalName), 0, 0, std::to_string(sendInterval), nowMs, sent});
  }
  return rows;
}

ValueOrigin CProcessorRecord::OriginOf(const ParamAddr& a, bool reportCame) const {
  // A value a report covers is never attributed to this PC: it is reported once a full report came
  // and unknown before, whatever row the record holds.
  if (ReportOf(a) != ReportedBy::None || FixedByFullReport(a))
    return {reportCame ? Provenance::Reported : Provenance::Unknown, 0};
  const std::size_t i = KeptIndex(a);
  // An address that is not kept has no entry: the default origin, unknown with setAt 0.
  if (i >= m_entries.size()) return {};
  const Entry& e = m_entries[i];
  // An edit made offline is the editor's value, not what the processor was told.
  if (e.setAt == 0 || !e.sent) return {};
  return {Provenance::SetFromThisPc, e.setAt};
}

ProvenanceCounts CProcessorRecord::Count(bool reportCame) const {
  ProvenanceCounts counts;
  // Walks every address of the table, not only the kept ones, so the three counts add up to the
  // table's address count.
  for (const ParamDef& d : AllParams())
    for (const ParamAddr& a : AddressesOf(d)) {
      switch (OriginOf(a, reportCame).provenance) {
        case Provenance::Reported: ++counts.reported; break;
        case Provenance::SetFromThisPc: ++counts.setFromThisPc; break;
        case Provenance::Unknown: ++counts.unknown; break;
      }
    }
  return counts;
}

std::vector<ParamAddr> CProcessorRecord::Unknown(bool reportCame) const {
  std::vector<ParamAddr> out;
  for (const ParamDef& d : AllParams())
    for (const ParamAddr& a : AddressesOf(d))
      if (OriginOf(a, reportCame).provenance == Provenance::Unknown) out.push_back(a);
  return out;
}

}  // namespace orvx

#pragma once
/// What this PC knows of one processor beyond its reports: for every value no report carries, the
/// value last set from this PC (by the editor or orvxctl) and when, kept in the preset library's
/// ProcessorRecord table under the processor's address and port.
///
/// Every value the state holds therefore has a provenance: reported (a report carries it and one
/// came), set from this PC (a row of the record), or unknown (neither: the start-up value stands).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/DeviceState.h"
#include "dsp/ProcessorRecordTable.h"
#include "session/ParamTable.h"

namespace orvx {

enum class Provenance { Reported, SetFromThisPc, Unknown };

struct ValueOrigin {
  Provenance provenance = Provenance::Unknown;
  std::int64_t setAt = 0;  ///< SetFromThisPc: milliseconds since 1970 (UTC)
  bool operator==(const ValueOrigin&) const = default;
};

/// "reported", "set from this PC", "unknown": the words orvxctl prints.
const char* ProvenanceWord(Provenance p);
/// "2026-12-11 14:30:05" in local time.
std::string LocalTimeText(std::int64_t msSince1970);
/// Milliseconds since 1970 (UTC) now.
std::int64_t WallClockMs();

/// The key of a processor's record: "127.0.0.2:39030".
std::string RecordKey(const std::string& deviceIp, std::uint16_t port);

/// How many values of each provenance a state holds.
struct ProvenanceCounts {
  int reported = 0;
  int setFromThisPc = 0;
  int unknown = 0;
};

class CProcessorRecord {
public:
  CProcessorRecord();

  const std::string& Key() const { return m_key; }

  struct Loaded {
    int applied = 0;
    int skipped = 0;  ///< rows naming no kept value, or damaged
    std::optional<int> sendInterval;
  };
  /// Takes the rows stored for processor `key`: every kept value goes back to its start-up value,
  /// then each row is written over it (clamped to its range). What is loaded is not a change.
  Loaded Load(std::string key, const std::vector<RecordRow>& rows, CDeviceState& state);
  /// The kept values that differ from what was last loaded or taken, as rows set at `nowMs`
  /// (`sent`: the link was online), and remembered as set. The send interval is one of them.
  std::vector<RecordRow> TakeChanges(const CDeviceState& state, int sendInterval, std::int64_t nowMs, bool sent);
  /// Another program wrote the record: its rows newer than what this one holds are written into the
  /// state (clamped) and remembered as set. Returns how many values changed.
  int Merge(const std::vector<RecordRow>& rows, CDeviceState& state);
  /// Takes the kept values as they are now without counting them as set from this PC (a full report
  /// fixes some of them by rule).
  void Absorb(const CDeviceState& state);
  /// Whether TakeChanges would return anything.
  bool HasChanges(const CDeviceState& state, int sendInterval) const;

  /// Where the state's value at `a` comes from. `reportCame`: a full report of this processor was
  /// decoded into the state.
  ValueOrigin OriginOf(const ParamAddr& a, bool reportCame) const;
  /// Every address of the table counted by provenance.
  ProvenanceCounts Count(bool reportCame) const;
  /// The addresses whose value is unknown, in table order.
  std::vector<ParamAddr> Unknown(bool reportCame) const;

private:
  struct Entry {
    ParamValue last;         ///< the value last loaded or taken
    std::int64_t setAt = 0;  ///< 0: never set from this PC
    bool sent = false;
  };
  std::string m_key;
  std::vector<Entry> m_entries;  ///< one per CKeptValues::Addresses(), in that order
  int m_sendInterval = -1;       ///< as last loaded or taken; -1: none kept
  std::int64_t m_sendIntervalSetAt = 0;
};

}  // namespace orvx

#pragma once
/// The record of each processor in the preset library: table ProcessorRecord, one row per value
/// that no report of the processor carries back, keyed by the processor ("127.0.0.2:39030") and
/// the value's parameter name, record and index.
///
/// Every program that sends such a value writes its row, so the editor and orvxctl share what the
/// processor was last told. The functions take the connection, so a writer thread can use one of
/// its own; SQLite's locking keeps two programs at once consistent, and every write is one
/// transaction.

#include <cstdint>
#include <string>
#include <vector>

#include "dsp/PresetDatabase.h"

struct sqlite3;

namespace orvx {

/// One kept value as stored.
struct RecordRow {
  std::string name;        ///< the parameter's table name ("mgroup.member")
  int record = 0;          ///< from 0
  int index = 0;           ///< from 0
  std::string value;       ///< the raw number, or "x" and hexadecimal GBK bytes for a name
  std::int64_t setAt = 0;  ///< when this PC set it: milliseconds since 1970 (UTC)
  bool sent = false;       ///< it reached the link while online (an offline edit is kept, not sent)
  bool operator==(const RecordRow&) const = default;
};

/// A number that changes when another connection (another program) committed to the library since
/// this connection last asked; -1 when it cannot be read.
std::int64_t DataVersion(sqlite3* db);

class CProcessorRecordTable {
public:
  static constexpr const char* kTable = "ProcessorRecord";

  /// Creates the table when it is missing (inside the caller's transaction).
  static bool Create(sqlite3* db);
  /// Every row stored for `device`, in name, record and index order.
  static DbResult<std::vector<RecordRow>> Load(sqlite3* db, const std::string& device);
  /// Inserts or replaces the rows for `device`, all of them or none. The error, empty on success.
  static std::string Store(sqlite3* db, const std::string& device, const std::vector<RecordRow>& rows);
};

}  // namespace orvx

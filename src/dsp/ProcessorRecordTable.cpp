/*
 * Reads and writes the ProcessorRecord table through a connection the caller passes in. It also
 * reads SQLite's data_version, so a caller can notice commits made by another connection. Load
 * returns one device's rows ordered by name, record and index. Store upserts a device's rows
 * inside one transaction and returns at the first failure, before the commit. Each error message
 * pairs the operation with sqlite3_errmsg, or with a fixed text when the connection is null.
 */
#include "dsp/ProcessorRecordTable.h"

#include "dsp/SqliteStatement.h"

namespace orvx {
namespace {

// Builds the same text as CPresetDatabase::Error, for callers that hold only the raw connection.
std::string ErrorOf(sqlite3* db, const std::string& what) {
  return what + ": " + (db != nullptr ? sqlite3_errmsg(db) : "the preset library is not open");
}

}  // namespace

std::int64_t DataVersion(sqlite3* db) {
  // -1 stands for both a null connection and a failed query.
  if (db == nullptr) return -1;
  CStatement version(db, "PRAGMA data_version");
  if (!version.Prepared() || version.Step() != SQLITE_ROW) return -1;
  return version.Int(0);
}

bool CProcessorRecordTable::Create(sqlite3* db) {
  // The four-column primary key allows one row per device, parameter, record and index, which lets
  // Store replace a row instead of duplicating it.
  const std::string sql = "CREATE TABLE IF NOT EXISTS " + Quoted(kTable) +
                          " (\"DEVICE\" TEXT NOT NULL, \"NAME\" TEXT NOT NULL, \"RECORD\" INTEGER NOT NULL,"
                          " \"IDX\" INTEGER NOT NULL, \"VALUE\" TEXT NOT NULL, \"SETAT\" INTEGER NOT NULL,"
                          " \"SENT\" INTEGER NOT NULL, PRIMARY KEY (\"DEVICE\", \"NAME\", \"RECORD\", \"IDX\"))";
  // Begins no transaction of its own; CreateTables runs it inside its transaction.
  return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

DbResult<std::vector<RecordRow>> CProcessorRecordTable::Load(sqlite3* db, const std::string& device) {
  const std::string what = std::string("Cannot read ") + kTable;
  if (db == nullptr) return {{}, ErrorOf(db, what)};
  CStatement select(db, "SELECT \"NAME\", \"RECORD\", \"IDX\", \"VALUE\", \"SETAT\", \"SENT\" FROM " + Quoted(kTable) +
                            " WHERE \"DEVICE\" = ?1 ORDER BY \"NAME\", \"RECORD\", \"IDX\"");
  if (!select.Prepared() || !select.Bind(1, device)) return {{}, ErrorOf(db, what)};
  DbResult<std::vector<RecordRow>> result;
  int rc;
  while ((rc = select.Step()) == SQLITE_ROW) {
    RecordRow row;
    row.name = select.Text(0);
    // RECORD and IDX are read as 64-bit values and narrowed to int.
    row.record = static_cast<int>(select.Int(1));
    row.index = static_cast<int>(select.Int(2));
    row.value = select.Text(3);
    row.setAt = select.Int(4);
    // Any nonzero SENT reads back as true.
    row.sent = select.Int(5) != 0;
    result.value.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) return {{}, ErrorOf(db, what)};
  return result;
}

std::string CProcessorRecordTable::Store(sqlite3* db, const std::string& device, const std::vector<RecordRow>& rows) {
  const std::string what = std::string("Cannot write ") + kTable;
  if (db == nullptr) return ErrorOf(db, what);
  CTransaction transaction(db);
  if (!transaction.Begun()) return ErrorOf(db, what);
  for (const RecordRow& row : rows) {
    // On a primary-key match the old row is replaced, so all its columns come from the new row,
    // including SETAT and SENT.
    CStatement upsert(db, "INSERT OR REPLACE INTO " + Quoted(kTable) +
                              " (\"DEVICE\", \"NAME\", \"RECORD\", \"IDX\", \"VALUE\", \"SETAT\", \"SENT\")"
                              " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    const bool stored = upsert.Prepared() && upsert.Bind(1, device) && upsert.Bind(2, row.name) &&
                        upsert.Bind(3, std::int64_t{row.record}) && upsert.Bind(4, std::int64_t{row.index}) &&
                        upsert.Bind(5, row.value) && upsert.Bind(6, row.setAt) &&
                        upsert.Bind(7, std::int64_t{row.sent ? 1 : 0}) && upsert.Step() == SQLITE_DONE;
    // Returning here leaves the transaction uncommitted, so rows written earlier in the loop do
    // not persist either.
    if (!stored) return ErrorOf(db, what);
  }
  if (!transaction.Commit()) return ErrorOf(db, what);
  return {};
}

}  // namespace orvx

/*
 * Implements the preset library on one SQLite connection held in m_db. Open opens or creates the
 * file, sets a busy timeout and creates any missing tables in one transaction. It then converts
 * old names; on any failure it closes the connection and reports the path. The list, save, rename,
 * load and delete calls each check m_db first. They turn every SQLite failure into a message built
 * from the operation and sqlite3_errmsg.
 */
#include "dsp/PresetDatabase.h"

#include <filesystem>
#include <limits>
#include <vector>

#include "core/DeviceState.h"
#include "dsp/LegacyNames.h"
#include "dsp/PresetCodec.h"
#include "dsp/ProcessorRecordTable.h"
#include "dsp/SqliteStatement.h"

namespace orvx {
namespace {

/// How long a statement waits for another program holding the file (an editor on the same data
/// directory) before it fails with "database is locked".
constexpr int kBusyWaitMs = 1000;

// IF NOT EXISTS leaves an existing table as it is, whatever its columns.
std::string CreateStatement(const char* table, const char* dataColumn) {
  return "CREATE TABLE IF NOT EXISTS " + Quoted(table) + " (\"ID\" INTEGER PRIMARY KEY, \"NAME\" TEXT NOT NULL, " +
         Quoted(dataColumn) + " TEXT NOT NULL)";
}

/// Whether a block is one the kind can read back.
bool IsWellFormed(PresetKind kind, std::string_view block) {
  // Each check decodes into a fresh copy of a default-constructed state, so no real state is
  // touched; record 0 is passed for every kind.
  static const CDeviceState kScratch;
  CDeviceState scratch = kScratch;
  return DecodePreset(kind, block, scratch, 0);
}

}  // namespace

std::string CPresetDatabase::Error(const std::string& what) const {
  return what + ": " + (m_db != nullptr ? sqlite3_errmsg(m_db) : "the preset library is not open");
}

std::string CPresetDatabase::CreateTables() {
  // Each failure is described before the transaction rolls back (which clears the description).
  CTransaction transaction(m_db);
  if (!transaction.Begun()) return sqlite3_errmsg(m_db);
  auto create = [&](const char* table, const char* dataColumn) {
    return sqlite3_exec(m_db, CreateStatement(table, dataColumn).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  };
  for (PresetKind kind : kPresetKinds) {
    if (!create(TableOf(kind).table, TableOf(kind).dataColumn)) return sqlite3_errmsg(m_db);
  }
  // The processor record table is created in the same transaction, so it appears together with the
  // others or not at all.
  if (!create(kSceneTable, "FILENAME") || !CProcessorRecordTable::Create(m_db) || !transaction.Commit())
    return sqlite3_errmsg(m_db);
  return {};
}

void CPresetDatabase::ConvertOldNames() {
  std::vector<const char*> tables;
  for (PresetKind kind : kPresetKinds) tables.push_back(TableOf(kind).table);
  tables.push_back(kSceneTable);
  // Not a reason to refuse the library: a name left in the old bytes is converted at the next open.
  ConvertGbkNames(m_db, tables, nullptr);
}

std::string CPresetDatabase::Open(const std::string& directory) {
  Close();
  const std::string path = (std::filesystem::path(directory) / kFileName).string();
  std::string error;
  // When opening fails, m_db can still be set; the else branch reads its message and Close
  // releases it.
  if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
    // Applies to every later statement on this connection, including those in CreateTables.
    sqlite3_busy_timeout(m_db, kBusyWaitMs);
    error = CreateTables();
    if (error.empty()) {
      ConvertOldNames();
      return {};
    }
  } else {
    // A null handle after a failure means SQLite could not allocate one.
    error = m_db != nullptr ? sqlite3_errmsg(m_db) : "out of memory";
  }
  // Reached on every failure, so m_db is released and reset and IsOpen reports false.
  Close();
  return "Cannot open " + path + ": " + error;
}

void CPresetDatabase::Close() {
  // sqlite3_close accepts a null handle, so Close also works on a library that is not open.
  sqlite3_close(m_db);  // every statement is finalised by now
  m_db = nullptr;
}

DbResult<std::vector<PresetEntry>> CPresetDatabase::List(PresetKind kind) {
  DbResult<std::vector<PresetEntry>> result;
  const std::string what = std::string("Cannot read ") + TableOf(kind).table;
  if (m_db == nullptr) return {{}, Error(what)};
  CStatement list(m_db, "SELECT \"ID\", \"NAME\" FROM " + Quoted(TableOf(kind).table) + " ORDER BY \"ID\"");
  if (!list.Prepared()) return {{}, Error(what)};
  int rc;
  while ((rc = list.Step()) == SQLITE_ROW) result.value.push_back({list.Int(0), list.Text(1)});
  if (rc != SQLITE_DONE) return {{}, Error(what)};
  return result;
}

DbResult<PresetEntry> CPresetDatabase::Save(PresetKind kind, std::string_view block,
                                            std::optional<std::string_view> name) {
  const PresetTable& t = TableOf(kind);
  const std::string what = std::string("Cannot save into ") + t.table;
  // The block is checked before the connection, so a malformed block is refused even when the
  // library is closed.
  if (!IsWellFormed(kind, block)) return {{}, what + ": the values do not form a block of this table"};
  if (m_db == nullptr) return {{}, Error(what)};
  CTransaction transaction(m_db);
  if (!transaction.Begun()) return {{}, Error(what)};
  // The highest number and the insert in one transaction: another program cannot take the number.
  std::int64_t top = 0;
  {
    CStatement highest(m_db, "SELECT MAX(\"ID\") FROM " + Quoted(t.table));
    if (!highest.Prepared() || highest.Step() != SQLITE_ROW) return {{}, Error(what)};
    // MAX over an empty table returns one NULL row, so top stays 0 and the first ID is 1.
    if (!highest.IsNull(0)) top = highest.Int(0);
  }
  // top + 1 would overflow at the largest int64, so a table that has reached it takes no more
  // presets.
  if (top == std::numeric_limits<std::int64_t>::max()) return {{}, what + ": no preset number is left"};
  // Example: with a highest ID of 7 and no name given, the entry is ID 8 named SAVE8.
  const PresetEntry entry{top + 1, name ? std::string(*name) : "SAVE" + std::to_string(top + 1)};
  CStatement insert(
      m_db, "INSERT INTO " + Quoted(t.table) + " (\"ID\", \"NAME\", " + Quoted(t.dataColumn) + ") VALUES (?1, ?2, ?3)");
  const bool stored = insert.Prepared() && insert.Bind(1, entry.id) && insert.Bind(2, entry.name) &&
                      insert.Bind(3, block) && insert.Step() == SQLITE_DONE;
  // A failed insert or commit returns before committing, so no row is left behind.
  if (!stored || !transaction.Commit()) return {{}, Error(what)};
  return {entry, {}};
}

std::string CPresetDatabase::Rename(PresetKind kind, std::int64_t id, std::string_view name) {
  const std::string what = std::string("Cannot rename in ") + TableOf(kind).table;
  if (m_db == nullptr) return Error(what);
  CStatement rename(m_db, "UPDATE " + Quoted(TableOf(kind).table) + " SET \"NAME\" = ?1 WHERE \"ID\" = ?2");
  const bool done = rename.Prepared() && rename.Bind(1, name) && rename.Bind(2, id) && rename.Step() == SQLITE_DONE;
  // An ID that matches no row still steps to SQLITE_DONE, so the result is success with nothing
  // changed.
  return done ? std::string() : Error(what);
}

DbResult<std::optional<std::string>> CPresetDatabase::Load(PresetKind kind, std::int64_t id) {
  const PresetTable& t = TableOf(kind);
  const std::string what = std::string("Cannot read ") + t.table;
  if (m_db == nullptr) return {{}, Error(what)};
  CStatement load(m_db, "SELECT " + Quoted(t.dataColumn) + " FROM " + Quoted(t.table) + " WHERE \"ID\" = ?1");
  if (!load.Prepared() || !load.Bind(1, id)) return {{}, Error(what)};
  const int rc = load.Step();
  // No row: the value stays nullopt and the error empty, so Ok() is true.
  if (rc == SQLITE_DONE) return {};
  if (rc != SQLITE_ROW) return {{}, Error(what)};
  return {load.Text(0), {}};
}

std::string CPresetDatabase::Delete(PresetKind kind, std::int64_t id) {
  const std::string what = std::string("Cannot delete from ") + TableOf(kind).table;
  if (m_db == nullptr) return Error(what);
  CStatement remove(m_db, "DELETE FROM " + Quoted(TableOf(kind).table) + " WHERE \"ID\" = ?1");
  // As with Rename, an unknown ID deletes nothing and still succeeds.
  const bool done = remove.Prepared() && remove.Bind(1, id) && remove.Step() == SQLITE_DONE;
  return done ? std::string() : Error(what);
}

}  // namespace orvx

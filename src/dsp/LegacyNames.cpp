/*
 * Finds preset and scene names stored as GBK bytes and rewrites them as UTF-8. Every listed table
 * is read first, collecting the rows to convert. Only when at least one exists is a transaction
 * begun, each row updated and the transaction committed. A failure at any step returns -1 before
 * the commit.
 */
#include "dsp/LegacyNames.h"

#include <cstdint>
#include <vector>

#include "core/TextCodec.h"
#include "dsp/SqliteStatement.h"

namespace orvx {
namespace {

// A row to convert: its table, its ID, the bytes as found (kept so the update can check they are
// unchanged) and their UTF-8 form.
struct OldName {
  const char* table;
  std::int64_t id;
  std::string stored;
  std::string utf8;
};

/// The rows of `table` whose name was written as GBK; false when the table cannot be read.
bool FindOldNames(sqlite3* db, const char* table, std::vector<OldName>& found) {
  CStatement rows(db, "SELECT \"ID\", \"NAME\" FROM " + Quoted(table));
  if (!rows.Prepared()) return false;
  int rc;
  while ((rc = rows.Step()) == SQLITE_ROW) {
    std::string stored = rows.Text(1);
    // UTF-8 names need nothing; a name that does not convert as a whole is not collected, so it
    // stays as stored.
    if (IsUtf8(stored)) continue;
    if (auto utf8 = GbkToUtf8Whole(stored)) found.push_back({table, rows.Int(0), std::move(stored), std::move(*utf8)});
  }
  // A step that ends on anything but SQLITE_DONE is a read failure, even when rows were already
  // collected.
  return rc == SQLITE_DONE;
}

}  // namespace

int ConvertGbkNames(sqlite3* db, std::span<const char* const> tables, std::string* error) {
  // Takes sqlite3_errmsg at the moment of failure; error may be null, and the result is -1 either
  // way.
  auto failed = [&] {
    if (error != nullptr) *error = sqlite3_errmsg(db);
    return -1;
  };
  // Read first: an up-to-date library takes no write lock at all.
  std::vector<OldName> found;
  for (const char* table : tables) {
    if (!FindOldNames(db, table, found)) return failed();
  }
  if (found.empty()) return 0;
  CTransaction transaction(db);
  if (!transaction.Begun()) return failed();
  for (const OldName& old : found) {
    // The NAME = ?3 condition makes the update change nothing when another program changed the
    // name after it was read.
    CStatement update(db, "UPDATE " + Quoted(old.table) + " SET \"NAME\" = ?1 WHERE \"ID\" = ?2 AND \"NAME\" = ?3");
    const bool done = update.Prepared() && update.Bind(1, old.utf8) && update.Bind(2, old.id) &&
                      update.Bind(3, old.stored) && update.Step() == SQLITE_DONE;
    if (!done) return failed();
  }
  if (!transaction.Commit()) return failed();
  return static_cast<int>(found.size());
}

}  // namespace orvx

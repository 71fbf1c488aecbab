/*
 * Writes processors' record rows on a thread of its own. Write merges rows into m_waiting, keyed
 * by processor key and then by name, record and index, and wakes the thread; Run takes the whole
 * batch under the mutex, writes it through WriteAll with the mutex released, and on failure puts
 * the rows back unless newer ones arrived. m_wake wakes the writer, m_idle wakes Flush. The
 * database connection opens on the first write and belongs to the writer thread until the
 * destructor closes it after the join.
 */
#include "session/RecordWriter.h"

#include <sqlite3.h>

namespace orvx {
namespace {

/// How long the writer waits for another program holding the library.
constexpr int kBusyWaitMs = 2000;

}  // namespace

CRecordWriter::CRecordWriter(std::string databasePath) : m_path(std::move(databasePath)), m_thread([this] { Run(); }) {}

CRecordWriter::~CRecordWriter() {
  {
    // Setting m_stop under the mutex keeps Run's wait predicate from missing it.
    std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_wake.notify_one();
  m_thread.join();
  // Closed only after the join, when the writer thread can no longer use the connection.
  sqlite3_close(m_db);
}

void CRecordWriter::Merge(Waiting& into, const std::string& key, std::vector<RecordRow> rows) {
  auto& forKey = into[key];
  for (RecordRow& row : rows) {
    const RowKey k{row.name, row.record, row.index};
    // A later row of the same value replaces the waiting one.
    forKey.insert_or_assign(k, std::move(row));
  }
}

void CRecordWriter::Write(const std::string& key, std::vector<RecordRow> rows) {
  if (rows.empty()) return;
  {
    std::lock_guard lock(m_mutex);
    Merge(m_waiting, key, std::move(rows));
  }
  m_wake.notify_one();
}

void CRecordWriter::Retry() {
  {
    std::lock_guard lock(m_mutex);
    // Without a failed write there is nothing to retry, and the writer is not woken.
    if (m_error.empty()) return;
    m_retry = true;
  }
  m_wake.notify_one();
}

bool CRecordWriter::Settled() const {
  std::lock_guard lock(m_mutex);
  return m_waiting.empty() && !m_writing && m_error.empty();
}

bool CRecordWriter::Flush() {
  std::unique_lock lock(m_mutex);
  // After a failure Flush forces one more attempt, then waits until the writer is idle and either
  // nothing waits or the attempt failed again.
  m_retry = !m_error.empty();
  m_wake.notify_one();
  m_idle.wait(lock, [this] { return !m_writing && !m_retry && (m_waiting.empty() || !m_error.empty()); });
  return m_error.empty();
}

std::string CRecordWriter::LastError() const {
  std::lock_guard lock(m_mutex);
  return m_error;
}

std::string CRecordWriter::WriteAll(const Waiting& rows) {
  if (m_db == nullptr) {
    // On failure sqlite3_open_v2 may still return a handle; it is closed and reset so the next
    // write tries to open again.
    if (sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      std::string error = "Cannot open " + m_path + ": " + (m_db ? sqlite3_errmsg(m_db) : "out of memory");
      sqlite3_close(m_db);
      m_db = nullptr;
      return error;
    }
    sqlite3_busy_timeout(m_db, kBusyWaitMs);
    if (!CProcessorRecordTable::Create(m_db)) return "Cannot open " + m_path + ": " + sqlite3_errmsg(m_db);
  }
  for (const auto& [key, byValue] : rows) {
    std::vector<RecordRow> list;
    list.reserve(byValue.size());
    for (const auto& [k, row] : byValue) list.push_back(row);
    // Stops at the first key that fails; keys stored before it are written again on the next try,
    // since Run puts the whole batch back.
    if (std::string error = CProcessorRecordTable::Store(m_db, key, list); !error.empty()) return error;
  }
  return {};
}

void CRecordWriter::Run() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    // A failed write waits for a new hand-over, a retry or the end.
    m_wake.wait(lock, [this] { return m_stop || m_retry || (!m_waiting.empty() && m_error.empty()); });
    m_retry = false;
    // What is waiting is written even when stopping: the last change of a session is kept.
    if (!m_waiting.empty()) {
      Waiting batch = std::move(m_waiting);
      // A moved-from map is left in an unspecified state; clear makes it empty for new hand-overs.
      m_waiting.clear();
      m_writing = true;
      lock.unlock();
      std::string error = WriteAll(batch);
      lock.lock();
      m_writing = false;
      m_error = std::move(error);
      if (!m_error.empty()) {
        // Newer rows handed over meanwhile win over the failed ones.
        for (auto& [key, byValue] : batch) {
          auto& forKey = m_waiting[key];
          // try_emplace keeps a row handed over during the write rather than the failed one.
          for (auto& [k, row] : byValue) forKey.try_emplace(k, std::move(row));
        }
      }
    }
    m_idle.notify_all();
    // When stopping, a failed write ends the thread instead of waiting for a retry that will not
    // come.
    if (m_stop && (m_waiting.empty() || !m_error.empty())) return;
  }
}

}  // namespace orvx

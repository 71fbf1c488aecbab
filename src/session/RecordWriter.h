#pragma once
/// The writer of processors' records (see CProcessorRecord) into the preset library, on a thread of
/// its own with a database connection of its own.
///
/// The owner thread hands over changed rows and never waits on the disk: rows handed over while the
/// writer is busy join those still waiting (a newer row of the same value replaces an older one), so
/// a drag writes at most once per hand-over and its last value always. A write that fails keeps its
/// rows waiting for the next try.

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "dsp/ProcessorRecordTable.h"

namespace orvx {

class CRecordWriter {
public:
  /// `databasePath`: the preset library's file.
  explicit CRecordWriter(std::string databasePath);
  /// Writes what is still waiting, then ends the writer.
  ~CRecordWriter();

  CRecordWriter(const CRecordWriter&) = delete;
  CRecordWriter& operator=(const CRecordWriter&) = delete;

  /// Owner thread: these rows of processor `key` are to be written.
  void Write(const std::string& key, std::vector<RecordRow> rows);
  /// Owner thread: tries a failed write again.
  void Retry();
  /// Nothing waits, nothing is being written, and the last write did not fail.
  bool Settled() const;
  /// Waits until everything handed over is written or has failed (bounded by the disk and by the
  /// database's busy wait). False when the last write failed.
  bool Flush();
  /// Why the last write failed; empty when it did not.
  std::string LastError() const;

private:
  using RowKey = std::tuple<std::string, int, int>;
  using Waiting = std::map<std::string, std::map<RowKey, RecordRow>>;
  void Run();
  static void Merge(Waiting& into, const std::string& key, std::vector<RecordRow> rows);
  std::string WriteAll(const Waiting& rows);

  const std::string m_path;
  struct sqlite3* m_db = nullptr;  ///< writer thread only

  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_idle;
  Waiting m_waiting;
  bool m_writing = false;
  bool m_retry = false;
  bool m_stop = false;
  std::string m_error;
  std::thread m_thread;  ///< last: starts after everything it uses
};

}  // namespace orvx

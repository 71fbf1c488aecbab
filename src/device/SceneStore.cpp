/*
 * Keeps each scene as a fixed-size file SAVE<n>.dat in the data directory, matched to a row of the
 * scene table. A save writes a temporary file, then the table's add renames it into place as its
 * commit step, and on any failure the leftover file is removed. Backups are scenes whose names
 * start with kBackupPrefix: a rotated backup takes a new number while fewer than kKeptBackups
 * exist, otherwise it overwrites the oldest in place. Reading refuses a file of any size but the
 * scene size. Deleting moves only files directly inside the data directory to the trash, before
 * the row goes.
 */
#include "device/SceneStore.h"

#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/AtomicFile.h"
#include "core/StateImage.h"
#include "device/DesktopTrash.h"

namespace orvx {
namespace {

namespace fs = std::filesystem;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

std::string ImageText(std::span<const std::uint8_t> image) {
  return {reinterpret_cast<const char*>(image.data()), image.size()};
}

}  // namespace

std::string SceneFileName(std::int64_t id) { return "SAVE" + std::to_string(id) + ".dat"; }

bool IsSceneFileName(std::string_view name) {
  constexpr std::string_view kPrefix = "SAVE", kSuffix = ".dat";
  // The name must be longer than "SAVE" plus ".dat", so "SAVE.dat" itself fails and at least one
  // digit is needed. For example, "SAVE12.dat" passes, while "SAVE1a.dat" fails at the 'a'.
  if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) || !name.ends_with(kSuffix))
    return false;
  const std::string_view digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

SceneImage ReadSceneFile(const fs::path& path) {
  SceneImage image;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return {{}, "Cannot open " + path.string() + ": " + std::strerror(errno)};
  // One byte more than a scene holds tells a longer file from a complete one.
  image.bytes.resize(image::kSceneSize + 1);
  const std::size_t got = std::fread(image.bytes.data(), 1, image.bytes.size(), file.get());
  if (std::ferror(file.get())) return {{}, "Cannot read " + path.string() + " whole: " + std::strerror(errno)};
  // got runs from 0 to kSceneSize + 1, and only exactly kSceneSize passes; a file of kSceneSize +
  // 1 or more bytes reads kSceneSize + 1 and is reported as "more than".
  if (got != image::kSceneSize) {
    const std::string size =
        got > image::kSceneSize ? "more than " + std::to_string(image::kSceneSize) : std::to_string(got);
    return {{},
            path.string() + " is not a scene file: it holds " + size + " bytes, a scene file " +
                std::to_string(image::kSceneSize)};
  }
  image.bytes.resize(got);
  return image;
}

std::string BackupSceneName(const std::tm& t) {
  char text[48];
  // tm_year counts from 1900 and tm_mon from 0. The prefix's 7 characters and the 19 of the date
  // and time fit the 48-byte buffer with room to spare.
  std::snprintf(text, sizeof text, "%s%04d-%02d-%02d %02d:%02d:%02d", kBackupPrefix, t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return text;
}

CSceneStore::CSceneStore(CPresetDatabase& database, const fs::path& dataDir)
    : m_table(database), m_dir(fs::absolute(dataDir).lexically_normal()) {}

SceneSaved CSceneStore::Save(const CDeviceState& state, std::string_view name) {
  return SaveImage(image::EncodeScene(state), name);
}

SceneSaved CSceneStore::SaveBackup(const CDeviceState& state, const std::tm& localTime) {
  return SaveRotatedBackup(state, BackupSceneName(localTime));
}

std::vector<SceneRow> CSceneStore::Backups() {
  std::vector<SceneRow> backups;
  const auto listed = List();
  for (const SceneRow& row : listed.value)
    if (row.name.rfind(kBackupPrefix, 0) == 0) backups.push_back(row);
  // Their names carry the date and time: in name order, the oldest first.
  std::sort(backups.begin(), backups.end(), [](const SceneRow& a, const SceneRow& b) { return a.name < b.name; });
  return backups;
}

SceneSaved CSceneStore::SaveRotatedBackup(const CDeviceState& state, const std::string& name) {
  const std::vector<SceneRow> backups = Backups();
  // A new number while fewer backups are kept and one is free; otherwise the oldest backup is
  // replaced where it stands, so routine updates never use up the numbers (a new scene is numbered
  // one above the highest, a freed lower number is not taken again).
  if (backups.size() < kKeptBackups) {
    SceneSaved saved = Save(state, name);
    // Returns here with the new scene, with any error other than full, or with full when no backup
    // exists to replace. A full store that holds a backup falls through to overwrite the oldest
    // one.
    if (!saved.full || backups.empty()) return saved;
  }
  return Replace(backups.front(), image::EncodeScene(state), name);
}

SceneSaved CSceneStore::Replace(const SceneRow& row, std::span<const std::uint8_t> image, const std::string& name) {
  SceneSaved saved;
  // The row keeps its id and file name; only the file's bytes and then the row's name change.
  if (!WriteFileAtomically(row.fileName, ImageText(image))) {
    saved.error = "Cannot save the scene: cannot write " + row.fileName + ": " + std::strerror(errno);
    return saved;
  }
  if (std::string error = m_table.Rename(row.id, name); !error.empty()) {
    saved.error = error;
    return saved;
  }
  saved.row = row;
  saved.row.name = name;
  return saved;
}

SaveBackupFn BackupInto(CSceneStore& store) {
  return [&store](const std::string& name, const CDeviceState& state) {
    const SceneSaved saved = store.SaveRotatedBackup(state, name);
    // Only a saved scene carries an id and name; full becomes NoFreeId, and every other failure
    // becomes Failed with the store's error text.
    if (saved.Ok()) return BackupResult{BackupStatus::Saved, static_cast<int>(saved.row.id), saved.row.name, {}};
    if (saved.full) return BackupResult{BackupStatus::NoFreeId, 0, {}, {}};
    return BackupResult{BackupStatus::Failed, 0, {}, saved.error};
  };
}

SceneSaved CSceneStore::SaveImage(std::span<const std::uint8_t> image, std::string_view name) {
  SceneSaved saved;
  if (image.size() != image::kSceneSize) {
    saved.error = "Cannot save the scene: it holds " + std::to_string(image.size()) + " bytes, a scene " +
                  std::to_string(image::kSceneSize);
    return saved;
  }
  // The bytes reach the disk before the row exists; the row and the rename stand or fall together.
  const auto temporary = WriteTemporaryBeside((m_dir / "SAVE.dat").string(), ImageText(image));
  if (!temporary) {
    saved.error = "Cannot save the scene: cannot write a file in " + m_dir.string() + ": " + std::strerror(errno);
    return saved;
  }
  std::string placedAt;
  auto added = m_table.Add(
      name, [this](std::int64_t id) { return (m_dir / SceneFileName(id)).string(); },
      [&](const SceneRow& row) -> std::string {
        if (std::rename(temporary->c_str(), row.fileName.c_str()) != 0)
          return "cannot rename the file to " + row.fileName + ": " + std::strerror(errno);
        // Records that the rename happened, so the cleanup below removes the renamed file and not
        // the temporary, which no longer exists under its old name.
        placedAt = row.fileName;
        return {};
      });
  if (added.Ok() && added.value) {
    saved.row = *added.value;
    return saved;
  }
  // Nothing of the save stays: neither the temporary file nor a file the failed commit left.
  std::error_code ignored;
  fs::remove(placedAt.empty() ? *temporary : placedAt, ignored);
  saved.error = added.error;
  // An add that reported no failure yet gave no row found no free number; that, and only that, is
  // full.
  saved.full = added.Ok();
  return saved;
}

SceneImage CSceneStore::Read(std::int64_t id) {
  const auto found = m_table.Find(id);
  if (!found.Ok()) return {{}, found.error};
  if (!found.value) return {{}, "There is no scene " + std::to_string(id)};
  return ReadSceneFile(found.value->fileName);
}

bool CSceneStore::OwnsFile(const fs::path& file) const {
  // Relative paths and names other than SAVE<n>.dat are refused before any filesystem call.
  if (!file.is_absolute() || !IsSceneFileName(file.filename().string())) return false;
  std::error_code ec;
  // weakly_canonical resolves the existing parts of each path, so two spellings of the same
  // directory compare equal; any error counts as not owned.
  const fs::path parent = fs::weakly_canonical(file.parent_path(), ec);
  if (ec) return false;
  const fs::path dir = fs::weakly_canonical(m_dir, ec);
  return !ec && parent == dir;
}

SceneDeleted CSceneStore::Delete(std::int64_t id) {
  SceneDeleted deleted;
  const auto found = m_table.Find(id);
  if (!found.Ok()) return {found.error, {}, {}};
  if (!found.value) return {"There is no scene " + std::to_string(id), {}, {}};
  const fs::path file = found.value->fileName;
  std::error_code ec;
  if (!OwnsFile(file)) {
    deleted.note = file.string() + " is not a scene file of " + m_dir.string() + ": it stays where it is";
  } else if (fs::exists(fs::symlink_status(file, ec))) {
    TrashResult trash = MoveToTrash(file);
    if (!trash.Ok()) return {trash.error, {}, {}};
    deleted.trashed = trash.trashed;
  }
  // When the row cannot be deleted after its file went to the trash, the note tells where the file
  // now is.
  if (std::string error = m_table.Delete(id); !error.empty()) {
    deleted.error = error;
    if (!deleted.trashed.empty()) deleted.note = "its file is in the trash: " + deleted.trashed.string();
  }
  return deleted;
}

}  // namespace orvx

/*
 * Exercises the scene store over a temporary data directory holding the preset library. A save
 * writes a SAVEn.dat file and a DeviceDATA row together, and a read returns the file's bytes.
 * Renaming changes only the row, backups rotate in place, and deleting removes the row after
 * moving the file to the desktop trash. The fixture opens the library and builds the store on it
 * before each test, with the trash placed under a data home of the test's own. The helpers read
 * files whole, write filler files of exact sizes and insert raw rows by SQL. With these, tests set
 * up rows the store itself would never write, such as ids outside 1 to 32 or files outside the
 * data directory.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "common/PresetTestSupport.h"
#include "common/SceneTestSupport.h"
#include "core/StateImage.h"
#include "device/DesktopTrash.h"
#include "device/SceneStore.h"

namespace orvx {
namespace {

namespace fs = std::filesystem;
using presettest::CTempDir;
using presettest::RawSql;
using presettest::RawValue;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

std::vector<std::uint8_t> FileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates any existing file and writes exactly `size` copies of `fill`, so a test controls the
// byte count precisely.
void WriteBytes(const fs::path& p, std::size_t size, char fill = 'x') {
  std::ofstream out(p, std::ios::binary);
  out << std::string(size, fill);
}

/// A data directory with its library, and the desktop trash in a directory of the test's own.
class SceneStoreTest : public ::testing::Test {
protected:
  // The directory must exist before Open, which creates the library inside it; Open reports
  // success as an empty string.
  void SetUp() override {
    fs::create_directories(Data());
    ASSERT_EQ(m_db.Open(Data().string()), "");
    m_store = std::make_unique<CSceneStore>(m_db, Data());
    m_state = scenetest::EditedState();
  }
  fs::path Data() const { return m_dir.Path() / "data"; }
  fs::path Library() const { return Data() / CPresetDatabase::kFileName; }
  fs::path Trash() const { return m_dir.Path() / "xdg" / "Trash"; }
  // Ids in the order List returns them, so ElementsAre checks that order as well as the set.
  std::vector<std::int64_t> Ids() {
    std::vector<std::int64_t> ids;
    for (const SceneRow& r : m_store->List().value) ids.push_back(r.id);
    return ids;
  }
  /// The data directory's entries other than the library.
  std::vector<std::string> DataFiles() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Data())) {
      const std::string n = e.path().filename().string();
      if (n.rfind(CPresetDatabase::kFileName, 0) != 0) names.push_back(n);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // Writes the row straight into DeviceDATA as (id, "ROW<id>", path), bypassing every check the
  // store makes on save.
  void InsertRow(std::int64_t id, const fs::path& file) {
    ASSERT_EQ(RawSql(Library(), "INSERT INTO DeviceDATA VALUES(" + std::to_string(id) + ",'ROW" + std::to_string(id) +
                                    "','" + file.string() + "')"),
              "");
  }

  // Members are destroyed in reverse order: the state and store go first, then the library the
  // store was built on, then the data home, and the temporary directory last.
  CTempDir m_dir;
  scenetest::CScopedDataHome m_dataHome{m_dir.Path() / "xdg"};
  CPresetDatabase m_db;
  std::unique_ptr<CSceneStore> m_store;
  CDeviceState m_state;
};

// On an empty list the first save takes id 1, and the row's name and file both follow from that
// number.
TEST_F(SceneStoreTest, AnEmptyListSavesSceneOneAsItsFileAndRow) {
  const SceneSaved saved = m_store->Save(m_state);
  ASSERT_TRUE(saved.Ok()) << saved.error;
  EXPECT_EQ(saved.row, (SceneRow{1, "SAVE1", (Data() / "SAVE1.dat").string()}));
  EXPECT_EQ(FileBytes(Data() / "SAVE1.dat"), image::EncodeScene(m_state));
  EXPECT_THAT(DataFiles(), ElementsAre("SAVE1.dat")) << "no temporary file stays";
  const SceneImage read = m_store->Read(1);
  ASSERT_TRUE(read.Ok()) << read.error;
  EXPECT_EQ(read.bytes, image::EncodeScene(m_state));
}

// Rows 0, -3, 33 and 40 are not scenes and stay out of the list. The next id is the highest scene
// plus one, 7 + 1 = 8, not the first gap at 3.
TEST_F(SceneStoreTest, ANewSceneTakesTheHighestNumberPlusOneAndRowsOutsideOneTo32AreNoScenes) {
  for (std::int64_t id : {1, 2, 7}) InsertRow(id, Data() / ("SAVE" + std::to_string(id) + ".dat"));
  // These rows are written straight into DeviceDATA with ids the store treats as outside its 1 to
  // 32 range.
  for (std::int64_t id : {0, -3, 33, 40}) InsertRow(id, Data() / "foreign.dat");
  EXPECT_THAT(Ids(), ElementsAre(1, 2, 7));
  EXPECT_EQ(m_store->Save(m_state).row.id, 8);
  EXPECT_THAT(Ids(), ElementsAre(1, 2, 7, 8));
  EXPECT_FALSE(m_store->Find(40).value.has_value());
  EXPECT_NE(m_store->Rename(40, "X"), "");
  EXPECT_NE(m_store->Delete(0).error, "");
  EXPECT_EQ(RawValue(Library(), "SELECT NAME FROM DeviceDATA WHERE ID=40"), "ROW40") << "a foreign row stays as it is";
}

// With 32 taken, the highest plus one would be 33, so Save reports `full` before writing a row or
// a file.
TEST_F(SceneStoreTest, WhenThirtyTwoIsTakenSaveSaysWhyAndChangesNothing) {
  InsertRow(32, Data() / "SAVE32.dat");
  const SceneSaved saved = m_store->Save(m_state);
  EXPECT_FALSE(saved.Ok());
  EXPECT_TRUE(saved.full);
  EXPECT_THAT(captions::kScenesFull.en, HasSubstr("delete scene 32"));
  EXPECT_THAT(Ids(), ElementsAre(32));
  EXPECT_THAT(DataFiles(), IsEmpty());
  tm when{};
  EXPECT_TRUE(m_store->SaveBackup(m_state, when).full) << "the backup says the same";
}

// Covers two failure points, the rename into place and the row insert; after each, no new row
// stays and no temporary file is left behind.
TEST_F(SceneStoreTest, AFailedSaveLeavesNeitherRowNorFile) {
  // The rename into place fails: a directory stands where SAVE1.dat would go.
  fs::create_directories(Data() / "SAVE1.dat" / "in-the-way");
  SceneSaved saved = m_store->Save(m_state);
  EXPECT_FALSE(saved.Ok());
  EXPECT_THAT(saved.error, HasSubstr("SAVE1.dat"));
  EXPECT_THAT(Ids(), IsEmpty()) << "the row went with the failed rename";
  EXPECT_THAT(DataFiles(), ElementsAre("SAVE1.dat")) << "only the directory that was in the way";
  fs::remove_all(Data() / "SAVE1.dat");

  // The insert fails: the scene list is gone from the library.
  ASSERT_EQ(RawSql(Library(), "DROP TABLE DeviceDATA"), "");
  // The table is gone, so the insert fails, but this is not a full store; the error names the
  // missing table.
  saved = m_store->Save(m_state);
  EXPECT_FALSE(saved.Ok());
  EXPECT_FALSE(saved.full);
  EXPECT_THAT(saved.error, HasSubstr("DeviceDATA"));
  EXPECT_THAT(DataFiles(), IsEmpty()) << "the temporary file went too";
}

// Files shorter than 20568 bytes are refused with their actual size, and longer ones with the
// bound. Every message also names the file, and no bytes are returned.
TEST_F(SceneStoreTest, AFileOfTheWrongSizeOrNoneIsRefusedWithItsName) {
  struct Case {
    std::size_t size;
    const char* says;
  } cases[] = {{0, "holds 0 bytes"},
               {1, "holds 1 bytes"},
               {20'567, "holds 20567 bytes"},
               {20'569, "more than 20568"},
               {41'136, "more than 20568"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const fs::path file = Data() / "odd.dat";
    WriteBytes(file, c.size);
    const SceneImage image = ReadSceneFile(file);
    EXPECT_FALSE(image.Ok());
    EXPECT_THAT(image.error, HasSubstr(c.says));
    EXPECT_THAT(image.error, HasSubstr(file.string()));
    EXPECT_TRUE(image.bytes.empty());
  }
  EXPECT_THAT(ReadSceneFile(Data() / "missing.dat").error, HasSubstr("Cannot open"));
  // Passing the data directory itself must fail with its path in the error, since a directory has
  // no contents to read as a scene.
  EXPECT_THAT(ReadSceneFile(Data()).error, HasSubstr(Data().string())) << "a directory cannot be read whole";
  InsertRow(1, Data() / "gone.dat");
  // A row whose file is missing fails with the file's name, while an id with no row fails as "no
  // scene 9".
  EXPECT_THAT(m_store->Read(1).error, HasSubstr("gone.dat"));
  EXPECT_THAT(m_store->Read(9).error, HasSubstr("no scene 9"));
}

TEST_F(SceneStoreTest, DeleteMovesTheSceneFileToTheDesktopTrashWithItsInformation) {
  ASSERT_TRUE(m_store->Save(m_state).Ok());
  ASSERT_TRUE(m_store->Save(m_state).Ok());
  // A file of the same name is in the trash already: this one gets a name of its own.
  fs::create_directories(Trash() / "files");
  WriteBytes(Trash() / "files" / "SAVE1.dat", 3);
  const SceneDeleted deleted = m_store->Delete(1);
  ASSERT_TRUE(deleted.Ok()) << deleted.error;
  EXPECT_EQ(deleted.trashed, Trash() / "files" / "SAVE1.2.dat");
  EXPECT_EQ(FileBytes(deleted.trashed), image::EncodeScene(m_state));
  std::ifstream info(Trash() / "info" / "SAVE1.2.dat.trashinfo");
  const std::string text{std::istreambuf_iterator<char>(info), std::istreambuf_iterator<char>()};
  EXPECT_THAT(text, HasSubstr("[Trash Info]\nPath=" + (Data() / "SAVE1.dat").string() + "\nDeletionDate=20"));
  EXPECT_THAT(Ids(), ElementsAre(2));
  EXPECT_THAT(DataFiles(), ElementsAre("SAVE2.dat"));
  // Scene 1 was deleted, so the highest left is 2 and the next save takes 3.
  EXPECT_EQ(m_store->Save(m_state).row.id, 3) << "numbers follow the highest, never the gap";
}

// Each path is outside the data directory, is not a scene file name, climbs out through "..", or
// is relative. Each delete still succeeds and removes the row, but the file is left in place with
// a note and nothing is trashed.
TEST_F(SceneStoreTest, DeleteTrashesOnlySceneFilesOfItsDataDirectory) {
  const fs::path outside = m_dir.Path() / "elsewhere" / "SAVE4.dat";
  fs::create_directories(outside.parent_path());
  const fs::path paths[] = {outside, Data() / "notes.txt", Data() / "sub" / ".." / ".." / "elsewhere" / "SAVE4.dat",
                            "relative/SAVE5.dat"};
  WriteBytes(Data() / "notes.txt", 5);
  WriteBytes(outside, 5);
  std::int64_t id = 1;
  for (const fs::path& p : paths) {
    SCOPED_TRACE(p.string());
    InsertRow(id, p);
    const SceneDeleted deleted = m_store->Delete(id);
    EXPECT_TRUE(deleted.Ok()) << deleted.error;
    EXPECT_THAT(deleted.note, HasSubstr("stays where it is"));
    EXPECT_TRUE(deleted.trashed.empty());
    ++id;
  }
  EXPECT_TRUE(fs::exists(outside));
  EXPECT_TRUE(fs::exists(Data() / "notes.txt"));
  EXPECT_FALSE(fs::exists(Trash() / "files"));
  EXPECT_THAT(Ids(), IsEmpty());
}

// A plain file stands where the trash directory would go, so the trash cannot be created. The
// delete fails, and both the row and SAVE1.dat stay.
TEST_F(SceneStoreTest, ADeleteThatCannotTrashItsFileKeepsTheScene) {
  ASSERT_TRUE(m_store->Save(m_state).Ok());
  // The trash cannot be made: a plain file stands where its directory would be.
  fs::create_directories(Trash().parent_path());
  WriteBytes(Trash(), 1);
  const SceneDeleted deleted = m_store->Delete(1);
  EXPECT_FALSE(deleted.Ok());
  EXPECT_THAT(deleted.error, HasSubstr("trash"));
  EXPECT_THAT(Ids(), ElementsAre(1));
  EXPECT_TRUE(fs::exists(Data() / "SAVE1.dat"));
}

// The name is stored exactly as typed, including the quote and the UTF-8 text. tm_mon counts from
// 0, so 5 prints as month 06 in the backup name.
TEST_F(SceneStoreTest, NamesAreStoredAsTypedAndTheBackupIsNamedWithDateAndTime) {
  ASSERT_TRUE(m_store->Save(m_state).Ok());
  EXPECT_EQ(m_store->Rename(1, "Bob's 会议"), "");
  EXPECT_EQ(m_store->List().value.at(0).name, "Bob's 会议");
  EXPECT_THAT(m_store->Rename(2, "X"), HasSubstr("no such scene"));
  std::tm when{};
  when.tm_year = 2024 - 1900;
  when.tm_mon = 5;
  when.tm_mday = 9;
  when.tm_hour = 7;
  when.tm_min = 5;
  when.tm_sec = 9;
  const SceneSaved backup = m_store->SaveBackup(m_state, when);
  ASSERT_TRUE(backup.Ok()) << backup.error;
  EXPECT_EQ(backup.row.id, 2);
  EXPECT_EQ(backup.row.name, "BACKUP 2024-06-09 07:05:09");
  EXPECT_EQ(FileBytes(backup.row.fileName), image::EncodeScene(m_state));
}

// Routine updates never fill the store: three backups stay, the next replaces the oldest in place
// (its number); with every number taken the oldest backup makes room, never an operator's scene.
TEST_F(SceneStoreTest, BackupsRotateInPlaceAndNeverTakeAnOperatorsScene) {
  // All other fields are zero, so the names read month 01 (tm_mon 0) and day 00 (tm_mday 0); only
  // the seconds tell the backups apart.
  std::tm when{};
  when.tm_year = 2026 - 1900;
  auto backups = [&] {
    std::vector<std::pair<std::int64_t, std::string>> out;
    for (const SceneRow& row : m_store->Backups()) out.emplace_back(row.id, row.name);
    return out;
  };
  ASSERT_TRUE(m_store->Save(m_state, "MINE").Ok());
  // MINE has id 1, and the first three backups take 2, 3 and 4 (seconds 0 to 2). Second 3 then
  // replaces the oldest, id 2, and second 4 replaces id 3, giving the oldest-first order 4, 2, 3
  // below.
  for (int i = 0; i < 5; ++i) {
    when.tm_sec = i;
    m_state.in[0].level = i;
    ASSERT_TRUE(m_store->SaveBackup(m_state, when).Ok());
  }
  using Rows = std::vector<std::pair<std::int64_t, std::string>>;
  EXPECT_EQ(
      backups(),
      (Rows{{4, "BACKUP 2026-01-00 00:00:02"}, {2, "BACKUP 2026-01-00 00:00:03"}, {3, "BACKUP 2026-01-00 00:00:04"}}));
  // Id 3 was last written with level 4, so its file must hold the current state, not the one it
  // first had.
  EXPECT_EQ(FileBytes(m_store->Find(3).value->fileName), image::EncodeScene(m_state)) << "replaced whole";
  EXPECT_EQ(m_store->List().value.size(), 4u);

  // Every number taken, one backup left: it makes room.
  while (m_store->Save(m_state, "MINE").Ok()) {}
  // Deleting backups 2 and 3 frees their numbers, but new numbers follow the highest id, 32. The
  // next backup can therefore only rewrite id 4, never take an operator's scene.
  for (std::int64_t id : {2, 3}) ASSERT_TRUE(m_store->Delete(id).Ok());
  when.tm_sec = 30;
  const SceneSaved full = m_store->SaveBackup(m_state, when);
  ASSERT_TRUE(full.Ok()) << full.error;
  EXPECT_EQ(backups(), (Rows{{4, "BACKUP 2026-01-00 00:00:30"}}));
  EXPECT_EQ(m_store->Find(1).value->name, "MINE");
}

// The original path in the .trashinfo is percent-encoded: the space becomes %20, the percent sign
// %25, and each UTF-8 byte of the character is escaped.
TEST(DesktopTrash, ThePathIsEscapedAndARefusedMoveLeavesNoInformation) {
  CTempDir dir;
  scenetest::CScopedDataHome dataHome(dir.Path() / "xdg");
  const fs::path file = dir.Path() / "a b%会.dat";
  WriteBytes(file, 4);
  const TrashResult moved = MoveToTrash(file);
  ASSERT_TRUE(moved.Ok()) << moved.error;
  std::ifstream info(dir.Path() / "xdg/Trash/info/a b%会.dat.trashinfo");
  const std::string text{std::istreambuf_iterator<char>(info), std::istreambuf_iterator<char>()};
  EXPECT_THAT(text, HasSubstr("/a%20b%25%E4%BC%9A.dat\n"));
  // A file already moved and a relative path are both refused. The single info file counted below
  // shows that neither refused move left information behind.
  EXPECT_FALSE(MoveToTrash(file).Ok()) << "gone already";
  EXPECT_FALSE(MoveToTrash("relative.dat").Ok());
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path() / "xdg/Trash/info"), fs::directory_iterator{}), 1);
}

}  // namespace
}  // namespace orvx

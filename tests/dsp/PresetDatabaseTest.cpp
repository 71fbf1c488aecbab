/*
 * Exercises CPresetDatabase on a real file in a temporary directory. Open creates or reuses the
 * file and its tables, and Save, Rename, List, Load and Delete each work on one kind's table.
 * Errors come back as strings or in a result's error field. RawSql and RawValue reach the file
 * directly, so tests can add triggers, rows and indexes behind the library. The fixture opens the
 * library before each test; tests that change the file close it first and reopen it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "common/PresetTestSupport.h"
#include "dsp/PresetCodec.h"
#include "dsp/LegacyNames.h"
#include "dsp/PresetDatabase.h"

namespace orvx {
namespace {

using presettest::CTempDir;
using presettest::RawSql;
using presettest::RawValue;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class PresetDatabaseTest : public ::testing::Test {
protected:
  // Open returns an empty string on success, so the fixture stops at once when the file cannot be
  // made.
  void SetUp() override { ASSERT_EQ(m_db.Open(m_dir.Dir()), ""); }
  std::filesystem::path File() const { return m_dir.Path() / CPresetDatabase::kFileName; }
  // The kind's ids in the order List returns them.
  std::vector<std::int64_t> Ids(PresetKind kind) {
    std::vector<std::int64_t> ids;
    for (const PresetEntry& e : m_db.List(kind).value) ids.push_back(e.id);
    return ids;
  }
  // A block of the given kind encoded from default values, which Save accepts as well formed.
  std::string BlockOf(PresetKind kind) {
    CDeviceState state;
    state.ResetToDefaults();
    return EncodePreset(kind, state, 0);
  }

  CTempDir m_dir;
  CPresetDatabase m_db;
};

// The eight tables of the presets and scenes, and the processors' record beside them.
TEST_F(PresetDatabaseTest, CreatesTheFileWithItsEightTablesAndTheRecord) {
  ASSERT_TRUE(std::filesystem::exists(File()));
  const std::pair<const char*, const char*> tables[] = {
      {"DELAY", "DELAYDTA"},  {"REV", "REVDATA"},         {"Compressor", "CompressorDATA"},
      {"NOISE", "NOISEDATA"}, {"PEQ", "PEQDATA"},         {"LIMIT", "LIMITDATA"},
      {"GEQ", "GEQDATA"},     {"DeviceDATA", "FILENAME"},
  };
  for (const auto& [table, column] : tables) {
    SCOPED_TRACE(table);
    const std::string columns =
        RawValue(File(), std::string("SELECT group_concat(name, ',') FROM pragma_table_info('") + table + "') ");
    EXPECT_EQ(columns, std::string("ID,NAME,") + column);
  }
  EXPECT_EQ(RawValue(File(), "SELECT group_concat(name, ',') FROM pragma_table_info('ProcessorRecord')"),
            "DEVICE,NAME,RECORD,IDX,VALUE,SETAT,SENT");
  // Seven preset tables, DeviceDATA and ProcessorRecord make nine, so no other table is created.
  EXPECT_EQ(RawValue(File(), "SELECT count(*) FROM sqlite_master WHERE type = 'table'"), "9");
}

TEST_F(PresetDatabaseTest, ANewIdIsTheHighestPlusOneAndGapsStay) {
  const std::string block = BlockOf(PresetKind::Peq);
  auto first = m_db.Save(PresetKind::Peq, block);
  ASSERT_TRUE(first.Ok()) << first.error;
  // The first id is 1, and the default name is SAVE followed by the id.
  EXPECT_EQ(first.value, (PresetEntry{1, "SAVE1"}));
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(m_db.Save(PresetKind::Peq, block).Ok());
  ASSERT_EQ(m_db.Delete(PresetKind::Peq, 3), "");
  ASSERT_EQ(m_db.Delete(PresetKind::Peq, 4), "");
  EXPECT_THAT(Ids(PresetKind::Peq), ElementsAre(1, 2, 5));
  // After 3 and 4 are deleted the highest id is 5, so the next save gets 6 rather than a gap's
  // number. Deleting 6 and saving again reuses 6, since it is again the highest plus one.
  EXPECT_EQ(m_db.Save(PresetKind::Peq, block).value, (PresetEntry{6, "SAVE6"}));
  ASSERT_EQ(m_db.Delete(PresetKind::Peq, 6), "");
  EXPECT_EQ(m_db.Save(PresetKind::Peq, block).value, (PresetEntry{6, "SAVE6"}));
  EXPECT_THAT(Ids(PresetKind::Peq), ElementsAre(1, 2, 5, 6));
  EXPECT_THAT(Ids(PresetKind::Geq), IsEmpty()) << "every table counts its own numbers";
  EXPECT_EQ(m_db.Save(PresetKind::Geq, BlockOf(PresetKind::Geq)).value.id, 1);
}

TEST_F(PresetDatabaseTest, EveryTableStoresListsRenamesLoadsAndDeletes) {
  for (PresetKind kind : kPresetKinds) {
    SCOPED_TRACE(TableOf(kind).table);  // LIMIT among them: a keyword as a table name
    const std::string block = BlockOf(kind);
    auto saved = m_db.Save(kind, block);
    ASSERT_TRUE(saved.Ok()) << saved.error;
    ASSERT_TRUE(m_db.Save(kind, block).Ok());
    EXPECT_EQ(m_db.Rename(kind, 1, "Vocal"), "");
    const auto listed = m_db.List(kind);
    ASSERT_TRUE(listed.Ok()) << listed.error;
    // Rename touches only row 1; row 2 keeps its default name.
    EXPECT_THAT(listed.value, ElementsAre(PresetEntry{1, "Vocal"}, PresetEntry{2, "SAVE2"}));
    const auto loaded = m_db.Load(kind, 2);
    ASSERT_TRUE(loaded.Ok()) << loaded.error;
    EXPECT_EQ(loaded.value, block);
    // A missing id loads as an empty optional, not as an error.
    EXPECT_EQ(m_db.Load(kind, 9).value, std::nullopt);
    EXPECT_EQ(m_db.Delete(kind, 1), "");
    EXPECT_THAT(Ids(kind), ElementsAre(2));
  }
}

TEST_F(PresetDatabaseTest, NamesAreStoredAsTyped) {
  const std::string block = BlockOf(PresetKind::Limiter);
  ASSERT_TRUE(m_db.Save(PresetKind::Limiter, block).Ok());
  ASSERT_TRUE(m_db.Save(PresetKind::Limiter, block).Ok());
  // Quotes, comment marks and non-ASCII text must list back exactly as typed.
  for (const std::string name : {"Bob's", "x';--", "a\"b", "预设一", "1=1 OR"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(m_db.Rename(PresetKind::Limiter, 1, name), "");
    EXPECT_THAT(m_db.List(PresetKind::Limiter).value, ElementsAre(PresetEntry{1, name}, PresetEntry{2, "SAVE2"}));
  }
}

TEST_F(PresetDatabaseTest, ANamedSaveStoresTheNameWithTheBlockOrNothing) {
  const std::string block = BlockOf(PresetKind::Geq);
  const auto saved = m_db.Save(PresetKind::Geq, block, "Bob's hall");
  ASSERT_TRUE(saved.Ok()) << saved.error;
  EXPECT_EQ(saved.value, (PresetEntry{1, "Bob's hall"}));
  // No second statement names it: a table that refuses every update still gets a named preset.
  ASSERT_EQ(
      RawSql(File(), "CREATE TRIGGER no_update BEFORE UPDATE ON \"GEQ\" BEGIN SELECT RAISE(ABORT, 'read only'); END;"),
      "");
  ASSERT_TRUE(m_db.Save(PresetKind::Geq, block, "LEAD").Ok());
  // A save that fails leaves neither a nameless row nor a named one.
  ASSERT_EQ(RawSql(File(),
                   "CREATE TRIGGER no_insert BEFORE INSERT ON \"GEQ\" BEGIN SELECT RAISE(ABORT, 'disk is full'); END;"),
            "");
  // The trigger's own message comes through in the error text.
  EXPECT_THAT(m_db.Save(PresetKind::Geq, block, "AUX").error, HasSubstr("disk is full"));
  EXPECT_THAT(m_db.List(PresetKind::Geq).value, ElementsAre(PresetEntry{1, "Bob's hall"}, PresetEntry{2, "LEAD"}));
}

TEST_F(PresetDatabaseTest, AnExistingFileIsUsedAsItIs) {
  ASSERT_TRUE(m_db.Save(PresetKind::Delay, BlockOf(PresetKind::Delay)).Ok());
  m_db.Close();
  // Another program adds a row with its own spelling of the block.
  ASSERT_EQ(RawSql(File(), "INSERT INTO \"DELAY\" VALUES (7, 'hall', '0085 lower')"), "");
  ASSERT_EQ(m_db.Open(m_dir.Dir()), "");
  EXPECT_THAT(m_db.List(PresetKind::Delay).value, ElementsAre(PresetEntry{1, "SAVE1"}, PresetEntry{7, "hall"}));
  // The stored block is not a well-formed delay block, yet Load returns it untouched.
  EXPECT_EQ(m_db.Load(PresetKind::Delay, 7).value, "0085 lower") << "read as stored; checked when recalled";
}

TEST_F(PresetDatabaseTest, AFileThatIsNotADatabaseIsAMessageAndStaysAsItWas) {
  m_db.Close();
  const std::string junk = "this is not a database, but somebody's notes\n";
  // Plain text written over the file makes Open meet a file that is not a database.
  std::ofstream(File(), std::ios::binary | std::ios::trunc) << junk;
  const std::string error = m_db.Open(m_dir.Dir());
  EXPECT_THAT(error, HasSubstr("not a database"));
  EXPECT_FALSE(m_db.IsOpen());
  std::ifstream in(File(), std::ios::binary);
  // The file's bytes are compared whole, so Open must not have rewritten or truncated it.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), junk);
  EXPECT_THAT(m_db.List(PresetKind::Peq).error, HasSubstr("not open"));
  // A closed library refuses writes as well as reads.
  EXPECT_FALSE(m_db.Save(PresetKind::Noise, BlockOf(PresetKind::Noise)).Ok());
}

TEST_F(PresetDatabaseTest, AMissingDirectoryIsAMessage) {
  CPresetDatabase other;
  // A path under a directory that does not exist gives a message and leaves the library closed.
  EXPECT_THAT(other.Open((m_dir.Path() / "no" / "such").string()), HasSubstr("Cannot open"));
  EXPECT_FALSE(other.IsOpen());
}

TEST_F(PresetDatabaseTest, TablesAreCreatedAllOrNone) {
  m_db.Close();
  std::filesystem::remove(File());
  // A file of another program whose index takes one of the names: no table may be created.
  ASSERT_EQ(RawSql(File(), "CREATE TABLE other (x); CREATE INDEX \"GEQ\" ON other (x);"), "");
  EXPECT_THAT(m_db.Open(m_dir.Dir()), HasSubstr("GEQ"));
  // Only the other program's table remains; none of the eight was left behind.
  EXPECT_EQ(RawValue(File(), "SELECT group_concat(name) FROM sqlite_master WHERE type = 'table'"), "other");
}

TEST_F(PresetDatabaseTest, AFailedWriteIsAMessageAndChangesNothing) {
  const std::string block = BlockOf(PresetKind::Compressor);
  ASSERT_TRUE(m_db.Save(PresetKind::Compressor, block).Ok());
  ASSERT_EQ(
      RawSql(
          File(),
          "CREATE TRIGGER no_insert BEFORE INSERT ON \"Compressor\" BEGIN SELECT RAISE(ABORT, 'disk is full'); END;"
          "CREATE TRIGGER no_update BEFORE UPDATE ON \"Compressor\" BEGIN SELECT RAISE(ABORT, 'disk is full'); END;"
          "CREATE TRIGGER no_delete BEFORE DELETE ON \"Compressor\" BEGIN SELECT RAISE(ABORT, 'disk is full'); END;"),
      "");
  EXPECT_THAT(m_db.Save(PresetKind::Compressor, block).error, HasSubstr("disk is full"));
  EXPECT_THAT(m_db.Rename(PresetKind::Compressor, 1, "x"), HasSubstr("disk is full"));
  EXPECT_THAT(m_db.Delete(PresetKind::Compressor, 1), HasSubstr("disk is full"));
  // The row saved before the triggers still stands with its name.
  EXPECT_THAT(m_db.List(PresetKind::Compressor).value, ElementsAre(PresetEntry{1, "SAVE1"}));
  // The failed save left no transaction open: the next write of another table goes through.
  EXPECT_TRUE(m_db.Save(PresetKind::Noise, BlockOf(PresetKind::Noise)).Ok());
}

TEST_F(PresetDatabaseTest, OnlyAWellFormedBlockIsStored) {
  // Noise blocks are 8 digits long. Too short, a letter past F, too long, and a compressor-length
  // block are all refused.
  for (const char* block : {"", "01", "0100011G", "01000114XX", "0100011E0A64"}) {
    SCOPED_TRACE(block);
    EXPECT_FALSE(m_db.Save(PresetKind::Noise, block).Ok());
  }
  EXPECT_THAT(Ids(PresetKind::Noise), IsEmpty());
  // No refused save left a row, and a good block is accepted in lower case.
  EXPECT_TRUE(m_db.Save(PresetKind::Noise, "0100011e").Ok()) << "lower-case digits are digits";
}

// Earlier editors stored preset names as GBK bytes. Opening the library makes them UTF-8 text once;
// a name already UTF-8 (whose bytes may also read as GBK, as "讲台" does) and bytes that are neither
// stay as they are, and a second pass finds nothing to do.
TEST_F(PresetDatabaseTest, NamesWrittenAsGbkBecomeUtf8OnceWhenTheLibraryOpens) {
  // Closed first, so that RawSql writes the rows behind the library.
  m_db.Close();
  ASSERT_EQ(RawSql(File(),
                   "INSERT INTO \"PEQ\" VALUES (5, CAST(X'BBE1D2E9' AS TEXT), 'x'), "
                   "(6, CAST(X'FFFE41' AS TEXT), 'x'), (7, CAST(X'E8AEB2E58FB0' AS TEXT), 'x'); "
                   "INSERT INTO \"DeviceDATA\" VALUES (3, CAST(X'D6F7CFAF' AS TEXT), 'SAVE3.dat')"),
            "");
  // Two opens: the first converts the names, and the second must find the same names and leave
  // them as they are.
  for (int open = 0; open < 2; ++open) {
    SCOPED_TRACE(open);
    ASSERT_EQ(m_db.Open(m_dir.Dir()), "");
    const auto listed = m_db.List(PresetKind::Peq);
    ASSERT_TRUE(listed.Ok()) << listed.error;
    EXPECT_THAT(listed.value, ElementsAre(PresetEntry{5, "会议"},
                                          PresetEntry{6,
                                                      "\xFF\xFE"
                                                      "A"},
                                          PresetEntry{7, "讲台"}));
    EXPECT_EQ(RawValue(File(), "SELECT \"NAME\" FROM \"DeviceDATA\" WHERE \"ID\" = 3"), "主席");
    const char* tables[] = {"PEQ", "DeviceDATA"};
    std::string error;
    // Run again by hand after Open, the conversion finds nothing left and returns 0.
    EXPECT_EQ(ConvertGbkNames(m_db.Connection(), tables, &error), 0) << error;
    m_db.Close();
  }
}

}  // namespace
}  // namespace orvx

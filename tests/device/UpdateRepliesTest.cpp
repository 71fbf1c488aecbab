/*
 * Checks how update replies from the device are read. A frame starts with "%", holds
 * comma-separated fields and ends with a four-character checksum and "#", all built here by
 * CompleteFrame. SplitReplyFields checks that frame and returns its fields. The hardware-version,
 * basic-version and upload-result readers are tested on whole reply texts, which may hold several
 * frames, noise before them, or damaged checksums.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "device/ReplyFields.h"
#include "device/UpdateReplies.h"
#include "link/FrameChecksum.h"

namespace orvx {
namespace {

using Fields = std::vector<std::string_view>;

// The second argument caps how many leading fields are kept; an empty field in the middle is kept
// as an empty view.
TEST(SplitReplyFields, ChecksTheFrameAndKeepsTheFieldsBeforeTheChecksum) {
  const std::string frame = CompleteFrame("%r,01,300,");
  EXPECT_EQ(SplitReplyFields(frame, kShortReplyFields), (Fields{"r", "01", "300"}));
  EXPECT_EQ(SplitReplyFields(frame, 2), (Fields{"r", "01"})) << "only the first fields are kept";
  EXPECT_EQ(SplitReplyFields(CompleteFrame("%Z,01,,x,"), 8), (Fields{"Z", "01", "", "x"}));

  // Refused: a wrong checksum, a missing "%" or "#", a trailing space, an empty frame and empty
  // input.
  for (const std::string& bad : {std::string("%r,01,300,0000#"),     // wrong checksum
                                 frame.substr(1),                    // no "%"
                                 frame.substr(0, frame.size() - 1),  // no "#"
                                 frame + " ", std::string("%#"), std::string()}) {
    EXPECT_FALSE(SplitReplyFields(bad, 8)) << bad;
  }
  // A checksum with letters, written in lower case, is refused.
  for (int i = 0; i < 100; ++i) {
    std::string f = CompleteFrame("%r,01," + std::to_string(i) + ",");
    const std::size_t digits = f.size() - 5;
    if (f.find_first_of("ABCDEF", digits) == std::string::npos) continue;
    for (std::size_t k = digits; k < digits + 4; ++k) f[k] = static_cast<char>(std::tolower(f[k]));
    EXPECT_FALSE(SplitReplyFields(f, 8)) << f;
    break;
  }
}

/// A "Z" reply whose field 27 holds `version` (the columns before it empty).
std::string ZReply(const std::string& version) {
  // "Z" and "01" are fields 0 and 1, and the loop adds empty fields 2 to 26, so the version lands
  // in field 27.
  std::string text = "%Z,01,";
  for (int i = 2; i < 27; ++i) text += ",";
  return CompleteFrame(text + version + ",");
}

TEST(UpdateReplies, TheHardwareVersionComesFromTheFirstZFrameNotTheFirstFrame) {
  const std::string report = CompleteFrame("%Q,01,00112233,");
  EXPECT_EQ(HardwareVersionFromReply(report + ZReply("32")), "32");
  // Only the last two characters are kept: "0102" gives "02", and a one-character version stays as
  // it is.
  EXPECT_EQ(HardwareVersionFromReply(ZReply("0102")), "02") << "the last two characters";
  EXPECT_EQ(HardwareVersionFromReply(ZReply("7")), "7");
  // Text before the first frame is skipped, and the first Z frame's version wins over a later one.
  EXPECT_EQ(HardwareVersionFromReply("noise" + ZReply("31") + ZReply("40")), "31");
  EXPECT_FALSE(HardwareVersionFromReply(report));
  EXPECT_FALSE(HardwareVersionFromReply(ZReply("")));
  EXPECT_FALSE(HardwareVersionFromReply(CompleteFrame("%Z,01,32,"))) << "no field 27";
  std::string damaged = ZReply("32");
  // Changes the last checksum character before "#", so the frame fails its check and yields no
  // version.
  damaged[damaged.size() - 2] = damaged[damaged.size() - 2] == '0' ? '1' : '0';
  EXPECT_FALSE(HardwareVersionFromReply(damaged));

  // The basic version comes from the lowercase "r" frame and is kept whole, leading zero included;
  // an uppercase "R" frame does not count.
  EXPECT_EQ(BasicVersionFromReply(report + CompleteFrame("%r,01,300,")), "300");
  EXPECT_EQ(BasicVersionFromReply(CompleteFrame("%r,01,0299,")), "0299") << "stored whole";
  EXPECT_FALSE(BasicVersionFromReply(CompleteFrame("%R,01,300,")));
}

struct ReportCase {
  std::string text;
  bool reported;
  bool ok;
};

class CompletionReport : public ::testing::TestWithParam<ReportCase> {};

// A reply counts as reported only if it holds a frame that passes its check, and as ok only if
// that report's status field is exactly "00". The report text handed back must appear in the
// reply.
TEST_P(CompletionReport, OnlyAValidReportWithStatus00Succeeds) {
  const UploadResult r = UploadResultFromReply(GetParam().text);
  EXPECT_EQ(r.reported, GetParam().reported) << GetParam().text;
  EXPECT_EQ(r.ok, GetParam().ok) << GetParam().text;
  if (r.reported) {
    EXPECT_NE(GetParam().text.find(r.report), std::string::npos);
  }
}

// A non-U frame before the report is skipped. Statuses like "0A", "0" or "000", or no status at
// all, are reported but not ok; a bad checksum or an unfinished frame is not a report.
INSTANTIATE_TEST_SUITE_P(
    Reports, CompletionReport,
    ::testing::Values(ReportCase{CompleteFrame("%U,01,00,"), true, true},
                      ReportCase{CompleteFrame("%Y,01,05,") + CompleteFrame("%U,01,00,"), true, true},
                      ReportCase{CompleteFrame("%U,01,03,"), true, false},
                      ReportCase{CompleteFrame("%U,01,0A,"), true, false},   // no longer read as 0
                      ReportCase{CompleteFrame("%U,01,0,x,"), true, false},  // "0," no longer read as 0
                      ReportCase{CompleteFrame("%U,01,000,"), true, false},
                      ReportCase{CompleteFrame("%U,01,"), true, false},  // no status at all
                      ReportCase{"%U,01,00,0000#", false, false},        // a bad checksum is no report
                      ReportCase{"%U,01,00,", false, false}, ReportCase{"", false, false}));

}  // namespace
}  // namespace orvx

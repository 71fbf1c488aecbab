// The whole firmware update, local and remote, against the simulated processor on a fake clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "common/SimUpdateSocket.h"
#include "common/UpdateTestDoubles.h"
#include "device/FirmwareUpdate.h"
#include "device/UpdateTexts.h"
#include "link/Commands.h"

namespace orvx {
namespace {

using test::ClockPacer;
using test::RecordingHost;
using test::SimUpdateSocket;

// Byte i is (i * 13 + seed) mod 256, so images with different seeds differ. Seed 1 starts 1, 14,
// 27.
std::vector<std::uint8_t> Pattern(std::size_t n, int seed) {
  std::vector<std::uint8_t> bytes(n);
  for (std::size_t i = 0; i < n; ++i)
    bytes[i] = static_cast<std::uint8_t>((i * 13 + static_cast<std::size_t>(seed)) % 256);
  return bytes;
}

// The file is written in binary mode, replacing any earlier content at that path.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

/// Serves files from a map of addresses; anything else fails like a missing page.
class MapHttpClient final : public IHttpClient {
public:
  std::optional<std::string> FetchPageText(const std::string& url) override {
    const auto it = pages.find(url);
    if (it == pages.end()) return std::nullopt;
    return it->second;
  }
  // Every download attempt is recorded, failed ones too, so tests can check which addresses were
  // fetched and in what order.
  bool DownloadToFile(const std::string& url, const std::string& path) override {
    downloads.push_back(url);
    const auto it = files.find(url);
    if (it == files.end()) return false;
    WriteFile(path, it->second);
    return true;
  }
  std::map<std::string, std::string> pages;
  std::map<std::string, std::vector<std::uint8_t>> files;
  std::vector<std::string> downloads;
};

class FirmwareTransfer : public ::testing::Test {
protected:
  void SetUp() override {
    // Each test gets its own directory, named after the test, under the gtest temporary directory.
    // TearDown removes it.
    dir = std::filesystem::path(::testing::TempDir()) /
          ("orvx-fw-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  /// Runs one update against a processor made from `settings`.
  UpdateOutcome Run(UpdateJob job, SimDeviceSettings settings = {}, std::set<char> unanswered = {}) {
    device = std::make_unique<CSimDevice>(settings);
    socket = std::make_unique<SimUpdateSocket>(*device, clock);
    socket->unanswered = std::move(unanswered);
    // A job with no directory looks for images in the test's directory.
    if (job.directory.empty()) job.directory = dir.string();
    CFirmwareUpdate update(std::move(job), *socket, host, pacer, clock, &http);
    return update.Run();
  }
  std::string Path(const std::string& name) const { return (dir / name).string(); }

  std::filesystem::path dir;
  FakeClock clock;
  ClockPacer pacer{clock};
  RecordingHost host;
  MapHttpClient http;
  std::unique_ptr<CSimDevice> device;
  std::unique_ptr<SimUpdateSocket> socket;
};

TEST_F(FirmwareTransfer, LocalUpdateSendsTheThirdImagesDigitalFirstAndTheProcessorChecksThem) {
  const auto digital = Pattern(2048, 1);
  const auto dsp = Pattern(2049, 2);
  WriteFile(Path("Digital-ORVX64Q-3.bin"), digital);
  WriteFile(Path("DSP-ORVX64Q-3.bin"), dsp);
  WriteFile(Path("Digital-ORVX64Q.bin"), Pattern(10, 3));  // the plain pair lies beside them

  // With a basic version of 300, the images ending in "-3" are chosen, and the plain Digital file
  // is ignored.
  const UpdateOutcome outcome = Run({});  // the simulator reports basic version 300
  EXPECT_TRUE(outcome.success);
  EXPECT_EQ(host.messages, std::vector<std::string>{"Update successfully"});
  EXPECT_TRUE(host.questions.empty());
  EXPECT_EQ(host.versions.hardware, "32");
  EXPECT_EQ(host.versions.basic, "300");

  const auto& images = device->Firmware().Images();
  ASSERT_EQ(images.size(), 2u);
  // Target 1 receives the Digital image and is sent first; target 0 receives the DSP image.
  EXPECT_EQ(images[0].target, 1);
  EXPECT_EQ(images[0].bytes, digital);
  EXPECT_EQ(images[1].target, 0);
  EXPECT_EQ(images[1].bytes, dsp);
  EXPECT_TRUE(images[0].crcOk && images[1].crcOk);

  // 2,048 bytes: announced as 2 blocks, sent as 3; the reports were stopped before the queries.
  EXPECT_EQ(socket->frames.front(), FrameQ(false));
  // 2048 and 2049 bytes each go as three blocks, six in all.
  EXPECT_EQ(socket->Count('T'), 3 + 3);
  ASSERT_FALSE(host.progress.empty());
  // The fourth progress entry already shows three blocks of the Digital image, announced as two.
  const UpdateProgress first = host.progress[3];
  EXPECT_EQ(first.imageName, "Digital-ORVX64Q-3.bin");
  EXPECT_EQ(first.blocksDone, 3);
  EXPECT_EQ(first.blocksAnnounced, 2);
  EXPECT_EQ(host.progress.back().blocksDone, 3);
  EXPECT_EQ(host.progress.back().target, UpdateTarget::Dsp);
  // Two images mean exactly one pause between them.
  EXPECT_EQ(std::count(pacer.pauses.begin(), pacer.pauses.end(), CFirmwareUpdate::kBetweenImagesMs), 1);
  EXPECT_EQ(host.backups, 1) << "the settings are kept once, before the first block";
}

// The backup is the last word before the upload: refused, nothing goes and the update counts as
// declined; every update that ends before it keeps none.
TEST_F(FirmwareTransfer, TheBackupIsKeptAtThePointOfNoReturnAndARefusalSendsNothing) {
  WriteFile(Path("Digital-ORVX64Q-3.bin"), Pattern(300, 1));
  WriteFile(Path("DSP-ORVX64Q-3.bin"), Pattern(300, 2));
  // The host refuses the backup, which comes after the version query and before any start frame.
  host.keepBackup = false;
  const UpdateOutcome outcome = Run({});
  EXPECT_TRUE(outcome.declined);
  EXPECT_FALSE(outcome.success);
  EXPECT_EQ(host.backups, 1);
  EXPECT_EQ(socket->Count('Z'), 1) << "the versions were asked first";
  EXPECT_EQ(socket->Count('S'), 0);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(FirmwareTransfer, AnUnknownBasicVersionAsksBeforeThePlainImagesGo) {
  WriteFile(Path("Digital-ORVX64Q.bin"), Pattern(100, 1));
  WriteFile(Path("DSP-ORVX64Q.bin"), Pattern(100, 2));

  // Cancel: nothing is sent.
  UpdateOutcome outcome = Run({}, {}, {'r'});
  EXPECT_TRUE(outcome.declined);
  ASSERT_EQ(host.questions.size(), 1u);
  EXPECT_NE(host.questions[0].find("Digital-ORVX64Q.bin and DSP-ORVX64Q.bin"), std::string::npos);
  EXPECT_EQ(socket->Count('r'), 3) << "three tries";
  EXPECT_EQ(socket->Count('S'), 0);
  EXPECT_EQ(host.versions.basic, "000");
  EXPECT_EQ(host.backups, 0) << "a cancelled question keeps no backup";

  // OK: the plain pair goes.
  host.answers = {true};
  outcome = Run({}, {}, {'r'});
  EXPECT_TRUE(outcome.success);
  EXPECT_EQ(device->Firmware().Images().size(), 2u);
  EXPECT_EQ(host.progress.front().imageName, "Digital-ORVX64Q.bin");
}

TEST_F(FirmwareTransfer, AVersionErrorIsSaidAndTheOperatorMayStop) {
  // With "Z" unanswered, the version error is shown and the operator is asked whether to continue.
  // The default answer stops the update before anything is sent.
  const UpdateOutcome outcome = Run({}, {}, {'Z'});
  EXPECT_TRUE(outcome.declined);
  EXPECT_EQ(host.messages, std::vector<std::string>{"Get version error."});
  EXPECT_EQ(host.questions, std::vector<std::string>{captions::kContinueQuestion.en});
  EXPECT_EQ(socket->Count('S'), 0);
  EXPECT_EQ(host.backups, 0);
}

TEST_F(FirmwareTransfer, AMissingBlockAnswerEndsTheUpdateWithoutSendingAgain) {
  WriteFile(Path("Digital-ORVX64Q-3.bin"), Pattern(4000, 1));
  WriteFile(Path("DSP-ORVX64Q-3.bin"), Pattern(4000, 2));
  SimDeviceSettings settings;
  // The answer to block 1 is dropped. The update stops after that block, sends none again, never
  // starts the DSP image, and the receiver stores no image.
  settings.firmwareFaults.dropBlockReply = 1;
  const UpdateOutcome outcome = Run({}, settings);
  EXPECT_FALSE(outcome.success);
  EXPECT_EQ(host.messages, std::vector<std::string>{"update fail"});
  EXPECT_EQ(socket->Count('T'), 2) << "blocks 0 and 1, nothing after, nothing again";
  EXPECT_EQ(socket->Count('S'), 1) << "the second image is not started";
  EXPECT_TRUE(device->Firmware().Images().empty());
}

TEST_F(FirmwareTransfer, ABadChecksumReportIsShownThenTheFailure) {
  WriteFile(Path("Digital-ORVX64Q-3.bin"), Pattern(100, 1));
  WriteFile(Path("DSP-ORVX64Q-3.bin"), Pattern(100, 2));
  SimDeviceSettings settings;
  settings.firmwareFaults.badCrc = true;
  const UpdateOutcome outcome = Run({}, settings);
  EXPECT_FALSE(outcome.success);
  ASSERT_EQ(host.messages.size(), 2u);
  // The raw report frame is shown as its own message before the failure.
  EXPECT_EQ(host.messages[0].substr(0, 9), "%U,01,03,");
  EXPECT_EQ(host.messages[1], "update fail");
  EXPECT_EQ(socket->Count('S'), 1);
}

TEST_F(FirmwareTransfer, GivenFilesAreSentWhateverTheBasicVersionAndAMissingOneSendsNothing) {
  WriteFile(Path("a.bin"), Pattern(1500, 1));
  WriteFile(Path("b.bin"), Pattern(700, 2));
  UpdateJob job;
  // An explicit pair is sent as given, without checking the basic version, and the first path is
  // sent first.
  job.images = LocalImagePair{Path("a.bin"), Path("b.bin")};
  EXPECT_TRUE(Run(job).success);
  EXPECT_EQ(device->Firmware().Images()[0].bytes, Pattern(1500, 1));

  job.images = LocalImagePair{Path("missing.bin"), Path("b.bin")};
  EXPECT_FALSE(Run(job).success);
  // "update fail", then which files were looked for, where, and which one is missing.
  EXPECT_EQ(host.messages.back().rfind("update fail\n\nLooked for missing.bin, b.bin in ", 0), 0u)
      << host.messages.back();
  EXPECT_NE(host.messages.back().find("missing or unreadable: missing.bin. Nothing was sent."), std::string::npos);
  EXPECT_EQ(socket->Count('S'), 0);
  // The second run failed before the backup point, so the single backup is the first run's.
  EXPECT_EQ(host.backups, 1) << "only the pair that was there";
}

TEST_F(FirmwareTransfer, RemoteUpdateDownloadsWhenThePageIsNewerAsANumber) {
  // Between "##$$" and "$$##", fields separated by "%%%%" give two addresses and the offered
  // version. "10" beats "9" as a number even though it sorts lower as text.
  http.pages["http://page"] = "x##$$http://one%%%%http://two%%%%10$$##y";
  http.files["http://one"] = Pattern(1100, 1);  // first address: sent second, to the DSP
  http.files["http://two"] = Pattern(900, 2);   // second address: sent first, to the Digital side
  SimDeviceSettings settings;
  settings.firmwareVersion = "9";
  UpdateJob job;
  job.kind = UpdateKind::Remote;
  job.pageUrl = "http://page";
  const UpdateOutcome outcome = Run(job, settings);
  EXPECT_TRUE(outcome.success);
  EXPECT_EQ(host.messages, std::vector<std::string>{"Update successfully."});
  EXPECT_EQ(http.downloads, (std::vector<std::string>{"http://one", "http://two"}));
  const auto& images = device->Firmware().Images();
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].target, 1);
  EXPECT_EQ(images[0].bytes, Pattern(900, 2));
  EXPECT_EQ(images[1].bytes, Pattern(1100, 1));
  // The offered version reported to the host is the page's last field.
  EXPECT_EQ(host.versions.offered, "10");
  EXPECT_EQ(socket->Count('r'), 0) << "the remote update does not ask the base version";
  EXPECT_EQ(host.backups, 1);
}

TEST_F(FirmwareTransfer, RemoteUpdateEndsWithoutSendingWhenNotNewerOrThePageIsBad) {
  UpdateJob job;
  job.kind = UpdateKind::Remote;
  job.pageUrl = "http://page";
  http.pages["http://page"] = "##$$http://one%%%%http://two%%%%32$$##";
  // The page offers "32", the same as the simulator's default firmware, so the update ends as up
  // to date with no backup.
  EXPECT_TRUE(Run(job).upToDate);
  EXPECT_EQ(host.messages.back(), "Software is the newst.");
  EXPECT_EQ(host.backups, 0) << "nothing will be sent: no backup";

  // A page with only two fields is treated as bad and ends with a warning title.
  http.pages["http://page"] = "##$$http://one%%%%32$$##";
  Run(job);
  EXPECT_EQ(host.messages.back(), "Update fail.");
  EXPECT_EQ(host.titles.back(), "Warming");

  http.pages["http://page"] = "##$$http://one%%%%http://two%%%%33$$##";  // newer, but nothing to download
  // Neither address is in http.files, so the download fails, nothing is sent, and the failure is
  // shown.
  Run(job);
  EXPECT_EQ(host.messages.back(), "update fail");
  EXPECT_EQ(socket->Count('S'), 0);

  // Without a "Z" answer, the version error ends the remote update. After all four runs no backup
  // has been kept.
  Run(job, {}, {'Z'});
  EXPECT_EQ(host.messages.back(), "Get version error.");
  EXPECT_EQ(host.backups, 0);
}

}  // namespace
}  // namespace orvx
